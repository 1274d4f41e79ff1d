/*
 * Lays out text in two passes: BreakLines assigns characters to lines, then LayoutText measures
 * the lines, finds the top of the block and places boxes downwards from it. The lines follow each
 * other without gaps or overlap, so each character gets one box and one line index. Y grows
 * upwards, and text larger than the rect runs past its edges.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Slack for rounding in the summed advances, so a line that fits exactly is not broken.
constexpr float kEpsilon = 1e-3f;

// Splits the characters into lines (first and count only).
std::vector<TextLine> BreakLines(const std::vector<StyledChar>& chars, float maxWidth, bool wrap) {
    std::vector<TextLine> lines;
    TextLine cur;
    float width = 0.0f;    // with trailing spaces
    int lastSpace = -1;    // in the current line
    bool visible = false;  // the line holds a non-space character
    auto close = [&](int end) {
        cur.count = end - cur.first;
        lines.push_back(cur);
        cur = TextLine{};
        cur.first = end;
        width = 0.0f;
        lastSpace = -1;
        visible = false;
    };
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        const StyledChar& c = chars[static_cast<size_t>(i)];
        if (c.IsNewline()) {
            // The newline stays in the line it ends. One at the very end leaves an empty last
            // line.
            close(i + 1);
            continue;
        }
        const float a = TextMetrics::Advance(c);
        // Spaces hang past the edge instead of wrapping, and visible ensures that a line with
        // nothing to show is not broken, even for a character wider than the rect.
        if (wrap && visible && !c.IsSpace() && width + a > maxWidth + kEpsilon) {
            if (lastSpace >= 0) {
                const int next = lastSpace + 1;
                close(next);
                // Carries the started word over. With advance 5 and width 20, "ab cde" breaks at
                // d: the first line keeps "ab ", and c makes the new width 5.
                for (int k = next; k < i; ++k) {
                    width += TextMetrics::Advance(chars[static_cast<size_t>(k)]);
                    visible = visible || !chars[static_cast<size_t>(k)].IsSpace();
                }
            } else {
                close(i);
            }
        }
        if (c.IsSpace()) lastSpace = i;
        visible = visible || !c.IsSpace();
        width += a;
    }
    cur.count = static_cast<int>(chars.size()) - cur.first;
    // Also runs for empty text, so there is at least one line, and baseSize gives it a height.
    lines.push_back(cur);
    return lines;
}

}  // namespace

TextLayout LayoutText(const ParsedText& text, const Rect& rect, TextAnchor alignment, bool wrap,
                      float baseSize) {
    TextLayout out;
    const auto& chars = text.chars;
    out.boxes.resize(chars.size());
    out.lineOf.resize(chars.size());
    out.lines = BreakLines(chars, rect.width, wrap);

    for (TextLine& line : out.lines) {
        float maxSize = 0.0f, width = 0.0f, trimmed = 0.0f;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const StyledChar& c = chars[static_cast<size_t>(k)];
            maxSize = std::max(maxSize, c.size);
            width += TextMetrics::Advance(c);
            // Stops at the last visible character, so trailing spaces do not shift centred or
            // right-aligned lines.
            if (!c.IsSpace() && !c.IsNewline()) trimmed = width;
        }
        line.width = trimmed;
        line.height = (line.count > 0 ? maxSize : baseSize) * TextMetrics::kLineHeight;
        out.width = std::max(out.width, line.width);
        out.height += line.height;
    }

    // Relies on the enumerator order, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + out.height * 0.5f;
    if (row == 2) top = rect.yMin() + out.height;

    for (size_t li = 0; li < out.lines.size(); ++li) {
        const TextLine& line = out.lines[li];
        float x = rect.xMin();
        if (column == 1) x = rect.center().x - line.width * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        const float bottom = top - line.height;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const float a = TextMetrics::Advance(chars[static_cast<size_t>(k)]);
            out.boxes[static_cast<size_t>(k)] = Rect(x, bottom, a, line.height);
            out.lineOf[static_cast<size_t>(k)] = static_cast<int>(li);
            x += a;
        }
        top = bottom;
    }
    return out;
}

}  // namespace engine
