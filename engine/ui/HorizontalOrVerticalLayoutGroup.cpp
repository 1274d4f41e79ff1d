/*
 * One algorithm serves rows and columns: main is the axis the children follow, cross the other,
 * and both index into the size vectors. Child sizes come from ChildSize() in measuring and in
 * layout, so the two agree. The layout then shares out spare room and walks the main axis with a
 * running position.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* child) const {
    const glm::vec2 preferred = PreferredSizeOf(child);
    const glm::vec2 current = child->size();
    return {Controls(0) ? preferred.x : current.x, Controls(1) ? preferred.y : current.y};
}

glm::vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    const std::vector<RectTransform*> children = rectChildren();
    const int main = axis_, cross = 1 - axis_;
    glm::vec2 total(0.0f);
    for (RectTransform* c : children) {
        const glm::vec2 s = ChildSize(c);
        total[main] += s[main];
        total[cross] = std::max(total[cross], s[cross]);
    }
    if (!children.empty()) total[main] += spacing_ * static_cast<float>(children.size() - 1);
    return total + glm::vec2(padding().horizontal(), padding().vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const std::vector<RectTransform*> children = rectChildren();
    if (children.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    const glm::vec2 inner = rectTransform()->size() - glm::vec2(padding().horizontal(), padding().vertical());
    const float n = static_cast<float>(children.size());

    std::vector<glm::vec2> sizes;
    float used = spacing_ * (n - 1.0f);
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(c));
        used += sizes.back()[main];
    }
    // Spare room is split evenly: 400 inside, three children of 100 and gaps of 20 use 340, so
    // each gets 20. When the children need more than there is, the share is 0 and they overflow
    // instead of shrinking.
    const float extra = Expands(main) && used < inner[main] ? (inner[main] - used) / n : 0.0f;
    // An expanded line fills the inner length and starts right at the padding; otherwise the line
    // is aligned as a whole.
    float pos = extra > 0.0f ? (main == 0 ? padding().left : padding().top) : GetStartOffset(main, used);

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        glm::vec2 s = sizes[i];
        float slotOffset = 0.0f;
        if (Controls(main)) {
            s[main] += extra;
        } else {
            // The child keeps its size and is aligned within its wider slot: a share of 20 moves a
            // centred child by 10.
            slotOffset = extra * AlignmentOnAxis(main);
        }
        if (Controls(cross) && Expands(cross)) s[cross] = inner[cross];
        SetChildAlongAxis(c, main, pos + slotOffset, s[main]);
        SetChildAlongAxis(c, cross, GetStartOffset(cross, s[cross]), s[cross]);
        // A controlled size already contains the share, so it is added only for the others.
        pos += s[main] + (Controls(main) ? 0.0f : extra) + spacing_;
    }
}

}  // namespace engine
