#pragma once
// Opens the link under a tap on the rich text of its own object in the system browser. Only web
// links (http, https) are opened: a text's link could name anything, a file or a program.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    bool WantsUpdates() const override { return false; }
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The link of this object's text under a screen point; true when one was opened.
    bool OpenLinkAt(glm::vec2 screen);
    static bool IsWebLink(const std::string& link);
};
