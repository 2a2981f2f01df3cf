#pragma once

#include <string>

// Music and effects by asset name. Until a host has opened the device, or when there is none, everything
// works in silence; a missing file is reported as a fault either way. Volumes run from 0 to 1.
namespace platform::audio {

/// False when there is no sound device.
bool openDevice();
/// Stops and frees everything, and closes the device.
void end();

void preloadMusic(const std::string& name);
void playMusic(const std::string& name, bool loop);
void stopMusic();
void pauseMusic();
void resumeMusic();
bool isMusicPlaying();
/// The music that is playing, or an empty name.
const std::string& currentMusic();
float musicVolume();
void setMusicVolume(float volume);

void preloadEffect(const std::string& name);
void unloadEffect(const std::string& name);
/// Returns the id by which this one playing can be stopped.
int playEffect(const std::string& name);
void stopEffect(int id);
void pauseAllEffects();
void resumeAllEffects();
float effectsVolume();
void setEffectsVolume(float volume);

}  // namespace platform::audio
