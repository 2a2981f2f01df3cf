/*
 * Compiles small invented puppets in a scratch folder and reads the results back from the sprite
 * files, the templates and the images. The sources are text constants; tests write them with
 * addPuppet or by themselves, run compileFigures and follow a figure's number to its sprite file.
 * Tests that look at PNG files or modules run a packing step afterwards, as compileFigures alone
 * does not finish those. The refusal tests change one piece of a source and expect its file and
 * line in the message, so the line breaks within the constants matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "packer/media/ContentFolder.h"
#include "packer/media/SpriteReader.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

using test::SpriteFile;
using ::testing::HasSubstr;

// A body on the ground, an arm hanging from the top of the body, and a shadow that stays down.
constexpr std::string_view kRig = R"(rig: stick
bones:
  - {name: shadow, ground: true}
  - {name: body, at: [0, -10]}
  - {name: arm, parent: body, at: [0, -20]}
)";
// Each box is x, y, width and height about its bone. The trunk lies above its bone's point and the
// limb hangs below it, which decides how they move when the bone turns.
constexpr std::string_view kShapes = R"(shapes:
  blot: {box: [-6, -2, 12, 4], svg: '<ellipse class="flat ink" cx="0" cy="0" rx="6" ry="2"/>', alpha: 100}
  trunk: {box: [-5, -20, 10, 20], svg: '<rect class="coat" x="-5" y="-20" width="10" height="20"/>'}
  limb: {box: [-2, 0, 4, 10], svg: '<rect class="skin" x="-2" y="0" width="4" height="10"/>'}
)";
// Animation 0 lifts the body by 2 and turns the arm from 0 to 90 degrees; animation 2 strikes once.
constexpr std::string_view kPoses = R"(poses: sticks
rig: stick
animations:
  0:
    frames: 2
    ease: linear
    defence: [-8, -4, 16, 8]
    keys:
      0: {arm: 0}
      1: {arm: 90, offset: [0, -2]}
  2:
    frames: 1
    duration: 3
    attack: {0: [10, -30, 40, 60]}
    keys:
      0: {body: 0}
)";
// The second figure takes over what the first one says and replaces its class, scale and
// animations. Their order gives the numbers, hence 0.cedS for the stickman and 1.cedS for the
// preview.
constexpr std::string_view kFigures = R"(figure: stickman
class: 1
poses: sticks
look: {shadow: blot, body: trunk, arm: limb}
palette: {coat: "#c8372d", skin: "#f0d2b0", ink: "#1b1720"}
---
figure: stickman-preview
like: stickman
class: 0
scale: 2
animations: [0]
)";

// Keeps the four kinds of source in files of their own, so that a refusal test can rewrite one by
// its name.
void addPuppet(const ContentFolder& folder) {
    folder.add("figures/rigs/stick.yaml", kRig);
    folder.add("figures/shapes.yaml", kShapes);
    folder.add("figures/poses.yaml", kPoses);
    folder.add("figures/stickman.yaml", kFigures);
}

// One drawn part as a test sees it. x and y are the centre of the picture: the trunk reaches from
// -20 to 0 on a body at -10, so its centre is at -20. Floats are compared exactly, which the whole
// and right-angled positions used here allow.
struct Placed {
    float x, y;
    int rotation, width, height, opacity;
    bool operator==(const Placed&) const = default;
};

// Joins each placement with the patch it points to, keeping the drawing order, so tests need not
// depend on how patches are numbered.
std::vector<Placed> placed(const SpriteFile& file, const SpriteFile::Frame& frame) {
    std::vector<Placed> result;
    for (const SpriteFile::Placement& placement : frame.placements) {
        const SpriteFile::Patch& patch = file.patches.at(static_cast<size_t>(placement.patch));
        result.push_back(
            {placement.x, placement.y, patch.rotation, patch.width, patch.height, patch.opacity});
    }
    return result;
}

TEST(CompileFigures, WritesSpriteFilesWithPatchesActionsFramesAndBoxes) {
    const ContentFolder folder;
    addPuppet(folder);
    Build build = folder.build();
    compileFigures(build);

    const SpriteFile file = test::readSpriteFile(folder.output("0.cedS"));
    EXPECT_EQ(file.name, "stickman");
    EXPECT_EQ(file.speed, 1);
    ASSERT_EQ(file.actions.size(), 3u);  // 0, an empty 1, and 2
    ASSERT_EQ(file.actions[0].frames.size(), 2u);
    EXPECT_TRUE(file.actions[1].frames.empty());
    ASSERT_EQ(file.actions[2].frames.size(), 1u);

    // Pictures carry two pixels of margin on every side; the arm turns about the top of the body.
    const std::vector<Placed> standing = {
        {0, 0, 0, 16, 8, 100}, {0, -20, 0, 14, 24, 255}, {0, -25, 0, 8, 14, 255}};
    // The offset of -2 lifts the body's centre from -20 to -22 and the arm's pivot from -30 to
    // -32. The quarter turn then swings the arm's centre from 5 below the pivot to 5 left of it,
    // at (-5, -32). The shadow is a ground bone and does not follow the offset.
    const std::vector<Placed> lifted = {
        {0, 0, 0, 16, 8, 100}, {0, -22, 0, 14, 24, 255}, {-5, -32, 90, 8, 14, 255}};
    EXPECT_EQ(placed(file, file.actions[0].frames[0]), standing);
    EXPECT_EQ(placed(file, file.actions[0].frames[1]), lifted);
    // The arm's two turns are two records of one picture region; the rest are shared between frames.
    EXPECT_EQ(file.patches.size(), 4u);
    for (const SpriteFile::Patch& patch : file.patches) {
        EXPECT_EQ(patch.image, file.patches[0].image);
        EXPECT_EQ(patch.scaleX, 1.0f);
        EXPECT_EQ(patch.scaleY, 1.0f);
    }

    // listA carries the defence box and listB the attack boxes. The defence is given once for the
    // animation and so holds on frame 1 too, while an attack belongs to the frame it is keyed by.
    // freq is the duration, 1 where none is given.
    const SpriteFile::Frame& step = file.actions[0].frames[1];
    EXPECT_EQ(step.freq, 1);
    EXPECT_THAT(step.listA, ::testing::ElementsAre(SpriteFile::Box{-8, -4, 16, 8}));
    EXPECT_TRUE(step.listB.empty());
    const SpriteFile::Frame& strike = file.actions[2].frames[0];
    EXPECT_EQ(strike.freq, 3);
    // Animation 2 declares no defence, and none is carried over from animation 0.
    EXPECT_TRUE(strike.listA.empty());
    EXPECT_THAT(strike.listB, ::testing::ElementsAre(SpriteFile::Box{10, -30, 40, 60}));
}

TEST(CompileFigures, AddsTemplatesThatMatchTheirSpriteFiles) {
    const ContentFolder folder;
    addPuppet(folder);
    Build build = folder.build();
    compileFigures(build);

    ASSERT_EQ(build.templates.size(), 2u);
    const Template& hero = build.templates[0];
    EXPECT_EQ(hero.objectClass, 1);
    EXPECT_EQ(hero.spriteNumber, 0);
    ASSERT_EQ(hero.animations.size(), 3u);
    // The same frame as `lifted` in the sprite file test. The arm is the third part and must have
    // the same centre and turn in both, or the template would disagree with the file.
    const Frame& lifted = hero.animations[0][1];
    ASSERT_EQ(lifted.parts.size(), 3u);
    EXPECT_EQ(lifted.parts[2].x, -5);
    EXPECT_EQ(lifted.parts[2].y, -32);
    EXPECT_EQ(lifted.parts[2].rotation, 90);
    EXPECT_EQ(lifted.duration, 1);
    ASSERT_TRUE(lifted.defenceBox);
    EXPECT_EQ(lifted.defenceBox->width, 16);
    ASSERT_EQ(hero.animations[2][0].attackBoxes.size(), 1u);
    // Two symbols with the value 1 for different reasons: the preview is the second figure,
    // counted from 0, and the stickman declares class 1.
    EXPECT_EQ(build.symbols.lookUp({}, "figure.stickman-preview"), 1);
    EXPECT_EQ(build.symbols.lookUp({}, "class.stickman"), 1);

    // The preview is the same puppet at twice the size, margins included, with only the animation it names.
    const Template& preview = build.templates[1];
    EXPECT_EQ(preview.objectClass, 0);
    ASSERT_EQ(preview.animations.size(), 1u);
    const SpriteFile file = test::readSpriteFile(folder.output("1.cedS"));
    ASSERT_EQ(file.actions.size(), 1u);
    const std::vector<Placed> lifted2x = {
        {0, 0, 0, 32, 16, 100}, {0, -44, 0, 28, 48, 255}, {-10, -64, 90, 16, 28, 255}};
    // Scaling doubles the positions, the pictures and the boxes: the arm's 8x14 becomes 16x28 and
    // (-5, -32) becomes (-10, -64). Turn and opacity stay as they were.
    EXPECT_EQ(placed(file, file.actions[0].frames[1]), lifted2x);
    EXPECT_THAT(file.actions[0].frames[1].listA, ::testing::ElementsAre(SpriteFile::Box{-16, -8, 32, 16}));
}

TEST(CompileFigures, TurnsAFiguresPartInEveryPose) {
    const ContentFolder folder;
    addPuppet(folder);
    // Frame 0 keys the arm at 0, so the 90 comes from the figure alone. It turns the arm about its
    // pivot at (0, -30), which moves the centre from (0, -25) to (-5, -30).
    folder.add("figures/turned.yaml", "figure: turned\nlike: stickman\nturn: {arm: 90}\nanimations: [0]\n");
    Build build = folder.build();
    compileFigures(build);
    const std::vector<Placed> turned = {
        {0, 0, 0, 16, 8, 100}, {0, -20, 0, 14, 24, 255}, {-5, -30, 90, 8, 14, 255}};
    const SpriteFile file = test::readSpriteFile(folder.output("2.cedS"));
    EXPECT_EQ(placed(file, file.actions[0].frames[0]), turned);
}

// An arm that lifts by a degree a frame, too little for its frames to tell apart.
constexpr std::string_view kWaver = R"(poses: waves
rig: stick
animations:
  0:
    frames: 7
    ease: linear
    keys:
      0: {arm: 0}
      6: {arm: 6}
---
figure: waver
poses: waves
look: {body: trunk, arm: limb}
palette: {coat: "#c8372d", skin: "#f0d2b0", ink: "#1b1720"}
)";

TEST(CompileFigures, FramesShareTheArmsModuleWhileTheSpriteFileKeepsEveryTurn) {
    const ContentFolder folder;
    // Leaves out the stickman's files, so that the waver is figure 0 and the module count covers
    // nothing else.
    folder.add("figures/rigs/stick.yaml", kRig);
    folder.add("figures/shapes.yaml", kShapes);
    folder.add("figures/waver.yaml", kWaver);
    Build build = folder.build();
    compileFigures(build);
    // The module count and report are read after this step, which follows compileFigures because
    // it works on what that leaves in the build.
    writePacks(build);

    const SpriteFile file = test::readSpriteFile(folder.output("0.cedS"));
    EXPECT_EQ(file.patches.size(), 8u);  // the body, and the arm at each of its seven turns
    // One module for the body and one for the arm: the turns from 0 to 6 degrees are close enough
    // for the frames to use a single arm, although the sprite file has a patch for each.
    EXPECT_EQ(build.moduleCount, 2);
    EXPECT_THAT(build.moduleReport, HasSubstr("      2       2  figures/waver.yaml\n"));
}

// A trail hidden on the rig, shown at full strength on frame 1, at half on frame 2 and left out again from 3,
// by keys that leave the body turning from 0 to 40 degrees on its way.
constexpr std::string_view kTrail = R"(rig: slasher
bones:
  - {name: body, at: [0, -10]}
  - {name: trail, parent: body, at: [0, -20], hidden: true}
---
poses: slashes
rig: slasher
animations:
  0:
    frames: 2
    keys:
      0: {body: 0}
  6:
    frames: 5
    ease: linear
    attack: {1: [0, -30, 40, 60], 2: [0, -30, 40, 60]}
    keys:
      0: {body: 0}
      1: {alpha: {trail: 255}}
      2: {alpha: {trail: 128}}
      3: {alpha: {trail: 0}}
      4: {body: 40}
---
figure: slasher
poses: slashes
look: {body: trunk, trail: limb}
palette: {coat: "#c8372d", skin: "#f0d2b0", ink: "#1b1720"}
)";

TEST(CompileFigures, PlacesAPartOnlyOnTheFramesWhoseKeysShowIt) {
    const ContentFolder folder;
    // Only the shapes are borrowed; the slasher brings its own rig and poses and is figure 0.
    folder.add("figures/shapes.yaml", kShapes);
    folder.add("figures/slasher.yaml", kTrail);
    Build build = folder.build();
    compileFigures(build);

    // Each part as its picture's width, its turn and its opacity: the body is 14 wide, the trail 8.
    struct Part {
        int width, rotation, opacity;
        bool operator==(const Part&) const = default;
    };
    const SpriteFile file = test::readSpriteFile(folder.output("0.cedS"));
    // Animation 6 is the highest, so there are seven actions, those between 0 and 6 included.
    ASSERT_EQ(file.actions.size(), 7u);
    const struct {
        int action, frame;
        std::vector<Part> parts;
    } cases[] = {
        {0, 0, {{14, 0, 255}}},  // a hidden part stays out where no key shows it
        {0, 1, {{14, 0, 255}}},
        {6, 0, {{14, 0, 255}}},
        {6, 1, {{14, 10, 255}, {8, 10, 255}}},
        {6, 2, {{14, 20, 255}, {8, 20, 128}}},
        {6, 3, {{14, 30, 255}}},
        {6, 4, {{14, 40, 255}}},
    };
    // The body turns by 10 degrees a frame, 40 over four steps, and the keys that name only the
    // trail do not interrupt it. The trail hangs on the body and turns along. Its opacity is that
    // of its key, and at 0 the part is left out instead of being placed unseen.
    for (const auto& c : cases) {
        ASSERT_LT(static_cast<size_t>(c.frame), file.actions[c.action].frames.size());
        std::vector<Part> parts;
        for (const Placed& p : placed(file, file.actions[c.action].frames[c.frame]))
            parts.push_back({p.width, p.rotation, p.opacity});
        EXPECT_EQ(parts, c.parts) << "action " << c.action << " frame " << c.frame;
    }
}

// The mystic's set takes the stand from the sticks and overrides the strike.
constexpr std::string_view kTaking = R"(poses: staves
rig: stick
from: sticks
take: [0, 2]
animations:
  2:
    frames: 3
    keys:
      0: {arm: 45}
---
figure: staffman
poses: staves
look: {shadow: blot, body: trunk, arm: limb}
palette: {coat: "#c8372d", skin: "#f0d2b0", ink: "#1b1720"}
)";

TEST(CompileFigures, TakesAnimationsFromAnotherPoseSetUnlessItsOwnOverrideThem) {
    const ContentFolder folder;
    addPuppet(folder);
    folder.add("figures/staves.yaml", kTaking);
    Build build = folder.build();
    compileFigures(build);

    // Finds the file through the figure's symbol, as its number depends on the other figures in
    // the folder.
    const auto spriteOf = [&](std::string_view figure) {
        return test::readSpriteFile(folder.output(
            fmt::format("{}.cedS", build.symbols.lookUp({}, fmt::format("figure.{}", figure)))));
    };
    const SpriteFile own = spriteOf("stickman");
    const SpriteFile taken = spriteOf("staffman");
    // Action 0 is taken, 1 is an empty gap and 2 is the set's own.
    ASSERT_EQ(taken.actions.size(), 3u);
    ASSERT_EQ(taken.actions[0].frames.size(), 2u);
    for (size_t f = 0; f < 2; ++f)
        EXPECT_EQ(placed(taken, taken.actions[0].frames[f]), placed(own, own.actions[0].frames[f]));
    // Both sets have an animation 2: one frame in the sticks, three in the staves. Three frames
    // and the arm at 45 degrees show that the set's own one wins over the taken one.
    ASSERT_EQ(taken.actions[2].frames.size(), 3u);
    EXPECT_EQ(placed(taken, taken.actions[2].frames[0])[2].rotation, 45);
}

TEST(CompileFigures, RefusesBadTakings) {
    const struct {
        std::string from, to;
        std::string reason;
    } cases[] = {
        {"from: sticks", "from: stacks", "there is no pose set 'stacks'"},
        {"take: [0, 2]", "take: [0, 1]", "the pose set 'sticks' has no animation 1"},
        {"from: sticks\n", "", "take names animations of the pose set given by from"},
        {"poses: staves\nrig: stick\nfrom: sticks", "poses: staves\nrig: stick\nfrom: staves",
         "pose sets take from each other in a circle"},
        {"1: {alpha: {trail: 255}}", "1: {alpha: {trail: 256}}", "alpha is 256, outside 0..255"},
        {"1: {alpha: {trail: 255}}", "1: {alpha: {blade: 255}}", "the rig 'slasher' has no bone 'blade'"},
    };
    // Both sources are written each time, one of them with the change. The circle is the shortest
    // possible, a set that takes from itself. The set 'sticks' has animations 0 and 2, so taking 1
    // is refused.
    for (const auto& c : cases) {
        const ContentFolder folder;
        addPuppet(folder);
        std::string taking{kTaking}, trail{kTrail};
        // Looks for the piece in the taking first and falls back to the trail; the assert then
        // catches a piece found in neither.
        std::string& text = taking.find(c.from) != std::string::npos ? taking : trail;
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        folder.add("figures/staves.yaml", taking);
        folder.add("figures/slasher.yaml", trail);
        Build build = folder.build();
        EXPECT_THAT(refusal([&] { compileFigures(build); }), HasSubstr(c.reason)) << c.to;
    }
}

// The two figures share the body's row: column 0 is as drawn, 1 recoloured, 2 the image of column 0 again.
constexpr std::string_view kLooks = R"(figure: stickwoman
like: stickman
palette: {coat: "#33456b", skin: "#f0d2b0", ink: "#1b1720"}
---
looks:
  0:
    name: coat
    bones: [body]
    figures: {stickman: 0, stickwoman: 1}
    columns:
      - {}
      - {coat: "#4f9d7e"}
      - {same: 0}
)";

/// The width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string& png) {
    // A PNG starts with 8 bytes of signature and 8 of chunk length and type; width and height
    // follow as four bytes each.
    const std::string size = png.substr(16, 8);
    test::SpriteBytes header(size);
    const int width = header.u16() << 16 | header.u16();
    return {width, header.u16() << 16 | header.u16()};
}

TEST(CompileFigures, DrawsTheLookRowsOnImagesOfOneLayout) {
    const ContentFolder folder;
    addPuppet(folder);
    folder.add("figures/looks.yaml", kLooks);
    Build build = folder.build();
    compileFigures(build);

    ASSERT_EQ(build.substitutions.size(), 1u);
    // One image number for each column. The recoloured column has an image of its own, and {same:
    // 0} repeats the number of column 0 instead of drawing again.
    const std::vector<int>& row = build.substitutions[0];
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NE(row[0], row[1]);
    EXPECT_EQ(row[2], row[0]);

    // Each figure's body comes from the row's image in its own column, the other parts from its own image.
    const auto spriteOf = [&](const std::string& name) {
        const int number = build.symbols.lookUp({}, "figure." + name);
        return test::readSpriteFile(folder.output(fmt::format("{}.cedS", number)));
    };
    const SpriteFile man = spriteOf("stickman");
    const SpriteFile woman = spriteOf("stickwoman");
    // The image of one part on the first frame. Parts follow the rig's bones: 0 is the shadow, 1
    // the body and 2 the arm.
    const auto imageOf = [](const SpriteFile& file, size_t part) {
        return file.patches.at(static_cast<size_t>(file.actions[0].frames[0].placements.at(part).patch))
            .image;
    };
    // The stickman uses column 0 of the row and the stickwoman column 1, as the figures entry
    // says. The arms are not in the row and stay on each figure's own image.
    EXPECT_EQ(imageOf(man, 1), row[0]);
    EXPECT_EQ(imageOf(woman, 1), row[1]);
    EXPECT_NE(imageOf(man, 2), row[0]);
    EXPECT_NE(imageOf(woman, 2), imageOf(man, 2));

    // The PNG files are written by this step, so it has to come before their sizes are read.
    build.images.pack(build.cache, build.output);
    EXPECT_EQ(pngSize(folder.output(fmt::format("{}.png", row[0]))),
              pngSize(folder.output(fmt::format("{}.png", row[1]))));
}

TEST(CompileFigures, RefusesBadLookRows) {
    const struct {
        std::string from, to;
        int line;
        std::string reason;
    } cases[] = {
        {"stickwoman: 1}", "stickgirl: 1}", 9, "there is no figure 'stickgirl'"},
        {"stickwoman: 1}", "stickwoman: 3}", 9, "the column is 3, outside 0..2"},
        {"stickwoman: 1}", "stickwoman: 2}", 9, "column 2 is only a copy"},
        {"[body]", "[tail]", 8, "the rig 'stick' has no bone 'tail'"},
        {"{same: 0}", "{same: 2}", 13, "the column is 2, outside 0..1"},
        {"  0:\n", "  1:\n", 7, "look row 0 is missing"},
        {"\"#4f9d7e\"", "green", 12, "'green' is not a colour"},
    };
    // A column may copy only an earlier one, so column 2 can name 0 or 1 but not itself. A figure
    // must not start from a copy, and the rows have to be numbered from 0 without a gap.
    for (const auto& c : cases) {
        const ContentFolder folder;
        addPuppet(folder);
        std::string text(kLooks);
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const std::string path = folder.add("figures/looks.yaml", text);
        Build build = folder.build();
        const std::string message = refusal([&] { compileFigures(build); });
        EXPECT_THAT(message, HasSubstr(fmt::format("{}:{}: ", path, c.line))) << c.to << "\n" << message;
        EXPECT_THAT(message, HasSubstr(c.reason)) << c.to;
    }
}

// Scenery is one wide piece about its anchor: its edges may lie beyond a part's reach, its centre may not.
TEST(CompileFigures, DrawsAPieceWiderThanAPartsReach) {
    const ContentFolder folder;
    addPuppet(folder);
    const std::string path = folder.content() + "/figures/shapes.yaml";
    std::string text = readFile(path);
    const std::string from = "box: [-5, -20, 10, 20]";
    // The box now runs from -560 to 340, which puts its centre at -110. If the piece to replace
    // were not found, replace() would throw, so the test cannot pass on unchanged shapes.
    text.replace(text.find(from), from.size(), "box: [-560, -20, 900, 20]");
    writeFile(path, text);
    Build build = folder.build();
    compileFigures(build);

    const SpriteFile file = test::readSpriteFile(folder.output("0.cedS"));
    const std::vector<Placed> standing = placed(file, file.actions[0].frames[0]);
    ASSERT_EQ(standing.size(), 3u);
    // The picture is 900 wide plus 2 texels of margin on each side, 904 in one piece.
    EXPECT_EQ(standing[1], (Placed{-110, -20, 0, 904, 24, 255}));
}

// Flat pieces on a rig of one bone, listed by two maps: small ones that pack well together, two long walls
// that would leave much of a shared sheet empty, a stone that both maps list, and a spark that is everywhere.
constexpr std::string_view kScenery = R"(rig: slab
bones:
  - {name: piece}
---
poses: slabs
rig: slab
animations:
  0: {frames: 1, keys: {0: {piece: 0}}}
---
shapes:
  post: {box: [-20, -20, 40, 40], svg: '<rect class="wood" x="-20" y="-20" width="40" height="40"/>'}
  tub: {box: [-30, -10, 60, 20], svg: '<rect class="wood" x="-30" y="-10" width="60" height="20"/>'}
  stone: {box: [-10, -10, 20, 20], svg: '<rect class="wood" x="-10" y="-10" width="20" height="20"/>'}
  wall: {box: [-300, -50, 600, 100], svg: '<rect class="wood" x="-300" y="-50" width="600" height="100"/>'}
  long-wall: {box: [-750, -50, 1500, 100], svg: '<rect class="wood" x="-750" y="-50" width="1500" height="100"/>'}
)";

void addScenery(const ContentFolder& folder) {
    folder.add("figures/scenery.yaml", kScenery);
    std::string figures;
    // One figure for each shape, and the spark, which borrows the stone's shape and differs by
    // being everywhere. The doubled braces are how fmt writes a single one.
    for (const char* name : {"post", "tub", "stone", "wall", "long-wall", "spark"}) {
        figures += fmt::format(
            "---\nfigure: {}\nclass: 4\nposes: slabs\npalette: {{wood: \"#8a5a3b\"}}\n"
            "look: {{piece: {}}}\n{}",
            name, std::string_view(name) == "spark" ? "stone" : name,
            std::string_view(name) == "spark" ? "everywhere: true\n" : "");
    }
    folder.add("figures/pieces.yaml", figures);
    // The two maps sort the figures into groups: post and tub are listed by map 1 alone, wall and
    // long-wall by map 2 alone, and the stone by both. The spark is in neither list.
    folder.add("maps/yard.yaml", "map: 1\nbuildings: [post, stone]\nfigures: [tub]\n");
    folder.add("maps/walls.yaml", "map: 2\nbuildings: [wall, long-wall, stone]\n");
}

TEST(CompileFigures, FiguresThatTheSameMapsListShareASheetWhereThatCostsNoTexels) {
    const ContentFolder folder;
    addScenery(folder);
    Build build = folder.build();
    compileFigures(build);
    build.images.pack(build.cache, build.output);

    const auto patchOf = [&](const std::string& name) {
        const int number = build.symbols.lookUp({}, "figure." + name);
        const SpriteFile file = test::readSpriteFile(folder.output(fmt::format("{}.cedS", number)));
        // An EXPECT, since an ASSERT cannot be used in a lambda that returns a value; with no
        // patch at all, at(0) throws.
        EXPECT_EQ(file.patches.size(), 1u) << name;
        return file.patches.at(0);
    };
    const SpriteFile::Patch post = patchOf("post"), tub = patchOf("tub");
    EXPECT_EQ(post.image, tub.image);
    // Each keeps its own region, as large as it was drawn, on a sheet no larger than it needs.
    EXPECT_EQ(std::pair(post.width, post.height), std::pair(44, 44));
    EXPECT_EQ(std::pair(tub.width, tub.height), std::pair(64, 24));
    // The regions are apart if one lies wholly to the right of or below the other; a shared edge
    // is allowed.
    EXPECT_TRUE(post.x >= tub.x + tub.width || tub.x >= post.x + post.width || post.y >= tub.y + tub.height ||
                tub.y >= post.y + post.height);
    const auto [width, height] = pngSize(folder.output(fmt::format("{}.png", post.image)));
    // Each region counts with a gap of 2 on every side: 44x44 becomes 48x48 and 64x24 becomes
    // 68x28. The sheet must stay below twice their sum, 8416 texels.
    EXPECT_LT(width * height, 2 * 48 * 48 + 2 * 68 * 28);

    // The walls would share a sheet mostly empty; the stone is alone in its maps; the spark shows anywhere.
    std::set<int> images{post.image};
    // insert() reports false for an image already seen, so each of these needs one of its own,
    // apart from the post's as well. One above the other, the walls of 604 and 1504 texels would
    // leave some 900 of the width empty beside the shorter.
    for (const char* name : {"wall", "long-wall", "stone", "spark"})
        EXPECT_TRUE(images.insert(patchOf(name).image).second) << name;
}

TEST(CompileFigures, RefusesBadSourcesByFileAndLine) {
    const struct {
        std::string file;
        std::string from, to;
        int line;
        std::string reason;
    } cases[] = {
        {"poses", "0: {arm: 0}", "0: {leg: 0}", 9, "the rig 'stick' has no bone 'leg'"},
        {"poses", "1: {arm: 90", "2: {arm: 90", 10, "a frame of the animation is 2, outside 0..1"},
        {"poses", "arm: 90,", "arm: 900,", 10, "the angle 900 lies outside ±720"},
        {"poses", "defence: [-8, -4, 16, 8]", "defence: [-8, -4, 160, 8]", 7,
         "the box's right is 152, outside -128..127"},
        {"poses", "rig: stick", "rig: stack", 2, "there is no rig 'stack'"},
        {"poses", "ease: linear", "ease: bouncy", 6, "ease is smooth or linear"},
        {"rigs/stick", "parent: body", "parent: torso", 5, "the rig 'stick' has no bone 'torso'"},
        {"stickman", "arm: limb", "arm: wing", 4, "there is no shape 'wing'"},
        {"stickman", "like: stickman", "like: stickwoman", 8, "there is no figure 'stickwoman'"},
        {"stickman", "animations: [0]", "animations: [1]", 11, "the pose set 'sticks' has no animation 1"},
        {"stickman", "coat: \"#c8372d\"", "coat: red", 5, "'red' is not a colour"},
        {"stickman", "class: 1", "clas: 1", 2, "unknown key \"clas\""},
        {"stickman", "class: 1", "turn: {leg: 5}", 2, "the rig 'stick' has no bone 'leg'"},
        {"shapes", "box: [-5, -20, 10, 20]", "box: [-5, -20, 1100, 20]", 3,
         "the box's right is 1095, outside -1024..1024"},
    };
    // The boxes are checked by their far edge: -8 + 160 = 152 for the defence and -5 + 1100 = 1095
    // for the shape, each against a range of its own. An animation of 2 frames has the frames 0
    // and 1, so a key at 2 is refused.
    for (const auto& c : cases) {
        const ContentFolder folder;
        addPuppet(folder);
        const std::string path = folder.content() + "/figures/" + c.file + ".yaml";
        std::string text = readFile(path);
        // Guards against a case that no longer matches the constants; only the first place where
        // the piece occurs is changed.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), c.from.size(), c.to);
        writeFile(path, text);
        Build build = folder.build();
        const std::string message = refusal([&] { compileFigures(build); });
        // The full path is expected with the line, which shows that the fault is traced to the
        // changed file even when the missing name would belong in another one, as with the bone
        // 'leg' in the poses.
        EXPECT_THAT(message, HasSubstr(fmt::format("{}:{}: ", path, c.line))) << c.to << "\n" << message;
        EXPECT_THAT(message, HasSubstr(c.reason)) << c.to;
    }
}

}  // namespace
}  // namespace packer
