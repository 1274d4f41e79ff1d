#pragma once
// A 5 by 7 pixel font of our own for labels painted into generated art (letters, digits and a few
// signs), so generated images need no font file.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

struct BitmapGlyph {
    // Rows from the top; bit 4 is the leftmost column.
    std::array<uint8_t, 7> rows{};
};

class BitmapFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    // Lower-case letters use the capitals; null for a character without a glyph.
    static const BitmapGlyph* Find(char c);
    static bool Lit(const BitmapGlyph& g, int column, int row) {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows &&
               (g.rows[static_cast<std::size_t>(row)] >> (4 - column) & 1) != 0;
    }
};

}  // namespace engine
