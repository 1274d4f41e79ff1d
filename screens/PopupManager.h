#pragma once
// The only way to open a popup: it finds the instance for an identifier (or makes it from its
// template in the content manager), lets the caller fill it, brings it to the front and shows it.
// Popups are children of the manager's object; sibling order is drawing order, the last in front.
// The Back key closes the front popup.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Singleton.h"
#include "screens/Popup.h"
#include "screens/PopupID.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

class PopupManager : public Singleton<PopupManager> {
public:
    using Popup = Tovane::Core::Popup;

    // Scene value: made when the manager starts, in this order.
    std::vector<PopupID> preInstantsPopups;
    // Every instance known, in the order made or opened; each open appends the popup again, so
    // the last active entry is the one opened most recently.
    std::vector<engine::Ref<Popup>> popups;
    engine::Ref<engine::Canvas> canvas;
    bool isInit = false;

    static inline std::function<void(PopupID, Popup*)> OnShowDone;
    static inline std::function<void(PopupID)> OnCloseDoneEvent;

    // onOpened (may be empty) fills the popup before it shows. Opening the front popup does nothing
    // unless it is closing: then it shows again and the pending close is dropped.
    template <class T>
    void OpenPopup(PopupID popupID, std::function<void(T*)> onOpened = {}, float delay = 0.0f) {
        std::function<void(Popup*)> fill;
        if (onOpened)
            fill = [f = std::move(onOpened)](Popup* p) {
                if (T* t = dynamic_cast<T*>(p)) f(t);
            };
        Open(popupID, std::move(fill), delay);
    }
    void Open(PopupID popupID, std::function<void(Popup*)> onOpened, float delay = 0.0f);

    std::vector<Popup*> GetOpeningPopups() const;
    bool hasPopup() const;
    PopupID showingPopup() const;
    Popup* GetPopup(PopupID popupID) const;
    template <class T>
    T* GetPopup(PopupID popupID) const {
        return dynamic_cast<T*>(GetPopup(popupID));
    }
    bool IsPopupActive(PopupID popupID) const;

    // The Back key's action.
    void CloseCurrentPopup();
    void OnSetupCamera(engine::Camera* camera);
    void SetUpWithoutDisable(engine::Camera* camera);
    // Hides every active popup, last sibling first, without close events or time changes.
    void DisableAllPopup();
    // A popup finished closing.
    void OnCloseDone(PopupID popupID);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine OpenRoutine(PopupID popupID, std::function<void(Popup*)> onOpened, float delay);
    Popup* Instantiate(PopupID popupID);
};
