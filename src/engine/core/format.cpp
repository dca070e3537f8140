/*
 * Expands numbered placeholders in a pattern by scanning it once from left to right. Each step
 * consumes a doubled brace, a complete placeholder or a single character, so the loop always ends.
 * Inserted text goes straight to the result and is not scanned again, so braces inside an argument
 * stay literal.
 */
#include "engine/core/format.h"

#include "engine/base/number_text.h"

namespace Engine {
namespace {

std::string Formatted(const Value& value, std::string_view specifier) {
    if (specifier.empty()) return value.ToString();

    switch (value.GetKind()) {
        case Value::Kind::Int:
        case Value::Kind::Long:
        case Value::Kind::Double:
            return FormatNumber(value.As<double>(), specifier);
        case Value::Kind::Float:
            // Through its shortest text, so that 0.35f rounds as 0.35 and not as 0.3499999.
            return FormatNumber(ParseDouble(value.ToString()).value_or(0), specifier);
        case Value::Kind::DateTime:
            return value.As<DateTime>().ToString(specifier);
        default:
            return value.ToString();
    }
}

/// `inside` is what stands between the braces.
std::optional<std::string> Fill(std::string_view inside, const Args& arguments) {
    const size_t colon = inside.find(':');
    const std::optional<int> index = ParseInt(inside.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    // Only the first colon separates index from specifier, so "{0:HH:mm}" passes on "HH:mm" whole.
    return Formatted(arguments[*index], colon == inside.npos ? std::string_view() : inside.substr(colon + 1));
}

}  // namespace

std::string FormatArgs(std::string_view pattern, const Args& arguments) {
    std::string text;
    while (!pattern.empty()) {
        // Doubled braces must be tested first, or "{{0}" would be taken for the start of a
        // placeholder.
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            text += pattern[0];
            pattern.remove_prefix(2);
            continue;
        }

        const size_t close = pattern[0] == '{' ? pattern.find('}') : pattern.npos;
        const auto filled = close == pattern.npos ? std::nullopt : Fill(pattern.substr(1, close - 1), arguments);
        if (filled) {
            text += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            // A brace that opens no valid placeholder is copied alone and scanning resumes right
            // after it. With the single argument 3, "{0} of {5}" becomes "3 of {5}".
            text += pattern[0];
            pattern.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace Engine
