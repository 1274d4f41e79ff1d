/*
 * Turns command-line entries into checked commands and applies them in order while the game starts
 * up. Parsing resolves each name to its option and its value to an int, and stops at the first bad
 * entry. The runner then keeps an index into the list, and each tick runs commands until one finds
 * its profile or scene not ready. That one holds back those behind it.
 */
#include "debug/DebugCommands.h"

#include "screens/BaseScene.h"
#include "screens/GameScene.h"
#include "screens/SplashScene.h"

namespace debugtools {

ParsedCommands ParseCommands(const std::vector<std::string>& entries, const OptionRegistry& options) {
    ParsedCommands r;
    for (const std::string& entry : entries) {
        const size_t eq = entry.find('=');
        // Without '=', eq is npos and substr returns the whole entry. The first '=' splits, so
        // later ones belong to the value.
        const std::string name = entry.substr(0, eq);
        const OptionMember* member = options.Find(name);
        if (!member) {
            r.error = "unknown debug option '" + name + "' (options: " + options.Names() + ")";
            // The commands read before the bad entry stay in the result, so check error before
            // using them.
            return r;
        }
        DebugCommand c{member, 0, entry};
        if (member->kind == OptionKind::Action) {
            if (eq != std::string::npos) {
                r.error = "--debug " + name + " is an action and takes no value";
                return r;
            }
        } else if (eq == std::string::npos) {
            r.error = "--debug " + name + " needs a value: " + name + "=VALUE, " + member->expects;
            return r;
        } else if (std::string why; !OptionRegistry::Parse(*member, entry.substr(eq + 1), c.value, &why)) {
            r.error = "--debug " + why;
            return r;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

bool CommandRunner::GameSceneReady() {
    // The scene start records the scene; the battle controller starts in that same frame.
    return Tovane::Core::BaseScene::currentSceneName == SceneName::GameScene && GameScene::main();
}

bool CommandRunner::ProfileReady() {
    if (GameSceneReady()) return true;
    // A null or different scene makes the cast null, which reads as not ready.
    const auto* splash = dynamic_cast<SplashScene*>(Tovane::Core::BaseScene::Instance());
    return splash && splash->stepsDone >= 1;
}

bool CommandRunner::Ready(const OptionMember& member) const {
    if (member.needs == OptionNeeds::Profile) return ProfileReady();
    // Commands for the game scene also wait until a scene being left is gone; those that need just
    // the profile do not.
    return GameSceneReady() && !leaving_.get();
}

void CommandRunner::Tick() {
    while (next_ < commands_.size()) {
        const DebugCommand& c = commands_[next_];
        // Returns instead of skipping, to keep the given order; the next tick tries the same
        // command again.
        if (!Ready(*c.member)) return;
        if (c.member->kind == OptionKind::Action) {
            if (c.member->invoke) c.member->invoke();
        } else if (c.member->set) {
            c.member->set(c.value);
        }
        // The old scene still looks ready after a reload is requested. Remembering it keeps the
        // next scene command from running on a scene about to vanish.
        if (c.member->loadsScene) leaving_ = GameScene::main();
        ++next_;
    }
}

std::string CommandRunner::Pending() const {
    std::string out;
    for (size_t i = next_; i < commands_.size(); ++i) out += (out.empty() ? "" : ", ") + commands_[i].text;
    return out;
}

}  // namespace debugtools
