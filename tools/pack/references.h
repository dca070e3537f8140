#pragma once

#include "engine/io/json.h"
#include "pack/config_database.h"

namespace Pack {

/// Checks that the rows, texts and assets which columns name exist, and that JSON assets fit their classes, by the
/// rules of "tables/references.txt". The assets must be mounted.
void CheckReferences(const SourceFile& rules, ConfigDatabase& database, const Json& localization, Problems& problems);

}  // namespace Pack
