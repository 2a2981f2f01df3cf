/*
 * Reads tunes in ABC notation and renders them as Ogg loops. `readTunes` takes number and name
 * from the file name and wants a full set. `renderTune` has abc2midi make a MIDI file, asks
 * `midiSeconds` for its musical length, plays it with fluidsynth and folds what sounds after that
 * length back over the start. `midiSeconds` parses the MIDI itself through `MidiReader`,
 * collecting the tempo changes of all tracks on one time line.
 */
#include "packer/audio/Tunes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>

namespace packer {
namespace {

// Raising this makes every tune be rendered again.
constexpr std::string_view kRenderVersion = "tunes 1";
// The cache key leaves these settings out, so changing one calls for a new `kRenderVersion`.
constexpr std::string_view kSampleRate = "44100";
constexpr std::string_view kSynthGain = "0.5";
constexpr std::string_view kOggQuality = "4";
constexpr std::string_view kLevel = "-3";
constexpr std::string_view kReleasePadding =
    "4";  ///< Seconds of silence, so that the release can be cut off.
// The tempo MIDI prescribes until a file sets one: 120 quarter notes a minute.
constexpr int kDefaultMicrosPerQuarter = 500000;

// A cursor over MIDI bytes that refuses to read past their end. It keeps a reference and a view,
// so `where` and the bytes must outlive it.
class MidiReader {
public:
    MidiReader(const Where& where, std::string_view bytes) : where_(where), bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    size_t position() const { return at_; }
    void skip(size_t count) {
        need(count);
        at_ += count;
    }
    // The most significant byte comes first: 07 A1 20 reads as 500000. `width` may be at most 4.
    uint32_t unsignedBig(int width) {
        need(static_cast<size_t>(width));
        uint32_t value = 0;
        for (int i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes_[at_++]);
        return value;
    }
    // Each byte carries 7 bits, and a set high bit says that another follows: 81 48 is 1 * 128 +
    // 72 = 200. MIDI allows four bytes, so a fourth with its high bit set is refused.
    uint32_t variable() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = unsignedBig(1);
            value = value << 7 | (byte & 0x7f);
            if ((byte & 0x80) == 0) return value;
        }
        refuse(where_, "the MIDI file has an overlong number at byte {}", at_);
    }
    std::string_view tag() {
        need(4);
        const std::string_view found = bytes_.substr(at_, 4);
        at_ += 4;
        return found;
    }

private:
    void need(size_t count) const {
        // Compares with what is left instead of adding to `at_`, so a huge length from the file
        // cannot overflow the sum.
        if (count > bytes_.size() - std::min(at_, bytes_.size())) refuse(where_, "the MIDI file ends early");
    }

    const Where& where_;
    std::string_view bytes_;
    size_t at_ = 0;
};

// 6/8 is stored as 6 beats with a power of 3.
struct TimeSignature {
    uint32_t beats = 0;
    uint32_t beatPower = 0;  ///< The beat is a 1 / 2^beatPower note.
};

// The ticks at which the track ends; tempo changes are added to `tempos`.
uint64_t readTrack(const Where& where, std::string_view track, std::map<uint64_t, uint32_t>& tempos,
                   std::optional<TimeSignature>& metre) {
    constexpr int kMeta = 0xff, kSysEx = 0xf0, kSysExEscape = 0xf7, kTempo = 0x51, kTimeSignature = 0x58;
    MidiReader reader(where, track);
    uint64_t tick = 0;
    int running = 0;
    while (!reader.atEnd()) {
        // Each event starts with its distance from the one before. Summing these from 0 in every
        // track puts all tempo changes on the same scale.
        tick += reader.variable();
        int status = static_cast<int>(reader.unsignedBig(1));
        if (status == kMeta) {
            const uint32_t type = reader.unsignedBig(1);
            const uint32_t length = reader.variable();
            if (type == kTempo && length == 3) {
                tempos[tick] = reader.unsignedBig(3);
            } else if (type == kTimeSignature && length == 4 && !metre) {
                // Braces evaluate their items from left to right, so beats are read before the
                // power; parentheses would not promise that. Only the first time signature found
                // is kept, and later ones are skipped.
                metre = TimeSignature{reader.unsignedBig(1), reader.unsignedBig(1)};
                reader.skip(2);
            } else {
                reader.skip(length);
            }
        } else if (status == kSysEx || status == kSysExEscape) {
            reader.skip(reader.variable());
        } else {
            // Under running status the byte just read was the first data byte.
            int consumed = 0;
            // After 90 3C 40, the bytes 3C 00 are another note event without its own status. 3C is
            // below 0x80, so 90 is used again and one data byte is left to skip.
            if (status < 0x80) {
                if (running == 0) refuse(where, "the MIDI file has data without a status");
                status = running;
                consumed = 1;
            }
            running = status;
            const int kind = status & 0xf0;
            // Program change and channel pressure carry one data byte, the other channel events
            // two.
            const int dataBytes = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            reader.skip(static_cast<size_t>(dataBytes - consumed));
        }
    }
    return tick;
}

}  // namespace

double midiSeconds(const Where& where, std::string_view midi) {
    MidiReader reader(where, midi);
    if (reader.tag() != "MThd") refuse(where, "not a MIDI file");
    const uint32_t headerLength = reader.unsignedBig(4);
    if (headerLength < 6) refuse(where, "the MIDI header is too short");
    reader.unsignedBig(2);
    const uint32_t trackCount = reader.unsignedBig(2);
    const uint32_t division = reader.unsignedBig(2);
    if (division == 0 || (division & 0x8000) != 0)
        refuse(where, "the MIDI file does not count in quarter notes");
    reader.skip(headerLength - 6);

    std::map<uint64_t, uint32_t> tempos;
    std::optional<TimeSignature> metre;
    uint64_t endTick = 0;
    for (uint32_t i = 0; i < trackCount; ++i) {
        if (reader.tag() != "MTrk") refuse(where, "MIDI track {} is missing", i);
        const uint32_t length = reader.unsignedBig(4);
        const size_t start = reader.position();
        // Skipping first proves that the track lies inside the file; `substr` alone would quietly
        // shorten it.
        reader.skip(length);
        endTick = std::max(endTick, readTrack(where, midi.substr(start, length), tempos, metre));
    }
    // abc2midi starts a tick late and lets the last note ring a little: the nearest bar line is the end.
    if (metre && metre->beats > 0 && metre->beatPower <= 6) {
        // With 480 ticks to a quarter, 4/4 gives 480 * 4 * 4 >> 2 = 1920. An end at tick 3850 is
        // then rounded to 2 bars, or 3840.
        const uint64_t bar = uint64_t{division} * 4 * metre->beats >> metre->beatPower;
        if (bar > 0) endTick = (endTick + bar / 2) / bar * bar;
    }

    double seconds = 0;
    uint64_t tick = 0;
    uint32_t micros = kDefaultMicrosPerQuarter;
    for (const auto& [changeTick, changeMicros] : tempos) {
        // Each stretch is timed with the tempo in force before the change: 960 ticks at 480 a
        // quarter and 500000 microseconds last 1 second. Stopping here also keeps `endTick - tick`
        // below from going negative.
        if (changeTick >= endTick) break;
        seconds += static_cast<double>(changeTick - tick) * micros / 1e6 / division;
        tick = changeTick;
        micros = changeMicros;
    }
    return seconds + static_cast<double>(endTick - tick) * micros / 1e6 / division;
}

std::vector<Tune> readTunes(const std::vector<SourceFile>& files, const Where& folder) {
    std::map<int, Tune> byNumber;
    for (const SourceFile& file : files) {
        const size_t dash = file.stem.find('-');
        int number = -1;
        // Without a dash `find` returns `npos`, and `min` keeps the pointer inside the name until
        // the test below refuses it. Only the first dash divides: `3-old-town` is tune 3,
        // `old-town`.
        const char* digitsEnd = file.stem.data() + std::min(dash, file.stem.size());
        const auto [end, error] = std::from_chars(file.stem.data(), digitsEnd, number);
        if (dash == std::string::npos || dash + 1 == file.stem.size() || error != std::errc{} ||
            end != digitsEnd)
            refuse(file.at(), "a tune's file is named 'N-name.abc'");
        inRange(file.at(), "the tune number", number, 0, Tune::kCount - 1);
        Tune tune{
            .where = file.at(), .number = number, .name = file.stem.substr(dash + 1), .notation = file.text};
        if (const auto [earlier, added] = byNumber.emplace(number, std::move(tune)); !added)
            refuse(file.at(), "tune {} is {} already", number, earlier->second.where.text());
    }
    // With no gap allowed, each tune's index in the result equals its number.
    for (int number = 0; number < Tune::kCount; ++number)
        if (!byNumber.contains(number)) refuse(folder, "tune {} is missing", number);
    std::vector<Tune> tunes;
    for (auto& [number, tune] : byNumber) tunes.push_back(std::move(tune));
    return tunes;
}

std::string renderTune(const Cache& cache, const Tune& tune, const std::string& soundFont) {
    const std::string inputs = fmt::format("{}\n{}\n{}", kRenderVersion, soundFont, tune.notation);
    return cache.get(inputs, [&] {
        const ScratchFolder scratch;
        writeFile(scratch.file("tune.abc"), tune.notation);
        const std::string printed = scratch.run(tune.where, {"abc2midi", "tune.abc", "-o", "tune.mid"});
        // abc2midi reports mistakes as "Error in line-char L-C : reason" and still succeeds.
        static const std::regex kError(R"(Error in line-char (\d+)-\d+ : ([^\n]*))");
        if (std::smatch found; std::regex_search(printed, found, kError))
            refuse({tune.where.file, std::stoi(found[1])}, "{}", found[2].str());
        // The file's text is a temporary that lives until this statement ends, which is long
        // enough for the views taken of it.
        const double seconds = midiSeconds(tune.where, readFile(scratch.file("tune.mid")));
        if (seconds <= 0) refuse(tune.where, "the tune has no notes");

        scratch.run(tune.where, {"fluidsynth", "-n", "-i", "-q", "-g", std::string(kSynthGain), "-r",
                                 std::string(kSampleRate), "-F", "played.wav", soundFont, "tune.mid"});
        // What rings on past the end is laid over the start, so that the loop is seamless.
        const std::string length = fmt::format("{:.6f}", seconds);
        // The silence makes sure that something is left after `length`, even if the playing
        // stopped earlier, so that `tail.wav` can be cut.
        scratch.run(tune.where,
                    {"sox", "played.wav", "padded.wav", "pad", "0", std::string(kReleasePadding)});
        scratch.run(tune.where, {"sox", "padded.wav", "head.wav", "trim", "0", length});
        scratch.run(tune.where, {"sox", "padded.wav", "tail.wav", "trim", length});
        // A loop of 60 seconds whose padded sound lasts 66.5 gets the last 6.5 laid over its
        // beginning. The `-v 1` options keep both parts at full volume, where sox would otherwise
        // halve them, and the final trim holds the loop to `length`.
        scratch.run(tune.where, {"sox", "-R", "-m", "-v", "1", "head.wav", "-v", "1", "tail.wav", "-C",
                                 std::string(kOggQuality), "tune.ogg", "trim", "0", length, "gain", "-n",
                                 std::string(kLevel)});
        return readFile(scratch.file("tune.ogg"));
    });
}

}  // namespace packer
