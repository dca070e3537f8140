#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/signal.h"
#include "game/monsters/skills/skill.h"

namespace Engine {
class Tween;
}

namespace Game {

/// When the boss's health falls to its share, a roar that gives the boss the row's buff, lights its skin and makes it
/// furious for the buff's time: the hammer's warning is then shorter.
class AsmodeusFuriousRoar final : public Skill, public IBattleFlowRestart {
public:
    AsmodeusFuriousRoar(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight);

    void OnBattleFlowGameEnd(BattleResult result) override;
    void OnBattleFlowExit() override;
    void OnBattleFlowRestart() override { OnRecycleDoSomething(); }
    void Dispose() override;
    /// Ends the furious state, and takes back the roar's effects.
    void OnRecycleDoSomething();

    float hpPercent = 0;
    /// Of the row's buff; 0 without one.
    float buffTime = 0;
    /// One for every boss of the process.
    static inline bool isBuffState = false;

protected:
    /// By the boss's health alone.
    bool IsInRange() override;
    void OnRelease() override;
    void OnBreak() override;

private:
    void EndFury();

    TimerSlot buffTT_;
};

/// When the boss's health falls to its share, warning marks around the role, then chains at the marks that each take
/// a share of the role's health.
class AsmodeusImprisonedChains final : public Skill {
public:
    AsmodeusImprisonedChains(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight);

    bool useCondition() override { return Skill::useCondition() && CanRelease(); }
    bool CanRelease() const;
    void OnBattleFlowGameEnd(BattleResult result) override;
    void Dispose() override;
    void OnRecycleDoSomething();

    float hpPercent = 0;
    float damagePercent = 0;
    float roleRadius = 0;
    int count = 0;
    int secondBuffId = 0;
    std::vector<Vector3> posList;

    /// Raised as the chains are cast and as they complete; a break raises no stop.
    static inline Signal<> onAsmodeusImprisonedChainsStart;
    static inline Signal<> onAsmodeusImprisonedChainsStop;

protected:
    void OnCast() override;
    void OnReleaseOut() override;
    void OnComplete() override;
    void OnBreak() override;
};

/// The arena's pillar, which rises and sinks again as the chains are cast.
class AsmodeusImprisonedChain4Scene final : public Component {
public:
    void OnAsmodeusImprisonedChainsStart();
    void OnAsmodeusImprisonedChainsStop() {}

    Ref<SceneObject> zhuzi;
    float height = 0;
    float upTime = 0;
    float downTime = 0;
    Curve upCurve;
    Curve downCurve;
    Ptr<Engine::Tween> tw;

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace Game
