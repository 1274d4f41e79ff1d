#pragma once
// Rich text: <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N|N%|+N|-N>, <link="id"> and <br>, each
// closed by </name>. Unknown or malformed tags stay in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct StyledChar {
    std::string glyph;           // one code point, UTF-8
    std::optional<Color> color;  // from a colour tag; the text's own colour otherwise
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    int link = -1;  // index into the parsed links
    bool IsNewline() const { return glyph == "\n"; }
    bool IsSpace() const { return glyph == " " || glyph == "\t"; }
};

struct TextLinkInfo {
    std::string id;
    int firstCharacterIndex = 0;
    int characterCount = 0;
};

struct ParsedText {
    std::vector<StyledChar> chars;
    std::vector<TextLinkInfo> links;
    std::string plain;  // the characters without their tags
};

// With richText false every character is literal.
ParsedText ParseRichText(std::string_view source, float baseSize, bool richText);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; nothing for anything else.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine
