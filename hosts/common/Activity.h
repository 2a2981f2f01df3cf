#pragma once

#include <cstdint>
#include <functional>

#include "engine_base/HostActivity.h"

namespace host {

/// The host program as the game sees it. It has every method that the game calls; the game's wish to quit is
/// kept for the host's loop to see.
class Activity : public Ovin::HostActivity {
public:
    /// `milliseconds` is the host's clock, from which the day number is taken.
    explicit Activity(std::function<int64_t()> milliseconds);
    ~Activity() override;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    bool has(const Method& method) override;
    int call(const Method& method, std::span<const int> arguments) override;

    bool exitRequested() const { return exitRequested_; }

private:
    std::function<int64_t()> milliseconds_;
    bool exitRequested_ = false;
};

}  // namespace host
