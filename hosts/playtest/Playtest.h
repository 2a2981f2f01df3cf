#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/Activity.h"
#include "platform/Geometry.h"

namespace host {

/// The scripted host: it answers one command a line with one JSON object, on a clock that advances only with
/// the frames it runs, so the same script gives the same answers on every run.
class Playtest {
public:
    using Answer = nlohmann::ordered_json;

    static constexpr int kTapFrames = 6;

    /// Takes over the game's clock and the host activity.
    Playtest();
    ~Playtest();
    Playtest(const Playtest&) = delete;
    Playtest& operator=(const Playtest&) = delete;

    /// The answer to one line of a script; nothing for a blank line or a comment.
    std::optional<Answer> answer(std::string_view line);

    /// A command has failed.
    bool failed() const { return failed_; }
    /// Why the game could not start, found while running frames; empty while all is well.
    const std::string& startFailure() const;
    /// The virtual clock: a fixed moment plus the frames run so far.
    int64_t milliseconds() const;

private:
    using Words = std::span<const std::string_view>;

    Answer frames(Words words);
    Answer down(Words words);
    Answer move(Words words);
    Answer up(Words words);
    Answer tap(Words words);
    Answer back(Words words);
    Answer background(Words words);
    Answer foreground(Words words);
    Answer raster(Words words);
    Answer shot(Words words);
    Answer state(Words words);
    Answer expect(Words words);
    /// Runs frames one at a time until a check of `expect` holds, at most the given count.
    Answer await(Words words);
    Answer setUp(std::string_view line);

    /// Frames of 1/60 s; stops early when the game reports that it cannot start.
    void runFrames(int64_t count);
    Answer framesRun() const;
    void press(int finger, platform::Point at);
    void release(int finger);
    int freeFinger() const;

    Activity activity_;
    std::map<int, platform::Point> fingers_;  ///< Fingers that are down, by id, in design pixels.
    int64_t frame_ = 0;
    bool raster_ = false;
    bool failed_ = false;
};

}  // namespace host
