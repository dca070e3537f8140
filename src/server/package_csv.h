#pragma once

// The server's own tables beside the package, as plain CSV.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Server {

/// Each row by its column names, from the first line that is no comment. A cell holds no comma; "#" begins a comment
/// line. Throws std::runtime_error for a row of another width.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::filesystem::path& file);

/// A whole decimal number that fills the text; none otherwise.
std::optional<int> Number(std::string_view text);

}  // namespace Server
