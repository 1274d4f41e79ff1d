#pragma once
// A label: text with a size, colour and alignment, rich-text tags and hit-testable links. Its
// characters are laid out with the model's fixed metric (TextLayout.h).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void SetRichText(bool v);
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }

    // The text without its tags, and its links in order.
    const std::string& parsedText() const { return Parsed().plain; }
    const std::vector<TextLinkInfo>& links() const { return Parsed().links; }
    const ParsedText& parsed() const { return Parsed(); }
    // Character boxes in the rect's local space for the current rect.
    TextLayout Layout() const;

    // Width of the longest line without wrapping, and height wrapped to the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    // Index of the link whose characters lie under the screen point, or -1. A null camera means
    // the canvas's own (none for an overlay canvas).
    int FindIntersectingLink(glm::vec2 screen, const Camera* camera = nullptr) const;
    // The id of that link, or empty.
    std::string FindIntersectingLinkId(glm::vec2 screen, const Camera* camera = nullptr) const;

    // One text run per line and style, in screen pixels (font "name-Bold" / "-Italic" for styles).
    void AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    const ParsedText& Parsed() const;

    std::string text_;
    float fontSize_ = 14.0f;
    std::string font_ = "Default";
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wordWrap_ = true;
    mutable ParsedText parsed_;
    mutable bool dirty_ = true;
};

}  // namespace engine
