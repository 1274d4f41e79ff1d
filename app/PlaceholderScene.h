#pragma once
// The scene the executable shows until the game scenes exist: a few orbs driven by routines.
namespace app {

inline constexpr const char* kPlaceholderScene = "Placeholder";
void RegisterPlaceholderScene();

}  // namespace app
