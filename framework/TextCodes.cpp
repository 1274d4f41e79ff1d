/*
 * Decodes UTF-8 by hand into code points and derives the UTF-16 units from that result, so both
 * share one treatment of malformed bytes.
 */
#include "framework/TextCodes.h"

namespace text_codes {

std::vector<uint32_t> CodePoints(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Continuation bytes and 0xC0 or 0xC1 get no extra bytes; the latter two could only start
        // overlong pairs, so the overlong test below needs just the longer forms.
        int extra = b0 >= 0xF0 && b0 < 0xF8 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : 0;
        if (b0 >= 0xF8) extra = 0;
        uint32_t code = extra == 3 ? b0 & 0x07u : extra == 2 ? b0 & 0x0Fu : extra == 1 ? b0 & 0x1Fu : b0;
        // Keeps a sequence cut off by the end of the text from being read past it.
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0u) != 0x80u) valid = false;
            code = (code << 6) | (b & 0x3Fu);
        }
        if (valid && extra > 0) {
            const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
            const bool outOfRange = code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
            if (overlong || outOfRange) valid = false;
        }
        // A bad sequence gives up only its first byte and scanning resumes at the next: a trailing
        // E2 82 gives 0xE2, then 0x82.
        if (!valid || extra == 0) {
            out.push_back(b0);
            ++i;
        } else {
            out.push_back(code);
            i += static_cast<size_t>(extra) + 1;
        }
    }
    return out;
}

std::vector<uint32_t> CodeUnits(std::string_view text) {
    std::vector<uint32_t> out;
    for (uint32_t cp : CodePoints(text)) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(0xD800 + (cp >> 10));
            out.push_back(0xDC00 + (cp & 0x3FF));
        } else {
            out.push_back(cp);
        }
    }
    return out;
}

}  // namespace text_codes
