#pragma once
// The units' seeded test fight as a tool view.
#include <string>
#include <vector>

#include "app/Options.h"
#include "framework/ItemID.h"

namespace app {

inline constexpr const char* kFightViewer = "fight";

// Runs the fight with the command line's seed, line-up (--heroes, --enemies) and --frames as its
// frame limit, and prints one line: the winner, each survivor's side, kind, hit points and place,
// and the length in frames and game seconds. In a window the fight is watched frame by frame at
// the fixed step of the headless run, so the line is the same, and the outcome stays up until a
// click or Escape; with --headless or without a display it runs headless. Exit 2 for an unknown
// unit kind.
int RunFightViewer(const Options& o);

// "A,B,H" to unit kinds; false, with the reason in error, for a name that is no unit kind.
bool ParseLineUp(const std::string& list, std::vector<ItemID>& out, std::string* error);

}  // namespace app
