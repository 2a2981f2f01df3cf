#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "packer/core/Error.h"

namespace packer {

struct SourceFile;

/// A YAML value that knows where it was written, so that every accessor can refuse it by file and line.
/// A key that a map lacks gives an absent value, which is false and has no items or entries.
class Yaml {
public:
    using Entry = std::pair<std::string, Yaml>;

    /// The documents of a file.
    static std::vector<Yaml> load(const SourceFile& file);
    static Yaml scalar(std::string text, Where where);

    explicit operator bool() const { return kind_ != Kind::Absent; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }
    const Where& where() const { return where_; }

    Yaml operator[](std::string_view key) const;
    /// The items of a list; any other value counts as a list of one.
    std::vector<Yaml> items() const;
    /// The entries of a map, in the order written.
    std::vector<Entry> entries() const;
    /// This map with the entries of `overrides` laid over it.
    Yaml with(const Yaml& overrides) const;
    Yaml with(const std::string& key, const Yaml& value) const;
    /// Refuses any key of this map that is in neither list.
    void allowKeys(std::initializer_list<std::string_view> keys,
                   std::span<const std::string_view> more = {}) const;

    // Without a fallback the value is required.
    const std::string& text() const;
    std::string text(const std::string& fallback) const { return *this ? text() : fallback; }
    double number() const;
    double number(double fallback) const { return *this ? number() : fallback; }
    int integer() const;
    int integer(int fallback) const { return *this ? integer() : fallback; }
    bool flag(bool fallback = false) const;

    struct Pair {
        double x = 0;
        double y = 0;
    };
    /// `[x, y]`, or one number for both.
    Pair pair() const;
    Pair pair(Pair fallback) const { return *this ? pair() : fallback; }

private:
    enum class Kind { Absent, Scalar, List, Map };
    friend struct YamlConverter;

    Kind kind_ = Kind::Absent;
    Where where_;
    std::string text_;  // of an absent value: the key that was asked for
    std::shared_ptr<const std::vector<Entry>> children_;
};

}  // namespace packer
