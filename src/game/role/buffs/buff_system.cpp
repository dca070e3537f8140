/*
 * Turns a buff id into its table row, or into a new buff object built from that row. Init fills
 * the id index, and both lookups read only that index, so they find nothing before it has run.
 */
#include "game/role/buffs/buff_system.h"

#include "framework/core/log/game_log.h"
#include "game/data/config/entry_data.h"
#include "game/data/data_system.h"
#include "game/role/buffs/buff.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

void LogMissing(int id) {
    GameLog::LogErrorFormat("id={0}的buff数据不存在", id);
}

// An empty field, "0" and "null" all mark a row that has data but no class to create.
bool NamesAKind(const BuffData& row) {
    return !row.field.empty() && row.field != "0" && row.field != "null";
}

}  // namespace

Ptr<AsyncProcess> BuffSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    buffDatas_.clear();
    buffDataTable_ = DataSystem::GetConfigTable<BuffData>();
    for (const Ptr<BuffData>& row : buffDataTable_->Rows()) {
        // When two rows share an ID, emplace keeps the first.
        buffDatas_.emplace(row->ID, row);
    }
    process->SetCompelete(true);
    return process;
}

Ptr<BuffData> BuffSystem::GetBuffDataById(int id) const {
    const auto found = buffDatas_.find(id);
    if (found != buffDatas_.end()) return found->second;
    LogMissing(id);
    return nullptr;
}

Ptr<Buff> BuffSystem::GetBuffById(int id) const {
    const Ptr<BuffData> row = GetBuffDataById(id);
    if (!row) return nullptr;
    if (NamesAKind(*row)) return WzTypeUtil::CreateInstance<Buff>(row->field, {row});
    LogMissing(id);
    return nullptr;
}

}  // namespace Game
