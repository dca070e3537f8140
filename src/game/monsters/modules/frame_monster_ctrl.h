#pragma once

#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_listeners.h"
#include "game/monsters/modules/frame_monster_system.h"
#include "game/scene/scene_events.h"

namespace Torvex {
class SceneEffect;
}

namespace Game {

struct MonsterBaseData;
struct MonsterData;

/// Runs a monster's birth, takes every hit that it suffers, and holds it while it is imprisoned or dizzy.
class FrameMonsterCtrl : public FrameMonsterSystem,
                         public IBattleFlowGameEnd,
                         public IBattleFlowRestart,
                         public IBattleFlowExit {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    // Both make it listen to the battle.
    void Init() override;
    void ReInit() override;

    /// Begins the birth, which ends in `OnStartUp`.
    void OnBron();
    /// What a monster of these rows sounds as it is born with its effect; empty for none.
    static const char* BirthSound(const MonsterData& data, const MonsterBaseData& base);
    virtual void OnStartUp() = 0;
    /// The one way in for damage. `damagePart` may be empty.
    virtual void DoHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart);
    /// A death without a hit, which earns nothing.
    virtual void JustDie() = 0;
    /// Its wave is taking back all its monsters.
    virtual void OnReStart() {}
    virtual void OnRecycle() { StopTimers(); }

    // A hold replaces the one under way, of either kind, unless that has as long or longer to go.
    void Imprison(float duration);
    void UnImprison();
    void Dizziness(float duration);
    void UnDizziness();
    float leftTime() const { return imprisonedTT_.SecondsLeft(); }

    // While `monster` is being executed, the other stiff monsters stay stiff.
    virtual void PauseStiffTimeTask(FrameMonster& monster) {}
    virtual void UnPauseStiffTimeTask(FrameMonster& monster) {}

    /// A response of the level's event wiring, addressed to this monster.
    virtual void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                const std::string& eventID, const std::string& args) {}

    virtual void OnAddStateSuccess(MonsterState state, const Args& args) {}
    virtual void OnRemoveStateSuccess(MonsterState state, const Args& args) {}

    void OnBattleFlowGameEnd(BattleResult result) final { StopTimers(); }
    void OnBattleFlowRestart() final { StopTimers(); }
    void OnBattleFlowExit() final;

protected:
    virtual void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) = 0;
    virtual void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) = 0;

    /// At the monster's place; an empty name plays nothing.
    void PlaySound(const std::string& name) const;
    void StopListening();

private:
    void BeginBirth();
    void BornWithEffect();
    void FinishBirthWithEffect();
    void BornWithoutEffect(bool mayAnimate);
    void FinishBirthWithoutEffect();

    bool AcceptsHold(MonsterState hold, bool isSusceptible, float duration) const;
    void EndHold();
    void OnHoldOver(MonsterState hold);
    void RecycleImprisonEffect();
    void StopTimers();

    TimerSlot timeTaskBron_;
    TimerSlot timeTaskDelayBron_;
    TimerSlot imprisonedTT_;
    Ref<SceneEffect> imprisonEffect_;
    std::uint64_t imprisonEffectLoan_ = 0;
};

}  // namespace Game
