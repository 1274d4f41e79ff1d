#pragma once
// The popup templates of the scene base's own popups (notice, settings, consent, pause, new map,
// skill unlocked), for the content manager; and the images and sounds a tree of templates names,
// so that a test can check each one exists.
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace PopupTemplates {

std::vector<engine::GameObject*> CreateAll();

// Every sprite the images under these roots show, and those the popups swap in by code.
std::set<std::string> SpritesNamed(const std::vector<engine::GameObject*>& roots);
// Every sound the popups under these roots play (their open sounds and the button click).
std::set<std::string> SoundsNamed(const std::vector<engine::GameObject*>& roots);

}  // namespace PopupTemplates
