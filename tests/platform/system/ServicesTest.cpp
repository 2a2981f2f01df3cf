/*
 * Checks file lookup, audio and fault reporting against real files in a temporary folder. The
 * fixture points the process-wide asset and save folders at that place and clears the fault list,
 * which the tests then compare as a whole. Audio is tried first without opening a device and later
 * through SDL's dummy driver with a WAV file built in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

using namespace platform;

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps the tests' files apart.
        folder = std::filesystem::temp_directory_path() /
                 ("paperblade-services-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder / "assets");
        std::filesystem::create_directories(folder / "saves");
        setAssetFolder((folder / "assets").string());
        setWritableFolder((folder / "saves").string());
        // The temporary stream closes at the end of the statement, so the five bytes are on disk
        // before a test reads them. They are no real audio, which is enough where no device is
        // opened.
        std::ofstream(folder / "assets" / "99.ogg") << "sound";
        clearFaults();
    }
    void TearDown() override {
        // Audio ends before the folder goes, so no music is still playing from files about to be
        // removed.
        audio::end();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(Services, AssetsAndSavesHaveFoldersOfTheirOwn) {
    EXPECT_EQ(assetPath("res.bin"), (folder / "assets" / "res.bin").string());
    EXPECT_EQ(writablePath("gameSet"), (folder / "saves" / "gameSet").string());
    EXPECT_TRUE(assetExists("99.ogg"));
    EXPECT_FALSE(assetExists("98.ogg"));
    EXPECT_EQ(readAsset("99.ogg"), (std::vector<uint8_t>{'s', 'o', 'u', 'n', 'd'}));
    // A missing file gives a result that tests false, not an empty vector.
    EXPECT_FALSE(readAsset("98.ogg"));
    EXPECT_FALSE(readFile(folder.string())) << "a folder is not a file";
}

TEST_F(Services, SilentAudioKeepsTrackAndReportsMissingSounds) {
    audio::playMusic("99.ogg", true);
    EXPECT_TRUE(audio::isMusicPlaying());
    EXPECT_EQ(audio::currentMusic(), "99.ogg");
    audio::stopMusic();
    EXPECT_FALSE(audio::isMusicPlaying());

    EXPECT_NE(audio::playEffect("99.ogg"), audio::playEffect("99.ogg")) << "each playing has its own id";
    audio::playEffect("98.ogg");
    audio::playMusic("97.ogg", false);
    // Comparing the whole list also shows that the calls with the existing sound left no fault.
    EXPECT_EQ(faults(), (std::vector<std::string>{"missing sound 98.ogg", "missing sound 97.ogg"}));

    // Volumes are clamped to the range 0 to 1 and not refused.
    audio::setEffectsVolume(2);
    EXPECT_EQ(audio::effectsVolume(), 1);
    audio::setMusicVolume(-1);
    EXPECT_EQ(audio::musicVolume(), 0);
}

/// A tenth of a second of a quiet tone, as a WAV file.
std::string toneWav() {
    // A tenth of a second is 2205 samples of two bytes, so the data chunk holds 4410 bytes and the
    // RIFF size is 4446, the file without its first 8 bytes.
    constexpr uint32_t kRate = 22050, kSamples = kRate / 10;
    std::string wav;
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as
    // 22 56 00 00.
    const auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    wav += "RIFF";
    put(36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    // In order: length of the format chunk, PCM, one channel, sample rate, bytes a second, bytes a
    // sample frame, bits a sample.
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(kSamples * 2, 4);
    // A square wave with a period of 50 samples, which is 441 Hz at this rate. The cast keeps the
    // two's complement bits of -1000, 0xFC18.
    for (uint32_t i = 0; i < kSamples; ++i) put(static_cast<uint16_t>(i % 50 < 25 ? 1000 : -1000), 2);
    return wav;
}

TEST_F(Services, TheMixerDecodesMusicAndEffects) {
    // SDL reads this variable when audio is opened, so it must be set first. The dummy driver
    // needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio::openDevice());
    std::ofstream(folder / "assets" / "1.wav", std::ios::binary) << toneWav();
    std::ofstream(folder / "assets" / "2.wav", std::ios::binary) << "not a sound";
    std::ofstream(folder / "assets" / "3.ogg", std::ios::binary) << "not music";

    audio::playMusic("1.wav", true);
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::pauseMusic();
    audio::resumeMusic();
    const int first = audio::playEffect("1.wav");
    audio::stopEffect(first);
    // The message is built only when the check fails, and then the list has a front to show.
    EXPECT_TRUE(faults().empty()) << faults().front();

    // Files that exist but can't be decoded are reported in the same words as absent ones.
    audio::playEffect("2.wav");
    audio::playMusic("3.ogg", false);
    EXPECT_EQ(faults(), (std::vector<std::string>{"missing sound 2.wav", "missing sound 3.ogg"}));
    audio::stopMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
}

// Kept outside the test because the handler lambda captures nothing.
std::vector<std::string> shownBoxes;

TEST_F(Services, AMessageBoxIsShownOncePerText) {
    setMessageBoxHandler(
        [](const std::string& text, const std::string& title) { shownBoxes.push_back(title + "|" + text); });
    messageBox("a.cpp function:f line:3", "Assert error");
    messageBox("a.cpp function:f line:3", "Assert error");
    messageBox("b.cpp function:g line:4", "Assert error");
    // The handler outlasts the test unless it is taken off here.
    setMessageBoxHandler(nullptr);
    EXPECT_EQ(shownBoxes, (std::vector<std::string>{"Assert error|a.cpp function:f line:3",
                                                    "Assert error|b.cpp function:g line:4"}));
    // The repeated text adds neither a box nor a fault, so three calls leave two.
    EXPECT_EQ(faults().size(), 2u);
}

}  // namespace
