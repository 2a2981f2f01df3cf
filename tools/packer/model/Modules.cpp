#include "packer/model/Modules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "packer/model/Images.h"

namespace packer {
namespace {

/// Opacity moves nothing, so it takes one step for all sizes: 1.6 per cent at most, which no eye tells.
constexpr int kAlphaStep = 8;
constexpr int kOpaque = 255;
/// Translucent stays translucent: the game lets a fully opaque module take the caller's opacity instead.
constexpr int kMostTranslucent = kOpaque - 1 - (kOpaque - 1) % kAlphaStep;
constexpr int kFullTurn = 360;
constexpr int kRightAngle = 90;
/// However small a picture, its turn stays this close, so that its shape keeps its bearing.
constexpr int kMostTurnError = 7;
constexpr double kPerCent = 100;

int wholeTurn(int turn) {
    return (turn % kFullTurn + kFullTurn) % kFullTurn;
}

/// The turn that shows a run of turns, from `low` to `high` unwrapped: a right angle if one lies within
/// `error` of them all, else the middle.
int shownTurn(int low, int high, int error) {
    const int right = static_cast<int>(std::ceil((high - error) / double(kRightAngle))) * kRightAngle;
    return wholeTurn(right <= low + error ? right : low + (high - low) / 2);
}

}  // namespace

std::optional<TurnRounding::Look> TurnRounding::lookOf(const Module& module, double drift) {
    if (drift <= 0 || module.image == Images::kMarker) return std::nullopt;
    Module look = module;
    look.rotation = 0;
    if (module.alpha != kOpaque)
        look.alpha = std::clamp(static_cast<int>(std::lround(module.alpha / double(kAlphaStep))) * kAlphaStep,
                                0, kMostTranslucent);
    // A turn moves the corners furthest: along an arc of the half diagonal.
    const double radius = std::hypot(module.width * std::abs(module.scaleX) / kPerCent,
                                     module.height * std::abs(module.scaleY) / kPerCent) /
                          2;
    const double pixelsPerDegree = radius * std::numbers::pi / (kFullTurn / 2);
    const int error = pixelsPerDegree > 0
                          ? static_cast<int>(std::min(drift / pixelsPerDegree, 1.0 * kMostTurnError))
                          : kMostTurnError;
    return Look{look, error};
}

void TurnRounding::note(const Module& module, double drift) {
    if (const std::optional<Look> look = lookOf(module, drift))
        noted_[*look].insert(wholeTurn(module.rotation));
}

void TurnRounding::settle() {
    chosen_.clear();
    for (const auto& [look, noted] : noted_) {
        const int error = look.second;
        // Unwrapped from just after the widest gap between turns, so that no run crosses it.
        std::vector<int> turns(noted.begin(), noted.end());
        size_t widest = turns.size() - 1;
        int widestGap = turns.front() + kFullTurn - turns.back();
        for (size_t i = 0; i + 1 < turns.size(); ++i) {
            if (turns[i + 1] - turns[i] > widestGap) {
                widestGap = turns[i + 1] - turns[i];
                widest = i;
            }
        }
        std::rotate(turns.begin(), turns.begin() + static_cast<long>((widest + 1) % turns.size()),
                    turns.end());
        for (size_t i = 1; i < turns.size(); ++i)
            if (turns[i] < turns[i - 1]) turns[i] += kFullTurn;
        // Each run starts at the first turn left over and takes all within twice the error of it.
        std::map<int, int>& chosen = chosen_[look];
        for (size_t first = 0; first < turns.size();) {
            size_t end = first;
            while (end < turns.size() && turns[end] - turns[first] <= 2 * error) ++end;
            const int shown = shownTurn(turns[first], turns[end - 1], error);
            for (size_t i = first; i < end; ++i) chosen[wholeTurn(turns[i])] = shown;
            first = end;
        }
    }
}

Module TurnRounding::rounded(const Module& module, double drift) const {
    const std::optional<Look> look = lookOf(module, drift);
    if (!look) return module;
    Module result = look->first;
    result.rotation = wholeTurn(module.rotation);
    // A turn that was not noted is shown as it is.
    if (const auto runs = chosen_.find(*look); runs != chosen_.end()) {
        if (const auto shown = runs->second.find(result.rotation); shown != runs->second.end())
            result.rotation = shown->second;
    }
    return result;
}

int ModuleTable::number(const Where& where, const std::string& source, const Module& module) {
    auto found = numbers_.find(module);
    const bool added = found == numbers_.end();
    if (added) {
        inRange(where, "the number of modules", static_cast<long long>(modules_.size()) + 1, 0, kMaxModules);
        found = numbers_.emplace(module, static_cast<int>(modules_.size())).first;
        modules_.push_back(module);
    }
    Use& use = sources_[source];
    use.added += added ? 1 : 0;
    use.used.insert(found->second);
    return found->second;
}

void ModuleTable::noteUse(const std::string& user, int module) {
    users_[user].insert(module);
}

std::string ModuleTable::report() const {
    const auto share = [](size_t count) { return static_cast<double>(count) * kPerCent / kMaxModules; };
    std::string text =
        fmt::format("modules: {} of {} ({:.0f}%)\n", modules_.size(), kMaxModules, share(modules_.size()));
    std::vector<std::pair<const std::string*, const Use*>> sources;
    for (const auto& [name, use] : sources_) sources.emplace_back(&name, &use);
    std::ranges::stable_sort(sources,
                             [](const auto& a, const auto& b) { return a.second->added > b.second->added; });
    text += fmt::format("{:>7} {:>7}  source\n", "added", "uses");
    for (const auto& [name, use] : sources)
        text += fmt::format("{:>7} {:>7}  {}\n", use->added, use->used.size(), *name);
    std::vector<std::pair<const std::string*, size_t>> users;
    for (const auto& [name, used] : users_) users.emplace_back(&name, used.size());
    std::ranges::stable_sort(users, [](const auto& a, const auto& b) { return a.second > b.second; });
    text += fmt::format("{:>15}  map\n", "uses");
    for (const auto& [name, used] : users) text += fmt::format("{:>15}  {}\n", used, *name);
    return text;
}

}  // namespace packer
