#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Game texts are UTF-8. Code that walks them character by character works on UCS-2, one unit a character.
namespace Ovin {

/// A byte that starts no two- or three-byte character becomes a unit of its own value.
std::u16string UTF8toUCS2Code(std::string_view text);
std::string UCS2toUTF8Code(std::u16string_view text);
/// Bytes of the UTF-8 form, without a terminator.
int GetUCS2toUTF8Len(std::u16string_view text);
/// Units of the UCS-2 form, with its terminator.
int GetUTF8toUCS2Len(std::string_view text);

/// The text without its colour marks ('&' and a digit) and line marks ('|'). The unit right after a mark is
/// always kept, even when it starts another mark.
std::u16string fitterString(std::u16string_view text);

int my_wstrlen(const char16_t* text);
std::u16string& my_wstrcpy(std::u16string& destination, std::u16string_view source);
std::u16string& my_wstrcat(std::u16string& destination, std::u16string_view source);
/// The units from `from` up to, not including, `to`; bounds outside the text are moved inside.
std::u16string my_wstrsub(std::u16string_view text, int from, int to);
/// -1 when the unit does not occur at or after `start`.
int my_wstrindexof(std::u16string_view text, int start, char16_t unit);
/// 0 for equal texts, -1 for texts of different lengths.
int my_wstrcmp(std::u16string_view a, std::u16string_view b);

/// Line `line` of a text whose lines end in '\n'; empty past its last line.
std::string_view lineOf(std::string_view text, int line);

/// Breaks a text into lines at the separator, at '\n' and at `width`, every character being `fontSize` wide.
/// A colour mark ('$', a colour character, ..., '$') open at a break is closed and opened again on the next
/// line.
std::vector<std::u16string> splitString(std::u16string_view text, char16_t separator, int width, int maxLines,
                                        int fontSize);
/// Splits at the separator into parts of at most 255 units. A separator that starts a part ends the
/// splitting.
std::vector<std::u16string> splitStringEx(std::u16string_view text, char16_t separator, int maxParts);

/// Joins values by a chain of "%c", "%s" and "%d"; numbers come out as `my_itow` writes them.
using WideValue = std::variant<char16_t, std::u16string_view, int>;
std::u16string my_wprintf(std::u16string_view format, std::initializer_list<WideValue> values);

/// The lowest nine decimal digits of a number; a negative one counts as 0.
std::string my_itoc(int number);
/// Digits only: no sign and no checks.
int my_wtoi(std::string_view digits);
int my_wtoi(std::u16string_view digits);
/// These two use digits whose bytes are swapped.
std::u16string my_itow(uint64_t number);
int my_wtoiEx(std::u16string_view digits);

}  // namespace Ovin
