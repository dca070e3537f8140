/*
 * Copies text through and replaces each brace group, asking the lookup for the whole content as
 * one name first and evaluating it as arithmetic only when that gives nothing. The evaluator is a
 * recursive descent over one shrinking view: sums call products, products call factors, and a
 * factor calls back into sums for parentheses. Each level consumes what it understands and leaves
 * the rest to its caller.
 */
#include "engine/assets/template_parameters.h"

#include <fmt/core.h>

#include <cctype>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

/// Numbers and parameters under + - * / and parentheses.
class Arithmetic {
public:
    Arithmetic(std::string_view text, const ParameterLookup& lookUp) : whole_(text), rest_(text), lookUp_(lookUp) {}

    double Evaluate() {
        const double value = Sum();
        // Sum stops at the first symbol it cannot use, so a remainder such as the second number in
        // "2 3" is an error.
        if (!Trim(rest_).empty()) Fail();
        return value;
    }

private:
    bool Take(char symbol) {
        rest_ = Trim(rest_);
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    double Sum() {
        double value = Product();
        while (true) {
            if (Take('+')) {
                value += Product();
            } else if (Take('-')) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    // Reads a whole term before Sum goes on, so "1 + 2 * 3" is 7. Equal ranks group from the left:
    // "8 / 4 / 2" is 1.
    double Product() {
        double value = Factor();
        while (true) {
            if (Take('*')) {
                value *= Factor();
            } else if (Take('/')) {
                value /= Factor();
            } else {
                return value;
            }
        }
    }

    double Factor() {
        if (Take('-')) return -Factor();
        if (!Take('(')) return Operand();

        const double value = Sum();
        if (!Take(')')) Fail();
        return value;
    }

    double Operand() {
        // The failed Take calls in Factor have already trimmed leading blanks. Inside an
        // expression "a-b" is a subtraction; a parameter of that name is found only when it fills
        // the braces alone.
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" +-*/()"));
        rest_.remove_prefix(word.size());
        const std::optional<double> value = ParseDouble(lookUp_(word).value_or(std::string(word)));
        if (!value) Fail();
        return *value;
    }

    [[noreturn]] void Fail() const {
        throw std::invalid_argument(
            fmt::format("'{{{}}}' is neither a parameter nor arithmetic on parameters", whole_));
    }

    std::string_view whole_;
    std::string_view rest_;
    const ParameterLookup& lookUp_;
};

}  // namespace

std::string SubstituteParameters(std::string_view text, const ParameterLookup& lookUp) {
    std::string result;
    while (!text.empty()) {
        const bool isEscaped = text.starts_with("{{") || text.starts_with("}}");
        if (isEscaped || text[0] != '{') {
            result += text[0];
            text.remove_prefix(isEscaped ? 2 : 1);
            continue;
        }

        // The first '}' ends the group, so groups do not nest.
        const size_t close = text.find('}');
        if (close == text.npos) throw std::invalid_argument("a '{' is not closed");
        const std::string_view inside = text.substr(1, close - 1);
        const std::optional<std::string> parameter = lookUp(inside);
        result += parameter ? *parameter : NumberText(static_cast<float>(Arithmetic(inside, lookUp).Evaluate()));
        text.remove_prefix(close + 1);
    }
    return result;
}

}  // namespace Engine
