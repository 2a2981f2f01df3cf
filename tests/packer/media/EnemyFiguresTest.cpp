/*
 * Loads the figure sources of the real content, resolves them into puppets and compares them with
 * tables of what is expected. The fixture loads everything anew for each test, and figure() picks
 * puppets from it by name. One test walks the enemies and their attacks, one compares elites with
 * their plain forms, and one looks at the shots. A change to the content alone can therefore make
 * these tests fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "packer/core/Files.h"
#include "packer/figures/Puppet.h"

// The game plays enemies' animations by number and counts on their frames: these tests hold the valley's
// figures in the game's own content to that contract.
namespace packer {
namespace {

namespace fs = std::filesystem;

constexpr int kEnemyClass = 2;
constexpr double kEliteGrowth = 1.2;
constexpr int kKnockUp = 5;
constexpr int kDeath = 7;
constexpr int kMinKnockUpFrames = 14;
constexpr int kMinDeathFrames = 9;

std::vector<Puppet> loadFigures(PuppetSources& sources) {
    // The content is found from the path of this source, so the source tree has to be in place
    // when the tests run.
    const fs::path root = fs::path(__FILE__).parent_path() / "../../../content/figures";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yaml") continue;
        const SourceFile file{.path = entry.path().string(),
                              .stem = entry.path().stem().string(),
                              .text = readFile(entry.path().string())};
        // A file may hold several documents. All of them are added before resolve() runs, because
        // the directory is walked in no set order and a figure may build on one from another file.
        for (const Yaml& document : Yaml::load(file)) sources.add(document);
    }
    return sources.resolve();
}

// The reference points into the vector passed in and lasts as long as it does. An unknown name
// throws, which fails the test that asked, with the name in the message.
const Puppet& figure(const std::vector<Puppet>& puppets, std::string_view name) {
    const auto found = std::ranges::find(puppets, name, &Puppet::name);
    if (found == puppets.end()) throw std::runtime_error(fmt::format("no figure {}", name));
    return *found;
}

class EnemyFigures : public ::testing::Test {
protected:
    // Must stay ahead of puppets_: members are built in order of declaration, and loadFigures
    // fills this one. It is also destroyed last, so it outlives the puppets, whose looks hold
    // pointers to shapes.
    PuppetSources sources_;
    std::vector<Puppet> puppets_ = loadFigures(sources_);
};

struct Attack {
    int animation;
    int frames;
    // The exact frames with an attack box: an extra frame fails as a missing one does, and an
    // empty set demands an attack without a box.
    std::set<int> hits;
};

// The attack table: frame counts and the frames that carry a box.
constexpr int kStrike = 8, kHeavy = 9, kCharge = 10, kCast = 11, kFlurry = 12;
const std::vector<Attack> kAttacks = {{kStrike, 12, {6}},
                                      {kHeavy, 18, {10}},
                                      {kCharge, 18, {8, 11}},
                                      {kCast, 14, {}},
                                      {kFlurry, 20, {6, 10, 14}}};

struct Enemy {
    std::string_view name;
    // A boss must have kFlurry on top of the common animations, and the others must not have it.
    bool boss;
};
constexpr Enemy kEnemies[] = {{"bandit", false},       {"bandit-elite", false}, {"archer", false},
                              {"archer-elite", false}, {"slime", false},        {"slime-elite", false},
                              {"boar", false},         {"boar-elite", false},   {"bandit-chief", true}};

TEST_F(EnemyFigures, PlayEveryActionWithTheFramesAndHitsTheGameExpects) {
    for (const Enemy& enemy : kEnemies) {
        SCOPED_TRACE(enemy.name);
        const Puppet& puppet = figure(puppets_, enemy.name);
        EXPECT_EQ(puppet.objectClass, kEnemyClass);
        std::set<int> wanted = {0, 1, 2, 4, kKnockUp, 6, kDeath, kStrike, kHeavy, kCharge, kCast};
        if (enemy.boss) wanted.insert(kFlurry);
        // Sets are compared, so the order in the source does not matter, but an animation beyond
        // the wanted ones fails as well.
        EXPECT_EQ(std::set<int>(puppet.animations.begin(), puppet.animations.end()), wanted);

        for (const int number : puppet.animations) {
            const PoseAnimation& animation = puppet.poses->animations.at(number);
            SCOPED_TRACE(number);
            EXPECT_EQ(animation.duration, 1);
            EXPECT_TRUE(animation.defence.has_value());
            EXPECT_FALSE(animation.attacks.contains(0)) << "a hit on the first frame";
        }
        EXPECT_GE(puppet.poses->animations.at(kKnockUp).frames, kMinKnockUpFrames);
        EXPECT_GE(puppet.poses->animations.at(kDeath).frames, kMinDeathFrames);
        for (const Attack& attack : kAttacks) {
            // The attack table serves all enemies. One without kFlurry skips that row, where at()
            // would throw if the pose set lacked the animation.
            if (std::ranges::find(puppet.animations, attack.animation) == puppet.animations.end()) continue;
            SCOPED_TRACE(attack.animation);
            const PoseAnimation& animation = puppet.poses->animations.at(attack.animation);
            EXPECT_EQ(animation.frames, attack.frames);
            std::set<int> hits;
            // Takes just the frame numbers; the size and place of the boxes are left free.
            for (const auto& [frame, boxes] : animation.attacks) hits.insert(frame);
            EXPECT_EQ(hits, attack.hits);
        }
    }
}

TEST_F(EnemyFigures, ElitesAreAFifthLargerOverARingOfFire) {
    for (const std::string_view name : {"bandit", "archer", "slime", "boar"}) {
        SCOPED_TRACE(name);
        const Puppet& base = figure(puppets_, name);
        const Puppet& elite = figure(puppets_, fmt::format("{}-elite", name));
        // The tolerance leaves room for a rounded scale in the source: over a base of 1, anything
        // from 1.19 to 1.21 will do.
        EXPECT_NEAR(elite.scale, base.scale * kEliteGrowth, 0.01);
        // With one pose set for both, an elite moves and strikes on the same frames as its plain
        // form.
        EXPECT_EQ(elite.poses, base.poses);
        // The bone belongs to the shared rig, so the plain form has it too but must wear nothing
        // on it. The assert guards the dereferences that follow.
        const std::optional<int> aura = elite.poses->rig->find("aura");
        ASSERT_TRUE(aura.has_value());
        EXPECT_TRUE(elite.look.contains(*aura));
        EXPECT_FALSE(base.look.contains(*aura));
        // The ring aside, an elite wears the same parts as its plain form.
        std::map<int, const Shape*> worn = elite.look;
        // Works on a copy of the look. The maps hold pointers, so what remains must be the very
        // same shapes on the same bones.
        worn.erase(*aura);
        EXPECT_EQ(worn, base.look);
    }
}

TEST_F(EnemyFigures, ShotsFlyOnEveryMapAndHitWithTheirFootprint) {
    constexpr std::pair<std::string_view, int> kShots[] = {{"arrow", 37}, {"venom", 38}};
    for (const auto& [name, objectClass] : kShots) {
        SCOPED_TRACE(name);
        const Puppet& shot = figure(puppets_, name);
        EXPECT_EQ(shot.objectClass, objectClass);
        EXPECT_TRUE(shot.everywhere);
        // Ends the test before at(0) could throw for a missing animation.
        ASSERT_TRUE(shot.poses->animations.contains(0));
        EXPECT_TRUE(shot.poses->animations.at(0).defence.has_value());
    }
}

}  // namespace
}  // namespace packer
