/*
 * Turns a tap into a link lookup on the object's own text and passes the link to the system only
 * if its prefix is a web one. A tap beside a link, or an object without text, does nothing.
 */
#include "screens/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// The length test comes first so that equal cannot read past a short s. The casts matter because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool LinkOpener::IsWebLink(const std::string& link) {
    return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

void LinkOpener::OnPointerClick(engine::PointerEventData& eventData) {
    OpenLinkAt(eventData.position);
}

bool LinkOpener::OpenLinkAt(glm::vec2 screen) {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return false;
    const std::string link = text->FindIntersectingLinkId(screen, nullptr);
    if (link.empty()) return false;
    if (!IsWebLink(link)) {
        engine::Debug::LogWarning("LinkOpener: not a web link, left closed: " + link);
        return false;
    }
    return engine::Application::OpenURL(link);
}
