#pragma once
// A pooled floating text: it moves to the game screen's message point, fades out and returns to
// its pool, all in game time, so a paused game holds it where it is.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/Item.h"

namespace engine {
class Text;
}  // namespace engine

class TextItem : public Zarnet::Item {
public:
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::Text> txt;

    // Shows the text; the caller has emitted, parented and placed it. It goes to the game screen's
    // `endMoveITemPos`, or fades where it stands without a game screen.
    void SetData(const std::string& text);
    // The same towards a world point.
    void SetData(const std::string& text, const glm::vec3& to);
};
