/*
 * Merges the text files into numbered entries of numbered lines, then writes each entry as one
 * string into the build's text table. All files are read before a name is defined or a string
 * joined, because several files may add to one entry. Names become "text." symbols for the later
 * steps.
 */
#include <map>

#include "packer/core/Yaml.h"
#include "packer/steps/Steps.h"

namespace packer {

namespace {

/// The lines of one entry, which several files may fill.
struct TextEntry {
    Where where{};
    std::map<int, std::string> lines{};
};

// Lines later index a vector, so negatives are refused. A number already taken is refused too,
// even when another file gave it.
void addLine(TextEntry& entry, int line, const Yaml& text) {
    if (line < 0) refuse(text.where(), "line {} of a text cannot be", line);
    if (!entry.lines.emplace(line, text.text()).second) refuse(text.where(), "line {} is given twice", line);
}

void addLines(TextEntry& entry, int first, const Yaml& lines) {
    int line = first;
    for (const Yaml& item : lines.items()) addLine(entry, line++, item);
}

// A plain list fills the lines from 0. A map may mix "lines" with single numbered keys: two listed
// lines and a key 3 fill 0, 1 and 3, while a key 1 would clash.
void addEntry(Build& build, TextEntry& entry, const Yaml& value) {
    if (!value.isMap()) {
        addLines(entry, 0, value);
        return;
    }
    for (const auto& [key, item] : value.entries()) {
        // Skipped because `compileTexts` reads the name itself.
        if (key == "name") continue;
        if (key == "lines") {
            addLines(entry, 0, item);
        } else {
            addLine(entry, build.symbols.evaluate(item.where(), key), item);
        }
    }
}

}  // namespace

void compileTexts(Build& build) {
    std::map<int, TextEntry> entries;
    std::map<std::string, int> names;
    for (const SourceFile& file : build.sources("texts", ".yaml")) {
        for (const Yaml& document : Yaml::load(file)) {
            for (const auto& [key, value] : document.entries()) {
                const int number = build.symbols.evaluate(value.where(), key);
                if (number < 0 || number > INT16_MAX)
                    refuse(value.where(), "there is no text entry {}", number);
                TextEntry& entry = entries[number];
                // Keeps the first place that mentions the entry, which is later given with its
                // symbol.
                if (entry.where.file.empty()) entry.where = value.where();
                if (const Yaml name = value["name"]; name) {
                    // Refuses a repeated name even for the same entry, so only one of its parts
                    // may carry it.
                    if (!names.emplace(name.text(), number).second) {
                        refuse(name.where(), "the text name \"{}\" is given twice", name.text());
                    }
                }
                addEntry(build, entry, value);
            }
        }
    }
    for (const auto& [name, number] : names)
        build.symbols.define(entries[number].where, "text." + name, number);

    // Numbers that no file fills stay as empty strings, so that an entry's number is its index.
    build.textTable.assign(entries.empty() ? 0 : entries.rbegin()->first + 1, {});
    for (const auto& [number, entry] : entries) {
        std::vector<std::string> lines(entry.lines.empty() ? 0 : entry.lines.rbegin()->first + 1);
        for (const auto& [line, value] : entry.lines) lines[line] = value;
        std::string& text = build.textTable[number];
        // Missing lines still get their break: lines "a" at 0 and "c" at 2 give "a\n\nc".
        for (size_t line = 0; line < lines.size(); ++line) text += (line > 0 ? "\n" : "") + lines[line];
    }
}

}  // namespace packer
