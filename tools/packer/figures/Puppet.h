#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packer/art/Bitmap.h"
#include "packer/core/Error.h"
#include "packer/core/Yaml.h"

namespace packer {

/// A point in design pixels, y downward.
struct Point {
    double x = 0;
    double y = 0;
};

/// One jointed part of a rig.
struct Bone {
    Where where{};
    std::string name{};
    int parent = -1;      ///< An earlier or later bone; none: placed from the feet.
    Point joint{};        ///< Where it hangs, in its parent's frame at rest.
    bool back = false;    ///< On the far side of the body, so drawn in the shade tone.
    bool ground = false;  ///< Stays on the ground when the body lifts, as a shadow does.
    bool hidden = false;  ///< Not placed unless a key pose shows it, as a strike's trail.
};

/// The bones of a puppet, in drawing order, back to front.
struct Rig {
    Where where{};
    std::string name{};
    std::vector<Bone> bones{};

    std::optional<int> find(std::string_view bone) const;
};

/// A flat piece of paper: SVG drawn in a box of the bone's frame, whose origin is the joint.
struct Shape {
    Where where{};
    std::string name{};
    Rect box{};
    std::string svg{};
    int alpha = 255;
};

/// A key pose: bone angles in degrees clockwise, and the lift of the whole body.
struct KeyPose {
    Where where{};
    int frame = 0;
    std::map<int, double> angles{};  ///< By bone; unnamed bones keep the angle of the key before.
    /// By bone: the opacity from this key on, 0 leaving the part out; unnamed bones keep that of the key
    /// before.
    std::map<int, int> alphas{};
    Point offset{};
    /// False for a key that only shows or hides parts: the body moves on through it as if it were not there.
    bool pose = true;
};

/// One animation of a pose set, whose key poses are interpolated into frames.
struct PoseAnimation {
    Where where{};
    int number = 0;
    int frames = 0;
    int duration = 1;
    bool loop = false;
    bool smooth = true;
    std::optional<Rect> defence{};
    std::map<int, std::vector<Rect>> attacks{};  ///< By frame.
    std::vector<KeyPose> keys{};
};

struct PoseSet {
    Where where{};
    std::string name{};
    const Rig* rig = nullptr;
    std::map<int, PoseAnimation> animations{};
};

/// A figure: a pose set dressed in shapes and a palette.
struct Puppet {
    Where where{};
    std::string name{};
    int objectClass = 0;
    bool everywhere = false;
    std::optional<int> spriteNumber{};
    double scale = 1;
    const PoseSet* poses = nullptr;
    std::vector<int> animations{};       ///< Which of the pose set's, in order.
    std::map<int, const Shape*> look{};  ///< By bone; bones without a shape are not drawn.
    /// By bone: degrees added to every pose, so that a part is held otherwise.
    std::map<int, double> turns{};
    std::map<std::string, std::string> palette{};  ///< CSS class to colour.
};

/// One column of a look row: the colours laid over each figure's own, or the image of an earlier column.
struct LookColumn {
    Where where{};
    std::map<std::string, std::string> palette{};
    std::optional<int> same{};
};

/// A row of the hero's looks: parts of several figures that share one image in each column, so that the game
/// swaps a figure's look by drawing the same regions from another column's image.
struct LookRow {
    Where where{};
    int number = 0;
    std::string name{};
    std::vector<std::string> bones{};
    std::map<std::string, int> figures{};  ///< Each figure's own column.
    std::vector<LookColumn> columns{};
};

/// A shape in its place in one frame, before it is drawn.
struct PlacedShape {
    int bone = 0;
    Point centre{};  ///< Of the shape's box, relative to the feet.
    int rotation = 0;
    int alpha = 255;  ///< Laid over the shape's own; never 0, as such a part is left out.
};

/// Where every drawn bone lies in each frame of an animation.
std::vector<std::vector<PlacedShape>> poseFrames(const Puppet& puppet, const PoseAnimation& animation);

/// The parsed figure sources, which refer to each other by name.
class PuppetSources {
public:
    PuppetSources() = default;
    PuppetSources(const PuppetSources&) = delete;
    PuppetSources& operator=(const PuppetSources&) = delete;

    /// A document of a figure file: a rig, shapes, a pose set, a figure or the look rows.
    void add(const Yaml& document);
    /// Every figure added, in the order added. Rigs, shapes and pose sets live as long as this object.
    std::vector<Puppet> resolve();
    /// The look rows, numbered from 0, checked against the figures that `resolve` returned.
    std::vector<LookRow> lookRows(const std::vector<Puppet>& puppets) const;

private:
    void readRigs();
    void readShapes();
    /// Reads the pose sets, and returns the documents of those that take animations from another, by name.
    std::map<std::string, const Yaml*> readPoseSets();
    /// Gives the pose set `name` the animations of its base that its own do not override, the base's own
    /// bases first, and strikes it from `bases`.
    void takeAnimations(std::map<std::string, const Yaml*>& bases, const std::string& name, int depth);
    std::vector<Puppet> readPuppets() const;
    Yaml withLikes(const Yaml& figure, int depth) const;
    Puppet readPuppet(const Yaml& figure) const;

    std::vector<Yaml> rigDocuments_;
    std::vector<Yaml> shapeDocuments_;
    std::vector<Yaml> poseDocuments_;
    std::vector<Yaml> figures_;
    std::vector<Yaml> lookDocuments_;
    std::map<std::string, Rig> rigs_;
    std::map<std::string, Shape> shapes_;
    std::map<std::string, PoseSet> poseSets_;
};

}  // namespace packer
