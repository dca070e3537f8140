/*
 * Turns CSV text into record objects in one forward pass. The scanner eats the text from the
 * front, a row of cells at a time; the first row decides which field each column fills, and each
 * later row becomes one new object. Errors carry the line on which the scanner's latest row began,
 * so a row must be converted before the next one is scanned.
 */
#include "framework/data/record_csv.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/text.h"
#include "engine/io/files.h"

namespace Torvex {
namespace {

// Keeps views only: the text and the source name must outlive it.
class CsvScanner {
public:
    CsvScanner(std::string_view text, std::string_view source) : rest_(WithoutByteOrderMark(text)), source_(source) {}

    /// The cells of the next row; none at the end of the text.
    std::vector<std::string> NextRow() {
        SkipIgnoredLines();
        rowLine_ = line_;
        std::vector<std::string> cells;
        if (rest_.empty()) return cells;

        do {
            cells.push_back(NextCell());
        } while (Skip(','));
        // Only a quoted cell can stop short of a comma or line break, as in `"a"b`.
        if (!Skip('\n') && !rest_.empty()) Fail("text follows a closing quote");
        return cells;
    }

    int RowLine() const { return rowLine_; }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw IoError(fmt::format("{}:{}: {}", source_, rowLine_, problem));
    }

private:
    void SkipIgnoredLines() {
        // A comment's line break is left for `Skip`, which sends the loop on to the next line.
        do {
            SkipBlanks();
            if (rest_.starts_with('#')) TakeUntil("\n");
        } while (Skip('\n'));
    }

    std::string NextCell() {
        SkipBlanks();
        if (!Skip('"')) return std::string(Trim(TakeUntil(",\n")));

        std::string cell;
        while (true) {
            cell += TakeUntil("\"");
            if (!Skip('"')) Fail("a quote is never closed");
            // A second quote right after the first is an escaped one: `"a""b"` yields a"b.
            if (!Skip('"')) break;
            cell += '"';
        }
        SkipBlanks();
        return cell;
    }

    // A `count` of npos, from a search that found nothing, takes all that is left. Text must be
    // consumed only through here, or the line count drifts.
    std::string_view Take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        line_ += static_cast<int>(std::ranges::count(taken, '\n'));
        return taken;
    }

    std::string_view TakeUntil(std::string_view stops) { return Take(rest_.find_first_of(stops)); }
    void SkipBlanks() { Take(rest_.find_first_not_of(" \t\r")); }
    bool Skip(char character) { return rest_.starts_with(character) && !Take(1).empty(); }

    std::string_view rest_;
    std::string_view source_;
    int line_ = 1;
    int rowLine_ = 1;
};

std::vector<const Field*> ReadHeader(const Type& recordClass, CsvScanner& scanner) {
    std::vector<const Field*> columns;
    for (const std::string& name : scanner.NextRow()) {
        const Field* field = recordClass.FindField(name);
        if (!field) scanner.Fail(fmt::format("{} has no column \"{}\"", recordClass.Name(), name));
        if (std::ranges::count(columns, field) > 0) scanner.Fail(fmt::format("the column \"{}\" is there twice", name));
        columns.push_back(field);
    }
    return columns;
}

// An empty cell never reaches `Parse`, so the field keeps what the new object gave it.
bool ReadCell(const Field& column, std::string_view cell, SQLData& row) {
    if (column.type->kind == FieldType::Kind::Bool) {
        if (cell == "0") cell = "false";
        if (cell == "1") cell = "true";
    }
    return cell.empty() || column.type->Parse(column.AddressIn(row), cell);
}

Ptr<SQLData> ReadRow(const Type& recordClass, const std::vector<const Field*>& columns,
                     const std::vector<std::string>& cells, const CsvScanner& scanner) {
    // Cells belong to columns by position alone, so a short row is refused rather than filled up.
    if (cells.size() != columns.size()) {
        scanner.Fail(fmt::format("{} cells for {} columns", cells.size(), columns.size()));
    }
    const Ptr<SQLData> row = recordClass.Create().As<SQLData>();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!ReadCell(*columns[i], cells[i], *row)) {
            scanner.Fail(fmt::format("\"{}\" does not suit the column \"{}\"", cells[i], columns[i]->name));
        }
    }
    return row;
}

}  // namespace

std::vector<CsvRecord> ReadCsvRecords(const Type& recordClass, std::string_view text, std::string_view source) {
    CsvScanner scanner(text, source);
    const std::vector<const Field*> columns = ReadHeader(recordClass, scanner);

    std::vector<CsvRecord> records;
    for (auto cells = scanner.NextRow(); !cells.empty(); cells = scanner.NextRow()) {
        records.push_back({ReadRow(recordClass, columns, cells, scanner), scanner.RowLine()});
    }
    return records;
}

}  // namespace Torvex
