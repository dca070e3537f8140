#pragma once

#include <vector>

#include "game/monsters/modules/game_monster_ctrl.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

/// The gold goblin's control. It fights nobody: coins spring from it while it is hurt, a shower of them follows its
/// death, and it cannot be hurt once it has turned to gold for its escape.
class NPC_KlokCtrl final : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;
    ~NPC_KlokCtrl() override;

    void ReInit() override;
    void DoHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;
    void OnRecycle() override;
    void OnReStart() override;

    bool canPlayHurt = true;
    TimerSlot hurtTimeTask;
    TimerSlot hurtStateTT;
    /// The tenths of its health already paid out as coins.
    int dropCount = 0;
    /// The share of health of one paid step, and the cap of the first hit's pay.
    float limitPercent = 0.1f;
    /// Gold a point of damage, unless the row's `args` say otherwise.
    float bloodTranferGold = 0.5f;
    float dropDelay = 0.2f;
    /// Set by its flight at the escape jump: from then on it cannot be hurt.
    bool isGold = false;
    /// Seconds between two coins of its death.
    float dieDelayDrop = 0.1f;

protected:
    void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override;

    void EnterPlayHurtCD();
    /// Up to 2 units around it on the level, 0.2 higher.
    Vector3 GetRandomPos() const;

private:
    /// Gold a point of damage: the row's first `args` piece when it has one.
    float GoldPerPoint() const;
    void PayForHurt(float damage);
    void PayStep(int steps, float stepGold);
    /// A coin of that effect after `delay` seconds; the timer is held until a restart or the end of the battle.
    void DropLater(const char* effectName, int gold, float delay);
    void Drop(const char* effectName, int gold) const;
    void PayForDeath();
    void StopCoins();

    /// The coins that have yet to fall, of this life and those before.
    std::vector<Ptr<TimeTask>> coinTimers_;
};

}  // namespace Game
