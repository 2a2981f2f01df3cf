/*
 * Turns effect names, effect numbers and map numbers into Ogg file names and hands them to the one
 * shared BaseMusic. Effects are fired singly and pass only while soundOn is set, whereas music
 * obeys musicOn and changes one tune at a time. loadedTune remembers the tune last started, so
 * asking for it again leaves it running, and effectsPaused keeps pause and resume in pairs.
 */
#include <array>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_base/BaseMusic.h"
#include "platform/system/Log.h"

namespace {

constexpr int kFirstEffect = 21;
constexpr int kEffectCount = 92;
constexpr int kTuneCount = 5;
constexpr float kFullVolume = 1.0f;

/// The data names sounds as ".mp3"; they are shipped as Ogg files.
std::string soundFile(std::string_view name) {
    std::string file(name);
    // Replaces the first "mp3" wherever it stands, so "hit.mp3" becomes "hit.ogg"; a name without
    // it passes unchanged.
    if (const size_t at = file.find("mp3"); at != std::string::npos) file.replace(at, 3, "ogg");
    return file;
}

// Takes an index from 0, not the effect's number: index 0 is "21.ogg" and index 91 is "112.ogg".
std::string effectFile(int index) {
    return std::to_string(kFirstEffect + index) + ".ogg";
}

std::string tuneFile(int tune) {
    return std::to_string(tune) + ".ogg";
}

/// The tune of each map; every map not listed plays tune 0.
constexpr int kMapTableSize = 150;
// Built at compile time, so a map number of 150 or more in the lists below stops the build instead
// of writing past the table. A map named in two lists would take the tune of the later one.
constexpr auto kMapMusic = [] {
    std::array<int8_t, kMapTableSize> tunes{};
    const auto give = [&tunes](int8_t tune, std::initializer_list<int> maps) {
        for (const int map : maps) tunes[static_cast<size_t>(map)] = tune;
    };
    give(2, {10, 11, 12, 13, 21, 22, 47, 48, 49, 50, 51, 66, 67, 68, 69});
    give(3, {4, 24, 25, 26, 60, 71, 72});
    give(4, {9, 14, 19, 23, 27, 33, 39, 46, 52, 59, 65, 70, 76, 81, 89, 97, 105, 112});
    return tunes;
}();

BaseMusic& audio() {
    return *BaseMusic::Instance();
}

}  // namespace

// Map 25 gives tune 3 and map 5, which is in no list, tune 0. Numbers outside the table get the
// title music instead of a read out of bounds.
Music mapMusic(int mapId) {
    if (mapId < 0 || mapId >= kMapTableSize) return Music::Title;
    return Music{kMapMusic[static_cast<size_t>(mapId)]};
}

void Vekdisp::playEffect(std::string_view name) {
    if (!soundOn) return;
    const std::string file = soundFile(name);
    platform::log("playEffect SoundPlay(%s)", file.c_str());
    audio().SoundPlay(file);
}

void Vekdisp::playSound(int effect) {
    if (!soundOn) return;
    std::string file;
    // Numbers 21 to 112 are effects and 0 to 4 are tune files played as effects. The gap from 5 to
    // 20, like everything else outside, is silently ignored.
    if (effect >= kFirstEffect && effect < kFirstEffect + kEffectCount) {
        file = effectFile(effect - kFirstEffect);
    } else if (effect >= 0 && effect < kTuneCount) {
        file = tuneFile(effect);
    } else {
        return;
    }
    platform::log("playSound SoundPlay(%s)", file.c_str());
    audio().SoundPlay(file);
}

void Vekdisp::stopSoundEffect(std::string_view name) {
    if (!soundOn) return;
    const std::string file = soundFile(name);
    platform::log("stopSoundEffect SoundStop(%s)", file.c_str());
    audio().SoundStop(file);
}

void Vekdisp::pauseAllSoundEffect() {
    if (!soundOn || effectsPaused) return;
    effectsPaused = true;
    audio().SoundPause();
}

void Vekdisp::resumeAllSoundEffect() {
    if (!soundOn || !effectsPaused) return;
    effectsPaused = false;
    audio().SoundResume();
}

void Vekdisp::playSound(Music music) {
    const int tune = static_cast<int>(music);
    if (!musicOn || music == Music::None) {
        // Forgetting the tune lets the same one start again once music is back on; otherwise the
        // equality test below would swallow that request.
        loadedTune = -1;
        if (audio().MusicPlaying()) audio().MusicStop();
        return;
    }
    if (tune == loadedTune) return;
    audio().MusicStop();
    Qor_LoadMusic(music);
    musicIndex = tune;
    loadedTune = tune;
    platform::log("musicIdx = %d", tune);
    audio().MusicSetVolume(kFullVolume);
    audio().MusicPlay(true);
}

void Vekdisp::Qor_LoadMusic(Music music) {
    const int tune = static_cast<int>(music);
    if (tune < 0 || tune >= kTuneCount) return;
    const std::string file = tuneFile(tune);
    platform::log("Qor_loadMusic MusciLoad(%s)", file.c_str());
    audio().MusciLoad(file);
    platform::log("music name is %s", file.c_str());
}

void Vekdisp::qor_LoadSoundInAndroid(int index) {
    if (index < 0 || index >= kEffectCount) return;
    const std::string file = effectFile(index);
    platform::log("Qor_loadSound() SoundLoad(%s)", file.c_str());
    audio().SoundLoad(file);
}

void Vekdisp::Qor_LoadSound() {
    for (int index = 0; index < kEffectCount; ++index) qor_LoadSoundInAndroid(index);
}
