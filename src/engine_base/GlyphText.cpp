/*
 * Draws game text in two ways. `GlyphText` finds each UCS-2 unit by binary search in the glyph
 * code table and uses the resulting index to pick a ready-made label from `hz_ttf`, which it
 * moves, colours and renders on the spot. One index serves both because table and labels follow
 * the order of `hz_font`. `initFont` has to run first, since with no labels nothing is drawn.
 * `Font` is itself a label: its UTF-8 draws change its own text, place and colour, then render it
 * between the `begin` and `end` of the screen buffer.
 */
#include "engine_base/GlyphText.h"

#include "engine_base/BaseSence.h"
#include "platform/render/RenderTexture.h"

using platform::Color;
using platform::Label;
using platform::Ref;

namespace {

/// Below this a unit is a narrow character, which has no glyph.
constexpr char16_t kFirstWideUnit = 128;
/// At this advance the glyphs are not looked up at all.
constexpr int kAdvanceWithoutGlyphs = 12;

// Owns the shared font; `GetInstanceFont` hands out a borrowed pointer to it.
Ref<Font> fontInstance;

}  // namespace

// The records must ascend by code, or the halving discards the wrong side. Among codes 10, 20 and
// 30, a search for 30 tries index 1, moves `low` to 2 and finds it there. An empty span makes
// `high` -1, so the loop is skipped and the result is -1.
int findGlyphIndex(uint32_t code, std::span<const GlyphRecord> records) {
    int low = 0;
    int high = static_cast<int>(records.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const uint32_t found = records[middle].code;
        if (found == code) return middle;
        if (found < code) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

int GlyphText::initFont() {
    resetFontClip();
    FONT_WIDTH = kGlyphWidth;
    FONT_HEIGHT = kLineHeight;
    // Clearing first lets this run again without shifting the indexes: label i has to stay the
    // label of `hz_font[i]`.
    hz_ttf.clear();
    hz_ttf.reserve(hz_font.size());
    for (const std::string_view character : hz_font) {
        hz_ttf.push_back(platform::make<Label>(std::string(character), static_cast<float>(kGlyphPoints)));
    }
    return static_cast<int>(hz_ttf.size());
}

void GlyphText::setFontCilp(int x, int y, int width, int height) {
    clip_x = x;
    clip_y = y;
    clip_w = width;
    clip_h = height;
}

// With the width of 16 set by `initFont`, a narrow character takes 16 / 2 + 1 = 9 pixels and a
// wide one 16. Drawing and measuring both go through here, so they agree.
int GlyphText::advanceOf(char16_t unit) const {
    return unit < kFirstWideUnit ? FONT_WIDTH / 2 + 1 : FONT_WIDTH;
}

int GlyphText::drawCharacter(char16_t unit, int x, int y, int colour) {
    if (unit >= kFirstWideUnit) {
        // `first(0)` is an empty span, so every lookup fails and the text only takes up room.
        const auto records = FONT_WIDTH == kAdvanceWithoutGlyphs ? kGlyphRecords.first(0) : kGlyphRecords;
        const int glyph = findGlyphIndex(unit, records);
        if (glyph >= 0) drawGlyphLabel(x, y, glyph, colour);
    }
    return advanceOf(unit);
}

int GlyphText::kw_gfx_drawtext(std::u16string_view text, int x, int y, int colour) {
    int advance = 0;
    int step = 0;
    for (const char16_t unit : text) {
        step = drawCharacter(unit, x + advance, y, colour);
        advance += step;
    }
    // This is the last step, not the sum, and 0 for empty text; `kw_gfx_get_string_width` gives
    // the whole width.
    return step;
}

int GlyphText::kw_gfx_drawtext_Ex(std::u16string_view text, int x, int y, int width, int /*unused*/,
                                  int colour) {
    int advance = 0;
    int line = 0;
    bool endedLine = false;
    // The wrap test follows the draw, so a line holds at least one character however small `width`
    // is. With glyphs of 16 and a width of 40, two wide characters reach 32; 32 + 16 passes 40, so
    // the third starts 18 pixels lower.
    for (const char16_t unit : text) {
        advance += drawCharacter(unit, x + advance, y + line, colour);
        // Wrap as soon as the next full glyph would pass the right edge.
        endedLine = advance + FONT_WIDTH > width;
        if (endedLine) {
            advance = 0;
            line += FONT_HEIGHT;
        }
    }
    return endedLine ? FONT_HEIGHT : x + advance + FONT_WIDTH;
}

void GlyphText::drawGlyphLabel(int x, int y, int glyph, int colour) {
    // Also covers a call before `initFont`, when the list is empty.
    if (glyph < 0 || glyph >= std::ssize(hz_ttf)) return;
    Label& label = *hz_ttf[glyph];
    label.setPositionCED(static_cast<float>(x), static_cast<float>(y));
    label.setColor(Color::fromRgb(colour));
    // Rendering at once is what lets one label serve every occurrence of its character, as the
    // next call moves and recolours it.
    label.visit();
}

int GlyphText::kw_gfx_get_string_width(std::u16string_view text) const {
    int width = 0;
    for (const char16_t unit : text) width += advanceOf(unit);
    return width;
}

Font* Font::GetInstanceFont() {
    if (!fontInstance) fontInstance = creatFont("Marker Felt", kDefaultPoints);
    return fontInstance.get();
}

Ref<Font> Font::creatFont(std::string_view /*fontName*/, int size) {
    auto font = platform::make<Font>();
    font->setFontSize(size);
    return font;
}

int Font::getStringWith(std::string_view text) const {
    return static_cast<int>(Label::measure(text, fontSize()).width);
}

void Font::drawString(std::string_view text, int x, int y, int colour, int /*anchor*/) {
    setPositionCED(static_cast<float>(x), static_cast<float>(y));
    setText(std::string(text));
    setColor(Color::fromRgb(colour));
    renderToScreenBuffer(true);
}

void Font::drawStringEx(std::string_view text, int x, int y, int width, int height, int colour, int anchor,
                        platform::TextAlignment alignment) {
    // The box and the alignment have to be set before `drawString`, which renders before it
    // returns.
    setDimensions({static_cast<float>(width), static_cast<float>(height)});
    setAlignment(alignment);
    drawString(text, x, y, colour, anchor);
}

void Font::drawString(std::u16string_view /*text*/, int /*x*/, int /*y*/, int /*colour*/, int /*anchor*/) {
    renderToScreenBuffer(false);
}

void Font::drawStringEx(std::u16string_view /*text*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                        int /*colour*/, int /*anchor*/, platform::TextAlignment /*alignment*/) {
    renderToScreenBuffer(false);
}

void Font::renderToScreenBuffer(bool withText) {
    platform::RenderTexture* canvas = BaseSence::GetInstanceScreenBuf();
    // Without a canvas the call ends here, after the label's properties have already been changed.
    // Past this point each `begin` is matched by an `end`, with or without text.
    if (!canvas) return;
    canvas->begin();
    if (withText) visit();
    canvas->end();
}
