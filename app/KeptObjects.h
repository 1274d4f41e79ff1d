#pragma once
// The objects start-up makes once and keeps across scene loads: the loader with its cover, the
// audio manager, haptics, the services (analytics, the ad manager, the price dispatcher) and the
// timers. Start-up initialises them; nothing else does.
namespace app {

// Makes them unless they exist, and points the services' hooks at the game; true when they were
// made now.
bool MakeKeptObjects();
// What start-up does with them, at once: for a scene loaded without the splash before it.
void InitKeptObjects();

}  // namespace app
