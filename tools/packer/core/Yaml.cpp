/*
 * Turns yaml-cpp nodes into values that carry their file and line, then reads them through
 * checking accessors. Conversion happens once, on loading. Afterwards copies of a value share
 * their children, which are constant, so merging builds a new list instead of changing the old
 * one. Lookups pass absence along quietly, and the refusal comes when a required value is finally
 * read.
 */
#include "packer/core/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "packer/core/Files.h"

namespace packer {

struct YamlConverter {
    static Yaml convert(const YAML::Node& node, const std::string& file) {
        Yaml value;
        // yaml-cpp counts lines from 0, Where from 1.
        value.where_ = {file, node.Mark().line + 1};
        switch (node.Type()) {
            case YAML::NodeType::Scalar:
                value.kind_ = Yaml::Kind::Scalar;
                value.text_ = node.Scalar();
                break;
            case YAML::NodeType::Sequence: {
                value.kind_ = Yaml::Kind::List;
                auto children = std::make_shared<std::vector<Yaml::Entry>>();
                // List items are stored as entries with an empty key, so lists and maps can share
                // one kind of child storage.
                for (const YAML::Node& item : node)
                    children->emplace_back(std::string{}, convert(item, file));
                value.children_ = std::move(children);
                break;
            }
            case YAML::NodeType::Map: {
                value.kind_ = Yaml::Kind::Map;
                auto children = std::make_shared<std::vector<Yaml::Entry>>();
                for (const auto& pair : node) {
                    const std::string key = pair.first.Scalar();
                    const auto same = [&](const Yaml::Entry& entry) { return entry.first == key; };
                    // The refusal points at the second occurrence of the key.
                    if (std::any_of(children->begin(), children->end(), same)) {
                        refuse({file, pair.first.Mark().line + 1}, "the key \"{}\" is given twice", key);
                    }
                    children->emplace_back(key, convert(pair.second, file));
                }
                value.children_ = std::move(children);
                break;
            }
            // A key with nothing after it is present but empty: text() returns an empty string,
            // fallbacks are not used, and number() refuses it.
            case YAML::NodeType::Null: value.kind_ = Yaml::Kind::Scalar; break;
            case YAML::NodeType::Undefined: break;
        }
        return value;
    }
};

std::vector<Yaml> Yaml::load(const SourceFile& file) {
    std::vector<Yaml> documents;
    try {
        for (const YAML::Node& node : YAML::LoadAll(file.text)) {
            documents.push_back(YamlConverter::convert(node, file.path));
        }
    } catch (const YAML::Exception& error) {
        // Only yaml-cpp's own errors are translated here. The refusal of a repeated key is a
        // ContentError and passes through with its own line.
        refuse(file.at(error.mark.line + 1), "{}", error.msg);
    }
    return documents;
}

Yaml Yaml::scalar(std::string text, Where where) {
    Yaml value;
    value.kind_ = Kind::Scalar;
    value.text_ = std::move(text);
    value.where_ = std::move(where);
    return value;
}

// The absent value keeps the place of the value it was looked up in and the key asked for, so
// text() can later report what is missing and where. Looking up a key in an absent or scalar value
// is also allowed, which lets lookups be chained without checks.
Yaml Yaml::operator[](std::string_view key) const {
    if (isMap()) {
        for (const Entry& entry : *children_) {
            if (entry.first == key) return entry.second;
        }
    }
    Yaml absent;
    absent.where_ = where_;
    absent.text_ = key;
    return absent;
}

std::vector<Yaml> Yaml::items() const {
    if (!*this) return {};
    if (!isList()) return {*this};
    std::vector<Yaml> result;
    for (const Entry& entry : *children_) result.push_back(entry.second);
    return result;
}

std::vector<Yaml::Entry> Yaml::entries() const {
    if (!*this) return {};
    if (!isMap()) refuse(where_, "a map is wanted here");
    return *children_;
}

// If either side is absent the other is returned as it is; otherwise both must be maps. The merge
// is one level deep: {a: 1, b: 2} with {b: 3, c: 4} gives {a: 1, b: 3, c: 4}, and a nested map is
// replaced whole.
Yaml Yaml::with(const Yaml& overrides) const {
    if (!overrides) return *this;
    Yaml merged = *this ? *this : overrides;
    if (!*this) return merged;
    // Works on a copy, because other values may share the original children.
    auto children = std::make_shared<std::vector<Entry>>(entries());
    for (const Entry& entry : overrides.entries()) {
        const auto same = [&](const Entry& existing) { return existing.first == entry.first; };
        if (auto found = std::find_if(children->begin(), children->end(), same); found != children->end()) {
            found->second = entry.second;
        } else {
            children->push_back(entry);
        }
    }
    merged.kind_ = Kind::Map;
    merged.children_ = std::move(children);
    return merged;
}

// Wraps the entry in a map of its own, so the merge rules above apply to it as well.
Yaml Yaml::with(const std::string& key, const Yaml& value) const {
    Yaml single;
    single.kind_ = Kind::Map;
    single.where_ = value.where_;
    single.children_ = std::make_shared<std::vector<Entry>>(std::vector<Entry>{{key, value}});
    return with(single);
}

void Yaml::allowKeys(std::initializer_list<std::string_view> keys,
                     std::span<const std::string_view> more) const {
    // An absent value has no entries and passes; a list or scalar is refused by entries().
    for (const Entry& entry : entries()) {
        const bool known = std::find(keys.begin(), keys.end(), entry.first) != keys.end() ||
                           std::find(more.begin(), more.end(), entry.first) != more.end();
        if (!known) refuse(entry.second.where_, "unknown key \"{}\"", entry.first);
    }
}

const std::string& Yaml::text() const {
    // For an absent value text_ holds the key that was asked for, not content.
    if (!*this) refuse(where_, "\"{}\" is missing", text_);
    if (!isScalar()) refuse(where_, "a single value is wanted here");
    return text_;
}

double Yaml::number() const {
    const std::string& written = text();
    double value = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    // The whole text has to be used up, so "12px" is refused, and so is "+5", since from_chars
    // takes no plus sign. The last test rejects "inf" and "nan", which from_chars does accept.
    if (error != std::errc{} || end != written.data() + written.size() || !std::isfinite(value)) {
        refuse(where_, "\"{}\" is not a number", written);
    }
    return value;
}

int Yaml::integer() const {
    const double value = number();
    // Judges the value, not the spelling: "3.0" and "1e3" pass as 3 and 1000, "2.5" does not. The
    // range test protects the cast below.
    if (value != std::round(value) || std::abs(value) > 2147483647.0) {
        refuse(where_, "\"{}\" is not a whole number", text());
    }
    return static_cast<int>(value);
}

// The fallback serves only an absent value; one that is present must be spelled in one of these
// four ways, in lower case.
bool Yaml::flag(bool fallback) const {
    if (!*this) return fallback;
    const std::string& written = text();
    if (written == "true" || written == "yes") return true;
    if (written == "false" || written == "no") return false;
    refuse(where_, "\"{}\" is neither true nor false", written);
}

Yaml::Pair Yaml::pair() const {
    // An absent value also takes this branch, and number() refuses it as missing.
    if (!isList()) {
        const double both = number();
        return {both, both};
    }
    const std::vector<Yaml> values = items();
    if (values.size() != 2) refuse(where_, "two numbers are wanted here, not {}", values.size());
    return {values[0].number(), values[1].number()};
}

}  // namespace packer
