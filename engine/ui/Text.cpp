/*
 * Turns a string into placed characters in two stages: parsing, cached until the text, size or
 * rich-text switch changes, and layout, computed afresh for the current rect. Drawing and link
 * tests both use Layout, so taps match the drawn boxes. Alignment, wrapping, font and colour do
 * not affect the parse and leave the cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Text::SetFontSize(float size) {
    if (size == fontSize_ || size < 0.0f) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::SetRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    dirty_ = true;
}

// Parses on demand, so several setters in a row cost one parse. The reference points at the cached
// member, whose content is replaced by the first call after a change. Because this const method
// writes members, two threads must not call it on the same label.
const ParsedText& Text::Parsed() const {
    if (dirty_) {
        parsed_ = ParseRichText(text_, fontSize_, richText_);
        dirty_ = false;
    }
    return parsed_;
}

TextLayout Text::Layout() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    return LayoutText(Parsed(), r, alignment_, wordWrap_, fontSize_);
}

float Text::preferredWidth() const {
    // Only the width is read, so the box positions in this huge rect do not matter. Newlines still
    // split lines with wrapping off.
    const Rect wide(0.0f, 0.0f, std::numeric_limits<float>::max(), 0.0f);
    return LayoutText(Parsed(), wide, alignment_, false, fontSize_).width;
}

float Text::preferredHeight() const {
    return Layout().height;
}

int Text::FindIntersectingLink(glm::vec2 screen, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    const ParsedText& p = Parsed();
    if (!rt || p.links.empty()) return -1;
    if (!camera) {
        const Canvas* c = canvas();
        camera = c ? c->eventCamera() : nullptr;
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, camera, local)) return -1;
    const TextLayout layout = Layout();
    // Boxes and characters share their index, and a character's link is itself an index into
    // links, negative for none.
    for (size_t i = 0; i < p.chars.size(); ++i) {
        const int link = p.chars[i].link;
        if (link >= 0 && layout.boxes[i].Contains(local)) return link;
    }
    return -1;
}

std::string Text::FindIntersectingLinkId(glm::vec2 screen, const Camera* camera) const {
    const int i = FindIntersectingLink(screen, camera);
    return i < 0 ? std::string() : links()[static_cast<size_t>(i)].id;
}

void Text::AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const {
    const ParsedText& p = Parsed();
    if (p.chars.empty()) return;
    const TextLayout layout = Layout();
    const float pixels = ScreenScale(ctx);
    const Color base = color();

    auto sameStyle = [](const StyledChar& a, const StyledChar& b) {
        return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
    };
    size_t i = 0;
    while (i < p.chars.size()) {
        if (p.chars[i].IsNewline()) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Links are not compared, so a link styled like its surroundings stays in their run.
        while (j < p.chars.size() && !p.chars[j].IsNewline() && layout.lineOf[j] == layout.lineOf[i] &&
               sameStyle(p.chars[j], p.chars[i]))
            ++j;
        const StyledChar& s = p.chars[i];
        TextRun run;
        for (size_t k = i; k < j; ++k) run.content += p.chars[k].glyph;
        run.font = font_ + (s.bold ? "-Bold" : "") + (s.italic ? "-Italic" : "");
        run.fontSize = s.size * pixels;
        // The quad already stands where the label's alignment put it, so the run starts at its
        // left edge whatever that alignment is.
        run.alignment = static_cast<int>(TextAnchor::MiddleLeft);

        // A character's own colour replaces the label's, but the alphas multiply so that fading
        // the label fades it too: 0.8 under 0.5 gives 0.4.
        Color c = s.color ? Color(s.color->r, s.color->g, s.color->b, s.color->a * base.a) : base;
        c = c * tint();
        c.a *= ctx.alpha;

        const Rect first = layout.boxes[i];
        const Rect last = layout.boxes[j - 1];
        DrawItem item;
        item.kind = DrawKind::Text;
        item.screenSpace = true;
        item.color = c;
        // The boxes of one line share bottom and height, so the first and last box span the whole
        // run.
        item.quad = ScreenQuad(ctx, first.min(), {last.xMax(), first.yMax()});
        item.text = std::move(run);
        out.push_back(std::move(item));
        i = j;
    }
}

}  // namespace engine
