/*
 * Turns two configuration assets and several fixed tables into one list of image descriptions,
 * which ends up with ArtGenerator. The character asset is first boiled down to a table of units by
 * id and a hero count per line; item icons and unit art both look up colours, labels and stars
 * there, so that table has to be filled before either of them runs. Small builder functions fill
 * in the descriptions, and a Collector gathers them, keeping the first one given for a name.
 * Assets that fail to load and missing lists become problem texts beside the images instead of
 * ending the run.
 */
#include "art/GameArt.h"
#include "art/WheelArt.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/paint/PixelCanvas.h"

namespace art {
namespace {

using engine::Color;
using nlohmann::json;

// The few facts about a unit that its art needs. Line and merge order together choose the colour,
// so a unit's body and its badge come out alike.
struct Unit {
    std::string id;
    int line = 0;  // 0 melee, 1 ranged, 2 boss
    // Counted from 0. Labels add 1, so 0 is shown as "1", or as "B1" on a boss.
    int mergeOrder = 0;
    // Counted from 0: a value of 0 still draws one star mark and 2 draws three. Bosses show none
    // whatever it holds.
    int star = 0;
};

// The cast to unsigned char matters: where plain char is signed, a byte above 127 would be
// sign-extended and give another result than elsewhere. The multiplication wraps modulo 2^32,
// which is well defined for uint32_t. Hues and variants are derived from this value, so a change
// here recolours effects, shots and item icons.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A missing key, a value of another type or a j that is no object all give an empty string instead
// of an exception. Callers may pass that on as an image name, because Collector::Add drops empty
// names.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A fraction is cut off, so 2.7 reads as 2. Missing and non-numeric values both give 0; a caller
// that must tell a missing key from a real 0 has to ask contains first, as ReadUnits does.
int Int(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

// The short label a unit shows: a hero's letter, "B1".. for bosses.
std::string UnitLabel(const Unit& u) {
    if (u.line == 2) return "B" + std::to_string(u.mergeOrder + 1);
    return u.id.substr(0, 2);
}

// One function serves both looks of a unit so that colour, label and stars cannot drift apart; ui
// only changes the pivot, shadow, height and rank text. At 128 pixels per unit a hero's board
// image is 1 by 1.25 units and a boss's 1.5 by 1.5.
ArtDescription FigureArt(const std::string& name, const Unit& u, int count, bool ui) {
    ArtDescription s;
    s.name = name;
    s.kind = u.line == 2 ? ArtKind::Boss : ArtKind::Figure;
    s.width = u.line == 2 ? 192 : 128;
    s.height = u.line == 2 ? 192 : 160;
    s.pixelsPerUnit = 128.0f;
    // The pivot is a fraction of the image: 0.06 of a hero's 160 pixels is just under 10 pixels
    // from the edge. Being a fraction, the 0.5 of the interface look stays centred when the height
    // is changed further down.
    s.pivot = {0.5f, ui ? 0.5f : 0.06f};  // on the board the feet stand on the skeleton's root
    // Bosses a third of the hue circle apart, so no two look alike.
    s.base = u.line == 2 ? engine::HsvColor(280.0f + 110.0f * static_cast<float>(u.mergeOrder), 0.55f, 0.6f)
                         : HeroColor(u.line, u.mergeOrder, count);
    s.accent = u.line == 2 ? Color(1.0f, 0.85f, 0.1f) : Color(1.0f, 0.84f, 0.15f);
    s.label = UnitLabel(u);
    s.stars = u.line == 2 ? 0 : u.star + 1;
    s.variant = u.line == 1 ? 1 : 0;
    s.rank = u.mergeOrder;
    // The interface look stands on nothing and shows the merge rank, so it never reads as the board one.
    if (ui) {
        s.shadow = false;
        // Makes a hero square, 128 by 128. A boss is already 192 by 192 and keeps its size.
        s.height = s.width;
        if (u.line != 2) s.subLabel = std::to_string(u.mergeOrder + 1);
    }
    return s;
}

// The base colour uses the same formula as FigureArt and has to follow any change there, or
// portraits stop matching the bodies. Unlike there, a boss gets its rank as subLabel too.
ArtDescription BadgeArt(const std::string& name, const Unit& u, int count, bool festive) {
    ArtDescription s;
    s.name = name;
    s.kind = ArtKind::Badge;
    s.base = u.line == 2 ? engine::HsvColor(280.0f + 110.0f * static_cast<float>(u.mergeOrder), 0.55f, 0.6f)
                         : HeroColor(u.line, u.mergeOrder, count);
    s.label = UnitLabel(u);
    s.stars = u.line == 2 ? 0 : u.star + 1;
    s.subLabel = std::to_string(u.mergeOrder + 1);
    s.hat = festive;
    return s;
}

// Nothing but the name decides the look, so an effect keeps its colours however the assets are
// reordered. The hue is the hash modulo 360 and the accent takes the quotient modulo 360, so the
// two vary separately: a hash of 1000 would give hue 280 and accent hue 2.
ArtDescription EffectArt(const std::string& name) {
    const uint32_t h = Hash(name);
    ArtDescription s;
    s.name = name;
    s.kind = ArtKind::Burst;
    s.base = engine::HsvColor(static_cast<float>(h % 360), 0.75f, 0.95f, 0.9f);
    s.accent = engine::HsvColor(static_cast<float>((h / 360) % 360), 0.35f, 1.0f);
    s.variant = static_cast<int>((h >> 12) % 23);
    return s;
}

// Uses the same split of the hash as EffectArt, so a shot and an effect of one name would share
// their hues. At 128 pixels per unit the image is a quarter unit wide and half a unit long.
ArtDescription BulletArt(const std::string& name) {
    const uint32_t h = Hash(name);
    ArtDescription s;
    s.name = name;
    s.kind = ArtKind::Projectile;
    s.width = 32;
    s.height = 64;
    s.pixelsPerUnit = 128.0f;
    s.base = engine::HsvColor(static_cast<float>(h % 360), 0.8f, 0.95f);
    s.accent = engine::HsvColor(static_cast<float>((h / 360) % 360), 0.3f, 1.0f);
    return s;
}

ArtDescription IconArt(const std::string& name, const std::string& label, ArtKind kind, Color base) {
    ArtDescription s;
    s.name = name;
    s.kind = kind;
    s.base = base;
    s.label = label;
    return s;
}

// The skills' pictures, by item name.
const std::map<std::string, std::string> kSkillSymbols = {
    {"CAB", "bolt"}, {"GUN", "crosshair"}, {"ICE", "snowflake"}, {"BALL", "ball"}};

// Tries the special ids first and falls back to a labelled icon, so an id unknown here still gets
// a picture. The hue comes from the item's id and not from the image name, which gives all
// alternative images of one item the same colour.
ArtDescription ItemIconArt(const std::string& name, const std::string& id) {
    if (id == "Gold") return IconArt(name, "", ArtKind::Coin, {0.98f, 0.75f, 0.15f});
    if (id == "Ads") {
        ArtDescription s = IconArt(name, "", ArtKind::Icon, {0.25f, 0.7f, 0.3f});
        s.symbol = "play";
        return s;
    }
    if (auto skill = kSkillSymbols.find(id); skill != kSkillSymbols.end()) {
        ArtDescription s = IconArt(name, "", ArtKind::Icon,
                                   engine::HsvColor(static_cast<float>(Hash(id) % 360), 0.6f, 0.85f));
        s.symbol = skill->second;
        return s;
    }
    const uint32_t h = Hash(id);
    // At most four bytes of the id; a shorter or empty id is simply taken whole.
    std::string label = id.substr(0, 4);
    return IconArt(name, label, ArtKind::Icon, engine::HsvColor(static_cast<float>(h % 360), 0.6f, 0.85f));
}

// What the skill objects show on the board: the vehicle, the gunner, the ball, the ice over a
// frozen unit, the ice strike and the gunner's shots.
std::vector<ArtDescription> SkillArtDescriptions() {
    std::vector<ArtDescription> out;
    // Unused texts are "" and not nullptr, because each one is turned into a std::string, which
    // must not be built from a null pointer.
    const std::tuple<const char*, const char*, const char*, float, ArtKind> bodies[] = {
        {"skill_CAB", "CAB", "", 20, ArtKind::Panel},
        {"skill_GUN", "", "crosshair", 0, ArtKind::Icon},
        {"skill_BALL", "", "ball", 45, ArtKind::Coin},
        {"skill_ICE", "", "snowflake", 195, ArtKind::Icon}};
    for (const auto& [name, label, symbol, hue, kind] : bodies) {
        out.push_back(IconArt(name, label, kind, engine::HsvColor(hue, 0.65f, 0.9f, 0.9f)));
        out.back().symbol = symbol;
    }
    // Widens the first row of the table, skill_CAB. The vehicle has to stay first there, or
    // another image gets its size.
    out.front().width = 192;
    out.front().height = 112;
    out.push_back(EffectArt("Skill_ICE_Hit"));
    for (const char* shot : {"GUN_Bullet", "GUN_Spread_Bullet"}) out.push_back(BulletArt(shot));
    return out;
}

// Fills a GameArt it does not own, so that object has to outlive it. Names are unique across all
// sources, which makes the order of the Add calls a ranking: whatever is added first under a name
// stays.
class Collector {
public:
    explicit Collector(GameArt& out) : out_(out) {}

    void Add(ArtDescription desc) {
        // The empty test comes first so that no empty name is recorded as seen. The set keeps its
        // own copy of the name, which leaves desc free to be moved afterwards.
        if (desc.name.empty() || !seen_.insert(desc.name).second) return;
        out_.descriptions.push_back(std::move(desc));
    }
    void Problem(std::string what) { out_.problems.push_back(std::move(what)); }

private:
    GameArt& out_;
    std::set<std::string> seen_;
};

// An exception from loading becomes a problem and an empty object, so callers can search the
// result without a special case. They then report their lists as missing as well: a failed
// character asset leaves four problems, one from here and three from ReadUnits.
std::shared_ptr<const json> Load(const char* path, Collector& c) {
    try {
        return engine::Resources::LoadJsonShared(path);
    } catch (const std::exception& e) {
        c.Problem(e.what());
        return std::make_shared<const json>(json::object());
    }
}

// Fills the table and the counts that AddItemIcons and AddUnitArt rely on. An id that occurs
// twice, even in different lists, keeps its last entry.
void ReadUnits(const json& data, Collector& c, std::map<std::string, Unit>& units,
               std::map<int, int>& lineCount) {
    const std::pair<const char*, int> lines[] = {
        {"meelesMergerOrder", 0}, {"rangesMergerOrder", 1}, {"bossesData", 2}};
    for (const auto& [key, line] : lines) {
        auto list = data.find(key);
        if (list == data.end() || !list->is_array()) {
            c.Problem(std::string("Managers/CharacterDataManager: no list '") + key + "'");
            continue;
        }
        int index = 0;
        for (const json& e : *list) {
            Unit u;
            u.id = Str(e, "id");
            u.line = line;
            // An entry without a mergeOrder takes its position in the list. Entries with no id are
            // counted too, so three entries of which the second has no id leave orders 0 and 2.
            u.mergeOrder = e.contains("mergeOrder") ? Int(e, "mergeOrder") : index;
            u.star = Int(e, "star");
            ++index;
            if (u.id.empty()) continue;
            units[u.id] = u;
            // Takes the highest order plus one, not the number of entries. With orders 0 and 5 the
            // count is 6, which keeps the order divided by count - 1 in HeroColor at 1 or below.
            lineCount[line] = std::max(lineCount[line], u.mergeOrder + 1);
        }
    }
}

// Walks the lists a second time for the names of bodies, shots and effects. A missing list is
// passed over in silence, since ReadUnits has already reported it.
void AddUnitArt(const json& data, Collector& c, const std::map<std::string, Unit>& units,
                std::map<int, int>& lineCount) {
    for (const char* key : {"meelesMergerOrder", "rangesMergerOrder", "bossesData"}) {
        auto list = data.find(key);
        if (list == data.end() || !list->is_array()) continue;
        for (const json& e : *list) {
            auto it = units.find(Str(e, "id"));
            // Entries without an id end here, as ReadUnits never stores an empty one.
            if (it == units.end()) continue;
            const Unit& u = it->second;
            const int count = lineCount[u.line];
            // The board look is added first, so if both spine entries name the same material, the
            // board image is the one kept.
            for (const auto& [spine, ui] : {std::pair{"spineData", false}, std::pair{"uiSpineData", true}}) {
                auto sd = e.find(spine);
                if (sd == e.end() || !sd->is_object()) continue;
                c.Add(FigureArt(Str(*sd, "skeletonMaterial"), u, count, ui));
            }
            c.Add(BulletArt(Str(e, "bulletID")));
            c.Add(BulletArt(Str(e, "ultimateBullet")));
            c.Add(EffectArt(Str(e, "bulletDestroy")));
            if (auto fx = e.find("tu_skill_fx"); fx != e.end() && fx->is_string()) c.Add(EffectArt(*fx));
            // Each missing level is replaced by an empty array, so an entry without animations
            // just ends the loops. Many animations can name the same effect; Collector keeps one
            // image of it.
            for (const json& info : e.value("animInfos", json::array()))
                for (const json& anim : info.value("animDatas", json::array()))
                    for (const json& effect : anim.value("effects", json::array()))
                        for (const json& item : effect.value("fxItems", json::array()))
                            if (item.is_string()) c.Add(EffectArt(item.get<std::string>()));
        }
    }
}

// An item whose id is a unit's id gets that unit's badge, any other an item icon. This is why the
// unit table has to be complete before the call.
void AddItemIcons(const json& data, Collector& c, const std::map<std::string, Unit>& units,
                  std::map<int, int>& lineCount) {
    auto list = data.find("itemSprites");
    if (list == data.end() || !list->is_array()) {
        c.Problem("Managers/SpriteManager: no list 'itemSprites'");
        return;
    }
    for (const json& e : *list) {
        const std::string id = Str(e, "ID");
        // The main sprite takes index 0 even when it is empty. The loop below reads every later
        // index as an alternative look, so leaving an empty sprite out here would make the first
        // alternative count as the plain one.
        std::vector<std::string> names = {Str(e, "sprite")};
        for (const json& o : e.value("others", json::array()))
            if (o.is_string()) names.push_back(o.get<std::string>());
        auto unit = units.find(id);
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) continue;
            if (unit != units.end()) {
                // The first alternative is the festive look.
                c.Add(BadgeArt(names[i], unit->second, lineCount[unit->second.line], i >= 1));
            } else {
                ArtDescription s = ItemIconArt(names[i], id);
                // Alternative images of ordinary items wear the hat too, as the badges do.
                s.hat = i >= 1;
                c.Add(std::move(s));
            }
        }
    }
}

}  // namespace

// Spreads a line's heroes evenly over an arc of 155 degrees. The third of five melee heroes has t
// = 2 / 4 = 0.5 and hue 312 + 77.5 = 389.5, which is 29.5 past a full turn. A line with a single
// hero uses t = 0, which avoids a division by zero. Every line other than 0 takes the ranged arc,
// so bosses are coloured by the callers.
Color HeroColor(int line, int mergeOrder, int count) {
    const float t = count > 1 ? static_cast<float>(mergeOrder) / static_cast<float>(count - 1) : 0.0f;
    // Melee runs from magenta through red and orange to lime, ranged from green-teal through blue
    // to violet, each over the widest warm or cool range, so each step is a visible change of
    // hue; neighbours in the order also differ in brightness.
    const float hue = line == 0 ? 312.0f + 155.0f * t : 132.0f + 155.0f * t;
    const float value = mergeOrder % 2 == 0 ? 0.9f : 0.68f;
    return engine::HsvColor(hue, 0.78f, value);
}

std::vector<ArtDescription> InterfaceArtDescriptions() {
    std::vector<ArtDescription> out;
    auto tile = [&](const char* name, Color base, ArtKind kind = ArtKind::Tile) {
        ArtDescription s;
        s.name = name;
        s.kind = kind;
        s.base = base;
        out.push_back(s);
    };
    tile(kCellPlayer, {0.36f, 0.62f, 0.42f});
    tile(kCellEnemy, {0.55f, 0.42f, 0.36f});
    tile(kCellHighlight, {1.0f, 0.95f, 0.45f}, ArtKind::Highlight);
    out.push_back(IconArt(kCoin, "", ArtKind::Coin, {0.98f, 0.75f, 0.15f}));
    // These lines change the entry just pushed, so they have to follow it directly. At 160 pixels
    // per unit the coin is 0.4 units wide.
    out.back().width = out.back().height = 64;
    out.back().pixelsPerUnit = 160.0f;

    const std::pair<const char*, Color> buttons[] = {{"button_green", {0.3f, 0.75f, 0.3f}},
                                                     {"button_blue", {0.25f, 0.5f, 0.9f}},
                                                     {"button_red", {0.85f, 0.25f, 0.25f}},
                                                     {"button_yellow", {0.95f, 0.75f, 0.2f}},
                                                     {"button_grey", {0.55f, 0.56f, 0.6f}}};
    for (const auto& [name, colour] : buttons) {
        ArtDescription s = IconArt(name, "", ArtKind::Button, colour);
        s.width = 256;
        s.height = 96;
        out.push_back(s);
    }
    const std::pair<const char*, const char*> labelled[] = {
        {"button_play", "PLAY"}, {"button_buy_melee", "BUY"}, {"button_buy_ranged", "BUY"},
        {"button_close", "X"},   {"button_claim", "CLAIM"},   {"button_retry", "RETRY"}};
    for (const auto& [name, label] : labelled) {
        // Wrapped in a std::string because == on two const char* would compare addresses, not
        // text.
        const bool close = std::string(name) == "button_close";
        ArtDescription s = IconArt(name, label, ArtKind::Button,
                                   close                                      ? Color(0.85f, 0.25f, 0.25f)
                                   : std::string(name) == "button_buy_ranged" ? Color(0.25f, 0.5f, 0.9f)
                                                                              : Color(0.3f, 0.75f, 0.3f));
        s.width = close ? 96 : 256;
        s.height = 96;
        out.push_back(s);
    }
    // A picture where one reads at a glance, a label where the words are the point.
    const std::tuple<const char*, const char*, const char*, float> icons[] = {
        {"icon_settings", "", "gear", 210},  {"icon_music", "", "note", 280},
        {"icon_sound", "", "speaker", 200},  {"icon_vibrate", "", "vibrate", 30},
        {"icon_speed_x2", "x2", "", 50},     {"icon_catalogue", "H", "", 330},
        {"icon_collection", "ABC", "", 170}, {"icon_shop", "$", "", 120},
        {"icon_gift", "+", "", 0},           {"icon_lock", "", "lock", 230},
        {"icon_revive", "+1", "", 100},      {"x2_Speed_on", "x2", "", 20}};
    for (const auto& [name, label, symbol, hue] : icons) {
        out.push_back(IconArt(name, label, ArtKind::Icon, engine::HsvColor(hue, 0.6f, 0.85f)));
        out.back().symbol = symbol;
    }
    // The settings switches: a lit and a greyed picture per setting, and the switch itself.
    const std::pair<const char*, const char*> offIcons[] = {
        {"icon_music_off", "note"}, {"icon_sound_off", "speaker"}, {"icon_vibrate_off", "vibrate"}};
    for (const auto& [name, symbol] : offIcons) {
        // With a saturation of 0 the hue has no effect, which leaves a plain grey. The symbols
        // repeat those of the matching lit icons, so a setting keeps its picture when switched
        // off.
        out.push_back(IconArt(name, "", ArtKind::Icon, engine::HsvColor(0, 0.0f, 0.45f)));
        out.back().symbol = symbol;
    }
    out.push_back(IconArt("x2_Speed_off", "x2", ArtKind::Icon, engine::HsvColor(0, 0.0f, 0.45f)));
    for (const auto& [name, label, colour] :
         {std::tuple<const char*, const char*, Color>{"toggle_on", "ON", {0.3f, 0.75f, 0.3f}},
          std::tuple<const char*, const char*, Color>{"toggle_off", "OFF", {0.55f, 0.56f, 0.6f}}}) {
        ArtDescription s = IconArt(name, label, ArtKind::Button, colour);
        s.width = 192;
        s.height = 96;
        out.push_back(s);
    }
    // The fight's outcome over the board.
    const std::tuple<const char*, const char*, Color> banners[] = {
        {kBannerWin, "VICTORY", {0.25f, 0.6f, 0.3f, 0.95f}},
        {kBannerLose, "DEFEAT", {0.7f, 0.2f, 0.2f, 0.95f}},
        {kBannerDraw, "DRAW", {0.4f, 0.42f, 0.5f, 0.95f}}};
    for (const auto& [name, label, colour] : banners) {
        ArtDescription s = IconArt(name, label, ArtKind::Panel, colour);
        s.width = 512;
        s.height = 128;
        out.push_back(s);
    }
    // The tutorial's pointing hand: a white glove, as hands in tutorials are.
    ArtDescription hand = IconArt(kTutHand, "", ArtKind::Symbol, Color::white());
    hand.symbol = "hand";
    out.push_back(hand);
    ArtDescription popup = IconArt("panel_popup", "", ArtKind::Panel, {0.16f, 0.2f, 0.3f, 0.96f});
    out.push_back(popup);
    ArtDescription progress = IconArt("bar_progress", "", ArtKind::Panel, {0.95f, 0.75f, 0.2f});
    progress.width = 128;
    progress.height = 24;
    out.push_back(progress);
    // The hit-point bar is light grey and white so that the bar's template tints it: the back dark,
    // the fill in its side's colour. The fill grows from its left end.
    ArtDescription back = IconArt(kHpBarBack, "", ArtKind::Panel, {0.85f, 0.85f, 0.85f});
    back.width = 128;
    back.height = 24;
    out.push_back(back);
    // The ring a unit stands on, tinted by its side.
    ArtDescription ring = IconArt(kSideMark, "", ArtKind::Ring, Color::white());
    ring.width = 128;
    ring.height = 48;
    out.push_back(ring);
    ArtDescription fill = IconArt(kHpBarFill, "", ArtKind::Panel, Color::white());
    // Eight pixels less than the back in both directions, which leaves a border of 4 pixels all
    // round when the fill is centred on it.
    fill.width = 120;
    fill.height = 16;
    fill.pivot = {0.0f, 0.5f};
    out.push_back(fill);
    return out;
}

// The order of the steps decides who wins a shared name: item icons, then unit art, then the fixed
// shots, the skills, the interface set and the wheel.
GameArt GameArtDescriptions() {
    GameArt out;
    Collector c(out);
    std::map<std::string, Unit> units;
    std::map<int, int> lineCount;
    // Held in a variable because two steps read the same document, and the shared pointer keeps it
    // alive between them.
    const auto characters = Load("Managers/CharacterDataManager", c);
    ReadUnits(*characters, c, units, lineCount);
    // This document is only a temporary, but it lives until the call returns, and AddItemIcons
    // keeps copies of the strings it needs.
    AddItemIcons(*Load("Managers/SpriteManager", c), c, units, lineCount);
    AddUnitArt(*characters, c, units, lineCount);
    // Shots the game's code fires that no asset names: the beam's segments and the area blast.
    for (const char* shot : {"LaserBullet", "BanBan_Lv7_Bullet"}) c.Add(BulletArt(shot));
    for (ArtDescription& s : SkillArtDescriptions()) c.Add(std::move(s));
    for (ArtDescription& s : InterfaceArtDescriptions()) c.Add(std::move(s));
    for (ArtDescription& s : WheelArtDescriptions()) c.Add(std::move(s));
    return out;
}

// Problems do not stop the registration: whatever could be described is still registered.
int RegisterGameArt(const std::filesystem::path& cacheFile) {
    const GameArt art = GameArtDescriptions();
    for (const std::string& p : art.problems) engine::Debug::LogWarning("Generated art: " + p);
    return ArtGenerator::RegisterAll(art.descriptions, cacheFile);
}

}  // namespace art
