#pragma once
// A component type named at run time, for the emission that takes its type as an argument.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "framework/ILiveContent.h"

namespace Kestor::GameCore {

class ContentType {
public:
    template <class T>
    static ContentType Of() {
        static_assert(std::is_class_v<T>, "content types are classes");
        ContentType t;
        t.name_ = typeid(T).name();
        t.find_ = [](const engine::GameObject* go) -> bool { return go->GetComponent<T>() != nullptr; };
        if constexpr (std::is_base_of_v<ILiveContent, T>) {
            t.findLive_ = [](const engine::GameObject* go) -> ILiveContent* { return go->GetComponent<T>(); };
        }
        return t;
    }

    // Whether the type is ILiveContent or derives from it.
    bool isLiveContent() const { return findLive_ != nullptr; }
    bool FoundOn(const engine::GameObject* go) const { return go && find_(go); }
    // The object's component of this type, as a live object (absent for other types).
    ILiveContent* LiveOn(const engine::GameObject* go) const {
        return go && findLive_ ? findLive_(go) : nullptr;
    }
    const std::string& name() const { return name_; }

private:
    ContentType() = default;
    std::string name_;
    bool (*find_)(const engine::GameObject*) = nullptr;
    ILiveContent* (*findLive_)(const engine::GameObject*) = nullptr;
};

}  // namespace Kestor::GameCore
