/*
 * Assembles the text of event scripts into 32-bit words, one for each command line.
 * assembleScripts goes through the lines and remembers the current script, event and state, which
 * "script" and "on" lines change. Other lines are commands: wordsOf splits the line, assemble
 * packs the class and operands into the low 24 bits by the command table, and the event and state
 * are added on top. Quoted texts are stored in the script itself, and the word holds only their
 * index. A line that does not fit the tables is refused with its place in the file.
 */
#include "packer/maps/ScriptAssembler.h"

#include <array>
#include <set>
#include <sstream>
#include <string_view>

namespace packer {

namespace {

struct Named {
    std::string_view name;
    int value = 0;
};

// The values share four bits at the top of the word, so none may exceed 15.
constexpr std::array kEvents{
    Named{"new-game", 0},    Named{"enter", 1}, Named{"destroyed", 2}, Named{"touch", 4},
    Named{"then", 9},        Named{"else", 10}, Named{"choice", 11},   Named{"map-start", 12},
    Named{"not-enough", 13}, Named{"alt", 14},
};

/// An operand: bits `high` down to `low` of the word. `bias` is added to the written value.
struct Field {
    // An empty name marks an unused slot of a command, which lookups must skip.
    std::string_view name{};
    int high = 0;
    int low = 0;
    // Lets a field hold negative values: five bits with a bias of 15 take -15 to 16, stored as 0
    // to 31.
    int bias = 0;
};

struct Command {
    std::string_view name{};
    int commandClass = 0;
    std::array<Field, 5> fields{};
};

// Operands must stay within bits 19 to 0, since the class starts at bit 20, and the fields of one
// command must not overlap, because they are merged with a plain OR.
constexpr std::array kCommands{
    Command{"caption", 0, {{{"text", 19, 14}, {"kind", 13, 10}, {"time", 9, 4}, {"param", 3, 0}}}},
    Command{"transfer", 1, {{{"type", 19, 18}, {"x", 17, 10}, {"y", 9, 2}, {"dir", 1, 0}}}},
    Command{"set-value", 2, {{{"value", 19, 0}}}},
    Command{"object-state", 3, {{{"map", 19, 12}, {"object", 11, 5}, {"value", 4, 0}}}},
    Command{"system", 4, {{{"sub", 19, 17}, {"a", 16, 10}, {"b", 9, 5}, {"v", 4, 0, 15}}}},
    Command{"owner", 5, {{{"kind", 19, 14}, {"level", 13, 13}, {"row", 12, 2}, {"dir", 1, 0}}}},
    Command{"give", 6, {{{"type", 19, 18}, {"id", 17, 8}, {"count", 7, 0, 100}}}},
    Command{"reward", 7, {{{"sub", 19, 17}, {"value", 16, 0}}}},
    Command{"map-object", 8, {{{"map", 19, 12}, {"object", 11, 5}, {"value", 4, 0}}}},
    Command{"npc", 9, {{{"sub", 19, 17}, {"kind", 16, 12}, {"b", 11, 6}, {"a", 5, 0}}}},
    Command{"task", 10, {{{"sub", 19, 17}, {"quest", 16, 10}, {"col", 9, 2}, {"low", 1, 0}}}},
    Command{"check", 11, {{{"text", 19, 17}, {"kind", 16, 15}, {"item", 14, 7}, {"count", 6, 0}}}},
    Command{"select", 12, {{{"text", 19, 14}, {"flag", 13, 8}}}},
    Command{"place", 13, {{{"kind", 19, 16}, {"mode", 15, 14}, {"c", 13, 7}, {"r", 6, 0}}}},
    Command{"collect", 14, {{{"group", 19, 17}, {"value", 16, 5}, {"param", 4, 0}}}},
    Command{"none", 15, {}},
};

constexpr int kKindShift = 28;
constexpr int kConditionShift = 24;
constexpr int kClassShift = 20;
constexpr int kMaxCondition = 15;

template <size_t N>
const Named* findNamed(const std::array<Named, N>& names, std::string_view name) {
    for (const Named& named : names) {
        if (named.name == name) return &named;
    }
    return nullptr;
}

/// Splits a line into words; a quoted text is one word, with its quotes, and `\n` in it is a line break.
std::vector<std::string> wordsOf(const Where& where, std::string_view line) {
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            // Counting a carriage return as a blank lets files with Windows line ends through.
            ++at;
        } else if (line[at] == '#') {
            // A # starts a comment only where a new word would begin; inside an unquoted word it
            // is an ordinary character.
            break;
        } else if (line[at] == '"') {
            // There is no escape for a quote, so a text ends at the next one.
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) refuse(where, "a quote is not closed");
            std::string text(line.substr(at, close - at + 1));
            for (size_t n; (n = text.find("\\n")) != std::string::npos;) text.replace(n, 2, "\n");
            words.push_back(std::move(text));
            at = close + 1;
        } else {
            const size_t end = line.find_first_of(" \t\r", at);
            words.emplace_back(line.substr(at, end - at));
            at = end == std::string_view::npos ? line.size() : end;
        }
    }
    return words;
}

int32_t assemble(const Where& where, const Command& command, const std::vector<std::string>& words,
                 Script& script, const Symbols& symbols) {
    uint32_t word = static_cast<uint32_t>(command.commandClass) << kClassShift;
    std::set<std::string_view> given;
    // Word 0 is the command's name, which the caller has already looked up.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& operand = words[i];
        std::string name, value;
        if (operand.front() == '"') {
            name = "text";
            // The index that the text is about to get, taken before the push. It passes the same
            // range check as a number, so the six bits of a caption reach the first 64 texts of a
            // script and the three bits of a check only the first 8.
            value = std::to_string(script.texts.size());
            script.texts.push_back(operand.substr(1, operand.size() - 2));
        } else {
            const size_t equals = operand.find('=');
            if (equals == std::string::npos) refuse(where, "\"{}\" is not name=value", operand);
            name = operand.substr(0, equals);
            value = operand.substr(equals + 1);
        }
        const Field* field = nullptr;
        for (const Field& candidate : command.fields) {
            // Without the test for an empty name, an operand such as "=5" would match an unused
            // slot.
            if (!candidate.name.empty() && candidate.name == name) field = &candidate;
        }
        if (!field) refuse(where, "{} has no operand \"{}\"", command.name, name);
        if (given.contains(field->name)) refuse(where, "{} of {} is given twice", name, command.name);
        // The set holds views, so it must take the name from the command table; the local string
        // ends with this pass of the loop.
        given.insert(field->name);
        const int bits = field->high - field->low + 1;
        // The check applies to the stored value: v=-3 of "system" becomes 12 and fits, while v=-16
        // becomes -1 and is refused.
        const long long written = symbols.evaluate(where, value) + static_cast<long long>(field->bias);
        if (written < 0 || written >= (1LL << bits)) {
            refuse(where, "{} of {} is {}, which does not fit its {} bits", name, command.name,
                   written - field->bias, bits);
        }
        word |= static_cast<uint32_t>(written) << field->low;
    }
    // An operand left out is 0, whatever its field stores.
    for (const Field& field : command.fields) {
        // A left-out count of "give" therefore stores 100, which stands for 0.
        if (!field.name.empty() && !given.contains(field.name))
            word |= static_cast<uint32_t>(field.bias) << field.low;
    }
    return static_cast<int32_t>(word);
}

}  // namespace

std::map<int, Script> assembleScripts(const SourceFile& file, const Symbols& symbols) {
    std::map<int, Script> scripts;
    // Points into the map, whose elements stay in place when later scripts are added.
    Script* script = nullptr;
    int event = -1, condition = 0;
    std::istringstream lines(file.text);
    std::string line;
    // Blank lines and comments are counted too, so the reported numbers match the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const Where where = file.at(number);
        const std::vector<std::string> words = wordsOf(where, line);
        if (words.empty()) continue;
        const std::string& head = words.front();
        if (head == "script") {
            if (words.size() != 2) refuse(where, "\"script\" takes one number");
            const int id = symbols.evaluate(where, words[1]);
            if (id < 0 || id > INT16_MAX) refuse(where, "there is no script {}", id);
            if (scripts.contains(id)) refuse(where, "script {} is given twice", id);
            script = &scripts[id];
            // An event does not carry over: each script needs its own "on" line before its first
            // command.
            event = -1;
            continue;
        }
        if (!script) refuse(where, "a \"script\" line must come first");
        if (head == "on") {
            if (words.size() != 2 && !(words.size() == 4 && words[2] == "when")) {
                refuse(where, "\"on EVENT\" or \"on EVENT when STATE\" is wanted");
            }
            const Named* named = findNamed(kEvents, words[1]);
            if (!named) refuse(where, "unknown event \"{}\"", words[1]);
            event = named->value;
            // Without "when" the state is 0, even if the line before it set another.
            condition = words.size() == 4 ? symbols.evaluate(where, words[3]) : 0;
            if (condition < 0 || condition > kMaxCondition) {
                refuse(where, "the state {} does not fit 0..{}", condition, kMaxCondition);
            }
            continue;
        }
        const Command* command = nullptr;
        for (const Command& candidate : kCommands) {
            if (candidate.name == head) command = &candidate;
        }
        if (!command) refuse(where, "unknown command \"{}\"", head);
        if (event < 0) refuse(where, "an \"on\" line must come before the commands");
        const int32_t word = assemble(where, *command, words, *script, symbols);
        // With "on touch when 1" the tags are 0x41000000, and "object-state object=2 value=2"
        // assembles to 0x00300042, so the word is 0x41300042. Events from 9 up set the sign bit,
        // hence the unsigned arithmetic.
        const uint32_t tags = static_cast<uint32_t>(event) << kKindShift | static_cast<uint32_t>(condition)
                                                                               << kConditionShift;
        script->words.push_back(static_cast<int32_t>(static_cast<uint32_t>(word) | tags));
    }
    return scripts;
}

}  // namespace packer
