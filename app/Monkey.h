#pragma once
// The random player behind --monkey: a pointer that presses, drags and lets go anywhere on the
// screen, a Back key, and now and then a popup opened straight through the popup manager (any
// popup whose template the scene holds, found when it is opened). Every draw goes through the
// engine's generator, so a seed replays a run. Some presses aim at what a person would touch (a
// widget that takes taps, one of the player's cells) so that the run gets past the splash and
// into the levels; the rest land anywhere.
#include <cstdint>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace app {

class Monkey : public engine::InputSource {
public:
    // Chances per frame.
    static constexpr float kPressChance = 0.25f;
    static constexpr float kBackChance = 0.01f;
    static constexpr float kPopupChance = 0.004f;
    // Share of presses aimed at a widget or a cell rather than anywhere.
    static constexpr float kAimedShare = 0.6f;
    // Frames a press is held at most (moving while held).
    static constexpr int kLongestHold = 40;

    struct Figures {
        int64_t presses = 0;
        int64_t drags = 0;  // presses that moved before letting go
        int64_t backs = 0;
        int64_t popupsOpened = 0;
        std::set<int> popupKinds;     // identifiers opened by the monkey
        std::set<int> popupsSeen;     // identifiers seen open at the end of a frame
        std::set<int> templateKinds;  // identifiers with a template, over every scene seen
    };

    // Before the frame is stepped: may open a popup.
    void Tick();
    // After the frame: notes the open popups.
    void Observe();
    // The events of the coming frame.
    void Poll(std::vector<engine::InputEvent>& out) override;

    const Figures& figures() const { return figures_; }

private:
    glm::vec2 AnyPoint() const;
    glm::vec2 AimedPoint() const;
    bool AimAtCell(glm::vec2& out) const;
    bool AimAtWidget(glm::vec2& out) const;

    bool held_ = false;
    bool moved_ = false;
    int holdLeft_ = 0;
    glm::vec2 at_{0.0f};
    glm::vec2 dragTo_{0.0f};
    Figures figures_;
};

}  // namespace app
