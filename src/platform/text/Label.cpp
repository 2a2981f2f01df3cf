/*
 * Breaks UTF-8 text into lines and draws each character as a quad from the typeface's atlas. Every
 * change of text, font size or box measures the text again and sets the content size; drawing then
 * breaks the lines afresh by the same routine and wrap width. Layout is in design units, and only
 * the glyph pictures and the snapping of pens depend on the surface's pixels.
 */
#include "platform/text/Label.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/text/Typeface.h"

namespace platform {
namespace {

/// Takes the first character off a text that is not empty. Malformed bytes give a question mark.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    // The leading one bits give the sequence's length: 0 for ASCII, 2 to 4 for a longer character.
    // A 1 is a continuation byte without its lead, so only that byte is dropped.
    const size_t length = std::countl_one(lead);
    if (length < 2 || length > 4 || length > text.size()) {
        text.remove_prefix(1);
        return length == 0 ? lead : U'?';
    }
    // The bytes C3 A9 have length 2: C3 & 1F is 3, and 3 << 6 | 29 gives E9, which is é.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) code = code << 6 | (text[i] & 0x3F);
    text.remove_prefix(length);
    return code;
}

struct Line {
    std::string_view text;
    float width = 0;
};

/// Takes the first line off a text; it ends at '\n' or, with a `wrapWidth`, where it is full.
Line takeLine(std::string_view& text, float fontSize, float wrapWidth) {
    Typeface& typeface = Typeface::instance();
    Line line{text.substr(0, 0)};
    const std::string_view whole = text;
    while (!text.empty()) {
        std::string_view rest = text;
        const char32_t code = takeCharacter(rest);
        const float width = line.width + typeface.advance(code) * fontSize;
        // The character stays in the text and opens the next line. A line takes at least one
        // character, however narrow the box, or the callers' loops would never end.
        if (wrapWidth > 0 && width > wrapWidth && !line.text.empty()) break;
        text = rest;
        // The newline is taken off the text but left out of the line, so "a\n" makes one line, not
        // two.
        if (code == U'\n') break;
        line = {whole.substr(0, whole.size() - rest.size()), width};
    }
    return line;
}

Size measureWrapped(std::string_view text, float fontSize, float wrapWidth) {
    Size size;
    while (!text.empty()) {
        size.width = std::max(size.width, std::ceil(takeLine(text, fontSize, wrapWidth).width));
        size.height += fontSize * Typeface::kLineHeight;
    }
    return size;
}

}  // namespace

Label::Label(std::string text, float fontSize) : text_(std::move(text)), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    fitContent();
}

Size Label::measure(std::string_view text, float fontSize) {
    return measureWrapped(text, fontSize, 0);
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    fitContent();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    fitContent();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    fitContent();
}

void Label::fitContent() {
    // A zero width turns wrapping off; a positive one both wraps the text and fixes the content's
    // width.
    const Size size = measureWrapped(text_, fontSize_, dimensions_.width);
    setContentSize({dimensions_.width > 0 ? dimensions_.width : size.width,
                    dimensions_.height > 0 ? dimensions_.height : size.height});
}

void Label::draw() {
    Renderer& out = renderer();
    const float density = out.pixelsPerUnit();
    const int pixelSize = static_cast<int>(std::lround(fontSize_ * density));
    if (text_.empty() || pixelSize < 1 || opacity() == 0) return;

    // Pens are put on whole device pixels, which keeps text sharp wherever it is not scaled or turned.
    const Point origin = out.transform()({});
    const auto snapped = [density](float value, float base) {
        // Rounds on the surface, then goes back to local units: at density 1.5 and base 0.25, 10
        // becomes 15.375 pixels, rounds to 15, and returns as 9.75.
        return std::round((value + base) * density) / density - base;
    };
    // The share of a line's free width that goes to its left: 40 units free put the pen at 0, 20
    // or 40.
    const float slackShare = alignment_ == TextAlignment::Left     ? 0
                             : alignment_ == TextAlignment::Center ? 0.5f
                                                                   : 1;
    const Tint tint = Tint::of(color(), opacity());
    Typeface& typeface = Typeface::instance();

    // Heights grow upwards, so the first baseline hangs from the top edge and later ones are
    // subtracted.
    float baseline = contentSize().height - Typeface::kAscent * fontSize_;
    for (std::string_view rest = text_; !rest.empty(); baseline -= Typeface::kLineHeight * fontSize_) {
        Line line = takeLine(rest, fontSize_, dimensions_.width);
        float penX = (contentSize().width - line.width) * slackShare;
        const float penY = snapped(baseline, origin.y);
        while (!line.text.empty()) {
            const char32_t code = takeCharacter(line.text);
            // This comes before the atlas is asked for, since making a glyph may replace the
            // atlas.
            const Typeface::Glyph glyph = typeface.glyph(code, pixelSize);
            out.quad(typeface.atlas(),
                     {snapped(penX, origin.x) + glyph.bearing.x / density, penY + glyph.bearing.y / density,
                      glyph.region.width / density, glyph.region.height / density},
                     glyph.region, tint);
            // The unrounded advance is added, so rounding does not build up along the line and
            // widths agree with the measured ones.
            penX += typeface.advance(code) * fontSize_;
        }
    }
}

}  // namespace platform
