/*
 * Plays music and sound effects by file name through the platform's audio functions. Music needs
 * `MusciLoad` before `MusicPlay`, which plays only the remembered name. An effect needs
 * `SoundLoad` to give it a slot in `effects` before it can be played, stopped or freed. Those
 * lookups go through `findEffect`, which turns away empty names because an empty name marks a free
 * slot.
 */
#include "engine_base/BaseMusic.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/system/Log.h"

namespace audio = platform::audio;

namespace {

std::unique_ptr<BaseMusic> instance;

constexpr double kVolumeStep = 0.1;

// Both ends count as valid. NaN fails the comparisons, so it is ignored like any other value out
// of range.
bool isVolume(float volume) {
    return volume >= 0 && volume <= 1;
}

float stepped(float volume, double step) {
    return std::clamp(static_cast<float>(volume + step), 0.0f, 1.0f);
}

}  // namespace

BaseMusic* BaseMusic::Instance() {
    if (!instance) instance = std::make_unique<BaseMusic>();
    return instance.get();
}

void BaseMusic::Free() {
    if (instance) instance->SoundFreeAll();
    instance.reset();
    audio::end();
}

void BaseMusic::MusciLoad(std::string_view fileName) {
    if (fileName.empty()) return;
    m_pMusicFileName = fileName;
    audio::preloadMusic(m_pMusicFileName);
}

void BaseMusic::MusicPlay(bool loop) {
    if (m_pMusicFileName.empty()) return;
    platform::log("m_pMusicFileName = %s", m_pMusicFileName.c_str());
    audio::playMusic(m_pMusicFileName, loop);
}

void BaseMusic::MusicStop() {
    audio::stopMusic();
}

bool BaseMusic::MusicPlaying() const {
    return audio::isMusicPlaying();
}

void BaseMusic::MusicPause() {
    audio::pauseMusic();
}

void BaseMusic::MusicResume() {
    audio::resumeMusic();
}

void BaseMusic::MusicSetVolume(float volume) {
    if (isVolume(volume)) audio::setMusicVolume(volume);
}

void BaseMusic::MusicAddVolume() {
    MusicSetVolume(stepped(audio::musicVolume(), kVolumeStep));
}

void BaseMusic::MusicSubVolume() {
    MusicSetVolume(stepped(audio::musicVolume(), -kVolumeStep));
}

void BaseMusic::SoundLoad(std::string_view fileName) {
    if (fileName.empty()) return;
    // Freeing an earlier entry of the same name first keeps a name from holding two slots.
    SoundFree(fileName);
    const auto slot = std::ranges::find(effects, std::string_view(), &Effect::effectName);
    if (slot == effects.end()) return platform::log("Warning: BaseMusic::SoundLoad fail!! ");
    slot->effectName = fileName;
    audio::preloadEffect(slot->effectName);
}

void BaseMusic::SoundPlay(std::string_view fileName) {
    if (Effect* effect = findEffect(fileName)) {
        // Only the id of the latest start is kept, so after two plays in a row `SoundStop` reaches
        // just the second.
        effect->effectId = audio::playEffect(effect->effectName);
    } else if (!fileName.empty()) {
        platform::log("Warning: BaseMusic::SoundPlay fail!! ");
    }
}

void BaseMusic::SoundStop(std::string_view fileName) {
    Effect* effect = findEffect(fileName);
    // The exchange marks the effect idle while passing its id on, so a second stop does nothing.
    if (effect && effect->effectId >= 0) audio::stopEffect(std::exchange(effect->effectId, kIdle));
}

void BaseMusic::SoundFree(std::string_view fileName) {
    // The name to unload comes from the old entry, not from `fileName`: when `SoundFreeAll` calls,
    // that view points into the very string that is cleared here.
    if (Effect* effect = findEffect(fileName)) audio::unloadEffect(std::exchange(*effect, {}).effectName);
}

void BaseMusic::SoundFreeAll() {
    for (const Effect& effect : effects) SoundFree(effect.effectName);
}

void BaseMusic::SoundPause() {
    audio::pauseAllEffects();
}

void BaseMusic::SoundResume() {
    audio::resumeAllEffects();
}

void BaseMusic::SoundSetVolume(float volume) {
    if (isVolume(volume)) audio::setEffectsVolume(volume);
}

void BaseMusic::SoundAddVolume() {
    SoundSetVolume(stepped(audio::effectsVolume(), kVolumeStep));
}

void BaseMusic::SoundSubVolume() {
    SoundSetVolume(stepped(audio::effectsVolume(), -kVolumeStep));
}

int BaseMusic::slotOf(std::string_view fileName) {
    const Effect* effect = findEffect(fileName);
    return effect ? static_cast<int>(effect - effects.data()) : -1;
}

int BaseMusic::playIdOf(std::string_view fileName) {
    const Effect* effect = findEffect(fileName);
    return effect ? effect->effectId : kIdle;
}

BaseMusic::Effect* BaseMusic::findEffect(std::string_view fileName) {
    const auto slot = std::ranges::find(effects, fileName, &Effect::effectName);
    // The empty name has to be refused here, because the search would match the first free slot
    // with it.
    return fileName.empty() || slot == effects.end() ? nullptr : &*slot;
}
