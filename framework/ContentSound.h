#pragma once
// Plays the audio manager's sounds by local names bound in the scene. By default a name without an
// entry is ignored; with onlyDuringSession cleared every name must have one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Components that offer sound names to the editor.
class ISounded {
public:
    virtual ~ISounded() = default;
    virtual std::vector<std::string> GetSoundNames() = 0;
};

class ContentSound : public engine::Component {
public:
    struct Sound {
        explicit Sound(std::string name_ = {}, std::string clip_ = {})
            : name(std::move(name_)), clip(std::move(clip_)) {}
        std::string name;  // the local name
        std::string clip;  // the audio manager's sound name
        bool operator==(const Sound& other) const { return name == other.name; }
    };

    std::vector<Sound> clips;
    bool onlyDuringSession = true;

    // Builds the name map; a repeated name throws std::invalid_argument.
    void Awake() override;
    bool WantsUpdates() const override { return false; }

    void Play(const std::string& clip_name);
    void PlayWhile(const std::string& clip_name, std::function<bool()> whileCondition);
    std::vector<std::string> GetClipNames() const;

private:
    // The manager's name for a local name, or null when it is not to be played.
    const std::string* Resolve(const std::string& clip_name) const;
    std::map<std::string, std::string> _clips;
};
