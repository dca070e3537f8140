/*
 * Declares `ID` as the reflected field of the record base, and checks a row through its run-time
 * type, so that the fields of derived classes are covered too.
 */
#include "framework/data/sql_data.h"

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"

namespace Torvex {

TORVEX_TYPE(SQLData, NotifyData, ID);

void SQLData::TryCheck() const {
    for (const Field& field : RuntimeType().Fields()) {
        Value value = field.Get(*this);
        if (value != " " && value != "  " && value != "   ") continue;
        GameLog::LogErrorFormat("数据表：{0}，ID:{1},字段名：{2}，配置错误！！！  里面是空格！！！",
                                RuntimeType().Name(), ID, field.name);
    }
}

}  // namespace Torvex
