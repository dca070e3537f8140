#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/value.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/entry_enums.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class ArmorCoreInfo;
class EntryEffect;
class EntryInfo;
class IBuffer;
class IEntryer;
class IPlayer;
class WeaponInfo;

/// Turns the role's triggered entries (of the weapon in hand, the armour cores, the divine-skill tree and the passive
/// skill) into effects that react to the battle, one for each effect key, and runs `OnFightSeconds` itself.
class BattleEntryCtrl final : public Object {
public:
    using Effects = std::vector<Ptr<EntryEffect>>;
    using Groups = OrderedMap<std::string, std::vector<Ptr<EntryInfo>>>;

    /// The role passes itself three times.
    BattleEntryCtrl(Ref<IBuffer> buffer, Ref<IEntryer> entryer, Ref<IPlayer> player);

    void UpdateArmorEntry(const std::vector<Ptr<ArmorCoreInfo>>& armorCoreInfos);
    void UpdateDivineSkillEntry();
    /// Also builds the effects of groups that are new, and enables only those of this weapon among the weapons'.
    void UpdateWeaponEntry(Ptr<WeaponInfo> weaponInfo);
    /// The effects of that moment in one list that every call refills: use it before anything can call again.
    const Effects& GetEntryEffect(EntryActiveType activeType);
    /// The summed chances of a group: the first field of each entry's arguments.
    static float GetProbability(const std::vector<Ptr<EntryInfo>>& entryInfos);
    void OnBattleFlowGameEnd(BattleResult result) { Dispose(); }
    /// Releases the effects and stops the timer.
    void Dispose();
    /// The battle starts again with the same role: the timer runs again and no effect is left cooling.
    void OnRestart();

    const Effects& entryEffects() const { return entryEffects_; }

    /// Seconds between two runs of `OnFightSeconds`.
    float fightEntryTime = 7;

private:
    void StartFightTimer();
    void UpdateEntryEffect();
    void BuildEffect(std::vector<Ptr<EntryInfo>> group);
    static void AddTriggered(Groups& groups, const Ptr<EntryInfo>& entry);

    Groups weaponEntry_;
    Groups armorEntry_;
    Groups divineSkillEntry_;
    /// In order of creation; it never shrinks before disposal.
    Effects entryEffects_;
    Ref<IBuffer> buffer_;
    Ref<IEntryer> entryer_;
    Ref<IPlayer> player_;
    Ptr<TimeTask> fightTT_;
    Effects tempEntryEffectList_;
    std::vector<int> weaponEntryIds_;
    std::vector<int> curWeaponEntryIds_;
};

namespace EntryEx {
/// Runs every enabled effect of a copy of the list, since effects may raise further entries while they run.
void TryRun(const std::vector<Ptr<EntryEffect>>& entrys, const Args& args = {});
}  // namespace EntryEx

}  // namespace Game
