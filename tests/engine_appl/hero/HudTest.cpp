/*
 * Checks what the hero's drawUI leaves on the scene by matching its sprites against a made-up HUD
 * set. buildHudSet gives each part a texture of its own and partOf maps that texture back to its
 * frame and part, so drawnIn, find and textIn can read a node as numbers and text. A typical test
 * sets fields on the hero, the world or the display, calls paint, then inspects target, which
 * paint clears, or the scene's layers, which keep their nodes between paints. HudContent draws
 * from real content instead and fails on any fault the platform logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HeroFixture.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Image.h"
#include "engine_base/SceneTags.h"
#include "platform/render/Texture.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"
#include "support/SceneTest.h"

namespace {

// Expected positions are worked out from these two, so the surface and the display's decWidth and
// decHeight have to agree with them.
constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Frames of the HUD's set that the tests read back.
constexpr int kPanelFrame = 49;
// Part numbers within kPanelFrame. A bar is drawn by cutting its picture to a share of its width,
// so its textureRect tells how full it is.
enum PanelPart : int { kHpBar = 10, kRageBar = 11, kExperienceBar = 12 };
// In the font frames a part's number is the index of its character, so part 7 is the digit 7 and
// part 10 is '%'.
constexpr int kComboFont = 7;
constexpr int kBarFont = 14;
constexpr int kClockFont = 23;

// One recognised sprite. The pointer is borrowed from the node, so it may be followed only while
// that node still holds the sprite.
struct Drawn {
    int frame = -1;
    int part = -1;
    const platform::Sprite* sprite = nullptr;
};

/// A hero on a running scene, and a HUD set in which every part has a picture of its own, so that each
/// sprite drawn tells which frame and part it shows.
class HudTest : public test_support::SceneTest {
protected:
    // The layers go into the scene before the hero is made: one test expects the low-HP overlay in
    // its layer before the first paint. The HUD set is built before that too, so that a paint
    // finds its frames.
    void SetUp() override {
        SceneTest::SetUp();
        setSurface({kWidth, kHeight}, {kWidth, kHeight});
        platform::Node& world = Ovin::childContainer(*scene, TAG_WORLD, 2);
        overlays = &Ovin::childContainer(world, TAG_WORLD_HERO_OVERLAYS, 9);
        words = &Ovin::childContainer(world, TAG_WORLD_EFFECTS, 10);
        combo = &Ovin::childContainer(Ovin::childContainer(*scene, TAG_UI, 4), TAG_UI_COMBO, 1);
        writePicture("dying.png", test_support::solid(32, 18, test_support::kBlack));

        display.decWidth = kWidth;
        display.decHeight = kHeight;
        buildHudSet();
        display.game = makeWorld(1);
        world_ = display.game.get();
        // The list has to reach index 39 before that entry is set. The tests pass the same string
        // to addWord, which is how the bag-full message is recognised.
        world_->texts.resize(40);
        world_->texts[39] = "背包已满";
        // The world owns the hero and `hero` is a plain pointer to it, so a test that resets or
        // replaces world_->player must not use `hero` afterwards.
        world_->player = std::make_unique<XPlayer>(world_);
        hero = world_->player.get();
        hero->animTable = &animations;
        // Full HP keeps the low-HP overlay out of sight until a test lowers the value. With a
        // maximum of 300, an HP of 150 shows it and 200 does not.
        hero->nIntData[id_hp] = hero->nIntData[id_maxHp] = 300;

        target = platform::make<platform::Node>();
        gfx.target = target.get();
    }

    // Fills the display with frames, parts, modules and pictures. The general offsets and the 10
    // by 10 size come first, and the corner controls, panel and bars then overwrite theirs.
    void buildHudSet() {
        display.uiSet2.id = 2;
        constexpr int kFrames = 52;
        // One more than 51, the highest frame listed below. The frame list maps each number to
        // itself, so an index in the set is also an index in display.frames.
        display.frames.resize(kFrames);
        for (int frame = 0; frame < kFrames; ++frame) display.uiSet2.frameList.push_back(int16_t(frame));
        // Pairs of a frame and its number of parts. A frame that is not listed stays without
        // parts. The fonts 7, 14 and 23 have 13 parts to match the 13 characters that textIn
        // knows.
        const std::vector<std::pair<int, int>> partCounts{
            {0, 23}, {1, 61}, {7, 13}, {10, 13}, {14, 13}, {23, 13},          {27, 2}, {28, 1},
            {29, 1}, {30, 1}, {31, 1}, {34, 40}, {35, 2},  {kPanelFrame, 14}, {50, 3}, {51, 7}};
        for (const auto& [frame, parts] : partCounts) {
            for (int part = 0; part < parts; ++part)
                addPart(frame, part, frame == 0 ? Point{-100, -100} : Point{});
        }
        // The controls off the bottom-right corner lie up and left of it; the others as the game lays them.
        for (const auto& [part, offset] : {std::pair{kHudPartJoystick, Point{130, -115}},
                                           {kHudPartMenu, Point{-46, 42}},
                                           {kHudPartLuckyDraw, Point{-126, 42}},
                                           {kHudPartTown, Point{274, 42}}})
            display.frames[0].parts[static_cast<size_t>(part)].offset = offset;
        // The panel lies at the top left; its bars are cut from the left edge of their pictures.
        for (FramePart& part : display.frames[kPanelFrame].parts) part.offset = {200, 60};
        // These full widths are the basis of the bar test: half of 140 gives 70, and half of 128
        // gives 64.
        resize(kPanelFrame, kHpBar, {140, 12});
        resize(kPanelFrame, kRageBar, {140, 12});
        resize(kPanelFrame, kExperienceBar, {128, 8});
    }

    // Appends one part together with a module and a picture that no other part shares. Sharing a
    // texture would make partOf name the wrong part. The new part gets the next index in its
    // frame, so the parts of a frame must be added in order from 0.
    void addPart(int frame, int part, Point offset) {
        const int module = static_cast<int>(display.nDrawPos.size());
        // Picture 62 marks boxes and is never drawn.
        if (display.drawImg.size() == kMarkerImage) display.drawImg.emplace_back();
        // Read after the marker entry may have been added. Past that entry the picture index runs
        // ahead of the module index, which is why the module stores its picture's index
        // explicitly.
        const int image = static_cast<int>(display.drawImg.size());
        display.drawImg.push_back(picture({10, 10}));
        display.nDrawPos.push_back({.image = image, .width = 10, .height = 10});
        display.frames[frame].parts.push_back({.offset = offset, .module = module});
        // The key is the texture's address, since the pictures themselves look alike.
        partOf[display.drawImg.back()->image.get()] = {frame, part};
    }

    // Gives a part a picture of another size, keeping module and picture in step. `image` refers
    // to the slot in drawImg, so the assignment replaces the picture in place and the indices stay
    // valid.
    void resize(int frame, int part, Extent size) {
        ImageModule& module = display.nDrawPos[display.frames[frame].parts[part].module];
        platform::Ref<Ovin::Image>& image = display.drawImg[module.image];
        // The old key goes before its texture is replaced, because that texture may be freed and
        // its address reused by a later one.
        partOf.erase(image->image.get());
        image = picture(size);
        partOf[image->image.get()] = {frame, part};
        module.width = size.width;
        module.height = size.height;
    }

    // Makes a new texture on each call, so that two parts of equal size still differ by address.
    static platform::Ref<Ovin::Image> picture(Extent size) {
        return platform::make<Ovin::Image>(
            platform::make<platform::Texture>(platform::Bitmap(size.width, size.height)));
    }

    // Looks at direct children only and keeps their order, which textIn relies on to read
    // characters in sequence. Nodes that are not sprites, and sprites whose texture is not in
    // partOf, are passed over.
    std::vector<Drawn> drawnIn(const platform::Node& node) const {
        std::vector<Drawn> found;
        for (const auto& child : node.children()) {
            const auto* sprite = dynamic_cast<const platform::Sprite*>(child.get());
            if (!sprite) continue;
            const auto known = partOf.find(sprite->texture());
            if (known != partOf.end()) found.push_back({known->second.first, known->second.second, sprite});
        }
        return found;
    }

    // Returns the first match, or null when the part was not drawn, which is how the tests tell
    // that a bar is absent.
    const platform::Sprite* find(const platform::Node& node, int frame, int part) const {
        for (const Drawn& each : drawnIn(node))
            if (each.frame == frame && each.part == part) return each.sprite;
        return nullptr;
    }

    /// The characters of an image font drawn into a node, in order.
    std::string textIn(const platform::Node& node, int font,
                       const std::string& glyphs = "0123456789%/+") const {
        // Sprites of other frames are skipped, so several readings in one font run together
        // without a gap. A part beyond the given characters makes at() throw instead of yielding a
        // wrong letter.
        std::string text;
        for (const Drawn& each : drawnIn(node))
            if (each.frame == font) text += glyphs.at(static_cast<size_t>(each.part));
        return text;
    }

    // Returns the first label among the direct children, or null if there is none. Comparing the
    // returned address between paints shows whether a label was kept.
    static platform::Label* labelIn(const platform::Node& node) {
        for (const auto& child : node.children())
            if (auto* label = dynamic_cast<platform::Label*>(child.get())) return label;
        return nullptr;
    }

    // Empties target alone. The overlay, word and combo layers are left as they are, so drawUI
    // itself has to keep, update or remove what it put there earlier.
    void paint() {
        target->removeAllChildren();
        hero->drawUI(gfx);
    }

    // The shared graphics object, not one of the fixture's own; SetUp points it at target.
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Vekdisp display;
    // Borrowed from display.game, which owns the world.
    Games* world_ = nullptr;
    XPlayer* hero = nullptr;
    std::vector<Shorts> animations{Shorts{0}};
    std::map<const platform::Texture*, std::pair<int, int>> partOf;
    platform::Ref<platform::Node> target;
    platform::Node* overlays = nullptr;
    platform::Node* words = nullptr;
    platform::Node* combo = nullptr;
};

// A bar's width is its full width times value over maximum, cut to a whole number: 99 of 100 on
// 128 gives 126.72, so 126. One HP of 300 on 140 gives 0.47, so 0 and no sprite. The last case has
// maxima of 0, which must yield empty bars and "0%" rather than a division by zero.
TEST_F(HudTest, BarsShowTheirShareOfTheMaximumAndSurviveAMaximumOfNothing) {
    struct Case {
        int hp, maxHp, rage, maxRage, exp, need;
        int hpWidth, rageWidth, expWidth;  ///< 0: no bar at all
        // HP, rage and experience strung together as textIn reads them: "150/300", "25/100" and
        // "50%" become "150/30025/10050%".
        std::string texts;
    };
    const Case cases[] = {
        {300, 300, 100, 100, 0, 100, 140, 140, 0, "300/300100/1000%"},
        {150, 300, 25, 100, 50, 100, 70, 35, 64, "150/30025/10050%"},
        {1, 300, 100, 200, 99, 100, 0, 70, 126, "1/300100/20099%"},
        {0, 0, 0, 0, 10, 0, 0, 0, 0, "0/00/00%"},
    };
    // With just the panel's flag set, the bar font's text comes from the panel and not from other
    // controls.
    hero->uiFlags = kHudStatusPanel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        hero->nIntData[id_hp] = c.hp;
        hero->nIntData[id_maxHp] = c.maxHp;
        // The maximum is set first because the gauge caps a new quantity at the maximum it has at
        // that moment.
        hero->rageGauge.setResourceMaxQuantity(c.maxRage);
        hero->rageGauge.setResourceQuantity(c.rage);
        hero->nExp = {c.exp, c.need};
        paint();
        const std::pair<int, int> bars[] = {
            {kHpBar, c.hpWidth}, {kRageBar, c.rageWidth}, {kExperienceBar, c.expWidth}};
        for (const auto& [part, width] : bars) {
            const platform::Sprite* bar = find(*target, kPanelFrame, part);
            // An empty bar must be left out altogether; a sprite of width 0 would fail here.
            if (width == 0) {
                EXPECT_EQ(bar, nullptr) << "bar " << part;
            } else {
                ASSERT_NE(bar, nullptr) << "bar " << part;
                EXPECT_EQ(bar->textureRect().width, width) << "bar " << part;
            }
        }
        EXPECT_EQ(textIn(*target, kBarFont), c.texts);
    }
}

// The combo layer outlives a paint, so an unchanged count must keep its sprites: making them again
// would restart the pop on each paint. The addresses before and after the second paint show that
// they are the same objects.
TEST_F(HudTest, TheComboCountAppearsOnceAndGoesWhenItLapses) {
    paint();
    EXPECT_TRUE(combo->children().empty());

    hero->comboNum = 7;
    paint();
    // Part 10 of the combo font, read as '%', is the label that stands before the digits.
    ASSERT_EQ(textIn(*combo, kComboFont), "%7");
    const std::vector<Drawn> shown = drawnIn(*combo);
    for (const Drawn& each : shown) EXPECT_EQ(each.sprite->runningActionCount(), 1) << "the pop";
    paint();
    const std::vector<Drawn> again = drawnIn(*combo);
    ASSERT_EQ(again.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(again[i].sprite, shown[i].sprite) << "not rebuilt";

    // The world lets the count lapse some ticks after the last hit.
    hero->comboTimer = 1;
    hero->comboNum = 0;
    paint();
    EXPECT_TRUE(combo->children().empty());
}

// Each further digit moves the start 40 to the left: one digit begins 155 from the right edge, two
// 195, three 235 and four 275. For 42 the first digit is thus centred on 800 - 195 = 605.
TEST_F(HudTest, ALongerComboStartsFurtherLeft) {
    const std::pair<int, int> cases[] = {{7, 155}, {42, 195}, {999, 235}, {1000, 275}};
    for (const auto& [count, fromRight] : cases) {
        hero->comboNum = static_cast<int16_t>(count);
        paint();
        const std::vector<Drawn> shown = drawnIn(*combo);
        // The label and at least one digit must be there before shown[1] is read.
        ASSERT_GE(shown.size(), 2u);
        const platform::Sprite& first = *shown[1].sprite;  // after the label
        EXPECT_EQ(first.position().x + first.textureRect().width / 2, kWidth - fromRight) << count;
    }
}

// Words queue from y 450 downwards, and a second one starts a line lower, at 450 plus the font
// size. The first stays on show while the second is below 450. No world tick runs here, so the
// test moves the second word up by hand.
TEST_F(HudTest, EachFloatingWordIsShownOnceUntilANewerOneRisesIntoView) {
    hero->addWord("拾得小还丹");
    hero->addWord("升到了2级");
    ASSERT_EQ(hero->wordList.size(), 2u);
    EXPECT_EQ(hero->wordList[0].y, kHeight - 30);
    EXPECT_EQ(hero->wordList[1].y, kHeight - 30 + display.fontSize);

    paint();
    const platform::Label* label = labelIn(*words);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "拾得小还丹");
    paint();
    // The same address means that the paint reused the label.
    EXPECT_EQ(labelIn(*words), label) << "kept, not made again";
    EXPECT_EQ(words->children().size(), 2u) << "its plate and its text";

    hero->wordList[1].y = kHeight - 30;
    paint();
    ASSERT_NE(labelIn(*words), nullptr);
    EXPECT_EQ(labelIn(*words)->text(), "升到了2级");
    EXPECT_EQ(words->children().size(), 2u) << "the first one's nodes are gone";

    // Hiding keeps both nodes and makes them invisible. They are removed once the word list is
    // empty, as the last step shows.
    world_->hideWords = true;  // a dialogue opens
    paint();
    ASSERT_EQ(words->children().size(), 2u);
    for (const auto& node : words->children()) EXPECT_FALSE(node->isVisible());

    hero->wordList.clear();
    world_->hideWords = false;
    paint();
    EXPECT_TRUE(words->children().empty());
}

// The bag-full message clears hideWords, so it is seen even during a dialogue. While it is in the
// list a further word is dropped rather than queued, which leaves the size at 1.
TEST_F(HudTest, NothingIsQueuedBehindTheBagFullMessage) {
    world_->hideWords = true;
    hero->addWord("背包已满");
    EXPECT_FALSE(world_->hideWords);
    hero->addWord("拾得小还丹");
    EXPECT_EQ(hero->wordList.size(), 1u);
}

// HP, combo and word are all set to values that would show something, so an empty layer proves
// that hudHidden held it back. The low-HP overlay is the exception: its node stays in the layer
// and is made invisible.
TEST_F(HudTest, AHiddenHudDrawsNothing) {
    hero->uiFlags = 0xFFF;
    hero->nIntData[id_hp] = 30;
    hero->comboNum = 3;
    hero->addWord("拾得小还丹");
    hero->hudHidden = true;
    paint();
    EXPECT_TRUE(target->children().empty());
    EXPECT_TRUE(combo->children().empty());
    EXPECT_TRUE(words->children().empty());
    ASSERT_EQ(overlays->children().size(), 1u);
    EXPECT_FALSE(overlays->children()[0]->isVisible());

    hero->hudHidden = false;
    hero->animTable = nullptr;  // no figure yet
    paint();
    EXPECT_TRUE(target->children().empty());

    // Nothing but the table changes from the paint before, so the missing table was what stopped
    // the drawing.
    hero->animTable = &animations;
    paint();
    EXPECT_FALSE(target->children().empty());
    EXPECT_FALSE(combo->children().empty());
}

// Of a maximum of 300, the steps cross from full to half, then down to a fifteenth, and back to
// 200. While shown, the overlay must run exactly one action: a new HP range has to stop the
// earlier action first, or two would pull on the overlay at once.
TEST_F(HudTest, TheLowHpOverlayBreathesOneWayAtATime) {
    struct Step {
        int hp;
        bool shown;
    };
    const Step steps[] = {{300, false}, {150, true}, {120, true}, {75, true},
                          {30, true},   {20, true},  {200, false}};
    ASSERT_EQ(overlays->children().size(), 1u);
    const platform::Node& overlay = *overlays->children()[0];
    for (const Step& step : steps) {
        hero->nIntData[id_hp] = step.hp;
        paint();
        EXPECT_EQ(overlay.isVisible(), step.shown) << step.hp;
        EXPECT_EQ(overlay.runningActionCount(), step.shown ? 1 : 0) << step.hp;
    }
}

// Twenty ticks make a second and fractions are cut: 1199 ticks are 59.95 seconds and read "00:59",
// while 1200 read "01:00".
TEST_F(HudTest, TheStageClockReadsMinutesAndSeconds) {
    const std::pair<int, std::string> cases[] = {
        {0, "00:00"}, {1199, "00:59"}, {1200, "01:00"}, {12000, "10:00"}};
    world_->countdownShown = true;
    for (const auto& [ticks, reading] : cases) {
        world_->frameCountdown = ticks;
        paint();
        // The clock's font has ':' as part 11, where the bar font has '/', hence the other
        // character list.
        EXPECT_EQ(textIn(*target, kClockFont, "0123456789%:+"), reading) << ticks;
    }
}

// The second playerZoomOut of a cast must not add another action. The second round proves that
// playerZoomBack lets the next cast zoom again.
TEST_F(HudTest, EveryUltimateZoomsTheWorldInOnceAndBack) {
    platform::Node& world = Ovin::childContainer(*scene, TAG_WORLD, 2);
    for (int cast = 0; cast < 2; ++cast) {
        hero->playerZoomOut();
        hero->playerZoomOut();
        EXPECT_EQ(world.runningActionCount(), 1) << "cast " << cast;
        // Clears the zoom so that the count of 1 after playerZoomBack can come only from the new
        // action.
        world.stopAllActions();
        hero->playerZoomBack();
        EXPECT_EQ(world.runningActionCount(), 1) << "cast " << cast;
        world.stopAllActions();
    }
}

// The label is first set to level 3, then the display's setUp brings in level 37. Each copy must
// change, since one left at "LV.3" would show through behind the others.
TEST_F(HudTest, TheLevelLabelFollowsTheLevelSetUpAndReadsOverAnyMap) {
    hero->uiFlags = 0xFFF;
    hero->setLevelInfoString(3);
    std::string error;
    ASSERT_TRUE(display.setUp("level 37", error)) << error;
    paint();
    // Collected in child order, so the last entry is the one drawn on top.
    std::vector<const platform::Label*> levels;
    for (const auto& node : target->children()) {
        const auto* label = dynamic_cast<const platform::Label*>(node.get());
        if (label && label->text().starts_with("LV.")) levels.push_back(label);
    }
    ASSERT_FALSE(levels.empty());
    for (const platform::Label* label : levels) EXPECT_EQ(label->text(), "LV.37");
    // The white label lies last, over dark copies of itself.
    EXPECT_EQ(levels.back()->color(), (platform::Color{255, 255, 255}));
    ASSERT_GT(levels.size(), 1u);
    EXPECT_NE(levels.front()->color(), levels.back()->color());
}

TEST_F(HudTest, TheHudsNodesLeaveWithTheHero) {
    hero->uiFlags = 0xFFF;
    hero->setLevelInfoString(3);
    hero->nIntData[id_hp] = 30;
    hero->comboNum = 3;
    hero->addWord("拾得小还丹");
    paint();
    // This reference keeps the label alive after the hero is gone, so that its parent can still be
    // asked for at the end.
    const platform::Ref<platform::Label> label(labelIn(*target));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "LV.3");
    EXPECT_FALSE(overlays->children().empty());
    EXPECT_FALSE(combo->children().empty());
    EXPECT_FALSE(words->children().empty());

    // Destroying the hero has to take his nodes out of the scene's layers and out of target. The
    // layers themselves belong to the scene and remain.
    world_->player.reset();
    EXPECT_TRUE(overlays->children().empty());
    EXPECT_TRUE(combo->children().empty());
    EXPECT_TRUE(words->children().empty());
    EXPECT_EQ(label->parent(), nullptr);
}

// The sparkle is hidden, not removed, when the button's flag goes, so the pointer taken after the
// first paint can still be used after the second.
TEST_F(HudTest, TheLuckyDrawSparklesOnTheHerosLayerWhileItsButtonShows) {
    platform::Node* guide = Ovin::container(TAG_HERO_OVERLAY, TAG_GUIDE_EFFECT);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(Ovin::container(TAG_HERO_OVERLAY, TAG_CHOSEN_EFFECT), nullptr);

    hero->uiFlags = kHudLuckyDraw;
    paint();
    platform::Node* sparkle = guide->childByTag(134);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->isVisible());
    hero->uiFlags = 0;
    paint();
    EXPECT_FALSE(sparkle->isVisible());

    // The next hero finds the same layer, and the sparkle has left with the old one.
    world_->player = std::make_unique<XPlayer>(world_);
    // The new hero is constructed before the assignment destroys the old one. The old hero may
    // therefore remove his sparkle but not the layer, which the new one already uses.
    EXPECT_EQ(Ovin::container(TAG_HERO_OVERLAY, TAG_GUIDE_EFFECT), guide);
    EXPECT_TRUE(guide->children().empty());
}

TEST_F(HudTest, TheTutorialPointerShowsTheControlThatTheGuideIsAbout) {
    // The overlay plays a one-part frame of its own.
    platform::Node& pointer = Ovin::childContainer(*scene, TAG_UI_ANIME, 9);
    // The new frame's index is taken before the frame is appended, and the frame must exist before
    // addPart can fill it. With a single part, a shown pointer is exactly one sprite.
    const int frame = static_cast<int>(display.frames.size());
    display.frames.emplace_back();
    addPart(frame, 0, {});
    display.uiAnimation.id = 9;
    display.uiAnimation.frameList = {static_cast<int16_t>(frame)};
    const Point bottomRight{kWidth, kHeight};
    // Offsets count from the corner a control belongs to, with y growing downwards. The joystick
    // is at (0, 480) + (130, -115) = (130, 365), the attack button at (700, 380) and the menu at
    // (754, 42).
    const Point joystick = Point{0, kHeight} + display.frames[0].parts[kHudPartJoystick].offset;
    const Point attack = bottomRight + display.frames[0].parts[kHudPartAttack].offset;
    const Point menu = Point{kWidth, 0} + display.frames[0].parts[kHudPartMenu].offset;

    struct Case {
        const char* what;
        std::function<void(XPlayer&)> setUp;
        // Where the pointer's centre should be, or empty when no pointer may be seen.
        std::optional<Point> shown;
    };
    const Case cases[] = {
        {"no guide", [](XPlayer&) {}, std::nullopt},
        {"the joystick's mark", [](XPlayer& h) { h.guideMarks[kMarkJoystick] = true; }, joystick},
        {"the attack's mark", [](XPlayer& h) { h.guideMarks[kMarkAttack] = true; }, attack},
        {"the first mark wins",
         [](XPlayer& h) { h.guideMarks[kMarkAttack] = h.guideMarks[kMarkSkills] = true; }, attack},
        {"the corner's mark", [](XPlayer& h) { h.guideMarks[kMarkSkills] = true; }, bottomRight},
        {"a menu guide at its start",
         [](XPlayer& h) {
             h.guideMarks[kMarkJoystick] = true;
             // The joystick's mark is up as well, so this case shows that the menu guide goes
             // before the marks.
             h.statusGuide = {true, 0};
         },
         menu},
        {"the ultimate's guide", [](XPlayer& h) { h.ultimateGuide.shown = true; }, bottomRight},
        {"a mark under an open screen",
         [](XPlayer& h) {
             h.guideMarks[kMarkJoystick] = true;
             h.menuShown = true;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one hero, so whatever the previous one switched on is cleared first.
        hero->guideMarks = {};
        hero->statusGuide = hero->ultimateGuide = {};
        hero->menuShown = false;
        c.setUp(*hero);
        paint();
        const std::vector<Drawn> drawn = drawnIn(pointer);
        if (!c.shown) {
            // The pointer may be removed or merely hidden; both count as not shown.
            EXPECT_TRUE(drawn.empty() || !pointer.isVisible());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        const platform::Sprite& sprite = *drawn[0].sprite;
        // The sprite's position is its corner, and 5 is half of its 10 by 10 picture. Scene y
        // grows upwards, so it is flipped before the comparison: for the menu, 480 - 443 + 5 = 42.
        EXPECT_EQ(sprite.position().x + 5, c.shown->x);
        EXPECT_EQ(kHeight - sprite.position().y + 5, c.shown->y);
        EXPECT_EQ(display.uiAnimeParam, 3) << "each frame shows for four paints";
    }
}

/// The HUD drawn from the game's own content, with everything it can show at once.
class HudContent : public hero_test::HeroFixture {};

// A frame or part that the content lacks shows up as a logged fault, so an empty fault list is the
// proof. Two hero classes are drawn because their HUDs can ask for different pictures.
TEST_F(HudContent, EveryFrameAndPartTheHudAsksForIsThere) {
    setSurface({854, 480}, {854, 480});
    display->decWidth = 854;
    display->decHeight = 480;
    ASSERT_TRUE(display->resLoadUI(2, display->uiSet2, true));
    world->screenRect = {0, 0, 854, 480};
    platform::Node& worldLayer = Ovin::childContainer(*scene, TAG_WORLD, 2);
    Ovin::childContainer(worldLayer, TAG_WORLD_HERO_OVERLAYS, 9);
    Ovin::childContainer(Ovin::childContainer(*scene, TAG_UI, 4), TAG_UI_COMBO, 1);
    platform::Node& hudLayer = Ovin::childContainer(*scene, TAG_FRAME_OVERLAY, 3);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();

    for (const int heroClass : {0, 1}) {
        SCOPED_TRACE(heroClass);
        XPlayer& hero = newHero(heroClass);
        hero.uiFlags = 0xFFF;
        // A third of the maximum is low enough to bring in the low-HP overlay.
        hero.nIntData[id_hp] = hero.maxHp() / 3;
        hero.rageGauge.setResourceQuantity(10);  // short of every skill's cost
        hero.nExp[0] = 40;
        hero.comboNum = 1234;
        hero.attackGlow = hero.attack2Glow = true;
        hero.timedEffects = {30, 30, 30, 0};
        // The town button and the last two pressed states differ between the two rounds, so both
        // their looks are drawn.
        hero.townButtonDown = heroClass == 1;
        display->hudPressed = {true, false, true, heroClass == 0, heroClass == 1};
        world->countdownShown = true;
        world->frameCountdown = 1199;
        hero.addWord("拾得小还丹");
        // Cleared after the hero is made, so that only faults from the paints below count.
        platform::clearFaults();
        // Repeated paints also reach pictures that an animation shows later than its first one.
        for (int paint = 0; paint < 20; ++paint) {
            hudLayer.removeAllChildren();
            const Ovin::TargetScope target(gfx, hudLayer);
            hero.drawUI(gfx);
            render();
        }
        std::string faults;
        for (const std::string& fault : platform::faults()) faults += fault + "\n";
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

}  // namespace
