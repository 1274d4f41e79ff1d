#pragma once
// Gold that flies to the game screen's gold counter, for every feature that pays that way (the
// reward wheel, the new hero, the shop, the gift box, the collection). The whole sum is added to
// the profile, and so saved, the moment the payout starts, right after whatever the payer records
// with it (a claim): a game killed during the flight loses neither, and an icon that never lands
// (a clean-up, a scene change) loses nothing. The icons only raise the counter on screen, part by
// part; until then the counter leaves out the gold still flying.
#include <functional>

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

class GoldPayout {
public:
    using Callback = std::function<void()>;

    struct Parts {
        int coins = 0;      // icons that fly
        int coinValue = 0;  // the counter's rise as each lands
        int rest = 0;       // its rise when all have landed
        int total() const { return coins * coinValue + rest; }
    };
    // `parts` equal parts of gold / parts: parts - 1 icons and the last part when they have landed.
    // The remainder of the division is not paid.
    static Parts Equal(int gold, int parts);

    struct Request {
        Parts parts;
        glm::vec3 from{0.0f};
        // Saved just before the gold (a claim); a throw here pays nothing.
        Callback record;
        // The counter's value whenever it rises (and once at the start).
        std::function<void(int)> onShown;
        // The effect's end; at once without the fly-effect service.
        Callback onClose;
    };
    // Pays and starts the coins towards the game screen's gold icon.
    static void Pay(Request request);

    // Where coins leaving `icon` start: placed on the game screen's gold canvas through `rect` when
    // there is one (isVisible tells whether the icon is on screen).
    static glm::vec3 StartAt(engine::RectTransform* icon, engine::RectTransform* rect, bool& isVisible);

    // Gold already in the profile whose coins are still flying.
    static int Unshown();
    // What the counter shows for the profile's gold.
    static int Shown(int gold) { return gold - Unshown(); }
};
