/*
 * Builds a configuration database inside one transaction: tables from the record classes, then CSV
 * rows, then SQL scripts, and last a check of the finished rows. Two things grow along the way: a
 * map from table and ID to the place that wrote the row, and a text of all that went in, by which
 * a caller can tell whether the result would differ. Enumeration members in scripts and queries
 * become numbers before SQLite sees them.
 */
#include "pack/config_database.h"

#include <fmt/core.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/base/text.h"
#include "framework/data/db.h"
#include "framework/data/record_csv.h"
#include "framework/data/record_schema.h"

namespace Pack {
namespace {

using Torvex::RecordSchema;

struct Statement {
    std::string text;
    int line;
};

/// The offset of the next thing that is neither a blank nor a comment.
size_t SkipToStatement(const std::string& script, size_t offset) {
    while (true) {
        offset = script.find_first_not_of(" \t\r\n", offset);
        if (offset == script.npos || script.compare(offset, 2, "--") != 0) return offset;
        // A comment on the last line may have no newline after it: the offset is then npos, from
        // which the next search finds nothing, and the loop ends.
        offset = script.find('\n', offset);
    }
}

// Each text keeps its closing semicolon. A semicolon ends a statement only if sqlite3_complete
// agrees, so those in a quoted text or a trigger's body do not split it.
std::vector<Statement> SplitStatements(const std::string& script) {
    std::vector<Statement> statements;
    for (size_t start = SkipToStatement(script, 0); start != script.npos;) {
        size_t end = start;
        do {
            // Without another semicolon `find` gives npos and the rest of the script is the last
            // statement: in "a;b" the second search starts at 2, and min(npos, 2) + 1 = 3 is the
            // size.
            end = std::min(script.find(';', end), script.size() - 1) + 1;
        } while (end < script.size() && !sqlite3_complete(script.substr(start, end - start).c_str()));

        const auto linesBefore = std::count(script.begin(), script.begin() + start, '\n');
        statements.push_back({script.substr(start, end - start), static_cast<int>(linesBefore) + 1});
        start = SkipToStatement(script, end);
    }
    return statements;
}

// The cast matters because isalnum is undefined for the negative values that a char of a UTF-8
// text may have.
bool IsNameCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

// A name with "Player" anywhere in it keeps a type out, as does being impossible to create.
bool IsConfigRecord(const Type& type) {
    return type.IsA<Torvex::SQLData>() && type.CanCreate() && !Contains(type.Name(), "Player");
}

bool HoldsNumbers(const Field& column) {
    using enum FieldType::Kind;
    const FieldType::Kind kind = column.type->kind;
    return kind == Bool || kind == Int || kind == Long || kind == Float || kind == Double || kind == Enum;
}

}  // namespace

ConfigDatabase::ConfigDatabase(const Path& file, const std::string& password, SourceFiles sources, Problems& problems)
    : file_(file),
      connection_(file, password, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create, Torvex::kConfigPageSize),
      problems_(problems),
      // The file is made anew when its page size changes, as it is for a new password.
      inputs_(fmt::format("{}\n{}", password, static_cast<int>(Torvex::kConfigPageSize))) {
    // SQLite refuses to change the synchronous setting within a transaction, so this comes before
    // it. Little is lost if a crash spoils the file, since it can be built again from its sources.
    connection_.Execute("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536");
    SqlTransaction transaction(connection_);
    CreateTables();
    for (const SourceFile& source : TakeSources(sources, "", ".csv")) {
        problems_.Guard(source.name, [&] { AddRows(source); });
    }

    // Only now, so that the triggers see what scripts add and not the CSV rows, whose origins
    // AddRows has already noted with their lines.
    PrepareForScripts();
    for (const SourceFile& source : TakeSources(sources, "", ".sql")) {
        RunScript(source);
    }
    // A later script may still overwrite a value, so the check waits until all have run.
    for (const auto& [table, recordClass] : recordClasses_) {
        problems_.Guard("tables/", [&] { CheckNumbers(table, *recordClass); });
    }
    transaction.Commit();

    for (const SourceFile& source : sources) {
        problems_.Add(source.name, "rows come from CSV and SQL files");
    }
}

// An unknown enumeration member leaves as std::invalid_argument, past the catch, which is only for
// what SQLite reports.
SqlResult ConfigDatabase::Query(const std::string& statement) {
    try {
        return connection_.Query(ResolveEnumerations(statement));
    } catch (const SqlError& error) {
        Rethrow(error);
    }
}

/// The name of the file being built would only mislead whoever wrote the statement.
void ConfigDatabase::Rethrow(const SqlError& error) const {
    throw SqlError(Replace(error.what(), file_.string() + ": ", ""));
}

// An unknown table throws too, from RecordClass.
void ConfigDatabase::RequireColumn(const std::string& table, const std::string& column) const {
    if (!RecordClass(table).FindField(column)) {
        throw std::invalid_argument(fmt::format("{} has no column '{}'", table, column));
    }
}

const Type& ConfigDatabase::RecordClass(const std::string& table) const {
    const auto found = recordClasses_.find(table);
    if (found == recordClasses_.end()) {
        throw std::invalid_argument(fmt::format("there is no configuration record '{}'", table));
    }
    return *found->second;
}

// With a member Rare of value 3, "x = Kind::Rare" becomes "x = 3". The search knows nothing of
// SQL's quotes, so a `::` within a quoted text must name a member as well.
std::string ConfigDatabase::ResolveEnumerations(const std::string& statement) const {
    std::string text = statement;
    // Each round starts from the beginning, as the replacement moves what follows. It ends because
    // a number has no colons in it.
    for (size_t colons = text.find("::"); colons != text.npos; colons = text.find("::")) {
        // Walks back from the colons to the start of the name. In "x = Kind::Rare" they are at 8,
        // the walk starts at the 'd' at 7 and stops at the blank at 3, and base() gives the 'K' at
        // 4.
        const auto first = std::find_if_not(text.rend() - colons, text.rend(), IsNameCharacter).base();
        const auto last = std::find_if_not(text.begin() + colons + 2, text.end(), IsNameCharacter);

        const auto enumeration = enumerations_.find(std::string(first, text.begin() + colons));
        const std::string member(text.begin() + colons + 2, last);
        const std::optional<int> value =
            enumeration == enumerations_.end() ? std::nullopt : enumeration->second->Parse(member);
        if (!value) {
            throw std::invalid_argument(
                fmt::format("'{}' is no member of a column's enumeration", std::string(first, last)));
        }
        text.replace(first, last, std::to_string(*value));
    }
    return text;
}

void ConfigDatabase::CreateTables() {
    for (const Type* type : Type::All()) {
        // Of several types with one name, only the first gets a table.
        if (!IsConfigRecord(*type) || !recordClasses_.emplace(type->Name(), type).second) continue;

        RecordSchema::Of(*type).Create(connection_);
        for (const Field& column : type->Fields()) {
            if (column.type->kind != FieldType::Kind::Enum) continue;
            enumerations_.emplace(column.type->enumType().Name(), &column.type->enumType());
        }
    }
    // The schema is part of the inputs, so a column that is added, renamed or retyped changes them
    // even if no row does.
    inputs_ += connection_.QueryValue("SELECT group_concat(sql) FROM sqlite_master").AsText();
}

void ConfigDatabase::AddRows(const SourceFile& file) {
    const RecordSchema& schema = RecordSchema::Of(RecordClass(file.BaseName()));
    for (const auto& [row, line] :
         Torvex::ReadCsvRecords(schema.RecordClass(), Files::ReadText(file.path), file.name)) {
        const auto [first, isNew] = origins_.emplace(std::pair(schema.TableName(), row->ID), file.Location(line));
        if (!isNew) {
            problems_.Add(file.Location(line), fmt::format("the ID {} is already at {}", row->ID, first->second));
            continue;
        }

        // The values, and not the text: a default or a member's number may have changed in the code.
        const SqlRow values = schema.ValuesOf(*row);
        inputs_ += fmt::format("\n{} {}", schema.TableName(), row->ID);
        for (const SqlValue& value : values) {
            // The zero byte keeps neighbours apart: "1", "23" and "12", "3" would otherwise give
            // the same text.
            inputs_.append(1, '\0').append(value.AsText());
        }
        schema.InsertWithId(connection_, row->ID, values);
    }
}

void ConfigDatabase::PrepareForScripts() {
    // For scripts that make many rows from one statement, `numbers` holds 0 to 999. Being
    // temporary, these tables stay out of the built file.
    connection_.Execute(R"(
        CREATE TEMP TABLE numbers (n INTEGER PRIMARY KEY);
        WITH RECURSIVE counter(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM counter WHERE n < 999)
        INSERT INTO numbers SELECT n FROM counter;
        CREATE TEMP TABLE added_rows (record TEXT, id INTEGER))");

    // The second trigger is for rows whose ID a script changes: they would have no origin under
    // the new one.
    for (const auto& [table, recordClass] : recordClasses_) {
        connection_.Execute(fmt::format(R"(
            CREATE TEMP TRIGGER added_{0} AFTER INSERT ON {0}
            BEGIN INSERT INTO added_rows VALUES ('{0}', NEW.ID); END;
            CREATE TEMP TRIGGER renumbered_{0} AFTER UPDATE OF ID ON {0}
            BEGIN INSERT INTO added_rows VALUES ('{0}', NEW.ID); END)",
                                        table));
    }
}

void ConfigDatabase::RunScript(const SourceFile& file) {
    for (const Statement& statement : SplitStatements(Files::ReadText(file.path))) {
        const std::string location = file.Location(statement.line);
        problems_.Guard(location, [&] { RunStatement(ResolveEnumerations(statement.text), location); });
    }
}

void ConfigDatabase::RunStatement(const std::string& statement, const std::string& location) {
    // The text has its enumerations resolved by now, so a member whose number changed in the code
    // changes the inputs too.
    inputs_ += statement;
    try {
        connection_.Execute(statement);
    } catch (const SqlError& error) {
        Rethrow(error);
    }
    for (const SqlRow& added : connection_.Query("SELECT record, id FROM added_rows").rows) {
        // Assigned rather than emplaced: a statement that replaces a row takes over its origin.
        origins_[{added[0].AsText(), added[1].AsInt()}] = location;
    }
    // Otherwise the next statement would be named as the origin of these rows as well.
    connection_.Run("DELETE FROM added_rows");
}

/// SQL stores a text in a column of numbers without complaint, and the game would read it as 0.
void ConfigDatabase::CheckNumbers(const std::string& table, const Type& recordClass) {
    // Grows into `CASE WHEN typeof("Hp") = 'text' THEN 'Hp' ... END`, which is NULL when no column
    // matches, so good rows drop out. Of several wrong columns in a row only the first is named.
    std::string firstWithText = "CASE";
    for (const Field& column : recordClass.Fields()) {
        if (HoldsNumbers(column))
            firstWithText += fmt::format(R"( WHEN typeof("{0}") = 'text' THEN '{0}')", column.name);
    }
    const std::string query =
        fmt::format("SELECT ID, {} END AS wrong FROM {} WHERE wrong NOTNULL", firstWithText, table);
    for (const SqlRow& row : connection_.Query(query).rows) {
        problems_.Add(OriginOf(table, row[0].AsInt()),
                      fmt::format("{}.{} takes a number, not a text", table, row[1].AsText()));
    }
}

}  // namespace Pack
