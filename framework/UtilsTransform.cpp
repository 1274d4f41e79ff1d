/*
 * Works on a transform and the tree below it: resets its local pose, lists or destroys its
 * children, and finds a descendant by a path of names. AllChild and AndAllChild share the
 * AppendChildren walk and differ only in whether the start transform comes first in the result.
 * The start transform must not be null for these walks; GetChildByPath alone accepts null and
 * answers null.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"

namespace Kestor::GameCore {
namespace {

// Parents come before their descendants: for children A (with child A1) and B the order is A, A1,
// B, or just A, B when all is false. The transform passed in is not added.
void AppendChildren(engine::Transform* transform, bool all, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : transform->children()) {
        out.push_back(child);
        if (all) AppendChildren(child, true, out);
    }
}

}  // namespace

void Utils::Reset(engine::Transform* transform) {
    // glm takes w first, so this is the identity rotation.
    transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform->SetLocalPosition(glm::vec3(0.0f));
    transform->SetLocalScale(glm::vec3(1.0f));
}

engine::RectTransform* Utils::rect(engine::Transform* transform) {
    return engine::RectTransform::Of(transform);
}

void Utils::DestroyChilds(engine::Transform* transform, bool immediate) {
    // A copy: an immediate destroy takes the child out of the list we walk.
    const std::vector<engine::Transform*> children = transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (immediate) {
            engine::GameObject::DestroyImmediate((*it)->gameObject());
        } else {
            engine::GameObject::Destroy((*it)->gameObject());
        }
    }
}

std::vector<engine::Transform*> Utils::AllChild(engine::Transform* transform, bool all) {
    std::vector<engine::Transform*> out;
    AppendChildren(transform, all, out);
    return out;
}

std::vector<engine::Transform*> Utils::AndAllChild(engine::Transform* transform, bool all) {
    std::vector<engine::Transform*> out{transform};
    AppendChildren(transform, all, out);
    return out;
}

engine::Transform* Utils::GetChildByPath(engine::Transform* transform, std::string_view path) {
    engine::Transform* current = transform;
    // Tells a path that names nothing from one that was followed: "" and "/" give null, not the
    // start transform.
    bool stepped = false;
    size_t start = 0;
    while (current && start <= path.size()) {
        // Both slashes separate names, and empty parts are skipped, so "/A//B\" visits A, then B.
        const size_t end = path.find_first_of("/\\", start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (!part.empty()) {
            engine::Transform* next = nullptr;
            for (engine::Transform* child : current->children()) {
                // The first child of that name wins and there is no going back: if it lacks the
                // next name, a later sibling of the same name is not tried.
                if (child->gameObject()->name() == part) {
                    next = child;
                    break;
                }
            }
            current = next;
            stepped = true;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return stepped ? current : nullptr;
}

}  // namespace Kestor::GameCore
