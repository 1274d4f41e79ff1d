#pragma once
// The units' seeded test fight as a tool view.
#include "app/Options.h"

namespace app {

inline constexpr const char* kFightViewer = "fight";
// How long the window keeps showing the decided fight before it closes.
inline constexpr double kFightViewerHoldSeconds = 3.0;

// Runs the fight with the command line's seed (and --frames as its frame limit) and prints one
// line: the winner, the survivors and the frame count. In a window the fight is watched frame by
// frame at the fixed step of the headless run, so the line is the same; with --headless or without
// a display it runs headless.
int RunFightViewer(const Options& o);

}  // namespace app
