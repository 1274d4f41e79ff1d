/*
 * Builds the new-map popup from the shared frame, with a close button and one fixed picture, and
 * leaves its opening and closing entirely to the popup base.
 */
#include "screens/PopupNewMap.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

void PopupNewMap::OnShow() {
    Popup::OnShow();
}

engine::GameObject* PopupNewMap::CreateTemplate() {
    return PopupFrame::Template<PopupNewMap>(
        "PopupNewMap", PopupID::PopupNewMap, {"New Map", {900, 900}, true},
        [](PopupNewMap& p, const PopupFrame::Parts& parts) {
            p.mapIcon = UiKit::Image("MapIcon", parts.panel, "cell_player", {0, -40}, {560, 560});
        });
}
