/*
 * Plays one piece of music at a time and any number of named effects through SDL_mixer. All state
 * sits in the one mixer object, which openDevice resets and marks open and end clears. Playing a
 * sound preloads it first, so both ways share the loading and its check. Without a device the
 * functions still keep names, ids and volumes, and only the SDL_mixer calls are left out.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace platform::audio {
namespace {

constexpr int kSampleRate = 44100;
// At 44100 samples a second, 1024 samples are about 23 ms of sound.
constexpr int kBufferSamples = 1024;
constexpr int kVoices = 24;

struct MixerFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(Mix_Chunk* effect) const { Mix_FreeChunk(effect); }
};

struct Mixer {
    bool open = false;
    std::string loadedMusic;
    std::unique_ptr<Mix_Music, MixerFree> music;
    std::string playingMusic;
    /// Every effect that was asked for; null without a device.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, MixerFree>> effects;
    // The id last started on each voice; 0 where none was, as ids begin at 1.
    std::array<int, kVoices> playIdOfVoice{};
    int lastPlayId = 0;
    float musicVolume = 1;
    float effectsVolume = 1;
} mixer;

int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

/// The mixer does not close a file it could not decode, so the file is opened and closed here.
Mix_Chunk* loadEffect(const std::string& name) {
    SDL_RWops* file = SDL_RWFromFile(assetPath(name).c_str(), "rb");
    if (!file) return nullptr;
    Mix_Chunk* effect = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return effect;
}

void checkLoaded(const std::string& name, bool decoded) {
    // With a device the decoding decides; without one nothing is decoded, so the file need only
    // exist.
    if (mixer.open ? !decoded : !assetExists(name)) reportFault("missing sound " + name);
}

}  // namespace

bool openDevice() {
    if (mixer.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        log("no sound device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    // Forgets names noted in silence; their null entries would keep preloadEffect from loading
    // them now.
    mixer = {};
    mixer.open = true;
    return true;
}

void end() {
    // The old state is a temporary that dies with this condition, so music and effects are freed
    // before Mix_CloseAudio runs.
    if (!std::exchange(mixer, {}).open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void preloadMusic(const std::string& name) {
    if (name == mixer.loadedMusic) return;
    // One piece is held at a time, so preloading another ends the one that is playing.
    stopMusic();
    mixer.loadedMusic = name;
    if (mixer.open) mixer.music.reset(Mix_LoadMUS(assetPath(name).c_str()));
    checkLoaded(name, mixer.music != nullptr);
}

void playMusic(const std::string& name, bool loop) {
    preloadMusic(name);
    mixer.playingMusic = name;
    if (mixer.music) Mix_PlayMusic(mixer.music.get(), loop ? -1 : 1);
}

void stopMusic() {
    // Freeing the music also halts it in SDL_mixer.
    mixer.music.reset();
    mixer.loadedMusic.clear();
    mixer.playingMusic.clear();
}

void pauseMusic() {
    if (mixer.open) Mix_PauseMusic();
}

void resumeMusic() {
    if (mixer.open) Mix_ResumeMusic();
}

bool isMusicPlaying() {
    // In silence a piece counts as playing until it is stopped, even one that does not loop.
    return mixer.open ? Mix_PlayingMusic() != 0 : !mixer.playingMusic.empty();
}

const std::string& currentMusic() {
    return mixer.playingMusic;
}

float musicVolume() {
    return mixer.musicVolume;
}

void setMusicVolume(float volume) {
    mixer.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mixer.open) Mix_VolumeMusic(mixerVolume(mixer.musicVolume));
}

void preloadEffect(const std::string& name) {
    // The entry stays even when loading fails, so a missing effect is reported once and not at
    // every play.
    const auto [entry, added] = mixer.effects.try_emplace(name);
    if (!added) return;
    if (mixer.open) entry->second.reset(loadEffect(name));
    checkLoaded(name, entry->second != nullptr);
}

void unloadEffect(const std::string& name) {
    mixer.effects.erase(name);
}

int playEffect(const std::string& name) {
    preloadEffect(name);
    const int id = ++mixer.lastPlayId;
    if (Mix_Chunk* effect = mixer.effects[name].get()) {
        // With no free voice nothing sounds, and the returned id simply matches no voice.
        if (const int voice = Mix_PlayChannel(-1, effect, 0); voice >= 0) mixer.playIdOfVoice[voice] = id;
    }
    return id;
}

void stopEffect(int id) {
    // A voice that was reused carries the newer id, so stopping an old id cannot cut off a later
    // sound.
    const auto voice = std::ranges::find(mixer.playIdOfVoice, id);
    if (mixer.open && id > 0 && voice != mixer.playIdOfVoice.end()) {
        Mix_HaltChannel(static_cast<int>(voice - mixer.playIdOfVoice.begin()));
    }
}

void pauseAllEffects() {
    if (mixer.open) Mix_Pause(-1);
}

void resumeAllEffects() {
    if (mixer.open) Mix_Resume(-1);
}

float effectsVolume() {
    return mixer.effectsVolume;
}

void setEffectsVolume(float volume) {
    mixer.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mixer.open) Mix_Volume(-1, mixerVolume(mixer.effectsVolume));
}

}  // namespace platform::audio
