#pragma once
// A one-layer tone at 440 Hz and full volume: the plainest clip the synth makes.
#include <string>

#include "engine/paint/SoundSynth.h"

namespace sound_test {

inline engine::SoundRecipe Beep(const std::string& name, engine::Wave wave = engine::Wave::Sine,
                                float seconds = 1.0f) {
    engine::ToneLayer l;
    l.wave = wave;
    l.duration = seconds;
    l.fromHz = l.toHz = 440;
    l.volume = 1;
    return {name, {l}, 0.0f};
}

}  // namespace sound_test
