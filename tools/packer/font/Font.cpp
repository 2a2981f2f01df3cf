/*
 * Cuts the game's font down to the characters that its content, code literals and text table use,
 * and refuses the build if one of them has no glyph. Each character is kept with the place of its
 * first use, which the error message points to. The cut and the check run HarfBuzz's command line
 * tools in scratch folders, with their results cached by the inputs. The collectors must all have
 * run before the cut, as the set of characters decides both steps.
 */
#include "packer/font/Font.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "packer/steps/Steps.h"

namespace packer {
namespace {

// Raising this makes the font be cut and checked again.
constexpr std::string_view kFontVersion = "font 1";
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastAscii = 0x7e;
constexpr std::string_view kOutputName = "font.ttf";
/// Content that the game never shows as text.
constexpr std::string_view kUnshownExtensions[] = {".md", ".svg", ".abc"};

/// Reads one UTF-8 character at `at`, or nothing when the bytes there are not UTF-8.
std::optional<char32_t> decode(std::string_view text, size_t& at) {
    // The lead byte tells how many bytes follow and holds the top bits of the code. `at` moves
    // only on success, so after a failure it still points at the bad character.
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t code = lead;
    // Bytes 0x80 to 0xbf only continue a character, 0xc0 and 0xc1 could only begin an overlong
    // form, and nothing in UTF-8 starts with 0xf8 or above.
    if (lead >= 0xf8 || (lead >= 0x80 && lead < 0xc2)) {
        return std::nullopt;
    } else if (lead >= 0xf0) {
        extra = 3, code = lead & 0x07;
    } else if (lead >= 0xe0) {
        extra = 2, code = lead & 0x0f;
    } else if (lead >= 0xc2) {
        extra = 1, code = lead & 0x1f;
    }
    if (at + extra >= text.size() && extra > 0) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) return std::nullopt;
        // Each further byte adds six bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
        code = code << 6 | (next & 0x3f);
    }
    at += static_cast<size_t>(extra) + 1;
    return code;
}

/// Adds the characters of `text`, which starts on `line` of the file.
void addText(const SourceFile& file, std::string_view text, int line, CharacterUses& uses) {
    for (size_t at = 0; at < text.size();) {
        // Counted before decoding, which moves `at` past the newline.
        if (text[at] == '\n') ++line;
        const std::optional<char32_t> code = decode(text, at);
        // `refuse` must not return, since the code is read right after.
        if (!code) refuse(file.at(line), "is not UTF-8");
        // Control characters such as newline and tab need no glyph. An earlier use of the same
        // character stays, as emplace does not overwrite.
        if (*code >= kFirstPrintable) uses.emplace(*code, file.at(line));
    }
}

std::string codePoint(char32_t code) {
    return fmt::format("U+{:04X}", static_cast<uint32_t>(code));
}

// The reverse of `decode`: 0xE9 is below 0x800 and becomes 0xc0 | 3 and 0x80 | 0x29, the bytes C3
// A9.
std::string utf8(char32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xc0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xe0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        bytes += static_cast<char>(0xf0 | code >> 18);
        bytes += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    }
    return bytes;
}

std::string unicodeList(const CharacterUses& uses) {
    std::string list;
    for (const auto& [code, where] : uses) list += fmt::format("{:X}\n", static_cast<uint32_t>(code));
    return list;
}

// The extension is compared with its dot and in exact case.
bool isShownContent(const std::filesystem::path& path) {
    for (std::string_view extension : kUnshownExtensions)
        if (path.extension() == extension) return false;
    return true;
}

}  // namespace

void collectCharacters(const SourceFile& file, CharacterUses& uses) {
    addText(file, file.text, 1, uses);
}

// Steps through C++ source just closely enough to tell comments, strings and character literals
// apart. Only string contents are collected. Escapes are not interpreted, so \n adds a backslash
// and an n, which are both ASCII.
void collectLiterals(const SourceFile& file, CharacterUses& uses) {
    const std::string_view text = file.text;
    int line = 1;
    const auto lineAt = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) line += text[i] == '\n' ? 1 : 0;
    };
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        size_t end = at + 1;
        if (c == '/' && next == '/') {
            end = text.find('\n', at);
        } else if (c == '/' && next == '*') {
            end = text.find("*/", at + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (c == 'R' && next == '"') {
            const size_t open = text.find('(', at + 2);
            if (open == std::string_view::npos) break;
            // The delimiter between the quote and the parenthesis is part of the end mark: R"x(
            // closes only at )x".
            const std::string close = fmt::format("){}\"", text.substr(at + 2, open - at - 2));
            end = text.find(close, open + 1);
            if (end == std::string_view::npos) break;
            // The line is brought up to the opening parenthesis before the text is added, and `at`
            // moves there too, so that the count at the loop's end takes in the rest without
            // counting any newline twice.
            lineAt(at, open + 1);
            addText(file, text.substr(open + 1, end - open - 1), line, uses);
            at = open + 1;
            // A quote after a letter or digit is taken as a digit separator, as in 1'000. Other
            // character literals are stepped over whole, so that '"' does not open a string.
            end += close.size();
        } else if (c == '"' ||
                   (c == '\'' && !(at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))))) {
            // A backslash skips the character after it, so \" does not end the string. That skip
            // can run past the end of the text, hence the `min` below.
            end = at + 1;
            while (end < text.size() && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            if (c == '"') addText(file, text.substr(at + 1, std::min(end, text.size()) - at - 1), line, uses);
            ++end;
        }
        // A comment on the last line may have no newline after it, which leaves `end` at npos.
        if (end == std::string_view::npos || end > text.size()) end = text.size();
        lineAt(at, end);
        at = end;
    }
}

std::string subsetFont(const Cache& cache, const std::string& fontPath, const CharacterUses& uses) {
    const std::string unicodes = unicodeList(uses);
    const std::string font = readFile(fontPath);
    // The digest stands for the font's content, so replacing the font under the same path still
    // gives a new key, as does any change in the characters.
    const std::string inputs =
        fmt::format("{}\nsubset {}\n{}\n{}", kFontVersion, fontPath, digest(font), unicodes);
    return cache.get(inputs, [&] {
        const ScratchFolder scratch;
        writeFile(scratch.file("unicodes.txt"), unicodes);
        scratch.run({fontPath}, {"hb-subset", "--font-file=" + fontPath, "--face-index=0",
                                 "--unicodes-file=unicodes.txt", "--output-file=font.ttf"});
        return readFile(scratch.file("font.ttf"));
    });
}

std::vector<char32_t> missingCharacters(const Cache& cache, const std::string& font,
                                        const CharacterUses& uses) {
    // One character a line: hb-shape shapes each line apart and prints its glyphs as "[id|id]".
    std::string lines;
    for (const auto& [code, where] : uses) lines += utf8(code) + "\n";
    const std::string inputs = fmt::format("{}\nshape {}\n{}", kFontVersion, digest(font), lines);
    const std::string shaped = cache.get(inputs, [&] {
        const ScratchFolder scratch;
        writeFile(scratch.file("font.ttf"), font);
        writeFile(scratch.file("characters.txt"), lines);
        return scratch.run({std::string(kOutputName)},
                           {"hb-shape", "--no-positions", "--no-clusters", "--no-glyph-names",
                            "--text-file=characters.txt", "font.ttf"});
    });
    std::vector<char32_t> missing;
    std::istringstream output(shaped);
    // Line n of the output belongs to the nth character, so this loop has to go through `uses` in
    // the same order as the one that wrote the lines.
    for (const auto& [code, where] : uses) {
        std::string glyphs;
        if (!std::getline(output, glyphs))
            refuse({std::string(kOutputName)}, "hb-shape printed too few lines");
        // Glyph 0 is the font's mark for a missing character. The bracket or bar after the 0 is
        // part of the test: "[0|5]" counts as missing, "[36]" does not.
        if (glyphs == "[0]" || glyphs.starts_with("[0|")) missing.push_back(code);
    }
    return missing;
}

void compileFont(Build& build) {
    CharacterUses uses;
    // Printable ASCII is always kept, whether or not it is used.
    for (char32_t code = kFirstPrintable; code <= kLastAscii; ++code) uses.emplace(code, Where{"ASCII"});
    namespace fs = std::filesystem;
    std::vector<std::string> contentFiles;
    if (fs::is_directory(build.options.content)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build.options.content))
            if (entry.is_regular_file() && isShownContent(entry.path()))
                contentFiles.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order; sorting keeps the first use that is reported the
    // same from run to run.
    std::sort(contentFiles.begin(), contentFiles.end());
    for (const std::string& path : contentFiles) collectCharacters({path, {}, readFile(path)}, uses);
    if (!build.options.code.empty()) {
        for (std::string_view extension : {".h", ".cpp"})
            for (const SourceFile& file : readSources(build.options.code, extension))
                collectLiterals(file, uses);
    }
    for (size_t entry = 0; entry < build.textTable.size(); ++entry) {
        const SourceFile text{fmt::format("text table entry {}", entry), {}, build.textTable[entry]};
        collectCharacters(text, uses);
    }

    const std::string font = subsetFont(build.cache, build.options.font, uses);
    // Checking the cut font rather than the source covers both characters the source lacks and any
    // lost in the cut.
    const std::vector<char32_t> missing = missingCharacters(build.cache, font, uses);
    if (!missing.empty()) {
        const char32_t first = missing.front();
        // Names the first character and counts the rest: three missing end in ", nor 2 other
        // characters".
        refuse(uses.at(first), "the font has no '{}' ({}){}", utf8(first), codePoint(first),
               missing.size() > 1 ? fmt::format(", nor {} other characters", missing.size() - 1) : "");
    }
    build.output.write(std::string(kOutputName), font);
}

}  // namespace packer
