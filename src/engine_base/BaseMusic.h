#pragma once

#include <array>
#include <string>
#include <string_view>

/// The game's handle on the audio engine: it remembers the music file and the loaded effects, so that callers
/// can play, stop and free them by name. An empty name does nothing.
class BaseMusic {
public:
    static constexpr int kEffectSlots = 92;

    static BaseMusic* Instance();
    /// Destroys the instance and shuts the audio engine down.
    static void Free();

    void MusciLoad(std::string_view fileName);
    void MusicPlay(bool loop);
    void MusicStop();
    bool MusicPlaying() const;
    void MusicPause();
    void MusicResume();
    /// Volumes run from 0 to 1; any other value is ignored.
    void MusicSetVolume(float volume);
    void MusicAddVolume();
    void MusicSubVolume();

    void SoundLoad(std::string_view fileName);
    void SoundPlay(std::string_view fileName);
    void SoundStop(std::string_view fileName);
    void SoundFree(std::string_view fileName);
    void SoundFreeAll();
    void SoundPause();
    void SoundResume();
    void SoundSetVolume(float volume);
    void SoundAddVolume();
    void SoundSubVolume();

    bool isSoundLoaded(std::string_view fileName) { return findEffect(fileName) != nullptr; }
    /// The slot that holds the effect, or -1.
    int slotOf(std::string_view fileName);
    /// The play id of the effect's last start, or -1 when it is idle or not loaded.
    int playIdOf(std::string_view fileName);

private:
    static constexpr int kIdle = -1;

    struct Effect {
        std::string effectName;  ///< Empty in a free slot.
        int effectId = kIdle;    ///< Of its last start.
    };

    Effect* findEffect(std::string_view fileName);

    std::string m_pMusicFileName;
    std::array<Effect, kEffectSlots> effects{};
};
