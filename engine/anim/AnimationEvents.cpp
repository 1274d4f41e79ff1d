/*
 * Routes clip events to handlers kept by function name in a table component on the target object.
 * Bind adds the table on first use, Send looks it up, and Dispatch runs the matching handlers
 * through SafeCall. When no handler matches, Send logs a warning.
 */
#include "engine/anim/AnimationEvents.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AnimationEventTable::Bind(Component* owner, std::string functionName, Handler handler) {
    // Binding the same owner and name again replaces the handler, so one event never calls it
    // twice.
    Unbind(owner, functionName);
    entries_.push_back({Ref<Component>(owner), std::move(functionName), std::move(handler)});
}

void AnimationEventTable::Unbind(Component* owner, const std::string& functionName) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner.get() == owner && e.name == functionName; });
}

bool AnimationEventTable::Dispatch(const AnimationEvent& e) {
    std::erase_if(entries_, [](const Entry& x) { return !x.owner; });
    // Handlers may bind or unbind while they run, which would change entries_ under the loop. A
    // handler unbound by an earlier one is still called this time.
    auto snapshot = entries_;
    bool handled = false;
    for (const Entry& x : snapshot) {
        // The owner is tested again because an earlier handler may have destroyed it.
        if (x.name != e.functionName || !x.owner) continue;
        handled = true;
        Engine::SafeCall(x.owner.get(), "animation event", [&] { x.handler(e); });
    }
    return handled;
}

void AnimationEvents::Bind(Component* owner, std::string functionName, AnimationEventTable::Handler handler) {
    if (!owner || !owner->gameObject()) return;
    GameObject* go = owner->gameObject();
    auto* table = go->GetComponent<AnimationEventTable>();
    if (!table) table = go->AddComponent<AnimationEventTable>();
    table->Bind(owner, std::move(functionName), std::move(handler));
}

void AnimationEvents::Unbind(Component* owner, const std::string& functionName) {
    if (!owner || !owner->gameObject()) return;
    if (auto* table = owner->gameObject()->GetComponent<AnimationEventTable>())
        table->Unbind(owner, functionName);
}

void AnimationEvents::Send(GameObject* target, const AnimationEvent& e, const std::string& clipName) {
    if (!target) return;
    auto* table = target->GetComponent<AnimationEventTable>();
    if (table && table->Dispatch(e)) return;
    // Only once per object and name: a looping clip would flood the log.
    static std::vector<std::pair<int, std::string>> warned;
    // The clip name is not part of the key, so two clips sending the same event to an object warn
    // once.
    std::pair<int, std::string> key{target->GetInstanceID(), e.functionName};
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    // Bounds the memory; after clearing, earlier pairs can be logged again.
    if (warned.size() >= 1024) warned.clear();
    warned.push_back(std::move(key));
    Debug::LogWarning("AnimationEvent '" + e.functionName + "' of clip '" + clipName +
                      "' has no receiver on " + target->name());
}

}  // namespace engine
