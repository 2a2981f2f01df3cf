/*
 * Converts, measures, splits and formats game text held as UTF-8 or as 16-bit units. The functions
 * keep no state and return new values, except for the copy and append helpers, which change their
 * destination, and lineOf, which returns a view into its argument. Numbers come in two forms:
 * plain digits, and units with the digit in the high byte, which my_itow writes and my_wtoiEx
 * reads.
 */
#include "engine_base/Text.h"

#include <algorithm>

namespace Ovin {
namespace {

constexpr int kByteBits = 8;
constexpr size_t kMaxDecimalDigits = 9;
constexpr size_t kMaxPartLength = 255;
constexpr char16_t kColourMark = u'&';
constexpr char16_t kLineMark = u'|';
constexpr char16_t kSpanMark = u'$';

bool isDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

template <typename Unit>
int decimalValue(std::basic_string_view<Unit> digits, int shift) {
    // Expects digits only, as nothing is checked here. The shift moves a high-byte digit down
    // first: 0x3700 shifted by 8 is '7'. An empty text gives 0.
    uint32_t value = 0;
    for (const Unit digit : digits) value = value * 10 + (static_cast<uint32_t>(digit) >> shift) - '0';
    return static_cast<int>(value);
}

}  // namespace

std::u16string UTF8toUCS2Code(std::string_view text) {
    // Positions past the end read as 0, which is no continuation byte, so a sequence cut short is
    // not decoded as a whole one.
    const auto byteAt = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
    const auto continues = [&](size_t i) { return (byteAt(i) & 0xC0) == 0x80; };

    std::u16string units;
    for (size_t i = 0; i < text.size(); ++i) {
        int unit = byteAt(i);
        if ((unit & 0xE0) == 0xC0 && continues(i + 1)) {
            unit = (unit & 0x1F) << 6 | (byteAt(i + 1) & 0x3F);
            i += 1;
        } else if ((unit & 0xF0) == 0xE0 && continues(i + 1) && continues(i + 2)) {
            // E4 B8 AD becomes 0x4E2D. The loop's own increment skips the lead byte, so only the
            // two continuation bytes are added here.
            unit = (unit & 0x0F) << 12 | (byteAt(i + 1) & 0x3F) << 6 | (byteAt(i + 2) & 0x3F);
            i += 2;
        }
        // A byte that starts no complete sequence of two or three bytes becomes a unit of its own.
        // That includes the bytes of a four-byte sequence, which are taken one by one.
        units += static_cast<char16_t>(unit);
    }
    return units;
}

std::string UCS2toUTF8Code(std::u16string_view text) {
    std::string bytes;
    const auto put = [&](int byte) { bytes += static_cast<char>(byte); };
    for (const char16_t unit : text) {
        if (unit < 0x80) {
            put(unit);
            continue;
        }
        if (unit < 0x800) {
            // Units below 0x800 take two bytes and the others three; both forms share the final
            // byte written below. Surrogates are not paired: each is encoded alone in three bytes.
            put(0xC0 | unit >> 6);
        } else {
            put(0xE0 | unit >> 12);
            put(0x80 | (unit >> 6 & 0x3F));
        }
        put(0x80 | (unit & 0x3F));
    }
    return bytes;
}

int GetUCS2toUTF8Len(std::u16string_view text) {
    return static_cast<int>(UCS2toUTF8Code(text).size());
}

int GetUTF8toUCS2Len(std::string_view text) {
    return static_cast<int>(UTF8toUCS2Code(text).size()) + 1;
}

std::u16string fitterString(std::u16string_view text) {
    std::u16string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and its digit, so "&1AB" gives "AB". A mark without a digit after it is
        // kept as ordinary text.
        if (text[i] == kColourMark && i + 1 < text.size() && isDigit(text[i + 1])) {
            i += 2;
        } else if (text[i] == kLineMark) {
            i += 1;
        }
        // The skip may have gone past the end, when a mark is the last thing in the text.
        if (i < text.size()) plain += text[i];
    }
    return plain;
}

int my_wstrlen(const char16_t* text) {
    return text ? static_cast<int>(std::u16string_view(text).size()) : 0;
}

std::u16string& my_wstrcpy(std::u16string& destination, std::u16string_view source) {
    return destination.assign(source);
}

std::u16string& my_wstrcat(std::u16string& destination, std::u16string_view source) {
    return destination.append(source);
}

std::u16string my_wstrsub(std::u16string_view text, int from, int to) {
    const int length = static_cast<int>(text.size());
    from = std::clamp(from, 0, length);
    return std::u16string(text.substr(from, std::clamp(to, from, length) - from));
}

int my_wstrindexof(std::u16string_view text, int start, char16_t unit) {
    const size_t index = text.find(unit, std::max(start, 0));
    return index == text.npos ? -1 : static_cast<int>(index);
}

int my_wstrcmp(std::u16string_view a, std::u16string_view b) {
    // Texts of different lengths give -1 whichever is greater, so the result tells equality but
    // cannot be used for sorting.
    return a.size() == b.size() ? a.compare(b) : -1;
}

std::vector<std::u16string> splitString(std::u16string_view text, char16_t separator, int width, int maxLines,
                                        int fontSize) {
    std::vector<std::u16string> lines;
    std::u16string line;
    std::u16string openMark;
    int lineWidth = 0;
    const auto hasRoom = [&] { return std::ssize(lines) < maxLines; };
    const auto finishLine = [&] {
        // A span that is open at a break is closed on this line and reopened on the next. With
        // width 24 and font size 12, "$1abc$" gives "$1ab$" and "$1c$". Marks add nothing to the
        // width.
        if (!openMark.empty()) line += kSpanMark;
        lines.push_back(line);
        line = openMark;
        lineWidth = 0;
    };

    for (size_t i = 0; i < text.size() && hasRoom(); ++i) {
        if (text[i] == kSpanMark && openMark.empty()) {
            openMark = text.substr(i++, 2);
            line += openMark;
        } else if (text[i] == kSpanMark) {
            openMark.clear();
            line += kSpanMark;
        } else if (text[i] == separator || text[i] == u'\n') {
            finishLine();
        } else {
            // The test for a non-empty width lets a character wider than the line stand alone,
            // without an empty line before it.
            if (lineWidth > 0 && lineWidth + fontSize > width) finishLine();
            line += text[i];
            lineWidth += fontSize;
        }
    }
    if (!text.empty() && hasRoom()) finishLine();
    return lines;
}

std::vector<std::u16string> splitStringEx(std::u16string_view text, char16_t separator, int maxParts) {
    std::vector<std::u16string> parts;
    while (std::ssize(parts) < maxParts) {
        const size_t end = text.find(separator);
        // A separator at the very start also ends the split, and the rest is kept with it: "a,,b"
        // split at commas gives "a" and ",b".
        const bool isLast = end == text.npos || end == 0;
        parts.emplace_back(text.substr(0, isLast ? kMaxPartLength : std::min(end, kMaxPartLength)));
        if (isLast) break;
        // Removes the whole part, including anything beyond the length limit, so an overlong part
        // does not spill into the next.
        text.remove_prefix(end + 1);
    }
    return parts;
}

std::u16string my_wprintf(std::u16string_view format, std::initializer_list<WideValue> values) {
    std::u16string text;
    const WideValue* value = values.begin();
    // Reads only every second unit, so the format must be made of two-unit specifiers: "%d%s" is
    // read as 'd', then 's'. Other text is not copied. A value of the wrong type is used up
    // without adding anything, while an unknown letter uses up none.
    for (size_t i = 1; i < format.size() && value != values.end(); i += 2) {
        if (format[i] == u'c') {
            if (const auto* unit = std::get_if<char16_t>(value++)) text += *unit;
        } else if (format[i] == u's') {
            if (const auto* part = std::get_if<std::u16string_view>(value++)) text += *part;
        } else if (format[i] == u'd') {
            if (const auto* number = std::get_if<int>(value++))
                text += my_itow(static_cast<uint32_t>(*number));
        }
    }
    return text;
}

std::string my_itoc(int number) {
    const std::string digits = std::to_string(std::max(number, 0));
    // Keeps the last nine digits: 1234567890 becomes "234567890".
    return digits.substr(digits.size() - std::min(digits.size(), kMaxDecimalDigits));
}

int my_wtoi(std::string_view digits) {
    return decimalValue(digits, 0);
}

int my_wtoi(std::u16string_view digits) {
    return decimalValue(digits, 0);
}

std::u16string my_itow(uint64_t number) {
    std::u16string units;
    for (const auto digit : std::to_string(number)) units += static_cast<char16_t>(digit << kByteBits);
    return units;
}

int my_wtoiEx(std::u16string_view digits) {
    return decimalValue(digits, kByteBits);
}

std::string_view lineOf(std::string_view text, int line) {
    for (int skipped = 0; skipped < line; ++skipped) {
        const size_t end = text.find('\n');
        // A text with too few lines gives an empty view, the same as an empty line does.
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace Ovin
