/*
 * Turns the rows of a record class into JSON and back, guided by the reflection data of the class.
 * Writing streams from the fields' memory into the text writer, while reading builds new records
 * from a parsed document. A fault in the structure of the input throws, but a single value that
 * cannot be read becomes a zero.
 */
#include "framework/data/cloud_save.h"

#include <fmt/core.h>

#include "engine/io/encoding.h"
#include "engine/io/json_binding.h"
#include "framework/core/config/game_config.h"

namespace Torvex::CloudSave {
namespace {

/// Any string that is a date in Base64 is decoded, whatever the field's type.
std::string TextOf(const Json& value) {
    std::string text = value.ToText();
    // Only a string can hold an encoded date, so the other values keep their text form.
    if (!value.IsString() || !ParseJsonDate(text)) return text;
    return Base64Decode(text).value_or(text);
}

Value ZeroOf(const FieldType& type) {
    switch (type.kind) {
        case FieldType::Kind::Bool:
            return false;
        case FieldType::Kind::DateTime:
            return DateTime();
        case FieldType::Kind::Text:
        // An empty Value and not 0, because 0 in an optional would be a value of its own.
        case FieldType::Kind::Optional:
            return {};
        default:
            return 0;
    }
}

using Kind = FieldType::Kind;

/// The numbers, truth values and texts straight from the field, and the others as the JSON binding writes them.
void WriteField(JsonTextWriter& out, const FieldType& type, const void* address) {
    switch (type.kind) {
        case Kind::Bool:
            return out.Bool(*static_cast<const bool*>(address));
        case Kind::Int:
            return out.Integer(*static_cast<const int*>(address));
        case Kind::Enum:
            // Read through the type and not by a cast, since an enum need not be stored as an int.
            return out.Integer(type.Read(address).As<int>());
        case Kind::Long:
            return out.Integer(*static_cast<const std::int64_t*>(address));
        case Kind::Float:
            return out.Float(*static_cast<const float*>(address));
        case Kind::Double:
            return out.Double(*static_cast<const double*>(address));
        case Kind::Text:
            return out.String(*static_cast<const std::string*>(address));
        default:
            return out.Write(StoredToJson(type, address));
    }
}

void WriteRow(JsonTextWriter& out, const std::vector<Field>& fields, const SQLData& row) {
    out.BeginObject();
    for (const Field& field : fields) {
        // With no member written for a link, ReadRow leaves that field as the constructor set it.
        if (field.type->kind == Kind::Link) continue;
        out.Key(field.name);
        WriteField(out, *field.type, field.AddressIn(row));
    }
    out.EndObject();
}

Ptr<SQLData> ReadRow(const Type& recordClass, const Json& item) {
    if (!item.IsObject()) item.Fail("a row must be an object");
    Ptr<SQLData> row = recordClass.Create().As<SQLData>();
    for (const Field& field : recordClass.Fields()) {
        const Json* value = item.Find(field.name);
        // A member that the row lacks keeps the field's initial value, unlike a null, which sets
        // it to zero.
        if (!value) continue;
        // Nothing here catches this error, so one nested value refuses the whole table.
        if (value->IsArray() || value->IsObject()) value->Fail(fmt::format("{} must be a single value", field.name));
        bool wasRead = !value->IsNull() && field.type->Parse(field.AddressIn(*row), TextOf(*value));
        // If Parse refuses "abc" for an Int field, the field becomes 0 and the rest of the row is
        // still read.
        if (!wasRead) field.Set(*row, ZeroOf(*field.type));
    }
    return row;
}

}  // namespace

const Type* FindRecordClass(std::string_view tableName) {
    const GameConfigInfo& config = GameConfig::Config();
    // The game's namespace goes first, so its record class takes precedence over a framework class
    // of the same name.
    for (const std::string& space : {config.GameNameSpace, config.TorvexNameSpace}) {
        const Type* type = Type::Find(fmt::format("{}.{}", space, tableName));
        // The name may come from a save, so it must lead to a creatable class below SQLData;
        // otherwise the next namespace gets its turn.
        if (type && type != &TypeOf<SQLData>() && type->IsA<SQLData>() && type->CanCreate()) return type;
    }
    return nullptr;
}

void WriteRows(JsonTextWriter& out, const Type& recordClass, const std::vector<Ptr<SQLData>>& rows) {
    out.BeginArray();
    for (const Ptr<SQLData>& row : rows) {
        WriteRow(out, recordClass.Fields(), *row);
    }
    out.EndArray();
}

std::vector<Ptr<SQLData>> ReadRows(const Type& recordClass, const Json& items) {
    if (!items.IsArray()) items.Fail("a table must be an array of rows");
    std::vector<Ptr<SQLData>> rows;
    for (const Json& item : items.Items()) {
        rows.push_back(ReadRow(recordClass, item));
    }
    return rows;
}

}  // namespace Torvex::CloudSave
