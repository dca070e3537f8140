#pragma once

#include <map>

#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/namespace.h"

namespace Game {

struct WeaponData;

/// Looks up weapon rows.
class WeaponSystem final : public Singleton<WeaponSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// The row itself the first time, and a copy after that. Null, after an error line, for an unknown id.
    Ptr<WeaponData> GetWeaponBasicData(int weaponId);

private:
    std::map<int, Ptr<WeaponData>> weaponBasicDatas_;
    Ptr<Table<WeaponData>> weaponDataTable_;
};

}  // namespace Game
