#pragma once
// The attack each hero kind carries. The unit data names it ("attackTask" of a record); a kind that
// names none carries the generic attack. The unit templates ask here when they are built.
#include <string>
#include <vector>

#include "framework/ItemID.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Zarnet {
class CharacterTask;
}

class AttackTaskCatalog {
public:
    static constexpr const char* kGeneric = "CharacterAttackTask";

    // Where the attacks start: the hand bones, and the weapon bone of the area attack.
    struct Bones {
        engine::Transform* tay = nullptr;
        engine::Transform* tayXuong = nullptr;
        engine::Transform* vk = nullptr;
    };

    // Every attack this catalog builds, the generic one first.
    static const std::vector<std::string>& Names();
    static bool Knows(const std::string& name);

    // The attack the shipped unit data names for the kind; the generic one when it names none.
    static std::string NameFor(ItemID id);

    // The kind's attack, looping, on a new child "Attack" of the controller's object. An unknown
    // name is logged and gets the generic attack.
    static Zarnet::CharacterTask* Add(engine::GameObject& controller, ItemID id, const Bones& bones);
    static Zarnet::CharacterTask* Add(engine::GameObject& controller, const std::string& name,
                                      const Bones& bones);

    // Forgets the names read from the unit data (tests that swap the asset root).
    static void ClearCache();
};
