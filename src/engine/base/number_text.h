#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, the same in every locale. The parsers allow white space at both ends.

namespace Engine {

/// A sign and decimal digits that fit the type: "1.5", "1,000" and "1e3" are no integers.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
/// Also takes group commas, a fraction, an exponent, "Infinity" and "NaN".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

/// The shortest text that reads back as the same number: "3", "0.1", "1E+20", "1E-05", "NaN", "-Infinity".
std::string NumberText(float value);
std::string NumberText(double value);

/// Writes a number by a letter with an optional precision (F fixed, N grouped, P per cent, D padded integer,
/// X hexadecimal) or by a picture ("00", "0.00", "0.##", "#,0", "0%"). Halves round away from zero.
std::string FormatNumber(double value, std::string_view spec);

}  // namespace Engine
