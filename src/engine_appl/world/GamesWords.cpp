// Floating messages: the map's name, the HUD's notices, and the prompts, each rising until it fades away.

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"

namespace {

/// A message rises this far each frame, and goes once it is no lower than its list's ceiling above the
/// bottom of the screen.
constexpr int kRise = 2;
constexpr int kWordsCeiling = 80;
constexpr int kPromptsCeiling = 130;
/// A message starts this far above the bottom; the map's name is shown while it is still there.
constexpr int kWordsStart = 30;
/// Over its last rise a message fades in, from this opacity, in these pixels.
constexpr int kFadeBelow = 58;
constexpr int kFadeBase = 140;
constexpr int kFadeSpan = 30;
constexpr int kMapNameTop = 75;

int designHeight() {
    return disp ? disp->decHeight : 0;
}

int lineHeight() {
    return disp ? disp->fontSize : 0;
}

/// Raises every message of a list, and drops those that have reached the ceiling. With `fade`, their opacity
/// follows the rise.
void rise(std::vector<FloatingWord>& words, int ceiling, bool fade) {
    const int top = designHeight() - ceiling;
    std::erase_if(words, [&](FloatingWord& word) {
        if (word.y <= top) return true;
        const int was = word.y;
        word.y -= kRise;
        if (fade && was < designHeight() - kFadeBelow) {
            word.colour = (word.y - top) * kOpaque / kFadeSpan + kFadeBase;
        }
        return false;
    });
}

}  // namespace

void Games::addWord(const std::string& word) {
    if (!messages.empty() && messages.back().text == word) return;
    const int y = lineHeight() * static_cast<int>(messages.size()) + designHeight() - kWordsStart;
    messages.push_back({word, y, kWhite});
}

void Games::addWord2(const std::string& word) {
    // A notice that a held key asks for on every tick is shown once.
    if (!player) return;
    const bool waiting =
        std::ranges::any_of(player->wordList, [&](const FloatingWord& shown) { return shown.text == word; });
    if (!waiting) player->addWord(word);
}

void Games::moveWords() {
    const auto changed = [this](const auto& words) {
        if (!words.empty()) dirtyFlags |= kDirtyRedraw;
    };
    if (player) {
        changed(player->wordList);
        rise(player->wordList, kWordsCeiling, false);
    }
    changed(messages);
    rise(messages, kWordsCeiling, true);
    changed(prompts);
    rise(prompts, kPromptsCeiling, true);
    for (FloatingWord& word : screenMessages) ++word.y;
}

void Games::drawPromptWord(Ovin::Graphics& /*gfx*/) {
    // The prompts rise and fade with the other messages, but the screens that would show them draw their own.
}

void Games::drawMapName(Ovin::Graphics& gfx) {
    if (messagesHidden || messages.empty() || (player && player->hudHidden)) return;
    const FloatingWord& name = messages.front();
    if (name.y > designHeight() - kWordsStart) return;
    const int width = disp ? disp->decWidth : 0;
    const int size = disp ? disp->fontSize : 0;
    gfx.drawString(name.text, width / 2, kMapNameTop + (kWordsStart - size) / 2, kWhite,
                   Ovin::Graphics::TOP | Ovin::Graphics::HCENTER);
}
