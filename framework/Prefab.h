#pragma once
// A template object: an inactive tree built by a builder function. Instances are fresh trees made
// by the same builder, so they carry the template's configured values.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestor::GameCore {

class Prefab final : public engine::Component {
public:
    // Fills a new, inactive root with its components and children.
    using Builder = std::function<void(engine::GameObject&)>;

    explicit Prefab(Builder builder, bool rectRoot = false)
        : builder_(std::move(builder)), rectRoot_(rectRoot) {}

    // Builds the template itself: an inactive object named `name` (under parent, if given).
    static engine::GameObject* Create(std::string name, Builder builder, engine::Transform* parent = nullptr);
    // The same with a rect transform at the root, so that an interface template and its copies lay
    // out against the rect they are put under.
    static engine::GameObject* CreateRect(std::string name, Builder builder,
                                          engine::Transform* parent = nullptr);

    // A fresh copy without a parent, named after the template; built inactive so that every
    // component exists before the first Awake runs, then activated unless asked otherwise.
    engine::GameObject* Instantiate(bool active = true) const;
    // The copy of a template object, or absent when the object is not a template.
    static engine::GameObject* Instantiate(const engine::GameObject* original, bool active = true);

    bool WantsUpdates() const override { return false; }

private:
    Builder builder_;
    bool rectRoot_ = false;
};

}  // namespace Kestor::GameCore
