/*
 * Looks up weapon rows by id and keeps those it has found, so that the table is searched once for
 * each. Init must come before any lookup, as it sets the table.
 */
#include "game/role/weapons/weapon_system.h"

#include "engine/core/deep_copy.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"

namespace Game {

Ptr<AsyncProcess> WeaponSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Cached rows belong to the table fetched earlier, so they go when it is replaced.
    weaponBasicDatas_.clear();
    weaponDataTable_ = DataSystem::GetConfigTable<WeaponData>();
    process->SetCompelete(true);
    return process;
}

Ptr<WeaponData> WeaponSystem::GetWeaponBasicData(int weaponId) {
    const auto cached = weaponBasicDatas_.find(weaponId);
    if (cached != weaponBasicDatas_.end()) return DeepCopy(cached->second);

    const Ptr<WeaponData> row =
        weaponDataTable_->Where([weaponId](const WeaponData& data) { return data.ID == weaponId; });
    if (row) {
        weaponBasicDatas_.emplace(weaponId, row);
    } else {
        // An unknown id is not cached: each request searches and logs again, and returns null.
        GameLog::LogErrorFormat("数据库中没有找到id={0}的武器数据，请检查数据库是否配置正确", weaponId);
    }
    return row;
}

}  // namespace Game
