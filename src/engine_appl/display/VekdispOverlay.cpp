// The UI animation overlay: a UI set whose frames an event script plays over the screen.

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"

namespace {

platform::Node* overlay() {
    return Ovin::container(TAG_UI_ANIME);
}

}  // namespace

void Vekdisp::loadUiAnime(int id) {
    // The set itself says what it holds: leaving a game frees it and the next start loads the resting one.
    if (id == uiAnimeLoaded && uiAnimation.id == id) return;
    uiAnimeLoaded = id;
    freeUI(uiAnimation, kDibRemove);
    setConsumeTime();
    resLoadUI(id, uiAnimation, true);
    uiAnimeRestart = true;
    resetConsumeTime();
}

void Vekdisp::drawUiAnime(Ovin::Graphics& gfx, bool hideAtEnd, int x, int y) {
    if (uiAnimeRestart) {
        uiAnimeRestart = false;
        uiAnimeFrame = 0;
        uiAnimeTick = 0;
    }
    platform::Node* layer = overlay();
    if (!layer) return;
    layer->removeAllChildren();
    layer->setVisible(true);
    {
        const Ovin::TargetScope target(gfx, layer);
        drawUI(gfx, uiAnimation, x, y, uiAnimeFrame);
    }
    // Each frame shows for `uiAnimeParam` + 1 calls.
    if (uiAnimeTick % (std::max(uiAnimeParam, 0) + 1) == 0) ++uiAnimeFrame;
    ++uiAnimeTick;
    if (uiAnimeFrame >= uiAnimation.frameCount()) {
        if (hideAtEnd) {
            uiAnimeShown = false;
            layer->removeAllChildren();
        }
        uiAnimeFrame = 0;
        uiAnimeTick = 0;
    }
}

void Vekdisp::showUiAnime() {
    if (platform::Node* layer = overlay()) layer->setVisible(true);
}

void Vekdisp::hideUiAnime() {
    if (platform::Node* layer = overlay()) layer->setVisible(false);
}

void Vekdisp::clearUiAnime() {
    if (platform::Node* layer = overlay()) layer->removeAllChildren();
}
