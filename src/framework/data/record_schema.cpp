/*
 * Maps a record class to a SQLite table with SQL built from its reflected fields. A schema is made
 * once per class, and its constructor fixes the column order that `ValuesOf`, the insert and the
 * update share, since values are bound by position. Loading matches by name instead, so the file's
 * columns may lie in another order, and one without a field is passed over. Writes take plain
 * values that `ValuesOf` copied from the object beforehand.
 */
#include "framework/data/record_schema.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Torvex {
namespace {

using Kind = FieldType::Kind;

constexpr std::string_view kKeyName = "ID";
constexpr std::string_view kDatePattern = "yyyy-MM-dd HH:mm:ss";

// An optional field is stored like its element, and when it is empty the column is NULL.
Kind StoredKind(const Field& field) {
    return field.type->kind == Kind::Optional ? field.type->element->kind : field.type->kind;
}

std::string_view ColumnType(const Field& field) {
    switch (StoredKind(field)) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Long:
        case Kind::Enum:
            return "INTEGER";
        case Kind::Float:
        case Kind::Double:
            return "REAL";
        case Kind::Text:
        case Kind::DateTime:
            return "TEXT";
        default:
            throw std::logic_error(fmt::format("the field {} has a type that no column can hold", field.name));
    }
}

bool IsNumber(const Field& field) {
    return ColumnType(field) != "TEXT";
}

// SQLite lets a numeric column hold text, so the stored value itself is tested. The text "12"
// parses and passes, "abc" does not; a value that is not text, NULL included, passes as well.
bool IsNoNumber(const SqlValue& stored) {
    const auto* text = std::get_if<std::string>(&stored);
    return text && !ParseDouble(*text);
}

std::string ColumnDefinition(const Field& field) {
    return fmt::format("{} {}", SqlConnection::Quote(field.name), ColumnType(field));
}

SqlValue ToColumn(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Bool:
            return std::int64_t{value.As<bool>()};
        case Value::Kind::Int:
        case Value::Kind::Enum:
            return value.As<int>();
        case Value::Kind::Long:
            return value.As<std::int64_t>();
        case Value::Kind::Float:
        case Value::Kind::Double:
            return value.As<double>();
        case Value::Kind::DateTime:
            return value.As<DateTime>().ToString(kDatePattern);
        default:
            return value.As<std::string>();
    }
}

// `ReadColumn` comes here for what it does not write directly: enumerations, dates and optionals.
Value FromColumn(const SqlValue& stored, const Field& field) {
    switch (StoredKind(field)) {
        case Kind::Bool:
            return stored.AsLong() != 0;
        case Kind::Int:
        case Kind::Enum:
            return stored.AsInt();
        case Kind::Long:
            return stored.AsLong();
        case Kind::Float:
            return static_cast<float>(stored.AsDouble());
        case Kind::Double:
            return stored.AsDouble();
        case Kind::DateTime:
            // A text that is no date reads as a default `DateTime` instead of stopping the load.
            return DateTime::Parse(stored.AsText()).value_or(DateTime());
        default:
            return stored.AsText();
    }
}

/// Stores a column in its field as `Field::Set` would store `FromColumn`'s value. Plain numbers and texts go straight
/// into the field, and a text is moved there from the row, which is not read again.
void ReadColumn(SqlValue& stored, const Field& field, Object& row) {
    void* address = field.AddressIn(row);
    // Goes by the field's own kind, not by `StoredKind`: the address of an optional field holds
    // the optional, not a bare number or text, so it must take the default branch through `Set`.
    switch (field.type->kind) {
        case Kind::Bool:
            *static_cast<bool*>(address) = stored.AsLong() != 0;
            return;
        case Kind::Int:
            *static_cast<int*>(address) = stored.AsInt();
            return;
        case Kind::Long:
            *static_cast<std::int64_t*>(address) = stored.AsLong();
            return;
        case Kind::Float:
            *static_cast<float*>(address) = static_cast<float>(stored.AsDouble());
            return;
        case Kind::Double:
            *static_cast<double*>(address) = stored.AsDouble();
            return;
        case Kind::Text:
            if (auto* text = std::get_if<std::string>(&stored)) {
                *static_cast<std::string*>(address) = std::move(*text);
            } else {
                *static_cast<std::string*>(address) = stored.AsText();
            }
            return;
        default:
            field.Set(row, FromColumn(stored, field));
    }
}

}  // namespace

const RecordSchema& RecordSchema::Of(const Type& recordClass) {
    // Never destroyed: the writer may still be using a schema when main returns.
    static auto& schemas = *new std::unordered_map<const Type*, RecordSchema>;
    // The schema is built before it enters the map, so a class that the constructor refuses leaves
    // no entry. References to elements of an unordered_map survive later insertions, which lets
    // callers keep the result.
    auto found = schemas.find(&recordClass);
    if (found == schemas.end()) found = schemas.emplace(&recordClass, RecordSchema(recordClass)).first;
    return found->second;
}

RecordSchema::RecordSchema(const Type& recordClass)
    : recordClass_(recordClass), tableName_(recordClass.Name()), quotedName_(SqlConnection::Quote(tableName_)) {
    if (!recordClass.IsA<SQLData>() || !recordClass.CanCreate()) {
        throw std::logic_error(fmt::format("{} is no declared record class", recordClass.FullName()));
    }
    // `ID` comes first in the insert and last in the update. With fields A and B the insert binds
    // ID, A, B and the update binds A, B, ID; `InsertWithId` and `Update` place the id to match.
    std::string names = "ID";
    std::string places = "?";
    std::vector<std::string> assignments;
    for (const Field& field : recordClass.Fields()) {
        if (field.name == kKeyName) continue;
        columns_.push_back(&field);
        names += ", " + SqlConnection::Quote(field.name);
        places += ", ?";
        assignments.push_back(SqlConnection::Quote(field.name) + " = ?");
    }
    insert_ = fmt::format("INSERT INTO {} ({}) VALUES ({})", quotedName_, names, places);
    update_ = fmt::format("UPDATE {} SET {} WHERE ID = ?", quotedName_, Join(assignments, ", "));
}

// AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a new one.
void RecordSchema::Create(SqlConnection& connection) const {
    std::string definitions = "ID INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const Field* field : columns_) {
        definitions += ", " + ColumnDefinition(*field);
    }
    connection.Execute(fmt::format("CREATE TABLE {} ({})", quotedName_, definitions));
}

void RecordSchema::AddMissingColumns(SqlConnection& connection) const {
    // LIMIT 0 yields the column names without reading a row.
    auto present = connection.Query(fmt::format("SELECT * FROM {} LIMIT 0", quotedName_)).columns;
    for (const Field* field : columns_) {
        // SQLite ignores case in column names: adding "name" beside "Name" would fail as a
        // duplicate. Rows that are already there get NULL in a new column, which `Load` turns into
        // the default.
        if (std::ranges::any_of(present, [&](auto& name) { return EqualsIgnoreCase(name, field->name); })) continue;
        connection.Execute(fmt::format("ALTER TABLE {} ADD COLUMN {}", quotedName_, ColumnDefinition(*field)));
    }
}

void RecordSchema::Drop(SqlConnection& connection) const {
    connection.Execute("DROP TABLE IF EXISTS " + quotedName_);
}

std::vector<Ptr<SQLData>> RecordSchema::Load(SqlConnection& connection) const {
    std::vector<const Field*> fields;
    std::vector<Ptr<SQLData>> rows;
    // The names are matched to fields once, and the rows then use the result by index. As `ID` is
    // the INTEGER PRIMARY KEY, it is the rowid, so rows come in ascending order of id.
    connection.QueryEach(
        fmt::format("SELECT * FROM {} ORDER BY rowid", quotedName_),
        [&](std::span<const std::string> columns) {
            fields.reserve(columns.size());
            for (const std::string& column : columns) {
                fields.push_back(recordClass_.FindField(column));
            }
        },
        [&](SqlRow& values) {
            SQLData& row = *rows.emplace_back(recordClass_.Create().As<SQLData>());
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // Skipping NULL leaves the value that the newly created object started with.
                if (fields[i] && !values[i].IsNull()) ReadColumn(values[i], *fields[i], row);
            }
        });
    return rows;
}

std::string RecordSchema::FindMisfitValue(SqlConnection& connection) const {
    constexpr std::size_t kLongestShown = 40;
    std::vector<const Field*> numbers;
    std::string fault;
    connection.QueryEach(
        fmt::format("SELECT * FROM {} ORDER BY rowid", quotedName_),
        [&](std::span<const std::string> columns) {
            for (const std::string& column : columns) {
                const Field* field = recordClass_.FindField(column);
                // The null entry keeps `numbers` in step with the row's values, which are looked
                // up by the same index.
                numbers.push_back(field && IsNumber(*field) ? field : nullptr);
            }
        },
        [&](SqlRow& values) {
            // Once a fault is found, the rows that still follow are passed over, so the first one
            // is reported.
            for (std::size_t i = 0; i < numbers.size() && fault.empty(); ++i) {
                if (!numbers[i] || !IsNoNumber(values[i])) continue;
                fault = fmt::format("its column {} of {} holds \"{}\", which is no number", numbers[i]->name,
                                    tableName_, values[i].AsText().substr(0, kLongestShown));
            }
        });
    return fault;
}

SqlRow RecordSchema::ValuesOf(const SQLData& row) const {
    SqlRow values;
    // With room for the id that an update appends.
    values.reserve(columns_.size() + 1);
    // Follows `columns_`, the order in which both statements bind their values.
    for (const Field* field : columns_) {
        values.push_back(ToColumn(field->Get(row)));
    }
    return values;
}

int RecordSchema::Insert(SqlConnection& connection, const SqlRow& values) const {
    // The one empty value stands for ID: given NULL for an INTEGER PRIMARY KEY, SQLite picks the
    // id itself.
    SqlRow withoutId(1);
    withoutId.insert(withoutId.end(), values.begin(), values.end());
    connection.Run(insert_, withoutId);
    // Must be read before anything else is inserted on this connection, or it would tell of that
    // row.
    return static_cast<int>(connection.LastInsertId());
}

void RecordSchema::InsertWithId(SqlConnection& connection, int id, SqlRow values) const {
    values.emplace(values.begin(), id);
    connection.Run(insert_, values);
}

void RecordSchema::Update(SqlConnection& connection, int id, SqlRow values) const {
    // Without columns the SET list is empty, and the statement would not be valid SQL.
    if (columns_.empty()) return;
    values.emplace_back(id);
    connection.Run(update_, values);
}

void RecordSchema::Delete(SqlConnection& connection, int id) const {
    connection.Run(fmt::format("DELETE FROM {} WHERE ID = ?", quotedName_), {id});
}

// Keeps the table, unlike `Drop`, and SQLite's AUTOINCREMENT counter with it: after ids 1 to 3 are
// deleted, the next row gets 4.
void RecordSchema::DeleteAll(SqlConnection& connection) const {
    connection.Run("DELETE FROM " + quotedName_);
}

}  // namespace Torvex
