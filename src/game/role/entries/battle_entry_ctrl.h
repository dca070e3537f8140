#pragma once

#include <vector>

#include "engine/core/value.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/entry_enums.h"

namespace Game {

class ArmorCoreInfo;
class EntryEffect;
class IBuffer;
class IEntryer;
class IPlayer;
class WeaponInfo;

/// Turns the role's triggered entries into effects that react to the battle.
class BattleEntryCtrl final : public Object {
public:
    BattleEntryCtrl(Ref<IBuffer> buffer, Ref<IEntryer> entryer, Ref<IPlayer> player) {}  // PENDING(BattleEntryCtrl)

    void UpdateArmorEntry(const std::vector<Ptr<ArmorCoreInfo>>& armorCoreInfos) {}  // PENDING(BattleEntryCtrl)
    void UpdateDivineSkillEntry() {}                                                 // PENDING(BattleEntryCtrl)
    void UpdateWeaponEntry(Ptr<WeaponInfo> weaponInfo) {}                            // PENDING(BattleEntryCtrl)
    std::vector<Ptr<EntryEffect>> GetEntryEffect(EntryActiveType) { return {}; }     // PENDING(BattleEntryCtrl)
    void OnBattleFlowGameEnd(BattleResult result) {}                                 // PENDING(BattleEntryCtrl)
    void Dispose() {}                                                                // PENDING(BattleEntryCtrl)
};

namespace EntryEx {
inline void TryRun(const std::vector<Ptr<EntryEffect>>& entrys, const Args& args = {}) {}  // PENDING(EntryEx)
}  // namespace EntryEx

}  // namespace Game
