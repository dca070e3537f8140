/*
 * Turns a comma-separated file into one map per data row and leaves it to the caller to pass
 * single cells through Number, since ReadCsv hands out text alone.
 */
#include "server/package_csv.h"

#include <charconv>
#include <stdexcept>

#include "engine/base/text.h"
#include "engine/io/files.h"

namespace Server {

std::vector<std::map<std::string, std::string>> ReadCsv(const std::filesystem::path& file) {
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
    for (const std::string& line : Engine::Split(Engine::Files::ReadText(file), '\n')) {
        const std::string_view text = Engine::Trim(line);
        if (text.empty() || text.starts_with('#')) continue;
        const std::vector<std::string> cells = Engine::Split(text, ',');
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        // A short or long row stops the whole read; past this check, columns[i] below stays within
        // bounds.
        if (cells.size() != columns.size()) {
            throw std::runtime_error(file.filename().string() + ": a row has the wrong width");
        }
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < cells.size(); ++i)
            row[columns[i]] = cells[i];
    }
    return rows;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with end on the "a",
    // so the end check rejects it. A number beyond int fails through error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Server
