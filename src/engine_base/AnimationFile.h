#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine_base/Mova_Sprite.h"

namespace Ovin {

/// What to take from an animation file; see the constructor of `Mova_Sprite`.
struct AnimationChoice {
    std::span<const int> from = {};
    std::span<const int> to = {};
    int action = Mova_Sprite::kAll;
    int frame = Mova_Sprite::kAll;
    int mapId = -1;  ///< The world's current map, -1 without one.
};

/// A ".cedS" asset as written: its patch table and its actions, whose frames place patches by their index in
/// the table. It holds no pictures, so one decoding serves every figure made from the file. The frames, boxes
/// and placements of all actions lie in one array each, so that a file is a handful of blocks.
struct AnimationFile {
    struct Placement {
        int patch = 0;  ///< Into `patches`; the file may name one it does not have.
        platform::Point position;
    };
    struct Frame {
        int freq = 0;
        int firstBox = 0;  ///< Into `boxes`: those of list A, then those of list B.
        int boxesA = 0;
        int boxesB = 0;
        int firstPlacement = 0;
        int placementCount = 0;
    };
    struct Action {
        int firstFrame = 0;
        int frameCount = 0;
    };

    std::span<const Frame> framesOf(const Action& action) const {
        return std::span(frames).subspan(action.firstFrame, action.frameCount);
    }
    std::span<const platform::Rect> boxListA(const Frame& frame) const {
        return std::span(boxes).subspan(frame.firstBox, frame.boxesA);
    }
    std::span<const platform::Rect> boxListB(const Frame& frame) const {
        return std::span(boxes).subspan(frame.firstBox + frame.boxesA, frame.boxesB);
    }
    std::span<const Placement> placementsOf(const Frame& frame) const {
        return std::span(placements).subspan(frame.firstPlacement, frame.placementCount);
    }

    std::vector<Patch_Data> patches;
    int speed = 0;
    std::vector<Action> actions;
    std::vector<Frame> frames;
    std::vector<platform::Rect> boxes;
    std::vector<Placement> placements;
};

/// Null when the asset is missing, or damaged (then reported as a fault).
std::shared_ptr<const AnimationFile> decodeAnimationFile(const std::string& fileName);

/// The chosen actions of a decoded file, with the pictures they show; none when there is no file.
std::vector<Mova_Action> animationActions(const AnimationFile* file, const std::string& fileName,
                                          const AnimationChoice& choice);

/// The chosen actions of a ".cedS" asset, read now; none when it is missing or damaged.
std::vector<Mova_Action> readAnimationFile(const std::string& fileName, const AnimationChoice& choice);

/// Animation files decoded once each and kept until `clear`, so that making a figure reads nothing. A file
/// that is missing or damaged is remembered as such.
class AnimationFiles {
public:
    std::shared_ptr<const AnimationFile> find(const std::string& fileName);
    void clear() { files_.clear(); }
    /// The files decoded, or found missing, since the last `clear`.
    size_t size() const { return files_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationFile>> files_;
};

}  // namespace Ovin
