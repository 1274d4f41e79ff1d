/*
 * Turns marked-up text into styled characters, a list of links and the plain text. ParseRichText
 * walks the source once: at a '<', ReadTag splits off a candidate tag and Apply changes the
 * running Style or refuses it. Whatever is not consumed as a tag becomes a StyledChar carrying the
 * style of that moment. Colours and sizes are stacks, bold and italic are depths, and each kind is
 * tracked by itself, so tags of different kinds may overlap.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char may hold for UTF-8 bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number, so "12px" fails. from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Length of the UTF-8 sequence starting with this byte (1 for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

struct Tag {
    bool closing = false;
    std::string name;
    std::string_view value;
};

// Reads a tag at s[0] == '<'; its length, or 0 when it is no tag.
size_t ReadTag(std::string_view s, Tag& tag) {
    const size_t end = s.find('>');
    if (end == std::string_view::npos || end < 2) return 0;
    std::string_view body = s.substr(1, end - 1);
    // A second '<' before the '>' means this one was plain text, as in "2 < 3" ahead of a real
    // tag. Refusing it here lets the later tag still be read.
    if (body.find('<') != std::string_view::npos) return 0;
    tag.closing = body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    tag.name = Lower(body.substr(0, eq));
    tag.value = eq == std::string_view::npos ? std::string_view() : Unquote(body.substr(eq + 1));
    if (tag.name.empty()) return 0;
    return end + 1;
}

struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
    int link = -1;
};

std::optional<float> ParseSize(std::string_view v, float current, float base) {
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        auto p = ParseFloat(v.substr(0, v.size() - 1));
        if (!p) return std::nullopt;
        // Percentages are of the base size, not the enclosing one: base 20 and "150%" give 30.
        return base * *p / 100.0f;
    }
    // The sign is taken off here because from_chars accepts no leading plus. "+5" inside a size of
    // 30 gives 35.
    if (v.front() == '+' || v.front() == '-') {
        auto p = ParseFloat(v.substr(1));
        if (!p) return std::nullopt;
        return current + (v.front() == '+' ? *p : -*p);
    }
    auto p = ParseFloat(v);
    if (!p || *p < 0.0f) return std::nullopt;
    return *p;
}

// Applies a tag to the style; false when the tag is not one of ours (it then stays as text).
bool Apply(const Tag& tag, Style& style, ParsedText& out, float base) {
    const float current = style.sizes.empty() ? base : style.sizes.back();
    if (tag.name == "b" || tag.name == "i") {
        int& depth = tag.name == "b" ? style.bold : style.italic;
        // The floor at 0 keeps a stray closing tag from cancelling the next opening one.
        depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
        // A value, as in b=1, refuses the tag after the depth has changed; the caller then puts
        // the style back.
        return tag.value.empty();
    }
    if (tag.name == "color") {
        if (tag.closing) {
            if (!style.colors.empty()) style.colors.pop_back();
            return true;
        }
        auto c = ParseColor(tag.value);
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (tag.name == "size") {
        if (tag.closing) {
            if (!style.sizes.empty()) style.sizes.pop_back();
            return true;
        }
        auto s = ParseSize(tag.value, current, base);
        if (!s) return false;
        style.sizes.push_back(*s);
        return true;
    }
    if (tag.name == "link") {
        // Links do not nest: a new opening tag ends the open link just as a closing tag does. A
        // link that starts at character 2 when 5 characters have been read gets a count of 3.
        if (style.link >= 0) {
            auto& l = out.links[static_cast<size_t>(style.link)];
            l.characterCount = static_cast<int>(out.chars.size()) - l.firstCharacterIndex;
            style.link = -1;
        }
        if (!tag.closing) {
            out.links.push_back({std::string(tag.value), static_cast<int>(out.chars.size()), 0});
            style.link = static_cast<int>(out.links.size()) - 1;
        }
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    const std::string v = Lower(value);
    static const std::pair<const char*, Color> names[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [name, color] : names)
        if (v == name) return color;
    if (v.empty() || v.front() != '#') return std::nullopt;
    const std::string_view hex = std::string_view(v).substr(1);
    std::vector<int> digits;
    for (char c : hex) {
        const int d = Hex(c);
        if (d < 0) return std::nullopt;
        digits.push_back(d);
    }
    float ch[4] = {1, 1, 1, 1};
    if (digits.size() == 3 || digits.size() == 4) {
        // A single digit stands for itself doubled, since 17 * d is 16 * d + d: "#f80" gives 255,
        // 136 and 0. Alpha stays 1 unless a fourth digit is given.
        for (size_t i = 0; i < digits.size(); ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i)
            ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    } else {
        return std::nullopt;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

ParsedText ParseRichText(std::string_view source, float baseSize, bool richText) {
    ParsedText out;
    Style style;
    size_t i = 0;
    while (i < source.size()) {
        if (richText && source[i] == '<') {
            Tag tag;
            const size_t len = ReadTag(source.substr(i), tag);
            if (len > 0 && tag.name == "br" && !tag.closing) {
                // The line break takes the current size but no other part of the style.
                StyledChar nl;
                nl.glyph = "\n";
                nl.size = style.sizes.empty() ? baseSize : style.sizes.back();
                out.chars.push_back(nl);
                out.plain += '\n';
                i += len;
                continue;
            }
            if (len > 0) {
                Style before = style;
                const size_t linksBefore = out.links.size();
                if (Apply(tag, style, out, baseSize)) {
                    i += len;
                    continue;
                }
                // A refused tag may already have changed the style, so the copy goes back. Only
                // the '<' is emitted below and the scan goes on from the next byte, so the rest of
                // the tag comes out as text.
                style = before;
                out.links.resize(linksBefore);
            }
        }
        // Clamped for a sequence cut short by the end of the source. Utf8Length is at least 1, so
        // the loop always advances.
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(source[i])), source.size() - i);
        StyledChar c;
        c.glyph = std::string(source.substr(i, n));
        if (!style.colors.empty()) c.color = style.colors.back();
        c.size = style.sizes.empty() ? baseSize : style.sizes.back();
        c.bold = style.bold > 0;
        c.italic = style.italic > 0;
        c.link = style.link;
        out.plain += c.glyph;
        out.chars.push_back(std::move(c));
        i += n;
    }
    // A link left open runs to the end of the text.
    if (style.link >= 0) {
        auto& l = out.links[static_cast<size_t>(style.link)];
        l.characterCount = static_cast<int>(out.chars.size()) - l.firstCharacterIndex;
    }
    return out;
}

}  // namespace engine
