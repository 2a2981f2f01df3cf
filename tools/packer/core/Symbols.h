#pragma once

#include <map>
#include <optional>
#include <string>

#include "packer/core/Error.h"

namespace packer {

/// What names without a dot mean inside one expression.
struct Scope {
    std::map<std::string, int, std::less<>> variables{};
    std::string kind{};  ///< Any other bare name is looked up as "kind.name".
};

/// The names by which sources refer to each other ("goods.small-potion"), and arithmetic over them.
class Symbols {
public:
    void define(const Where& where, const std::string& name, int value);
    int lookUp(const Where& where, const std::string& name) const;
    /// The value of a name, if it has been defined.
    std::optional<int> find(const std::string& name) const;
    int evaluate(const Where& where, std::string_view expression, const Scope& scope = {}) const;

private:
    struct Symbol {
        int value = 0;
        Where where;
    };
    std::map<std::string, Symbol> symbols_;
};

}  // namespace packer
