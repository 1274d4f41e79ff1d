#pragma once
// The objects start-up makes once and keeps across scene loads: the loader with its cover, the
// audio manager, haptics, the ad manager and the timers. Start-up initialises them; nothing else does.
namespace app {

// Makes them unless they exist; true when they were made now.
bool MakeKeptObjects();
// What start-up does with them, at once: for a scene loaded without the splash before it.
void InitKeptObjects();

}  // namespace app
