#pragma once
// The units' seeded test fight as a tool view.
#include "app/Options.h"

namespace app {

inline constexpr const char* kFightViewer = "fight";

// Runs the fight headless with the command line's seed (and --frames as its frame limit) and
// prints one line: the winner, the survivors and the frame count.
int RunFightViewer(const Options& o);

}  // namespace app
