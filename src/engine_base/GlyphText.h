#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_base/GlyphTable.h"
#include "platform/text/Label.h"

/// One entry of the glyph code table: a character's code and the offset of its glyph in a 32-byte-a-glyph
/// bitmap font.
struct GlyphRecord {
    uint32_t code = 0;
    uint32_t offset = 0;
};

namespace glyph_detail {

constexpr uint32_t codeOf(std::string_view character) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(character[i])); };
    switch (character.size()) {
        case 1: return byte(0);
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default: return 0;
    }
}

}  // namespace glyph_detail

inline constexpr uint32_t kGlyphBytes = 32;

/// A zero record, a record for each character of `hz_font` in its order, and a closing zero record. Searches
/// start after the first record.
inline constexpr std::array<GlyphRecord, kGlyphCount + 2> glyphCodeTable = [] {
    std::array<GlyphRecord, kGlyphCount + 2> table{};
    for (uint32_t i = 0; i < kGlyphCount; ++i)
        table[i + 1] = {glyph_detail::codeOf(hz_font[i]), kGlyphBytes * i};
    return table;
}();

/// The records that searches look through.
inline constexpr std::span<const GlyphRecord> kGlyphRecords{glyphCodeTable.data() + 1, kGlyphCount};

/// Binary search by code; the record's index, or -1.
int findGlyphIndex(uint32_t code, std::span<const GlyphRecord> records);

/// Draws UCS-2 text a character at a time from labels made once for the characters of `hz_font`, at a fixed
/// advance. Characters below 128 only take half an advance and draw nothing, as do those without a glyph.
class GlyphText {
public:
    static constexpr int kClipSide = 320;
    static constexpr int kGlyphWidth = 16;
    static constexpr int kLineHeight = 18;
    static constexpr int kGlyphPoints = 16;

    /// Makes the glyph labels and sets the advance, the line height and the clip; returns the glyph count.
    int initFont();
    void setFontCilp(int x, int y, int width, int height);
    void resetFontClip() { setFontCilp(0, 0, kClipSide, kClipSide); }

    /// Draws one line from (x, y), y downward; returns the advance of the last character.
    int kw_gfx_drawtext(std::u16string_view text, int x, int y, int colour);
    /// Draws lines of at most `width` pixels. Returns the line height when the last character ended a line,
    /// otherwise where the next character would end.
    int kw_gfx_drawtext_Ex(std::u16string_view text, int x, int y, int width, int /*unused*/, int colour);
    /// Renders glyph `glyph` at once at the game point (x, y).
    void drawGlyphLabel(int x, int y, int glyph, int colour);
    int kw_gfx_get_string_width(std::u16string_view text) const;

    int FONT_WIDTH = 0;
    int FONT_HEIGHT = 0;
    // Kept for callers that set a clip; the drawing does not cut by it.
    int clip_x = 0;
    int clip_y = 0;
    int clip_w = 0;
    int clip_h = 0;
    /// One label for each entry of `hz_font`.
    std::vector<platform::Ref<platform::Label>> hz_ttf;

private:
    int advanceOf(char16_t unit) const;
    /// Draws the character if it has a glyph; returns its advance.
    int drawCharacter(char16_t unit, int x, int y, int colour);
};

/// A label that draws into the host layer's off-screen canvas. That canvas is never shown.
class Font : public platform::Label {
public:
    static constexpr int kDefaultPoints = 24;

    /// Made on first use.
    static Font* GetInstanceFont();
    static platform::Ref<Font> creatFont(std::string_view fontName, int size);

    void setFontSize(int size) { Label::setFontSize(static_cast<float>(size)); }
    /// The one typeface of the assets serves every name.
    void setFontType(std::string_view /*fontName*/) {}
    int getStringWith(std::string_view text) const;
    /// Measures nothing: UCS-2 text comes back as it went in.
    std::u16string_view getStringWith(std::u16string_view text) const { return text; }

    /// The anchor is not used.
    void drawString(std::string_view text, int x, int y, int colour, int anchor);
    void drawStringEx(std::string_view text, int x, int y, int width, int height, int colour, int anchor,
                      platform::TextAlignment alignment);
    /// These open and close the canvas without drawing.
    void drawString(std::u16string_view text, int x, int y, int colour, int anchor);
    void drawStringEx(std::u16string_view text, int x, int y, int width, int height, int colour, int anchor,
                      platform::TextAlignment alignment);

private:
    void renderToScreenBuffer(bool withText);
};
