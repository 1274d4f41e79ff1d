/*
 * Opens, tracks and closes popups. Open starts a coroutine that reuses a known instance or copies
 * a template, lets the caller fill it, shows it and reports when its opening clip has run. Two
 * orders are kept side by side: the list of instances tells which popup was opened last, while
 * sibling order decides what draws in front and what Back closes. OpenRoutine updates both, so
 * they agree on the front popup.
 */
#include "screens/PopupManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Content.h"
#include "framework/GameEvent.h"
#include "framework/Prefab.h"
#include "framework/WaitForSecondsCache.h"

using Kestor::GameCore::Content;

namespace {

// Looks at the whole hierarchy, so a popup under an inactive parent does not count as open. A
// popup in its closing animation still does while its object is active.
bool IsOpen(const PopupManager::Popup* p) {
    return p && p->gameObject()->activeInHierarchy();
}

std::string IdText(PopupID id) {
    return std::to_string(static_cast<int>(id));
}

}  // namespace

// An identifier that cannot be instantiated is skipped and the rest are still made. Setting isInit
// last keeps LateUpdate from acting on the Back key before this is done.
void PopupManager::Start() {
    for (PopupID id : preInstantsPopups)
        if (Popup* p = Instantiate(id)) popups.emplace_back(p);
    isInit = true;
}

// Copies the template that carries the identifier and fits it to the manager's object. The
// exceptions thrown here are caught below and logged, so callers get null and must check for it.
PopupManager::Popup* PopupManager::Instantiate(PopupID popupID) {
    Popup* found = nullptr;
    try {
        Popup* templ = Content::GetPrefab<Popup>(
            std::function<bool(Popup*)>([popupID](Popup* p) { return p->popupID == popupID; }));
        if (!templ) throw std::runtime_error("no popup template with the identifier " + IdText(popupID));
        engine::GameObject* go = Kestor::GameCore::Prefab::Instantiate(templ->gameObject(), false);
        if (!go)
            throw std::runtime_error("the template of popup " + IdText(popupID) + " could not be copied");
        go->transform()->SetParent(transform(), false);
        go->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        go->transform()->SetLocalPosition(glm::vec3(0));
        go->transform()->SetLocalScale(glm::vec3(1));
        if (auto* rect = engine::RectTransform::Of(go->transform())) {
            // Anchors at the parent's corners with zero offsets make the popup fill the parent at
            // whatever size it has.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        found = go->GetComponent<Popup>();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("PopupManager: ") + e.what());
    }
    return found;
}

void PopupManager::Open(PopupID popupID, std::function<void(Popup*)> onOpened, float delay) {
    // The front popup opens again only when it is on its way out.
    if (popupID == showingPopup()) {
        const Popup* front = GetPopup(popupID);
        if (!front || !front->isClosing()) return;
    }
    StartCoroutine(OpenRoutine(popupID, std::move(onOpened), delay));
}

// Runs one opening from delay to finished animation. The waits use real time because popups also
// open while game time stands still.
engine::Routine PopupManager::OpenRoutine(PopupID popupID, std::function<void(Popup*)> onOpened,
                                          float delay) {
    if (delay > 0) co_yield engine::WaitForSecondsRealtime{delay};
    Popup* p = GetPopup(popupID);
    if (!p) p = Instantiate(popupID);
    if (!p) co_return;
    // Listed once, at the end: the last open entry is the popup opened most recently.
    std::erase_if(popups, [p](const engine::Ref<Popup>& e) { return e.get() == p || !e; });
    popups.emplace_back(p);
    // The caller's data goes in before OnShow, so OnShow can already work with it.
    if (onOpened) onOpened(p);
    p->transform()->SetAsLastSibling();
    p->OnShow();
    GameEvent::OnPopupChanged.Invoke(static_cast<int>(GetOpeningPopups().size()));
    // The popup may be destroyed during the wait below; the reference then turns empty and the
    // routine ends without reporting. Without an animator or a current clip there is no wait and
    // OnShowDone follows at once.
    engine::Ref<Popup> held(p);
    if (engine::Animator* a = p->animator()) {
        const auto clips = a->GetCurrentAnimatorClipInfo(0);
        if (!clips.empty() && clips.front().clip)
            co_yield WaitForSecondsCache::GetRealTime(clips.front().clip->length());
    }
    if (!held) co_return;
    held->OnShowDone();
    if (OnShowDone) OnShowDone(popupID, held.get());
}

std::vector<PopupManager::Popup*> PopupManager::GetOpeningPopups() const {
    std::vector<Popup*> out;
    for (const engine::Ref<Popup>& p : popups)
        if (IsOpen(p.get())) out.push_back(p.get());
    return out;
}

bool PopupManager::hasPopup() const {
    return std::any_of(popups.begin(), popups.end(),
                       [](const engine::Ref<Popup>& p) { return IsOpen(p.get()); });
}

PopupID PopupManager::showingPopup() const {
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (IsOpen(it->get())) return (*it)->popupID;
    return PopupID::None;
}

// Finds hidden instances too, which is how OpenRoutine reuses a popup instead of copying its
// template again.
PopupManager::Popup* PopupManager::GetPopup(PopupID popupID) const {
    for (const engine::Ref<Popup>& p : popups)
        if (p && p->popupID == popupID) return p.get();
    return nullptr;
}

// Tests the popup's own active flag only, so unlike hasPopup it ignores inactive parents.
bool PopupManager::IsPopupActive(PopupID popupID) const {
    return std::any_of(popups.begin(), popups.end(), [popupID](const engine::Ref<Popup>& p) {
        return p && p->popupID == popupID && p->gameObject()->activeSelf();
    });
}

// Walks the children from the front and stops at the first active popup, whether or not it closes.
// A front popup that refuses Back or is already closing therefore shields the ones behind it.
void PopupManager::CloseCurrentPopup() {
    const auto& children = transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* go = (*it)->gameObject();
        Popup* p = go->GetComponent<Popup>();
        if (!p || !go->activeSelf()) continue;
        if (!p->isPopupGameWin && !p->isClosing()) p->Close();
        return;
    }
}

void PopupManager::OnSetupCamera(engine::Camera* camera) {
    SetUpWithoutDisable(camera);
    DisableAllPopup();
}

void PopupManager::SetUpWithoutDisable(engine::Camera* camera) {
    // The canvas is looked up once and kept. With none above the manager, nothing is set up.
    if (!canvas) canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(2.0f);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(20);
}

void PopupManager::DisableAllPopup() {
    // A copy: deactivation may run code that touches the hierarchy.
    const std::vector<engine::Transform*> children = transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* go = (*it)->gameObject();
        if (go->GetComponent<Popup>() && go->activeSelf()) go->SetActive(false);
    }
}

void PopupManager::OnCloseDone(PopupID popupID) {
    if (OnCloseDoneEvent) OnCloseDoneEvent(popupID);
    GameEvent::OnPopupChanged.Invoke(static_cast<int>(GetOpeningPopups().size()));
}

void PopupManager::LateUpdate() {
    if (isInit && engine::Input::GetKeyDown(engine::KeyCode::Escape) && hasPopup()) CloseCurrentPopup();
}
