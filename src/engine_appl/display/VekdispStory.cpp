// The two opening cut-scenes, the daily reward and the guide's prompts.

#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"

namespace {

// Text size shared by the narration and the skip label.
constexpr float kNarrationSize = 30;
constexpr int kNarrationLift = 30;  ///< Above the bottom edge.
constexpr int kPictureShift = 100;  ///< Right of the centre, from where the picture drifts left.
constexpr float kPictureDrift = -200;
// The tag by which callCG2 finds the first scene's particles again to remove them.
constexpr int kFirstParticlesTag = 100;
constexpr int kSkipWidth = 100;
constexpr int kSkipHeight = 60;
constexpr int kSkipInset = 50;
constexpr int kSkipKey = 100;

struct Scene {
    const char* picture;
    const char* firstLine;
    const char* secondLine;
    const char* particles;
};
constexpr Scene kFirstScene{"cg1.png", "在击败赤魇多年之后，世界又再起纷争...",
                            "异界之核朱迪卡，发现了赤魇之魂之所在...", "CG1.plist"};
constexpr Scene kSecondScene{"cg2.png", "赤魇之魂若被唤醒，众生将再陷长夜...",
                             "为了封印这一禁忌，再度出击...", "CG2.plist"};

// Looked up afresh on each call and possibly null, so callers test it before use.
platform::Node* cutSceneLayer() {
    return Ovin::container(TAG_WORLD, TAG_WORLD_CUT_SCENE);
}

using platform::Ref;
using Steps = std::vector<Ref<platform::Action>>;

/// The picture fades in, drifts and fades out.
void addPicture(platform::Node& layer, const Scene& scene, Point centre) {
    // Starts 100 right of the centre and moves by -200, so it ends 100 left of it. The steps run
    // one after another: 2 seconds of fading in, 5 of drift and 2 of fading out, 9 in all.
    const Ref<platform::Sprite> picture = platform::Sprite::fromFile(scene.picture);
    picture->setOpacity(0);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPositionCED(static_cast<float>(centre.x + kPictureShift), static_cast<float>(centre.y));
    picture->runAction(platform::sequence(
        {platform::fadeIn(2), platform::moveBy(5, {kPictureDrift, 0}), platform::fadeOut(2)}));
    layer.addChild(picture);
}

void addNarration(platform::Node& layer, const char* text, Point at, Steps steps) {
    const Ref<platform::Label> label = platform::make<platform::Label>(text, kNarrationSize);
    // Starts invisible because the steps begin with a delay, during which the text would otherwise
    // already be seen.
    label->setOpacity(0);
    label->setPositionCED(static_cast<float>(at.x), static_cast<float>(at.y));
    label->runAction(platform::sequence(std::move(steps)));
    layer.addChild(label);
}

// Begins to show after 2 seconds and is gone after 5, just when the second line, at the same
// place, begins to appear.
Steps firstLineSteps() {
    return {platform::delay(2), platform::fadeIn(1), platform::delay(1), platform::fadeOut(1)};
}

// The waits add up to 5 + 1 + 1 + 2 = 9 seconds, the length of the picture's own sequence, so the
// callback runs as the picture has faded. A change to one timing needs the same change in the
// other.
Steps secondLineSteps(std::function<void()> then) {
    return {platform::delay(5), platform::fadeIn(1), platform::delay(1), platform::fadeOut(2),
            platform::callFunc(std::move(then))};
}

// The daily reward: frame 56 of set 2 is the screen, frame 57 the cells, amounts and the marker.
constexpr int kLoginScreen = 56;
constexpr int kLoginCells = 57;
// The seven days take parts 2 to 8 of the screen frame, directly before the claim button at part
// 9.
constexpr int kFirstDayPart = 2;
constexpr int kClaimPart = 9;
// Counted in the cells frame, not in the screen frame: the marker's 13 pictures are parts 8 to 20
// there.
constexpr int kFirstMarkerPart = 8;
constexpr int kMarkerFrames = 13;
constexpr int kMarkerLift = 55;
constexpr int kAmountDrop = 50;
constexpr int kClaimWidth = 112;
constexpr int kClaimHeight = 60;
constexpr int kClaimKey = 100;

// The flag picks the purse, diamonds or money. The text is drawn as it stands and not made from
// the amount, so the two must be changed together.
struct DailyReward {
    bool diamonds;
    int amount;
    const char* shown;
};
constexpr std::array<DailyReward, 7> kDailyRewards{{
    {true, 50, "50"},
    {false, 2500, "2500"},
    {true, 50, "50"},
    {false, 5000, "5000"},
    {true, 50, "50"},
    {false, 8000, "8000"},
    {true, 80, "80"},
}};
// Parts of the cells frame that together make up one day's cell, drawn in this order.
constexpr std::array kGoldCell{0, 1, 2, 3, 4};
constexpr std::array kDiamondCell{5, 6, 7};

// The rewards repeat every seven claims: a count of 9 gives index 2, which is 50 diamonds.
const DailyReward& rewardOfDay(int dayCount) {
    return kDailyRewards[static_cast<size_t>(dayCount) % kDailyRewards.size()];
}

}  // namespace

// Only sets the first scene going; its second line carries the callback that starts callCG2. The
// callback captures this, so the display must outlive the label that runs it.
void Vekdisp::callCG1() {
    platform::Node* layer = cutSceneLayer();
    if (!layer) return;
    const Point centre = screenCentre();
    const Point narration{decWidth / 2, decHeight - kNarrationLift};
    addPicture(*layer, kFirstScene, centre);
    addNarration(*layer, kFirstScene.firstLine, narration, firstLineSteps());
    addNarration(*layer, kFirstScene.secondLine, narration, secondLineSteps([this] { callCG2(); }));
    const Ref<platform::ParticleSystem> particles = platform::ParticleSystem::fromFile(kFirstScene.particles);
    particles->setPositionCED(static_cast<float>(decWidth / 2), static_cast<float>(decHeight));
    layer->addChild(particles, 0, kFirstParticlesTag);

    // Merely a blinking hint, since the press itself is handled by runCGTouchLogic. It is added
    // once and stays through the second scene, because callCG2 takes away nothing but the
    // particles.
    const Ref<platform::Label> skip = platform::make<platform::Label>("跳过", kNarrationSize);
    skip->setOpacity(0);
    skip->setPositionCED(static_cast<float>(decWidth - kSkipInset),
                         static_cast<float>(decHeight - kNarrationLift));
    skip->runAction(platform::repeatForever(platform::sequence({platform::fadeIn(1), platform::fadeOut(1)})));
    layer->addChild(skip, 1);
}

void Vekdisp::callCG2() {
    platform::Node* layer = cutSceneLayer();
    if (!layer) return;
    // The first picture and its texts have faded to nothing by now, but the particles were given
    // no fade and would go on over the second scene.
    layer->removeChildByTag(kFirstParticlesTag);
    const Point narration{decWidth / 2, decHeight - kNarrationLift};
    addPicture(*layer, kSecondScene, screenCentre());
    addNarration(*layer, kSecondScene.firstLine, narration, firstLineSteps());
    addNarration(*layer, kSecondScene.secondLine, narration, secondLineSteps([this] { turnToSTMusic(); }));
    const Ref<platform::ParticleSystem> particles =
        platform::ParticleSystem::fromFile(kSecondScene.particles);
    particles->setPositionCED(static_cast<float>(decWidth / 2), 0);
    // Waits 7 seconds and fades for 2, in time with the picture's own fade.
    particles->runAction(platform::sequence({platform::delay(7), platform::fadeOut(2)}));
    layer->addChild(particles);
}

void Vekdisp::runCGTouchLogic(int pointer) {
    if (pointer == 0) return;
    // The area is the 100 by 60 corner at the bottom right. It has to be laid out before
    // pressedArea can match the pointer against it.
    touchAreas(
        {{kSkipKey, Rect::sized(decWidth - kSkipWidth, decHeight - kSkipHeight, kSkipWidth, kSkipHeight)}});
    if (pressedArea(pointer) == kSkipKey) {
        turnToSTMusic();
        clearKey();
    }
}

// Both ways out of the cut-scenes meet here: the skip area and the end of the second narration. It
// clears the layer, then goes on to the daily reward or to the end of the boot.
void Vekdisp::turnToSTMusic() {
    if (platform::Node* layer = cutSceneLayer()) layer->removeAllChildren();
    // The textures go after the sprites that show them have been taken off the layer.
    platform::director().textures().remove(kFirstScene.picture);
    platform::director().textures().remove(kSecondScene.picture);
    const int day = BaseSence::getDateFromJava();
    // A day of 0 or less counts as no date and brings no reward. The day is noted as the reward
    // screen opens, so a second pass on the same day goes straight on.
    if (day > 0 && day != currentLoginDay) {
        currentLoginDay = day;
        state = STATE_DAILY_LOGIN;
    } else {
        state = STATE_BOOT_DONE;
        useTitleResolution();
    }
}

// Runs until the claim area is pressed, then pays, counts the day, saves and leaves for the title.
// Changing the state in the same step as the payment keeps the reward from being paid twice.
void Vekdisp::runDailyLogin(int pointer) {
    if (pointer == 0 || !game) return;
    const Layout screen = centred(uiSet2, kLoginScreen);
    touchAreas({{kClaimKey, screen.around(kClaimPart, kClaimWidth, kClaimHeight)}});
    if (pressedArea(pointer) != kClaimKey) return;
    platform::log("current nMoney = %d", game->nMoney);
    platform::log("current nDiamonds = %d", game->nDiamonds);
    // Read before the count goes up, so a count of 3 pays the fourth reward, 5000 money. The
    // conditional below yields the purse itself, not a copy, which is why it can be added to.
    const DailyReward& reward = rewardOfDay(loginDayCount);
    (reward.diamonds ? game->nDiamonds : game->nMoney) += reward.amount;
    platform::log("current nMoney = %d", game->nMoney);
    platform::log("current nDiamonds = %d", game->nDiamonds);
    // Raised before the save, so that the settings are written with the new count in place.
    ++loginDayCount;
    saveManager().saveSetting();
    state = STATE_BOOT_DONE;
    useTitleResolution();
}

void Vekdisp::drawDailyLogin(Ovin::Graphics& gfx) {
    const Layout screen = centred(uiSet2, kLoginScreen);
    screen.draw(gfx);
    for (int day = 0; day < static_cast<int>(kDailyRewards.size()); ++day) {
        const Point at = screen.at(kFirstDayPart + day);
        const DailyReward& reward = kDailyRewards[day];
        // The two cells have different numbers of parts and so different array types; the span
        // gives both branches a common one.
        const std::span<const int> cell = reward.diamonds ? std::span<const int>(kDiamondCell) : kGoldCell;
        for (const int part : cell) drawUI(gfx, uiSet2, at.x, at.y, kLoginCells, part);
        gfx.drawString(reward.shown, at.x, at.y + kAmountDrop, kWhite,
                       Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
    }
    // Wraps as rewardOfDay does, so the marker stands over the reward that a claim would pay: a
    // count of 9 gives part 4, the third day.
    const Point today = screen.at(kFirstDayPart + loginDayCount % static_cast<int>(kDailyRewards.size()));
    drawUI(gfx, uiSet2, today.x, today.y - kMarkerLift, kLoginCells, kFirstMarkerPart + loginMarkerFrame);
    // Moves on by one picture each time the screen is drawn, so its speed follows the drawing rate
    // and 13 draws make a round.
    loginMarkerFrame = (loginMarkerFrame + 1) % kMarkerFrames;
}

namespace {

/// A guide that leads into a menu, and what it asks the player to do there. The first one not done is
/// prompted.
struct GuidePrompt {
    GuideRecord XPlayer::*topic;
    const char* text;
};
// The order is the priority. With talents done and skill still at step 0, the skill prompt is
// given even if gear is open too.
constexpr std::array<GuidePrompt, 4> kGuidePrompts{{
    {&XPlayer::talentGuide, "解锁潜能，请您打开人物菜单进行学习"},
    {&XPlayer::skillGuide, "解锁必杀，请您打开人物菜单进行绑定"},
    {&XPlayer::combineGuide, "解锁合成，请您打开人物菜单进行装备合成"},
    {&XPlayer::goodsGuide, "获得强力防具，请您打开人物菜单进行装备"},
}};
/// The six topics of the menus: gear, training, talents, the ultimate, the second skill rows and forging.
constexpr std::array kGuideTopics{&XPlayer::goodsGuide, &XPlayer::statusGuide, &XPlayer::talentGuide,
                                  &XPlayer::skillGuide, &XPlayer::skillGuide2, &XPlayer::combineGuide};
// For when the only topics left are statusGuide or skillGuide2, which have no prompt of their own
// in the table.
constexpr const char* kOpenMenuPrompt = "请您打开人物菜单";

constexpr int kEquipmentStep = 20;
constexpr int kStepGuideStep = 10;

/// A topic is unlocked while shown, and done while it has no step to follow: finished, or never started.
bool unlocked(const GuideRecord& guide) {
    return guide.shown;
}
bool done(const GuideRecord& guide) {
    return guide.step < 0;
}

/// The prompt that the hero's guide state asks for, if any; asking for a menu's prompt marks it given. It
/// reads the hero's plain data only, so it does not ask the sanitizer to check his dynamic type, which would
/// tie every build of the display to the actors.
const char* guidePrompt(Games* world) {
    XPlayer* hero = world ? world->player.get() : nullptr;
    // A prompt asks for a menu to be opened, so it waits for play: inside the guided screen, or over a talk,
    // it would only stand between the player and the step the pointer shows.
    if (!hero || world->isMenuHide()) return nullptr;

    // A pending equipment hint comes before everything below. Until its counter stands at exactly
    // 20 the answer is null, and no other prompt gets a turn.
    if (hero->equipmentHint.pending) {
        return hero->equipmentHint.counter == kEquipmentStep ? "进入背包菜单，选择某件装备" : nullptr;
    }
    const bool anyUnlocked =
        std::ranges::any_of(kGuideTopics, [hero](auto topic) { return unlocked(hero->*topic); });
    if (anyUnlocked) {
        const bool allDone =
            std::ranges::all_of(kGuideTopics, [hero](auto topic) { return done(hero->*topic); });
        // Once any topic is unlocked, the function answers within this block, so the combine and
        // weapon hints below wait until none is shown.
        if (allDone || !hero->guideMenuOpened) return nullptr;
        const auto open = std::ranges::find_if(
            kGuidePrompts, [hero](const GuidePrompt& each) { return !done(hero->*each.topic); });
        // Uses up the flag, so the next call returns null until something sets it again. It is
        // left untouched when all topics are done.
        hero->guideMenuOpened = false;
        return open != kGuidePrompts.end() ? open->text : kOpenMenuPrompt;
    }
    // While this hint is pending the weapon hint is not reached, even at counts where this one has
    // nothing to say.
    if (hero->combineHint.pending)
        return hero->combineHint.counter == kStepGuideStep ? "进入铁匠菜单" : nullptr;
    if (hero->weaponHint.pending && hero->weaponHint.counter == kStepGuideStep)
        return "进入背包菜单，选择武器";
    return nullptr;
}

}  // namespace

// Asks for a prompt on each call and opens a dialog only when there is one. The texts are string
// literals, so the pointer stays valid however long it is kept.
void Vekdisp::runGuide() {
    if (const char* text = guidePrompt(game.get())) Dialog::getInstance().alert(text, DIALOG_STYLE_CENTRED);
}
