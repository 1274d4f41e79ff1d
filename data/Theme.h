#pragma once

// Seasonal look of the interface; the current one is the scene base's.
enum class Theme : int {
    Normal = 0,
    Noel = 1,
};
