/*
 * Plays at random: each frame may open a popup, and a single pointer presses, drags and lets go
 * over several frames. Tick goes before the engine's step and Observe after it, while Poll hands
 * the input events over. The pointer fields carry one press from Poll to Poll, so a new one starts
 * only after the last was released. Each random choice uses up draws in a fixed order, so adding,
 * dropping or reordering one changes what a seed replays.
 */
#include "app/Monkey.h"

#include <functional>

#include "board/GameManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "framework/Content.h"
#include "screens/PopupManager.h"
#include "units/Slot.h"

namespace app {
namespace {

using Tovane::Core::Popup;

bool Chance(float p) {
    return engine::Random::value() < p;
}

// The upper bound given to Range is the size itself, so Range must leave it out: three items draw
// 0, 1 or 2. An empty list returns null without using a draw.
template <class T>
T* Pick(const std::vector<T*>& from) {
    if (from.empty()) return nullptr;
    return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

// The popups the live content manager has templates for, in its order.
std::vector<Popup*> PopupTemplates() {
    return Kestor::GameCore::Content::GetPrefabList<Popup>(std::function<bool(Popup*)>());
}

}  // namespace

void Monkey::Tick() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->isInit) return;
    const std::vector<Popup*> templates = PopupTemplates();
    // Noted before the chance is rolled, so templateKinds grows even in frames that open nothing.
    for (const Popup* t : templates) figures_.templateKinds.insert(static_cast<int>(t->popupID));
    if (!Chance(kPopupChance)) return;
    if (const Popup* t = Pick(templates)) {
        ++figures_.popupsOpened;
        figures_.popupKinds.insert(static_cast<int>(t->popupID));
        popups->Open(t->popupID, {});
    }
}

void Monkey::Observe() {
    if (const PopupManager* popups = PopupManager::Instance())
        for (const Popup* p : popups->GetOpeningPopups())
            figures_.popupsSeen.insert(static_cast<int>(p->popupID));
}

void Monkey::Poll(std::vector<engine::InputEvent>& out) {
    using Type = engine::InputEvent::Type;
    if (held_) {
        // The count drops before the test: a hold of 1 releases on the next Poll, and a hold of 2
        // gives one more frame first.
        if (--holdLeft_ > 0) {
            if (moved_) {
                // Part of the way each frame, so the drag passes over what lies between.
                at_ += (dragTo_ - at_) * 0.3f;
                out.push_back({Type::PointerMove, at_, engine::KeyCode::None});
            }
        } else {
            // Lets go where the pointer has got to, which on a short drag is well before dragTo_:
            // one move covers 30% of the way, two cover 51%.
            out.push_back({Type::PointerUp, at_, engine::KeyCode::None});
            held_ = false;
            if (moved_) ++figures_.drags;
        }
    } else if (Chance(kPressChance)) {
        at_ = Chance(kAimedShare) ? AimedPoint() : AnyPoint();
        out.push_back({Type::PointerDown, at_, engine::KeyCode::None});
        held_ = true;
        ++figures_.presses;
        moved_ = Chance(0.5f);
        // A drag holds for at least 2 so that it sends one move or more before the release; a
        // plain press lasts 1 to 3 frames.
        holdLeft_ = moved_ ? engine::Random::Range(2, kLongestHold + 1) : engine::Random::Range(1, 4);
        if (moved_) {
            glm::vec2 cell;
            // The cell is read only when AimAtCell returned true and so filled it in; otherwise
            // the drag ends anywhere.
            dragTo_ = Chance(0.5f) && AimAtCell(cell) ? cell : AnyPoint();
        }
    }
    // Rolled apart from the pointer, so Back can come in the middle of a drag. Both key events go
    // out in the same frame, leaving no key held.
    if (Chance(kBackChance)) {
        out.push_back({Type::KeyDown, {}, engine::KeyCode::Escape});
        out.push_back({Type::KeyUp, {}, engine::KeyCode::Escape});
        ++figures_.backs;
    }
}

glm::vec2 Monkey::AnyPoint() const {
    // A little past each edge too: a finger can start off the screen.
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // On a 540 pixel wide screen x runs from -10.8 to 550.8.
    return {engine::Random::Range(-0.02f * w, 1.02f * w), engine::Random::Range(-0.02f * h, 1.02f * h)};
}

glm::vec2 Monkey::AimedPoint() const {
    glm::vec2 p;
    // An ad over the game takes the whole screen: its close button is what a person looks for.
    if (engine::AdScreen::busy() && Chance(0.3f)) {
        const glm::vec4 r = engine::AdScreen::CloseButtonRect();
        // The rectangle is x, y, width, height, so this is its centre: {500, 20, 30, 30} gives
        // (515, 35).
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }
    if (Chance(0.3f) && AimAtCell(p)) return p;
    if (AimAtWidget(p)) return p;
    return AnyPoint();
}

// Returns false and leaves out untouched when no active cell or no camera is found.
bool Monkey::AimAtCell(glm::vec2& out) const {
    std::vector<Slot*> cells;
    for (const engine::Ref<Slot>& s : Slot::allPlayerSlots)
        if (s && s->gameObject()->activeInHierarchy()) cells.push_back(s.get());
    const GameManager* manager = GameManager::Instance();
    const engine::Camera* camera =
        manager && manager->mainCamera ? manager->mainCamera.get() : engine::Camera::main();
    Slot* cell = Pick(cells);
    if (!cell || !camera) return false;
    const glm::vec3 s = camera->WorldToScreenPoint(cell->transform()->position());
    out = {s.x, s.y};
    return true;
}

bool Monkey::AimAtWidget(glm::vec2& out) const {
    std::vector<engine::Selectable*> widgets;
    for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>())
        if (s->IsInteractable()) widgets.push_back(s);
    engine::Selectable* widget = Pick(widgets);
    if (!widget) return false;
    // Climbs from the widget to the nearest canvas above it, whose root canvas then turns the
    // position into screen pixels.
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = widget->transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return false;
    const glm::vec3 s = canvas->rootCanvas()->WorldToScreenPoint(widget->transform()->position());
    out = {s.x, s.y};
    return true;
}

}  // namespace app
