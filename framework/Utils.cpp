/*
 * Implements the random, checksum and text helpers that need no template. Random results come from
 * the engine's shared generator, directly or through a generator seeded from it. The checksum runs
 * over decoded code points, while the name and format helpers work byte by byte and copy what they
 * do not recognise as special. The longer NameFormat trims first and then hands over to the
 * shorter one when spaces are wanted.
 */
#include "framework/Utils.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/TextCodes.h"

namespace Kestor::GameCore {

int Utils::RandomInt(int minNum, int maxNum) {
    if (maxNum < minNum) throw std::out_of_range("RandomInt: minNum is greater than maxNum");
    return engine::Random::Range(minNum, maxNum);
}

// For "ab" the terms are 1 * 1 * 98 = 98 and 2 * 98 * 99 = 19404, giving 19502. The added ones
// keep a zero code from wiping out its own term and the next.
double Utils::CheckSum(std::string_view text) {
    double sum = 0;
    uint32_t previous = 0;
    uint32_t position = 1;
    for (uint32_t code : text_codes::CodePoints(text)) {
        // The 32-bit product wraps; unsigned arithmetic gives the two's-complement result.
        const uint32_t product = position * (previous + 1) * (code + 1);
        // Going through int32_t first makes a product of 2^31 or more count as negative; a direct
        // conversion to double would change the checksum.
        sum += static_cast<double>(static_cast<int32_t>(product));
        previous = code;
        ++position;
    }
    return sum;
}

std::string Utils::GenerateKey(int length) {
    static constexpr std::string_view kChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    if (length <= 0) return {};
    // The shared generator is asked for one seed whatever the length, and for none when the length
    // is 0 or less.
    engine::RandomGenerator generator(engine::Random::NextUInt64());
    std::string key;
    key.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        key += kChars[static_cast<size_t>(generator.Range(0, static_cast<int>(kChars.size())))];
    return key;
}

std::string Utils::NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix,
                              bool addSpaces) {
    if (!prefix.empty() && name.starts_with(prefix)) name.remove_prefix(prefix.size());
    // Tested on what is left after the prefix, so the two cannot claim the same characters: "abc"
    // with prefix "ab" and suffix "bc" gives "c".
    if (!suffix.empty() && name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return addSpaces ? NameFormat(name) : std::string(name);
}

std::string Utils::NameFormat(std::string_view name) {
    std::string out;
    out.reserve(name.size() + name.size() / 2);
    for (size_t i = 0; i < name.size(); ++i) {
        // The character tests are undefined for negative values, which bytes of non-ASCII text can
        // be where char is signed.
        const auto ch = static_cast<unsigned char>(name[i]);
        if (i > 0) {
            const auto prev = static_cast<unsigned char>(name[i - 1]);
            // A capital after another capital gets no space, so "HTTPServer2" becomes "HTTPServer
            // 2".
            const bool capitalAfterSmall = std::isupper(ch) && (std::islower(prev) || std::isdigit(prev));
            const bool digitAfterLetter = std::isdigit(ch) && std::isalpha(prev);
            if (capitalAfterSmall || digitAfterLetter) out += ' ';
        }
        out += static_cast<char>(ch);
    }
    return out;
}

std::string Utils::FormatValues(std::string_view text, const std::vector<std::string>& values) {
    const auto malformed = [] { return std::invalid_argument("Input string was not in a correct format."); };
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        // A placeholder's own closing brace is consumed with it further down, so one met here must
        // be half of a "}}" pair.
        if (ch == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw malformed();
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first closing brace ends the placeholder, even inside its format part.
        const size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) throw malformed();
        std::string_view item = text.substr(i + 1, close - i - 1);
        i = close + 1;
        std::string_view format;
        // The format is cut off before the comma search, so "{0,5:#,#}" reads as index 0 with
        // alignment 5.
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        (void)format;  // format strings are not used by the game's texts; the value's own text stands
        long alignment = 0;
        if (const size_t comma = item.find(','); comma != std::string_view::npos) {
            const std::string align(item.substr(comma + 1));
            size_t used = 0;
            try {
                alignment = std::stol(align, &used);
            } catch (const std::exception&) {
                throw malformed();
            }
            // stol stops quietly at the first character it cannot use; comparing the count rejects
            // text such as "5x".
            if (used != align.size()) throw malformed();
            item = item.substr(0, comma);
        }
        // Six digits cap the index at 999999, so the sum below cannot overflow.
        if (item.empty() || item.size() > 6) throw malformed();
        size_t index = 0;
        for (char d : item) {
            if (d < '0' || d > '9') throw malformed();
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= values.size())
            throw std::out_of_range(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        const std::string& value = values[index];
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Width is counted in bytes, and a value that is too long is kept whole. With "abc", {0,5}
        // puts two spaces before it and {0,-5} two after.
        const size_t pad = width > value.size() ? width - value.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += value;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace Kestor::GameCore
