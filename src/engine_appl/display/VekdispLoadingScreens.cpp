// The pictures shown while the game boots and while a game or a map is built.

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/text/Label.h"

namespace {

// Builds two loading pictures out of scene nodes: a boot screen and a screen with a tip for the
// time a game is built. Both put the same stretched backdrop into a tagged container and do
// nothing when that container is absent. The boot screen is set up once and its text then blinks
// by a repeating action, while the other is rebuilt on every call.
constexpr const char* kBackdrop = "346.png";
constexpr float kBootTextSize = 40;
constexpr float kBootTextLift = 50;  ///< Above the bottom edge.
constexpr float kBlinkSeconds = 0.5f;

constexpr int kTipTextSize = 30;
constexpr int kLoadingWidth = 854;
constexpr int kLoadingHeight = 480;
constexpr int kLoadingFrame = 0;
constexpr int kTipPart = 3;

/// The backdrop stretched over the whole view, from its top left corner.
void addBackdrop(platform::Node& layer) {
    const platform::Ref<platform::Sprite> backdrop = platform::Sprite::fromFile(kBackdrop);
    const platform::Size picture = backdrop->contentSize();
    // The size is divided by below, so an empty picture leaves the layer without a backdrop.
    if (picture.width <= 0 || picture.height <= 0) return;
    const platform::Size view = platform::director().winSize();
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    // Each axis has its own scale, so the picture fills the view without keeping its proportions:
    // 427 wide in a view of 854 gives 2.
    backdrop->setScaleX(view.width / picture.width);
    backdrop->setScaleY(view.height / picture.height);
    layer.addChild(backdrop);
}

}  // namespace

void Vekdisp::drawLoadResource() {
    platform::Node* layer = Ovin::container(TAG_BOOT_SCREEN);
    if (!layer) return;
    addBackdrop(*layer);
    const platform::Ref<platform::Label> label = platform::make<platform::Label>("Loading...", kBootTextSize);
    label->setPosition(platform::director().winSize().width / 2, kBootTextLift);
    label->runAction(platform::repeatForever(
        platform::sequence({platform::fadeOut(kBlinkSeconds), platform::fadeIn(kBlinkSeconds)})));
    layer->addChild(label);
}

void Vekdisp::drawLoading() {
    platform::Node* layer = Ovin::container(TAG_LOADING);
    if (!layer) return;
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    const Ovin::TextSizeScope size(gfx, kTipTextSize);
    const Ovin::TargetScope target(gfx, layer);
    // The new game's loading calls this once a frame; without the clearing, backdrops and tips
    // would pile up.
    layer->removeAllChildren();
    changeResolutionSize(kLoadingWidth, kLoadingHeight);
    addBackdrop(*layer);
    // Only the height of this part is used; without it the tip sits three quarters down, at 360 of
    // 480.
    const std::optional<Point> tipAt =
        Qor_getFrame(uiSet8, decWidth / 2, decHeight / 2, kLoadingFrame, kTipPart);
    gfx.drawString(getSubString(getString(kTextLoadingTips), loadingTip), decWidth / 2,
                   tipAt ? tipAt->y : decHeight * 3 / 4, kWhite,
                   Ovin::Graphics::HCENTER | Ovin::Graphics::VCENTER);
}
