/*
 * Tests the way from audio sources to sound files at three depths. Effects and tunes are first
 * read from text in memory, where faults must name their line; compileAudio and renderTune then
 * run the real tools over scratch folders. The length of a tune is checked on MIDI bytes put
 * together by hand, so those tests need no tool.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "packer/audio/Effects.h"
#include "packer/audio/Tunes.h"
#include "packer/media/ContentFolder.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

using ::testing::HasSubstr;

/// Every effect with a cheap recipe, except `skipped`, one a line from line 1.
std::string allEffects(int skipped = 0) {
    std::string text;
    for (int number = Effect::kFirst; number <= Effect::kLast; ++number)
        if (number != skipped)
            text += fmt::format("{0}: {{name: e{0}, sox: synth 0.02 sine {0}0}}\n", number);
    return text;
}

/// A tune of one bar at 120 beats a minute: two seconds.
std::string oneBarTune(std::string_view bar = "D E F A") {
    return fmt::format("X:1\nT:t\nM:4/4\nL:1/4\nQ:1/4=120\nK:D\n{}|\n", bar);
}

// Fills all the tune numbers, 0 to 4, since readTunes refuses a gap; tests about effects need them
// as well.
void addTunes(const ContentFolder& folder) {
    const std::pair<std::string_view, std::string_view> tunes[] = {
        {"0-a", "D E F A"}, {"1-b", "E F A B"}, {"2-c", "F A B d"}, {"3-d", "A B d e"}, {"4-e", "B d e f"}};
    for (const auto& [name, bar] : tunes) folder.add(fmt::format("audio/{}.abc", name), oneBarTune(bar));
}

TEST(EffectSources, RefuseBadEntriesByLine) {
    // The faulty entry follows the 91 or 92 good ones.
    const struct {
        // The effect left out of the good ones so that the entry can take its number; with 0 the
        // entry comes after a full set.
        int replaced;
        std::string entry;
        int line;
        std::string reason;
    } cases[] = {
        {0, "---\n21: {name: again, sox: synth 0.1 sine 1}", 94, "effect 21 is given at fx.yaml:1"},
        {0, "113: {name: late, sox: synth 0.1 sine 1}", 93, "outside 21..112"},
        {0, "x1: {name: odd, sox: synth 0.1 sine 1}", 93, "'x1' is not an effect number"},
        {40, "40: {name: e21, sox: synth 0.1 sine 1}", 92, "the effect name 'e21' is taken at fx.yaml:1"},
        {40, "40: {name: Loud, sox: synth 0.1 sine 1}", 92, "is not a name"},
        {40, "40: {name: loud, level: 3, sox: synth 0.1 sine 1}", 92, "would clip"},
        {40, "40: {name: pitched, pitch: 3, sox: synth 0.1 sine 1}", 92, "pitch"},
        {40, "40: {name: silent}", 92, "has no sox chain"},
    };
    for (const auto& c : cases) {
        const int line = c.line;
        const SourceFile file{"fx.yaml", "fx", allEffects(c.replaced) + c.entry + "\n"};
        const std::string message = refusal([&] { readEffects({file}, {"audio"}); });
        EXPECT_THAT(message, HasSubstr(fmt::format("fx.yaml:{}:", line))) << c.entry;
        EXPECT_THAT(message, HasSubstr(c.reason)) << c.entry;
    }
}

TEST(EffectSources, RefuseAMissingEffect) {
    const SourceFile file{"fx.yaml", "fx", allEffects(77)};
    // A missing effect has no line to point at, so the message takes the place given as the second
    // argument.
    EXPECT_EQ(refusal([&] { readEffects({file}, {"audio"}); }), "audio: effect 77 is missing");
}

TEST(EffectSources, ReadChainsAndTreatment) {
    const SourceFile file{"fx.yaml", "fx",
                          allEffects(22) +
                              "22: {name: hit, level: -3, sox: [synth 0.2 brownnoise, synth 0.1 sine "
                              "160-60], then: reverb 20}\n"};
    const std::vector<Effect> effects = readEffects({file}, {"audio"});
    // 21 to 112 are 92 effects.
    ASSERT_EQ(effects.size(), 92u);
    // Effect 22 was written last but comes second: the effects are returned by number, not in the
    // order of the file.
    const Effect& hit = effects[1];
    EXPECT_EQ(hit.number, 22);
    EXPECT_EQ(hit.name, "hit");
    EXPECT_EQ(hit.level, -3);
    EXPECT_THAT(hit.chains, ::testing::ElementsAre("synth 0.2 brownnoise", "synth 0.1 sine 160-60"));
    EXPECT_EQ(hit.then, "reverb 20");
    // Effect 21 gives no level in its recipe and gets the default.
    EXPECT_EQ(effects[0].level, Effect::kDefaultLevel);
}

TEST(CompileAudio, ASoxRefusalNamesTheEffectsLine) {
    const struct {
        std::string entry;
    } cases[] = {
        {"57: {name: bad, sox: synth 0.1 sine 440 nosucheffect 3}"},
        {"57: {name: bad, sox: [synth 0.1 sine 440, synth 0.1 wobble 440]}"},
        {"57: {name: bad, sox: synth 0.1 sine 440, then: reverb lots}"},
    };
    for (const auto& c : cases) {
        const ContentFolder folder;
        addTunes(folder);
        const std::string path = folder.add("audio/fx.yaml", allEffects(57) + c.entry + "\n");
        Build build = folder.build();
        const std::string message = refusal([&] { compileAudio(build); });
        EXPECT_THAT(message, HasSubstr(path + ":92: sox failed")) << c.entry;
    }
}

TEST(CompileAudio, RefusesASoundThatClips) {
    const ContentFolder folder;
    addTunes(folder);
    const std::string path =
        folder.add("audio/fx.yaml", allEffects(60) + "60: {name: loud, sox: synth 0.1 sine 440 vol 3}\n");
    Build build = folder.build();
    // Tripling a sine drives it past full scale, where sox merely warns and carries on. The build
    // has to turn that warning into a refusal.
    const std::string message = refusal([&] { compileAudio(build); });
    EXPECT_THAT(message,
                HasSubstr(path + ":92: the sound clips, lower its volume: sox WARN vol: vol clipped"));
}

TEST(CompileAudio, WritesEveryEffectAndTuneAndNamesTheEffects) {
    const ContentFolder folder;
    addTunes(folder);
    // The pick-up sounds as effect 100 does.
    folder.add("audio/fx.yaml", allEffects(101) + "101: {name: pick-up, sox: synth 0.02 sine 1000}\n");
    Build build = folder.build();
    compileAudio(build);
    // Takes the first and last tune, the first and last effect, and the one written out of order.
    // Each page of an Ogg stream starts with "OggS".
    for (int number : {0, 4, 21, 101, 112})
        EXPECT_TRUE(folder.output(fmt::format("{}.ogg", number)).starts_with("OggS"));
    EXPECT_EQ(build.symbols.lookUp({}, "sound.pick-up"), 101);
    // Both recipes are a sine of 1000 for the same time, so the files must match byte for byte:
    // neither the number nor the name may leave a trace in the stream.
    EXPECT_EQ(folder.output("101.ogg"), folder.output("100.ogg"));
    EXPECT_NE(folder.output("102.ogg"), folder.output("100.ogg"));
    EXPECT_EQ(build.symbols.lookUp({}, "sound.e112"), 112);
}

TEST(CompileAudio, AnUnchangedBuildRunsNoTool) {
    const ContentFolder folder;
    // Used only for its directory, which serves both builds as the cache.
    const ContentFolder cache;
    addTunes(folder);
    folder.add("audio/fx.yaml", allEffects());
    Options options;
    options.cache = cache.content();
    Build first = folder.build(options);
    compileAudio(first);
    const std::string tune = folder.output("2.ogg");
    const std::string effect = folder.output("50.ogg");

    // With no program to be found, only the cache can give the files.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", "/nonexistent", 1);
    // A second folder with an empty output of its own, so the files compared below cannot be left
    // over from the first build. Its path differs too, so a cache entry must not depend on where
    // the content lies.
    const ContentFolder again;
    addTunes(again);
    again.add("audio/fx.yaml", allEffects());
    Build second = again.build(options);
    // The outcome is kept and judged only after PATH has been restored, as later tests need the
    // tools again.
    const std::string message = refusal([&] { compileAudio(second); });
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(message, "accepted");
    EXPECT_EQ(again.output("2.ogg"), tune);
    EXPECT_EQ(again.output("50.ogg"), effect);
}

TEST(TuneSources, RefuseBadNamesAndGaps) {
    const struct {
        std::vector<std::string> stems;
        std::string reason;
    } cases[] = {
        {{"0-a", "1-b", "2-c", "3-d"}, "audio: tune 4 is missing"},
        {{"0-a", "1-b", "2-c", "3-d", "4-e", "4-f"}, "4-f.abc: tune 4 is 4-e.abc already"},
        {{"0-a", "1-b", "2-c", "3-d", "5-e"}, "5-e.abc: the tune number is 5, outside 0..4"},
        {{"title"}, "title.abc: a tune's file is named 'N-name.abc'"},
        {{"0-"}, "0-.abc: a tune's file is named 'N-name.abc'"},
    };
    // The stems keep their order, so "4-f" is the one refused as the second tune 4. With "5-e" the
    // number out of range is reported instead of the missing tune 4. "title" lacks a number and
    // "0-" a name.
    for (const auto& c : cases) {
        std::vector<SourceFile> files;
        for (const std::string& stem : c.stems) files.push_back({stem + ".abc", stem, oneBarTune()});
        EXPECT_EQ(refusal([&] { readTunes(files, {"audio"}); }), c.reason);
    }
}

TEST(RenderTune, CutsToALoopOfTheNotatedLength) {
    // Two half notes fill the 4/4 bar, which lasts two seconds at 120 quarters a minute.
    const Tune tune{.where = {"0-a.abc"}, .number = 0, .name = "a", .notation = oneBarTune("D2 A2")};
    const ContentFolder folder;
    const std::string path = folder.add("tune.ogg", renderTune(Cache(""), tune, Options{}.soundFont));
    // soxi reads a file, so the rendered bytes are written out first; -D prints the duration in
    // seconds.
    const std::string seconds = ScratchFolder().run({}, {"soxi", "-D", path});
    EXPECT_NEAR(std::stod(seconds), 2.0, 0.01);
}

TEST(RenderTune, ANotationErrorNamesItsLine) {
    const Tune tune{
        .where = {"audio/2-field.abc"}, .number = 2, .name = "field", .notation = oneBarTune("D E\nF ^^^ A")};
    EXPECT_THAT(refusal([&] { renderTune(Cache(""), tune, Options{}.soundFont); }),
                HasSubstr("audio/2-field.abc:8: Malformed note"));
}

// A MIDI file written out by hand: two tracks at 96 ticks a quarter; the first sets 120 beats a minute and,
// after two quarters, 240; the second plays a note with running status and ends after four quarters.
TEST(MidiSeconds, FollowsTempoChangesToTheLongestTrack) {
    // The lengths are spelled out because a string made from a bare literal would end at its first
    // zero byte. Each track's header must also count its bytes: 7 + 8 + 4 = 19 for the first and 4
    // + 4 + 3 + 4 = 15 for the second. The first track ends after 192 ticks, yet its tempo changes
    // have to govern the second up to 384.
    const std::string midi = std::string("MThd\0\0\0\6\0\1\0\2\0\x60", 14) +
                             std::string("MTrk\0\0\0\x13", 8) +
                             std::string("\0\xff\x51\3\x07\xa1\x20", 7) +        // tempo 500000
                             std::string("\x81\x40\xff\x51\3\x03\xd0\x90", 8) +  // +192: 250000
                             std::string("\0\xff\x2f\0", 4) +                    // end
                             std::string("MTrk\0\0\0\x0f", 8) + std::string("\0\x90\x3c\x40", 4) +  // note on
                             std::string("\x83\0\x3c\0", 4) +  // +384: off, running
                             std::string("\0\xc0\5", 3) +      // program: one byte
                             std::string("\0\xff\x2f\0", 4);
    // 192 ticks at half a second a quarter, then 192 at a quarter of a second.
    EXPECT_DOUBLE_EQ(midiSeconds({"t.mid"}, midi), 1.5);
}

// One track at 96 ticks a quarter and 120 beats a minute, with a time signature, that ends `ticks` in.
std::string meteredMidi(char beats, int ticks) {
    // Writes the time as two bytes of seven bits, the first marked as having a successor: 410 is 3
    // * 128 + 26. This holds for values below 16384.
    const std::string delta = {static_cast<char>(0x80 | ticks >> 7), static_cast<char>(ticks & 0x7f)};
    const std::string track = std::string("\0\xff\x58\4", 4) + beats + std::string("\2\x18\x08", 3) +
                              std::string("\1\x90\x3c\x40", 4) + delta + std::string("\x3c\0", 2) +
                              std::string("\0\xff\x2f\0", 4);
    // The literal ends with the three upper bytes of the track's length, so only the lowest is
    // added. That suits tracks below 256 bytes; this one has 20.
    return std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0", 21) + static_cast<char>(track.size()) + track;
}

TEST(MidiSeconds, EndsOnTheNearestBarLine) {
    // A bar of 4/4 is 384 ticks and one of 3/4 is 288. The end is rounded both ways: 384 - 20 goes
    // up to the bar line and 384 + 26 down to it. The last case lies short of 720, halfway between
    // the lines at 576 and 864, so it counts two bars, 3 seconds.
    const struct {
        char beats;
        int ticks;
        double seconds;
    } cases[] = {
        {4, 384 + 26, 2.0},  // a bar of 4/4 with a little ringing on
        {4, 384 - 20, 2.0},
        {3, 288 + 30, 1.5},
        {3, 576 + 130, 3.0},  // nearer the end of the second bar than of the third
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(midiSeconds({"t.mid"}, meteredMidi(c.beats, c.ticks)), c.seconds) << c.ticks;
}

TEST(MidiSeconds, RefusesDamagedFiles) {
    // After the file that is no MIDI at all, one track announces eight bytes and has three,
    // another starts with a data byte when no status has been set that it could run on, and the
    // last header has the top bit of its division set, which means time in frames per second
    // instead of ticks a quarter.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"RIFF", "not a MIDI file"},
        {std::string("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\x08\0\x90\x3c", 25), "ends early"},
        {std::string("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\x03\0\x3c\x40", 25), "without a status"},
        {std::string("MThd\0\0\0\6\0\1\0\1\xe7\x28", 14), "does not count in quarter notes"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(refusal([&] { midiSeconds({"t.mid"}, c.bytes); }), HasSubstr(c.reason));
}

}  // namespace
}  // namespace packer
