// The hero's side of the HUD: what it asks the HUD to show, and the floating messages it queues.

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HeroHud.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

/// The world's text that says the bag is full. Nothing is queued behind it until it has gone.
constexpr int kBagFullText = 39;
/// A message starts this far above the bottom edge, each one queued behind it a line lower.
constexpr int kFirstWordRise = 30;

}  // namespace

void XPlayer::drawUI(Ovin::Graphics& gfx) {
    if (!animTable || hudHidden || !hud) return;
    hud->draw(gfx);
}

void XPlayer::addWord(const std::string& text) {
    if (games) {
        games->hideWords = false;
        const std::string& bagFull = games->text(kBagFullText);
        if (!bagFull.empty() && !wordList.empty() && wordList.back().text == bagFull) return;
    }
    const int height = disp ? disp->decHeight : 0;
    const int lineHeight = disp ? disp->fontSize : 0;
    const int queued = static_cast<int>(wordList.size());
    wordList.push_back({text, height + queued * lineHeight - kFirstWordRise, kWhite});
}

void XPlayer::setLevelInfoString(int level) {
    if (hud) hud->setLevel(level);
}

void XPlayer::pauseAndHideComboEffect(bool pause, bool hide) {
    if (hud) hud->pauseAndHideCombo(pause, hide);
}

void XPlayer::resumeAndShowComboEffect() {
    if (hud) hud->resumeAndShowCombo();
}

void XPlayer::forgetWordNodes() {
    if (hud) hud->forgetWordNodes();
}
