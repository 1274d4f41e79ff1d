/*
 * Turns a hero kind into an attack task on a new child object. The kind is looked up in a table of
 * names read from the unit data, and the name then runs through the chain of comparisons in Add,
 * which picks the class to build and hands it its bones. The table is filled by the first lookup
 * and shared by the later ones until ClearCache drops it. Names and the chain in Add are separate
 * lists, so a new attack must be entered in both: without the first it is logged as unknown,
 * without the second it is built as the generic attack.
 */
#include "units/tasks/AttackTaskCatalog.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "units/tasks/CharacterAttackTask.h"
#include "units/tasks/I_AttackTask.h"
#include "units/tasks/JokerAttackTask.h"
#include "units/tasks/LAttackTask.h"
#include "units/tasks/ThorAttackTask.h"
#include "units/tasks/V_AttackTask.h"
#include "units/tasks/W_AttackTask.h"

namespace {

constexpr const char* kAsset = "Managers/CharacterDataManager";

// The outer optional tells a table not read yet from one that was read and came out empty.
std::optional<std::unordered_map<ItemID, std::string>>& Cache() {
    static std::optional<std::unordered_map<ItemID, std::string>> cache;
    return cache;
}

// The records' own names for their attacks; the rest of each record is the registry's to read.
const std::unordered_map<ItemID, std::string>& NamesInData() {
    auto& cache = Cache();
    if (cache) return *cache;
    // The table exists before the read starts, so a failed read is not repeated at every lookup.
    // Whatever was stored before the exception stays, and the other kinds get the generic attack.
    cache.emplace();
    try {
        const auto shared = engine::Resources::LoadJsonShared(kAsset);
        const nlohmann::json& j = *shared;
        for (const char* list : {"meelesMergerOrder", "rangesMergerOrder", "bossesData"}) {
            if (!j.contains(list)) continue;
            for (const nlohmann::json& record : j.at(list)) {
                // A record without either key is passed over; its kind then falls back to the
                // generic attack in NameFor.
                if (!record.contains("attackTask") || !record.contains("id")) continue;
                // An id that does not parse is skipped. When two records share an id, the later
                // one wins, also across the three lists.
                if (std::optional<ItemID> id = ParseItemID(record.at("id").get<std::string>()))
                    (*cache)[*id] = record.at("attackTask").get<std::string>();
            }
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("AttackTaskCatalog: ") + e.what());
    }
    return *cache;
}

template <class T>
T* Make(engine::GameObject& controller) {
    T* task = engine::GameObject::Create("Attack", controller.transform())->AddComponent<T>();
    task->loop = true;
    return task;
}

// For task types that have both hand bones. The Thor attack has a weapon bone instead and is set
// up by hand in Add.
template <class T>
Zarnet::CharacterTask* Hero(engine::GameObject& controller, const AttackTaskCatalog::Bones& bones) {
    T* task = Make<T>(controller);
    task->boneTay = bones.tay;
    task->boneTayXuong = bones.tayXuong;
    return task;
}

}  // namespace

const std::vector<std::string>& AttackTaskCatalog::Names() {
    static const std::vector<std::string> names{kGeneric,          "ThorAttackTask", "I_AttackTask",
                                                "JokerAttackTask", "LAttackTask",    "V_AttackTask",
                                                "W_AttackTask"};
    return names;
}

bool AttackTaskCatalog::Knows(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Returns a copy, so the result stays valid when ClearCache destroys the table.
std::string AttackTaskCatalog::NameFor(ItemID id) {
    const auto& names = NamesInData();
    auto it = names.find(id);
    return it == names.end() ? std::string(kGeneric) : it->second;
}

Zarnet::CharacterTask* AttackTaskCatalog::Add(engine::GameObject& controller, ItemID id, const Bones& bones) {
    const std::string name = NameFor(id);
    // Only a report: the call below still builds a task. Callers that pass a name directly get no
    // such message.
    if (!Knows(name)) engine::Debug::LogError(ItemIDName(id) + ": no attack task named " + name);
    return Add(controller, name, bones);
}

Zarnet::CharacterTask* AttackTaskCatalog::Add(engine::GameObject& controller, const std::string& name,
                                              const Bones& bones) {
    if (name == "ThorAttackTask") {
        auto* thor = Make<Zarnet::ThorAttackTask>(controller);
        thor->boneTay = bones.tay;
        // Without a weapon bone the hand bone stands in for it.
        thor->boneVk = bones.vk ? bones.vk : bones.tay;
        return thor;
    }
    if (name == "I_AttackTask") return Hero<Zarnet::I_AttackTask>(controller, bones);
    if (name == "JokerAttackTask") return Hero<Zarnet::JokerAttackTask>(controller, bones);
    if (name == "LAttackTask") return Hero<Zarnet::LAttackTask>(controller, bones);
    if (name == "V_AttackTask") return Hero<Zarnet::V_AttackTask>(controller, bones);
    if (name == "W_AttackTask") return Hero<Zarnet::W_AttackTask>(controller, bones);
    // Reached by the generic name as well as by any name not matched above.
    return Hero<Zarnet::CharacterAttackTask>(controller, bones);
}

void AttackTaskCatalog::ClearCache() {
    Cache().reset();
}
