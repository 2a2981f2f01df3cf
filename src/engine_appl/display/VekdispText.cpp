// Text services: lines of a text, placeholders, splitting and wrapping, and numbers in image fonts.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/Texts.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "engine_base/Text.h"
#include "platform/actions/Action.h"
#include "platform/system/Log.h"

namespace {

constexpr char kLineBreak = '\n';
constexpr size_t kUiWordCount = 220;
/// Also ends a line of wrapped text.
constexpr char kLineMark = '$';
constexpr char16_t kColourMark = u'&';
constexpr char16_t kColourEnd = u'|';
/// Characters up to this code are measured one by one; wider ones count as the text size.
constexpr char16_t kLastNarrow = 125;
constexpr int kNarrowGap = 2;

/// Marks that Chinese text never starts a line with: they stay with the character before them.
constexpr std::u16string_view kClosingMarks = u"。，、；：？！…—」』）》〉】〕”’.,;:?!)]}%";
/// Marks that never end a line: they go down with the character after them.
constexpr std::u16string_view kOpeningMarks = u"「『（《〈【〔“‘([{";

/// Stands for no character where a break is made at markup.
constexpr char16_t kNoCharacter = 0;

constexpr bool isClosingMark(char16_t ch) {
    return kClosingMarks.find(ch) != std::u16string_view::npos;
}
constexpr bool isOpeningMark(char16_t ch) {
    return kOpeningMarks.find(ch) != std::u16string_view::npos;
}

/// Where a full line breaks so that no closing mark starts the next line and no opening mark ends this one:
/// the number of the line's shown characters that stay, given the character that does not fit. A line with
/// no such place breaks where it is full.
size_t keptCharacters(std::u16string_view shown, char16_t next) {
    auto startsNext = [&](size_t at) { return at < shown.size() ? shown[at] : next; };
    for (size_t kept = shown.size(); kept > 0; --kept) {
        if (!isClosingMark(startsNext(kept)) && !isOpeningMark(shown[kept - 1])) return kept;
    }
    return shown.size();
}

/// Counts the lines of a text: one more than its line breaks.
int lineCount(std::string_view text) {
    return static_cast<int>(std::ranges::count(text, kLineBreak)) + 1;
}

/// The width that the wrap gives a line: markup takes none.
class LineMeasure {
public:
    LineMeasure(const Ovin::Graphics& gfx, const WrapOptions& options) : gfx_(gfx), options_(options) {}

    /// Whether the character is markup that the drawer acts on rather than shows. Call once a character, in
    /// order.
    bool isMarkup(char16_t ch) {
        if (!options_.markup) return false;
        if (afterColourMark_) {
            afterColourMark_ = false;
            return true;
        }
        afterColourMark_ = ch == kColourMark;
        return ch == kColourMark || ch == kColourEnd;
    }

    int widthOf(const std::u16string& visible) const {
        if (options_.measure) return gfx_.getStringWith(visible);
        int width = 0;
        for (const char16_t ch : visible) {
            width += ch >= 1 && ch <= kLastNarrow
                         ? gfx_.getStringWith(std::u16string_view(&ch, 1)) + kNarrowGap
                         : gfx_.getFontSize();
        }
        return width;
    }

private:
    const Ovin::Graphics& gfx_;
    const WrapOptions options_;
    bool afterColourMark_ = false;
};

/// The part of an image font that draws a character, by the rule that all drawers share; -1 for none.
constexpr int fontPart(char ch, int atSignPart) {
    constexpr int kPercent = 10;
    constexpr int kDash = 11;
    constexpr int kPlus = 12;
    if (ch >= '0' && ch <= '9') return ch - '0';
    switch (ch) {
        case '%': return kPercent;
        case '-':
        case '/':
        case ':': return kDash;
        case '*':
        case '+': return kPlus;
        case '@': return atSignPart;
        default: break;
    }
    if (ch >= ';' && ch <= 'A') return ch - '0';
    return -1;
}

/// What a drawer does at a character that its font has no glyph for.
enum class Unmapped { Gap, Stop };

struct FontDrawer {
    const UiSet& set;
    int atSignPart;
    Unmapped unmapped;
};

/// The number fonts of the floating numbers: the picture of a part's module chooses its font frame.
struct NumberFont {
    int image;
    int frame;
    const char* note;  ///< Logged, for the fonts of the clock.
};
constexpr std::array<NumberFont, 5> kNumberFonts{{
    {2, 11, nullptr},
    {3, 12, nullptr},
    {4, 13, nullptr},
    {311, 24, "number font error in qor_getxy 311"},
    {312, 23, "number font error in qor_getxy 312"},
}};
constexpr int kDefaultNumberFont = 4;
/// The floating numbers are centred on their point, but for those of set 7, and a little left of it.
constexpr int kNumberShift = 7;

constexpr int kCurrencyFont = 14;
constexpr int kCurrencySpacing = 8;

constexpr int kChannelMax = 255;

}  // namespace

std::string Vekdisp::getSubString(std::string_view text, int line) {
    if (line < 0 || line >= lineCount(text)) return {};
    return std::string(Ovin::lineOf(text, line));
}

std::string Vekdisp::format(std::string_view text, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        if (++at >= text.size()) break;
        const char next = text[at];
        if (next >= '0' && next <= '9') {
            const auto index = static_cast<size_t>(next - '0');
            if (index < arguments.size()) out += arguments[index];
        } else {
            out += next;
        }
    }
    return out;
}

Strings Vekdisp::splitString(std::string_view text, char separator) {
    Strings parts;
    for (;;) {
        const size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

Strings Vekdisp::splitString(std::string_view text, int width, const WrapOptions& options) {
    const Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    LineMeasure measure(gfx, options);
    Strings lines;
    std::u16string line;
    std::u16string visible;       ///< The line without its markup.
    std::vector<size_t> shownAt;  ///< Where in the line each shown character stands.
    int indent = options.indent;
    auto endLine = [&] {
        lines.push_back(Ovin::UCS2toUTF8Code(line));
        line.clear();
        visible.clear();
        shownAt.clear();
        indent = 0;
    };
    // Ends a full line before the character that does not fit, and carries down with it the characters that
    // must not be parted from it; markup stays where it stood.
    auto breakBefore = [&](char16_t next) {
        const size_t kept = visible.empty() ? 0 : keptCharacters(visible, next);
        if (kept == visible.size()) {
            endLine();
            return;
        }
        const size_t cut = shownAt[kept];
        std::u16string carried = line.substr(cut);
        std::u16string carriedVisible = visible.substr(kept);
        std::vector<size_t> carriedAt(shownAt.begin() + static_cast<std::ptrdiff_t>(kept), shownAt.end());
        line.resize(cut);
        endLine();
        for (size_t& at : carriedAt) at -= cut;
        line = std::move(carried);
        visible = std::move(carriedVisible);
        shownAt = std::move(carriedAt);
    };

    for (const char16_t ch : Ovin::UTF8toUCS2Code(text)) {
        if (ch == kLineBreak || ch == kLineMark) {
            endLine();
            continue;
        }
        const bool markup = measure.isMarkup(ch);
        // A first line that its indent fills is left empty.
        if ((!line.empty() || indent > 0) &&
            indent + measure.widthOf(markup ? visible : visible + ch) >= width) {
            breakBefore(markup ? kNoCharacter : ch);
        }
        if (!markup) {
            shownAt.push_back(line.size());
            visible += ch;
        }
        line += ch;
    }
    if (!line.empty()) endLine();
    return lines;
}

int Vekdisp::getMaxWidth(std::span<const std::string> lines) {
    const Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, gfx.getStringWith(line));
    return widest;
}

int Vekdisp::getMaxWidth(std::string_view markedUpText) {
    const Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    LineMeasure measure(gfx, {.markup = true});
    int shown = 0;
    for (const char16_t ch : Ovin::UTF8toUCS2Code(markedUpText)) {
        if (!measure.isMarkup(ch)) ++shown;
    }
    return shown * gfx.getFontSize();
}

std::string Vekdisp::getDrawString(std::string_view text, std::string_view separator1, int a,
                                   std::string_view separator2, int b, bool newline) {
    std::string out(text);
    out += separator1;
    if (a != kNoFirstNumber) out += std::to_string(a);
    out += separator2;
    if (b != kNoSecondNumber) out += std::to_string(b);
    if (newline) out += kLineBreak;
    return out;
}

int Vekdisp::setColor(int colour, int delta) {
    int result = 0;
    for (const int shift : {16, 8, 0}) {
        const int channel = std::clamp((colour >> shift & kChannelMax) + delta, 0, kChannelMax);
        result |= channel << shift;
    }
    return result;
}

platform::Label* Vekdisp::draw5DString(Ovin::Graphics& gfx, const std::string& text, int x, int y, int colour,
                                       int anchor) {
    return gfx.drawString(text, x, y, colour, anchor);
}

platform::Label* Vekdisp::drawDString(Ovin::Graphics& gfx, const std::string& text, int x, int y, int colour,
                                      int shadow, int anchor) {
    gfx.drawString(text, x, y + 1, shadow, anchor);
    return gfx.drawString(text, x, y, colour, anchor);
}

namespace {

void drawDigits(Vekdisp& display, Ovin::Graphics& gfx, const FontDrawer& drawer, int x, int y,
                std::string_view digits, int fontFrame, int spacing, const DrawOptions& options) {
    if (digits.empty()) return;
    if (options.centred) x -= spacing * static_cast<int>(digits.size()) / 2;
    for (const char ch : digits) {
        const int part = ch == kLineMark ? -1 : fontPart(ch, drawer.atSignPart);
        if (part < 0 && drawer.unmapped == Unmapped::Stop) return;
        if (part >= 0) {
            // Every glyph runs an action of its own.
            DrawOptions glyph = options;
            const platform::Ref<platform::Action> action = options.action ? options.action->clone() : nullptr;
            glyph.action = action.get();
            display.drawUI(gfx, drawer.set, x, y, fontFrame, part, glyph);
        }
        x += spacing;
    }
}

constexpr int kAtSignPercent = 10;
constexpr int kAtSignDash = 11;

}  // namespace

void Vekdisp::drawString(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame,
                         int spacing, const DrawOptions& options) {
    drawDigits(*this, gfx, {uiSet2, kAtSignPercent, Unmapped::Gap}, x, y, digits, fontFrame, spacing,
               options);
}

void Vekdisp::drawString1(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame,
                          int spacing, const DrawOptions& options) {
    drawDigits(*this, gfx, {uiSet2, kAtSignDash, Unmapped::Stop}, x, y, digits, fontFrame, spacing, options);
}

void Vekdisp::drawString2(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame,
                          int spacing, const DrawOptions& options) {
    drawDigits(*this, gfx, {uiSet4, kAtSignDash, Unmapped::Stop}, x, y, digits, fontFrame, spacing, options);
}

void Vekdisp::drawString3(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame,
                          int spacing, const DrawOptions& options) {
    drawDigits(*this, gfx, {uiSet4, kAtSignPercent, Unmapped::Stop}, x, y, digits, fontFrame, spacing,
               options);
}

void Vekdisp::Qor_GetXY(Ovin::Graphics& gfx, const UiSet& set, int x, int y, int frame,
                        std::string_view digits) {
    const int count = set.frameCount();
    if (count == 0) return;
    const Frame* found = this->frame(set.frameList[((frame % count) + count) % count]);
    if (!found) return;
    const size_t shown = std::min(digits.size(), found->parts.size());
    for (size_t i = 0; i < shown; ++i) {
        const FramePart& part = found->parts[i];
        if (part.module < 0 || part.module >= static_cast<int>(nDrawPos.size())) continue;
        const ImageModule& module = nDrawPos[part.module];
        int font = kDefaultNumberFont;
        for (const NumberFont& each : kNumberFonts) {
            if (each.image != module.image) continue;
            font = each.frame;
            if (each.note) platform::log("%s", each.note);
        }
        int atX = x + part.offset.x;
        if (&set != &uiSet7) atX -= static_cast<int>(digits.size()) * module.width / 2 + kNumberShift;
        drawString(gfx, atX, y + part.offset.y, digits.substr(i, 1), font, module.width,
                   {.alpha = module.alpha});
    }
}

void Vekdisp::drawPlayerDiamond(Ovin::Graphics& gfx, int x, int y) {
    const int diamonds = game ? game->nDiamonds : 0;
    drawString(gfx, x, y - gfx.getFontSize() / 2, std::to_string(diamonds), kCurrencyFont, kCurrencySpacing,
               {.centred = true});
}

void Vekdisp::drawPlayerGold(Ovin::Graphics& gfx, int x, int y) {
    const int gold = game ? game->nMoney : 0;
    drawString(gfx, x, y - gfx.getFontSize() / 2, std::to_string(gold), kCurrencyFont, kCurrencySpacing,
               {.centred = true});
}

void Vekdisp::loadUiWords() {
    const std::string words = getString(kTextUiWords);
    gLangue = words.empty() ? Strings{} : splitString(words, kLineBreak);
    // Callers index the table by word number, so it always has its full length.
    if (gLangue.size() < kUiWordCount) gLangue.resize(kUiWordCount);
}
