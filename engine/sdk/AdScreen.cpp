/*
 * Draws the ad panel and the banner strip over the game and reads presses on the panel. Open hands
 * out an id that the countdown, polling and closing calls must present; calls with an outdated id
 * do nothing. The state lives in the current world, and the draw callback is registered the first
 * time a panel or banner is wanted. From then on it reads that state on each frame it draws.
 */
#include "engine/sdk/AdScreen.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// An open id of 0 means no panel, which is why ids start at 1.
struct State {
    bool installed = false;
    AdScreen::Id nextId = 1;
    AdScreen::Id open = 0;
    std::string title;
    double secondsLeft = 0;
    bool banner = false;
    bool interfaceWasEnabled = true;
};

State& S() {
    return World::Current().Get<State>();
}

// The right and top edges are outside, so rectangles that touch never both claim a point.
bool Inside(const glm::vec4& r, float x, float y) {
    return x >= r.x && y >= r.y && x < r.x + r.z && y < r.y + r.w;
}

DrawItem Quad(const glm::vec4& r, Color color, std::string name) {
    DrawItem item;
    item.kind = DrawKind::Quad;
    item.view = DrawItem::kOverlay;
    item.screenSpace = true;
    item.quad = {glm::vec3(r.x, r.y, 0), glm::vec3(r.x + r.z, r.y, 0), glm::vec3(r.x + r.z, r.y + r.w, 0),
                 glm::vec3(r.x, r.y + r.w, 0)};
    item.color = color;
    // Above everything the game and its interface draw.
    item.sortPath = {SortLevel{INT_MAX, INT_MAX, 0}};
    item.sourceName = std::move(name);
    return item;
}

// Built on Quad, so text has the same sort path as its backing; Submit adds the backing first.
DrawItem Label(const glm::vec4& r, std::string content, float size, std::string name) {
    DrawItem item = Quad(r, Color(1, 1, 1, 1), std::move(name));
    item.kind = DrawKind::Text;
    item.text = TextRun{std::move(content), "Default", size, 4, false};
    return item;
}

void Submit(RenderFrame& frame) {
    const State& s = S();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // An open panel hides the strip without clearing its flag, so the strip returns when the panel
    // closes.
    if (s.banner && !s.open) {
        const glm::vec4 r = AdScreen::BannerRect();
        frame.Add(Quad(r, Color(0.15f, 0.15f, 0.2f, 1), "ad banner"));
        frame.Add(Label(r, "Ad", r.w * 0.5f, "ad banner text"));
    }
    if (!s.open) return;
    frame.Add(Quad({0, 0, w, h}, Color(0.05f, 0.05f, 0.08f, 1), "ad panel"));
    frame.Add(Label({0, h * 0.5f, w, h * 0.1f}, s.title, h * 0.04f, "ad title"));
    // Rounded up: 4.2 seconds show as 5, and 0 appears only when the time is over.
    const int left = static_cast<int>(std::ceil(s.secondsLeft));
    frame.Add(Label({0, h * 0.4f, w, h * 0.08f}, std::to_string(left), h * 0.05f, "ad countdown"));
    const glm::vec4 close = AdScreen::CloseButtonRect();
    frame.Add(Quad(close, Color(0.3f, 0.3f, 0.35f, 1), "ad close"));
    frame.Add(Label(close, "X", close.w * 0.6f, "ad close text"));
}

void Install(State& s) {
    if (s.installed) return;
    s.installed = true;
    RenderSystem::Install();
    RenderSystem::AddSubmitter(Submit, INT_MAX);
}
}  // namespace

AdScreen::Id AdScreen::Open(std::string title) {
    State& s = S();
    if (s.open) return 0;
    Install(s);
    // Ids are not reused within a world, so a late call from an earlier ad cannot touch this one.
    s.open = s.nextId++;
    s.title = std::move(title);
    // The panel covers the game: no press may reach the interface beneath it.
    s.interfaceWasEnabled = EventSystem::enabled();
    EventSystem::SetEnabled(false);
    s.secondsLeft = 0;
    return s.open;
}

void AdScreen::Close(Id id) {
    State& s = S();
    if (id == 0 || s.open != id) return;
    s.open = 0;
    // Restores the saved setting instead of switching on, so an interface the game had disabled
    // stays disabled.
    EventSystem::SetEnabled(s.interfaceWasEnabled);
}

bool AdScreen::busy() {
    return S().open != 0;
}

void AdScreen::SetCountdown(Id id, double secondsLeft) {
    State& s = S();
    if (id != 0 && s.open == id) s.secondsLeft = secondsLeft < 0 ? 0 : secondsLeft;
}

AdScreen::Pointer AdScreen::Poll(Id id) {
    Pointer p;
    // Reads the mouse directly, since the interface's events are off while the panel is up.
    if (id == 0 || S().open != id || !Input::GetMouseButtonDown(0)) return p;
    const glm::vec3 at = Input::mousePosition();
    p.closePressed = Inside(CloseButtonRect(), at.x, at.y);
    p.adPressed = !p.closePressed;
    return p;
}

void AdScreen::SetBanner(bool visible) {
    State& s = S();
    if (visible) Install(s);
    s.banner = visible;
}

bool AdScreen::bannerVisible() {
    return S().banner;
}

glm::vec4 AdScreen::CloseButtonRect() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // At 1920 x 1080 the side is 108 and the lower-left corner (1785, 945), a margin of 27. The
    // minimum of 24 keeps the button usable on small screens.
    const float side = std::max(24.0f, std::min(w, h) * 0.1f);
    return {w - side * 1.25f, h - side * 1.25f, side, side};
}

// The height is 15% of the width, capped at 15% of the screen's height: 1080 x 1920 gives 162, and
// 1920 x 1080 is cut from 288 to 162.
glm::vec4 AdScreen::BannerRect() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // An adaptive banner keeps the full width and a height that follows it.
    const float bh = std::clamp(w * 0.15f, 32.0f, h * 0.15f);
    return {0, 0, w, bh};
}

}  // namespace engine
