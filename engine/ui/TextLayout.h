#pragma once
// Places the characters of a parsed text in a rect with a fixed metric: every character advances
// half its size and a line is 1.2 times its largest size high. The metric is the model's, not a
// font's, so character boxes (and link taps) come out the same on every machine and headless.
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextMetrics {
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;
    static float Advance(const StyledChar& c) { return c.IsNewline() ? 0.0f : c.size * kAdvance; }
};

struct TextLine {
    int first = 0;  // index of the first character
    int count = 0;
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f;
};

struct TextLayout {
    std::vector<Rect> boxes;  // one per character, in the rect's local space
    std::vector<int> lineOf;  // line index of each character
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
};

// wrap breaks lines at spaces (or inside a word longer than the rect) to fit the rect's width.
TextLayout LayoutText(const ParsedText& text, const Rect& rect, TextAnchor alignment, bool wrap,
                      float baseSize);

}  // namespace engine
