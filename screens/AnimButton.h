#pragma once
// A button with an "on" and an "off" look: its skeleton picture plays the on animation looping (or
// the off one once, or nothing), and an object for each look shows with it. Setting interactable
// also sets the look.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
}  // namespace engine

class AnimButton : public engine::Button {
public:
    engine::Ref<engine::SkeletonGraphic> anim;
    std::string onAnim;
    std::string offAnim;  // empty: the off look empties the track
    engine::Ref<engine::GameObject> onObj;
    engine::Ref<engine::GameObject> offObj;

    void SetInteractable(bool v) override;
    void SetHighlight(bool on);
};
