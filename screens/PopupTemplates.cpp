/*
 * Builds the popup templates and lists the image and sound names that a set of template trees
 * refers to. Both listings walk the roots through one helper that skips null entries, search each
 * tree with its inactive objects, and gather names in a set, so a name used twice appears once.
 */
#include "screens/PopupTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupNewMap.h"
#include "screens/PopupNotice.h"
#include "screens/PopupPause.h"
#include "screens/PopupSetting.h"
#include "screens/PopupUnlockSkill.h"

namespace PopupTemplates {

std::vector<engine::GameObject*> CreateAll() {
    return {PopupNotice::CreateTemplate(), PopupSetting::CreateTemplate(),
            PopupGDPR::CreateTemplate(),   PopupPause::CreateTemplate(),
            PopupNewMap::CreateTemplate(), PopupUnlockSkill::CreateTemplate()};
}

namespace {

// A template holds what its builder made, inactive.
template <class F>
void ForEachRoot(const std::vector<engine::GameObject*>& roots, F&& visit) {
    for (engine::GameObject* root : roots)
        if (root) visit(*root);
}

}  // namespace

std::set<std::string> SpritesNamed(const std::vector<engine::GameObject*>& roots) {
    std::set<std::string> out;
    ForEachRoot(roots, [&out](engine::GameObject& go) {
        for (engine::Image* image : go.GetComponentsInChildren<engine::Image>(true))
            if (!image->sprite().empty()) out.insert(image->sprite());
        // These names sit in fields of the popup, so the walk over images would miss the ones not
        // showing. The component is looked up on the root itself.
        if (auto* s = go.GetComponent<PopupSetting>())
            for (const std::string* name : {&s->toggleOn, &s->toggleOff, &s->vibrateOn, &s->vibrateOff,
                                            &s->musicOn, &s->musicOff, &s->soundOn, &s->soundOff})
                out.insert(*name);
    });
    return out;
}

std::set<std::string> SoundsNamed(const std::vector<engine::GameObject*>& roots) {
    // The click sound belongs to no popup field, so it goes in first, even for an empty list.
    std::set<std::string> out{"BtnClick"};
    ForEachRoot(roots, [&out](engine::GameObject& go) {
        for (auto* popup : go.GetComponentsInChildren<Tovane::Core::Popup>(true))
            if (!popup->openSound.empty()) out.insert(popup->openSound);
    });
    return out;
}

}  // namespace PopupTemplates
