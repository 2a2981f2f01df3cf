#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "packer/core/Error.h"

namespace packer {

/// A region of a numbered image as the game draws it: turned, faded and scaled about its centre.
struct Module {
    int image = 0, x = 0, y = 0, width = 0, height = 0;
    int rotation = 0;  ///< Degrees, clockwise.
    int alpha = 255;
    int scaleX = 100;  ///< Per cent of a texel a design pixel; negative mirrors.
    int scaleY = 100;

    auto key() const { return std::tie(image, x, y, width, height, rotation, alpha, scaleX, scaleY); }
    bool operator<(const Module& other) const { return key() < other.key(); }
    bool operator==(const Module& other) const { return key() == other.key(); }
};

/// How far, in design pixels, rounding may move any texel of a picture that moves: too little to see in
/// motion, while each of its frames would otherwise need a module of its own.
constexpr double kMovingDrift = 2;

/// Rounds the turns and opacities of moving pictures so that their frames share modules, moving no texel
/// further than the drift that each part allows: 0 keeps a part exact. Every turn that the frames show is
/// noted first; then each picture's turns are gathered into as few runs as cover them within that reach, and
/// each run is shown at one turn, a right angle where the run holds one. Opacity takes steps of 8; full
/// opacity, an invisible box, a picture's place and its scales stay exact.
class TurnRounding {
public:
    void note(const Module& module, double drift);
    /// Chooses the turns, once all are noted.
    void settle();
    /// The module as frames show it. A turn comes out in 0..359.
    Module rounded(const Module& module, double drift) const;

private:
    /// A picture with its opacity as shown and no turn, and the degrees its turn may be off.
    using Look = std::pair<Module, int>;
    static std::optional<Look> lookOf(const Module& module, double drift);

    std::map<Look, std::set<int>> noted_;
    std::map<Look, std::map<int, int>> chosen_;  ///< From each noted turn to the one shown.
};

/// The game's one table of modules, which the pack format numbers with 16 bits. Records who asks for what.
class ModuleTable {
public:
    static constexpr int kMaxModules = INT16_MAX - 1;

    /// The number of the module, looked up or added for `source` (a figure file, a UI set). Refuses a new
    /// module past the table's limit.
    int number(const Where& where, const std::string& source, const Module& module);
    /// Counts that `user` (a map) draws the module, without adding it.
    void noteUse(const std::string& user, int module);

    const std::vector<Module>& modules() const { return modules_; }
    /// The count against the limit, then each source with the modules it added first and those it uses,
    /// most first, then each user.
    std::string report() const;

private:
    struct Use {
        int added = 0;
        std::set<int> used{};
    };

    std::map<Module, int> numbers_;
    std::vector<Module> modules_;
    std::map<std::string, Use> sources_;
    std::map<std::string, std::set<int>> users_;
};

}  // namespace packer
