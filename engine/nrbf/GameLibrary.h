#pragma once
// The library name recorded with every game class in the save files. Reading matches it exactly, so it
// never changes from one version of the game to the next.
#include <string_view>

namespace engine::nrbf {

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace engine::nrbf
