/*
 * Keeps a table of named integers and evaluates arithmetic over them. Evaluation runs a recursive
 * descent parser directly on the text, computing in double as it goes, and rounds once at the end.
 * Names inside an expression are resolved through the scope and then the table, so a symbol must
 * be defined before an expression that uses it is evaluated.
 */
#include "packer/core/Symbols.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace packer {

namespace {

bool startsName(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// A hyphen belongs to the name, so "a-b" is one name, and subtracting b from a needs a space: "a -
// b".
bool continuesName(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

/// Reads an expression by precedence: sums of products of powers of signed atoms.
class Parser {
public:
    Parser(const Symbols& symbols, const Where& where, std::string_view text, const Scope& scope)
        : symbols_(symbols), where_(where), text_(text), scope_(scope) {}

    // Parsing stops at the first thing it cannot use, so leftovers such as the second number in "1
    // 2" have to be refused here.
    double whole() {
        const double value = sum();
        skipSpace();
        if (at_ < text_.size()) fail("\"{}\" is not understood", text_.substr(at_));
        return value;
    }

private:
    template <typename... Args>
    [[noreturn]] void fail(fmt::format_string<Args...> reason, Args&&... args) const {
        refuse(where_, "in \"{}\": {}", text_, fmt::format(reason, std::forward<Args>(args)...));
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Skips spaces even when the character does not match, and consumes the character only when it
    // does.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Looping instead of recursing groups from the left: 10 - 4 - 3 is 6 - 3 = 3.
    double sum() {
        double value = product();
        for (;;) {
            if (take('+')) {
                value += product();
            } else if (take('-')) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        double value = power();
        for (;;) {
            if (take('*')) {
                value *= power();
            } else if (take('/')) {
                const double divisor = power();
                if (divisor == 0) fail("division by zero");
                value /= divisor;
            } else if (take('%')) {
                const double divisor = power();
                if (divisor == 0) fail("division by zero");
                // The result takes the sign of the dividend, so -7 % 3 is -1.
                value = std::fmod(value, divisor);
            } else {
                return value;
            }
        }
    }

    // The right side calls power again, which groups from the right: 2 ^ 3 ^ 2 is 2 ^ 9 = 512. The
    // sign is read as part of the base, so -2 ^ 2 is 4.
    double power() {
        const double base = unary();
        return take('^') ? std::pow(base, power()) : base;
    }

    double unary() {
        if (take('-')) return -unary();
        if (take('+')) return unary();
        return atom();
    }

    double atom() {
        skipSpace();
        if (take('(')) {
            const double value = sum();
            if (!take(')')) fail("a \")\" is missing");
            return value;
        }
        if (at_ >= text_.size()) fail("a value is missing");
        if (startsName(text_[at_])) return name();
        double value = 0;
        // from_chars takes neither leading spaces nor a plus sign; skipSpace and unary have dealt
        // with both by now.
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (error != std::errc{}) fail("\"{}\" is not a value", text_.substr(at_));
        at_ = static_cast<size_t>(end - text_.data());
        return value;
    }

    // A name with a dot goes straight to the table. A bare name is tried as a variable first, then
    // with the scope's kind in front, so with kind "goods" the name small-potion becomes
    // "goods.small-potion". Variables therefore hide symbols of that kind.
    double name() {
        const size_t start = at_;
        while (at_ < text_.size() && continuesName(text_[at_])) ++at_;
        const std::string name(text_.substr(start, at_ - start));
        if (name.find('.') != std::string::npos) return symbols_.lookUp(where_, name);
        if (auto found = scope_.variables.find(name); found != scope_.variables.end()) return found->second;
        if (scope_.kind.empty()) fail("unknown name \"{}\"", name);
        return symbols_.lookUp(where_, scope_.kind + "." + name);
    }

    // The parser only refers to its arguments and must not outlive the call that made it.
    const Symbols& symbols_;
    const Where& where_;
    std::string_view text_;
    const Scope& scope_;
    size_t at_ = 0;
};

}  // namespace

void Symbols::define(const Where& where, const std::string& name, int value) {
    // try_emplace leaves an existing entry alone, so the message can still name the first
    // definition.
    const auto [found, added] = symbols_.try_emplace(name, Symbol{value, where});
    if (!added) refuse(where, "\"{}\" is defined twice; first at {}", name, found->second.where.text());
}

int Symbols::lookUp(const Where& where, const std::string& name) const {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) refuse(where, "unknown name \"{}\"", name);
    return found->second.value;
}

std::optional<int> Symbols::find(const std::string& name) const {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) return std::nullopt;
    return found->second.value;
}

int Symbols::evaluate(const Where& where, std::string_view expression, const Scope& scope) const {
    const double value = Parser(*this, where, expression, scope).whole();
    // Must come before the conversion, which is undefined for values that do not fit. Powers can
    // give infinity or NaN, caught by the first test. The limit is symmetric, so -2147483648 is
    // refused too.
    if (!std::isfinite(value) || std::abs(value) > 2147483647.0) {
        refuse(where, "\"{}\" is too large", expression);
    }
    // Halves round away from zero: 7 / 2 is 3.5 and gives 4. Steps in between are not rounded, so
    // 1 / 2 * 2 is 1.
    return static_cast<int>(std::lround(value));
}

}  // namespace packer
