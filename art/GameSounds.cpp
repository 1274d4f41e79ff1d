/*
 * Describes the game's sound effects and music as layered tones and noise, then has them
 * synthesised into clips. Small helpers build single layers, which are bundled into named recipes:
 * a fixed set, one chirp per hero and one sound per effect named in the character asset. The
 * finished lists are used in two ways, either registered as a whole or used to fill the gaps in an
 * AudioAssistant's catalogue. Names tie it all together: the first recipe of a name wins, and
 * entries already in the catalogue are left alone.
 */
#include "art/GameSounds.h"

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/AudioAssistant.h"

namespace art {
namespace {

using engine::NoteHz;
using engine::SoundRecipe;
using engine::ToneLayer;
using engine::Wave;

// The base of all layers here. Fields it does not take, such as attack, vibrato and smoothing,
// keep their defaults until the caller sets them on the result.
ToneLayer Tone(Wave w, float start, float duration, float fromHz, float toHz, float volume,
               float release = 0.04f) {
    ToneLayer l;
    l.wave = w;
    l.start = start;
    l.duration = duration;
    l.fromHz = fromHz;
    l.toHz = toHz;
    l.volume = volume;
    l.release = release;
    return l;
}

// Start and end pitch are equal, so the note does not slide. The fade grows with the length: a
// note of 0.2 seconds gets a release of 0.08. Semitones count from an A, as the chord -9, -5, -2
// for C major shows.
ToneLayer Note(Wave w, float start, float duration, int semitones, float volume) {
    return Tone(w, start, duration, NoteHz(semitones), NoteHz(semitones), volume, duration * 0.4f);
}

// Both frequencies are the same constant, so there is no sweep; the colour comes from smoothing,
// where the sounds below use about 0.85 for dull thuds and 0.2 or less for bright hisses.
ToneLayer Noise(float start, float duration, float volume, float smoothing, float release = 0.05f) {
    ToneLayer l = Tone(Wave::Noise, start, duration, 1, 1, volume, release);
    l.smoothing = smoothing;
    return l;
}

// Length stays 0 for one-shot sounds. Sounds meant to loop give theirs, so that the repeat falls
// on the beat and not wherever the last layer ends.
SoundRecipe Recipe(std::string name, std::vector<ToneLayer> layers, float length = 0.0f) {
    return {std::move(name), std::move(layers), length};
}

// An arpeggio up (step > 0) or down through the semitones, one note every `every` seconds.
std::vector<ToneLayer> Arpeggio(Wave w, const std::vector<int>& notes, float every, float hold,
                                float volume) {
    // The order of the list alone decides whether the run goes up or down. A hold longer than the
    // step makes notes overlap: SpawnQua starts one every 0.06 seconds and holds each for 0.18, so
    // up to three sound together.
    std::vector<ToneLayer> out;
    for (size_t i = 0; i < notes.size(); ++i)
        out.push_back(Note(w, every * static_cast<float>(i), hold, notes[i], volume));
    return out;
}

// If loading throws, the result is an empty object, so the game still has its fixed sounds and
// music.
std::shared_ptr<const nlohmann::json> LoadCharacters() {
    try {
        return engine::Resources::LoadJsonShared("Managers/CharacterDataManager");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Generated sounds: ") + e.what());
        return std::make_shared<const nlohmann::json>(nlohmann::json::object());
    }
}

// Hero item names in merge order (melee, then ranged), and the units' effect sound names.
void AssetNames(std::vector<std::string>& heroes, std::vector<std::string>& effects) {
    // This pointer has to stay in scope for the whole function, since data is only a reference
    // into the document it holds.
    const auto loaded = LoadCharacters();
    const nlohmann::json& data = *loaded;
    std::set<std::string> seen;
    for (const char* key : {"meelesMergerOrder", "rangesMergerOrder", "bossesData"}) {
        for (const auto& unit : data.value(key, nlohmann::json::array())) {
            // The key is checked before unit["id"] because operator[] on a const json must not be
            // used with a missing key. Bosses give no hero name, but the effect sounds below are
            // collected from them as well.
            if (std::string(key) != "bossesData" && unit.contains("id") && unit["id"].is_string())
                heroes.push_back(unit["id"].get<std::string>());
            for (const auto& info : unit.value("animInfos", nlohmann::json::array()))
                for (const auto& anim : info.value("animDatas", nlohmann::json::array()))
                    for (const auto& effect : anim.value("effects", nlohmann::json::array()))
                        for (const auto& s : effect.value("sounds", nlohmann::json::array()))
                            if (s.is_string() && seen.insert(s.get<std::string>()).second)
                                effects.push_back(s.get<std::string>());
        }
    }
}

// Recipes with vibrato or a slow attack are built in a lambda called on the spot, because Tone has
// no parameters for those fields. LuckySpin ticks at 0 and 0.1 seconds and gives its length as
// 0.2, so the next round's first tick follows after the same 0.1.
std::vector<SoundRecipe> FixedSounds() {
    std::vector<SoundRecipe> r;
    r.push_back(Recipe("BtnClick", {Tone(Wave::Square, 0, 0.05f, 1300, 900, 0.35f, 0.02f)}));
    // A popup opening: a soft rising swish.
    r.push_back(Recipe("Popup", {Tone(Wave::Sine, 0, 0.12f, 500, 1100, 0.35f, 0.04f)}));
    // The second note starts 0.01 seconds before the first ends, so the two run into each other
    // without a gap.
    r.push_back(
        Recipe("Coin", {Note(Wave::Sine, 0, 0.07f, 14, 0.5f), Note(Wave::Sine, 0.06f, 0.2f, 19, 0.5f)}));
    r.push_back(Recipe("Spawn", {Tone(Wave::Triangle, 0, 0.18f, 300, 900, 0.6f)}));
    r.push_back(Recipe("SpawnQua", Arpeggio(Wave::Sine, {15, 19, 22, 27}, 0.06f, 0.18f, 0.45f)));
    r.push_back(Recipe("NewHero", Arpeggio(Wave::Triangle, {3, 7, 10, 15, 10, 15}, 0.1f, 0.22f, 0.55f)));
    r.push_back(
        Recipe("Shoot", {Tone(Wave::Square, 0, 0.09f, 900, 300, 0.3f), Noise(0, 0.06f, 0.25f, 0.2f)}));
    r.push_back(Recipe("RocketExplosion",
                       {Noise(0, 0.55f, 0.9f, 0.85f, 0.4f), Tone(Wave::Sine, 0, 0.4f, 120, 40, 0.6f, 0.3f)}));
    r.push_back(Recipe("Death", {Tone(Wave::Square, 0, 0.35f, 420, 90, 0.35f, 0.15f)}));
    r.push_back(Recipe("Win", Arpeggio(Wave::Triangle, {3, 7, 10, 15, 19, 22}, 0.12f, 0.35f, 0.55f)));
    r.push_back(Recipe("Lose", Arpeggio(Wave::Triangle, {3, 2, -2, -6, -9}, 0.2f, 0.35f, 0.55f)));
    // The extra note at 0.15 seconds continues the arpeggio's step of 0.05, but on a triangle wave
    // and a little quieter.
    r.push_back(Recipe("Rewarded", [] {
        std::vector<ToneLayer> l = Arpeggio(Wave::Sine, {15, 19, 22}, 0.05f, 0.5f, 0.4f);
        l.push_back(Note(Wave::Triangle, 0.15f, 0.5f, 27, 0.35f));
        return l;
    }()));
    r.push_back(Recipe("Wind", [] {
        ToneLayer n = Noise(0, 1.2f, 0.7f, 0.95f, 0.5f);
        n.attack = 0.4f;
        return std::vector<ToneLayer>{n};
    }()));
    r.push_back(Recipe("ICE", [] {
        ToneLayer shimmer = Tone(Wave::Sine, 0, 0.6f, 1800, 2400, 0.3f, 0.3f);
        shimmer.vibratoHz = 18;
        shimmer.vibratoDepth = 0.04f;
        return std::vector<ToneLayer>{shimmer, Noise(0, 0.25f, 0.35f, 0.1f, 0.2f)};
    }()));
    r.push_back(Recipe("CAB_Beep", {Note(Wave::Sine, 0, 0.12f, 12, 0.5f)}));
    r.push_back(Recipe("CAB_Run", [] {
        ToneLayer rumble = Tone(Wave::Saw, 0, 0.6f, 70, 90, 0.45f, 0.15f);
        rumble.vibratoHz = 12;
        rumble.vibratoDepth = 0.1f;
        return std::vector<ToneLayer>{rumble};
    }()));
    r.push_back(Recipe("GUN_Shoot",
                       {Noise(0, 0.12f, 0.7f, 0.3f, 0.08f), Tone(Wave::Square, 0, 0.08f, 600, 150, 0.3f)}));
    r.push_back(
        Recipe("GUN_Hit", {Noise(0, 0.12f, 0.8f, 0.8f, 0.08f), Tone(Wave::Sine, 0, 0.1f, 180, 60, 0.5f)}));
    // Two bounces: the second starts 0.03 seconds after the first has ended and is lower, shorter
    // and quieter.
    r.push_back(Recipe("BALL", {Tone(Wave::Triangle, 0, 0.15f, 500, 250, 0.55f),
                                Tone(Wave::Triangle, 0.18f, 0.12f, 420, 220, 0.4f)}));
    // Ticks of a turning wheel; loops while the wheel turns.
    r.push_back(Recipe("LuckySpin",
                       {Tone(Wave::Square, 0, 0.02f, 1500, 1200, 0.3f, 0.01f),
                        Tone(Wave::Square, 0.1f, 0.02f, 1500, 1200, 0.3f, 0.01f)},
                       0.2f));
    return r;
}

// The index is the place in the list of effect names, so a new name early in the asset swaps the
// character of all later effects.
SoundRecipe EffectSound(const std::string& name, size_t index) {
    // Thuds and swishes: even effects are low and dull, odd ones bright and sweeping.
    if (index % 2 == 0)
        return Recipe(name, {Noise(0, 0.1f, 0.8f, 0.85f, 0.06f), Tone(Wave::Sine, 0, 0.09f, 160, 70, 0.5f)});
    return Recipe(name, {Noise(0, 0.15f, 0.6f, 0.2f, 0.1f), Tone(Wave::Saw, 0, 0.12f, 900, 400, 0.15f)});
}

// The index runs on from the melee heroes into the ranged ones, and the pitch repeats after
// twelve: index 13 gives the same notes, 1 and 6, as index 1.
SoundRecipe HeroSound(const std::string& id, size_t index) {
    // A two-note chirp, pitched by the hero's place in its line so every hero sounds apart.
    const int base = static_cast<int>(index % 12);
    return Recipe(id, {Note(Wave::Triangle, 0, 0.07f, base, 0.45f),
                       Note(Wave::Triangle, 0.06f, 0.1f, base + 5, 0.45f)});
}

}  // namespace

// Fixed sounds claim their names first, so an asset name equal to one of them adds nothing. The
// index passed on is the place in the full list, so a skipped name does not shift the pitch or
// character of those after it.
std::vector<SoundRecipe> GameSoundRecipes() {
    std::vector<SoundRecipe> out = FixedSounds();
    std::vector<std::string> heroes, effects;
    AssetNames(heroes, effects);
    std::set<std::string> taken;
    for (const SoundRecipe& r : out) taken.insert(r.name);
    for (size_t i = 0; i < heroes.size(); ++i)
        if (taken.insert(heroes[i]).second) out.push_back(HeroSound(heroes[i], i));
    for (size_t i = 0; i < effects.size(); ++i)
        if (taken.insert(effects[i]).second) out.push_back(EffectSound(effects[i], i));
    return out;
}

// Both pieces are four bars of four beats, one chord to a bar, and give their length as exactly 16
// beats so that they loop in time: about 8.73 seconds for Menu and 6.86 for Battle.
std::vector<SoundRecipe> GameMusicRecipes() {
    std::vector<SoundRecipe> out;
    {
        // Calm: C major, I vi IV V, arpeggiated, 110 beats a minute.
        const float beat = 60.0f / 110.0f;
        const std::vector<std::vector<int>> chords = {
            {-9, -5, -2, 3}, {0, 3, 7, 12}, {-4, 0, 3, 8}, {-2, 2, 5, 10}};
        std::vector<ToneLayer> l;
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            const float t0 = beat * 4.0f * static_cast<float>(bar);
            // The bass holds the chord's lowest note, an octave down, for the whole bar. Above it
            // eight half-beat notes run through the four chord notes twice.
            l.push_back(Note(Wave::Triangle, t0, beat * 4.0f, chords[bar][0] - 12, 0.35f));
            for (int i = 0; i < 8; ++i)
                l.push_back(Note(Wave::Sine, t0 + beat * 0.5f * static_cast<float>(i), beat * 0.45f,
                                 chords[bar][static_cast<size_t>(i % 4)] + 12, 0.22f));
        }
        out.push_back(Recipe("Menu", l, beat * 16.0f));
    }
    {
        // Driving: A minor, i VI III VII, 140 beats a minute, with off-beat hats.
        const float beat = 60.0f / 140.0f;
        const std::vector<std::vector<int>> chords = {
            {-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
        std::vector<ToneLayer> l;
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            const float t0 = beat * 4.0f * static_cast<float>(bar);
            // The bass repeats on each half beat. The chord has three notes against eight steps,
            // so the upper voice plays 0 1 2 0 1 2 0 1 and starts afresh with the next bar.
            for (int i = 0; i < 8; ++i) {
                const float t = t0 + beat * 0.5f * static_cast<float>(i);
                l.push_back(Note(Wave::Saw, t, beat * 0.4f, chords[bar][0] - 12, 0.3f));
                l.push_back(
                    Note(Wave::Square, t, beat * 0.3f, chords[bar][static_cast<size_t>(i % 3)] + 12, 0.12f));
                if (i % 2 == 1) l.push_back(Noise(t, 0.05f, 0.15f, 0.0f, 0.03f));
            }
        }
        out.push_back(Recipe("Battle", l, beat * 16.0f));
    }
    return out;
}

// Lists the sound effects only, without the music. The recipes are built anew on each call, so the
// names follow the assets.
std::vector<std::string> GameSoundNames() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : GameSoundRecipes()) names.push_back(r.name);
    return names;
}

int RegisterGameSounds() {
    return engine::SoundSynth::RegisterAll(GameSoundRecipes()) +
           engine::SoundSynth::RegisterAll(GameMusicRecipes());
}

// Adds what the catalogue lacks and changes no existing entry. Sounds are compared by their full
// name and music by its plain name.
void FillAudioCatalogue(AudioAssistant& audio) {
    auto clip = [](const SoundRecipe& r) {
        // A clip already registered under the name is reused. Otherwise it is made now and
        // registered, so a later search by name finds the same one.
        engine::AudioClipPtr c = engine::AudioClipRegistry::Find(r.name);
        if (!c) {
            c = engine::SoundSynth::Make(r);
            engine::AudioClipRegistry::Register(c);
        }
        return c;
    };
    std::set<std::string> have;
    for (const Sound& s : audio.sounds) have.insert(AudioAssistant::FullName(s.path, s.name));
    // The clip is requested only after the name proved new, so nothing is synthesised for a sound
    // the catalogue already has.
    for (const SoundRecipe& r : GameSoundRecipes())
        if (have.insert(r.name).second) audio.sounds.push_back({r.name, "", "", {clip(r)}, 0});
    std::set<std::string> tracks;
    for (const MusicTrack& m : audio.musics) tracks.insert(m.name);
    for (const SoundRecipe& r : GameMusicRecipes())
        if (tracks.insert(r.name).second) audio.musics.push_back({r.name, "", "", clip(r), 0});
}

}  // namespace art
