/*
 * Looks up UI words in the display's list, which loads on first use.
 */
#include "engine_appl/texts/GameTexts.h"

#include "engine_appl/display/Vekdisp.h"

std::string getLange(int n) {
    if (!disp) return {};
    if (disp->gLangue.empty()) disp->loadUiWords();
    if (n < 0 || n >= static_cast<int>(disp->gLangue.size())) return {};
    return disp->gLangue[n];
}
