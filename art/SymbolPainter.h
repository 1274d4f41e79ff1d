#pragma once
// Small pictures for icons, drawn in one ink with the ink outline: "lock", "note", "speaker",
// "vibrate" (a buzzing phone), "gear", "play", "hand" (pointing up), and the skills' "bolt", "crosshair",
// "snowflake" and "ball".
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/paint/PixelCanvas.h"

namespace art {

// The picture centred on `centre`, about `size` pixels across; false (nothing drawn) for an
// unknown name.
bool PaintSymbol(engine::PixelCanvas& c, const std::string& name, glm::vec2 centre, float size,
                 const engine::Color& ink);
const std::vector<std::string>& SymbolNames();

}  // namespace art
