#pragma once
// The project's sorting layers, drawn back to front in this order:
// "Background", "Default", "Character", "Foreground", "UI".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    static constexpr int kInvalidID = -1;

    // Unique id of a layer (stable, independent of the draw order); kInvalidID for an unknown name.
    static int NameToID(std::string_view name);
    // Name of a layer id; empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position of the layer in the draw order (0 is drawn first). Unknown names and ids read as
    // "Default", which is also where renderers with a bad layer are drawn.
    static int GetLayerValueFromName(std::string_view name);
    static int GetLayerValueFromID(int id);
    static int DefaultID();

    struct Layer {
        int id;
        std::string name;
        int value;
    };
    static const std::vector<Layer>& layers();
};

}  // namespace engine
