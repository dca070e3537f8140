#include "framework/data/sql_data.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(SQLData, NotifyData, ID);

}  // namespace Torvex
