#pragma once
// Command line of the rowfall executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    uint64_t seed = 1;
    std::string dataDir;
    int screenWidth = 540;
    int screenHeight = 1170;
    std::string viewer;  // a tool view instead of the game
    // The scripted player plays this many levels, prints a line for each and quits.
    std::optional<int> autoplay;
    // The random player presses, drags, goes back and opens popups for this many frames, headless,
    // checking the game after each; it exits 1 at the first rule broken.
    std::optional<int64_t> monkey;
    // The scripted player's answer to the consent popup.
    bool consentAgree = true;
    // The fight viewer's line-up: unit kinds, comma-separated ("A,B,H"); both empty for the default.
    std::string heroes;
    std::string enemies;
    // Debug settings, "NAME=VALUE" or an action's "NAME", in the order given (debug tools only).
    std::vector<std::string> debug;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
