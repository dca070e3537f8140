#pragma once

#include <string_view>
#include <vector>

#include "engine/core/type.h"
#include "engine/io/json.h"
#include "framework/data/sql_data.h"

/// The rows of one table as a cloud save holds them. The text comes from outside, so nothing in it is trusted.
namespace Torvex::CloudSave {

/// Looks in the game's namespace, then in the framework's. Null unless the class derives from `SQLData`.
const Type* FindRecordClass(std::string_view tableName);

/// Each row, of that class, as an object with a member for each field.
void WriteRows(JsonTextWriter& out, const Type& recordClass, const std::vector<Ptr<SQLData>>& rows);
/// A value that cannot be read as its field's type gives zero. Throws JsonError unless `items` is an array of objects
/// whose fields hold single values.
std::vector<Ptr<SQLData>> ReadRows(const Type& recordClass, const Json& items);

}  // namespace Torvex::CloudSave
