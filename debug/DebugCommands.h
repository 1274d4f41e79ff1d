#pragma once
// The command line's debug settings: "NAME=VALUE" sets a property, "NAME" runs an action. They are
// checked against the options before the game starts, then applied in the order given, each once
// what it needs stands (the profile loaded, or the game scene started).
#include <string>
#include <vector>

#include "debug/OptionRegistry.h"
#include "engine/core/Ref.h"

class GameScene;

namespace debugtools {

struct DebugCommand {
    const OptionMember* member = nullptr;
    int value = 0;     // properties
    std::string text;  // as given, for messages
};

struct ParsedCommands {
    std::vector<DebugCommand> commands;
    std::string error;  // empty when every entry names a member and a value it takes
};

ParsedCommands ParseCommands(const std::vector<std::string>& entries, const OptionRegistry& options);

// Runs the commands as the frames go by; the frame loop calls Tick before each step.
class CommandRunner {
public:
    explicit CommandRunner(std::vector<DebugCommand> commands) : commands_(std::move(commands)) {}
    void Tick();
    bool done() const { return next_ >= commands_.size(); }
    // The commands not yet applied, as given, comma-separated.
    std::string Pending() const;

    static bool ProfileReady();
    static bool GameSceneReady();

private:
    bool Ready(const OptionMember& member) const;

    std::vector<DebugCommand> commands_;
    size_t next_ = 0;
    // After a command that loads the game scene again, the scene it left, until it is gone.
    engine::Ref<GameScene> leaving_;
};

}  // namespace debugtools
