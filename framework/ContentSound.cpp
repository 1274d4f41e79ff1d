/*
 * Plays sounds by local names, which Awake maps to the names AudioAssistant is given; both play
 * calls resolve the name first and do nothing when it is unknown.
 */
#include "framework/ContentSound.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/AudioAssistant.h"

void ContentSound::Awake() {
    // The map is a snapshot of the configured list, so later changes to clips have no effect until
    // this runs again.
    _clips.clear();
    for (const Sound& s : clips)
        if (!_clips.emplace(s.name, s.clip).second)
            throw std::invalid_argument("ContentSound: the name \"" + s.name + "\" is used twice");
}

// The result points into the map and holds until the map is rebuilt. An unknown name gives null,
// with an error logged unless onlyDuringSession is set.
const std::string* ContentSound::Resolve(const std::string& clip_name) const {
    auto it = _clips.find(clip_name);
    if (it != _clips.end()) return &it->second;
    if (!onlyDuringSession)
        engine::Debug::LogError("ContentSound on " + gameObject()->name() + ": no sound named \"" +
                                clip_name + "\"");
    return nullptr;
}

void ContentSound::Play(const std::string& clip_name) {
    if (const std::string* clip = Resolve(clip_name)) AudioAssistant::PlaySound(*clip);
}

void ContentSound::PlayWhile(const std::string& clip_name, std::function<bool()> whileCondition) {
    if (const std::string* clip = Resolve(clip_name))
        AudioAssistant::PlaySoundWhile(*clip, std::move(whileCondition));
}

std::vector<std::string> ContentSound::GetClipNames() const {
    std::vector<std::string> names;
    for (ISounded* s : gameObject()->GetComponents<ISounded>())
        for (auto& n : s->GetSoundNames()) names.push_back(n);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
