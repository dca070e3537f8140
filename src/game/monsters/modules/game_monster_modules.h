#pragma once

// The modules that every kind of monster has, apart from its control and its drops.

#include <optional>

#include "framework/core/pools/prefab_poolable.h"
#include "game/monsters/frame_monster.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"

namespace Game {

struct CommonData;
class IDamagablePlayer;

/// Health, buffs and the cool-down of stiffness.
class GameMonsterRunData : public FrameMonsterRunData {
public:
    using FrameMonsterRunData::FrameMonsterRunData;

    void Init() override;
    void ReInit() override;
    void Recycle() override { stiffTT_.Stop(); }

    float OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExecuted() override { curHp = 0; }
    void Reset() override;
    void AddHpByValue(float value) override;
    void AddHpByPercent(float percent) override { AddHpByValue(maxHp * percent); }
    bool IsStiff() override;
    bool IsAlive() const override { return curHp > 0; }

private:
    void BeginLife();
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType type);

    /// What its buffs add, once they have changed.
    BuffProperty buffProperty_;
    bool hasBuffProperty_ = false;
    /// It cannot go stiff while this runs.
    TimerSlot stiffTT_;
    bool canStiff_ = true;
};

class GameMonsterState final : public FrameMonsterState {
public:
    using FrameMonsterState::FrameMonsterState;

    /// Installs the rules between the states.
    void Init() override;
    void ReInit() override {}
};

/// Makes the skills that the monster's row lists, anew for every life.
class GameMonsterSkill : public FrameMonsterSkill {
public:
    using FrameMonsterSkill::FrameMonsterSkill;

    void Init() override;
    void ReInit() override { Init(); }
    void StartUp() override { isEnable = true; }
    void Recycle() override { OnDie(); }

    void Break() override;
    void ResetSkills() override;
    void AfterBornSkillEnterCD() override;
    void OnDie() override;

protected:
    Ptr<Skill> OnGetSkill() override { return Pick(std::nullopt, true); }
    Ptr<Skill> OnGetSkill(SkillType type, bool needCondition) override { return Pick(type, needCondition); }

private:
    void AddSkill(const std::string& entry);
    Ptr<Skill> Pick(std::optional<SkillType> type, bool needCondition);

    /// Scratch room for the choice.
    std::vector<Ptr<Skill>> canUseSkills;
};

/// Stands beside the GameMonsterComponent of a monster's template, which is named after its model.
class GameMonsterPoolableObject final : public PrefabPoolable<GameMonsterPoolableObject> {};

/// Takes a body from the pool, once for all the monster's lives.
class GameMonsterView final : public FrameMonsterView {
public:
    using FrameMonsterView::FrameMonsterView;

    void Init() override;
    void ReInit() override { MonoComponent->Init(Monster); }
    void Pause() override;
    void UnPause() override;
    void BeforeDie() override;
};

using GameMonsterAnim = FrameMonsterAnim;
using GameMonsterBehaviourTree = FrameMonsterBehaviourTree;

/// Is faster over jumps, and slower in water.
class GameMonsterMove final : public FrameMonsterMove {
public:
    explicit GameMonsterMove(Ref<FrameMonster> monster);

private:
    const std::vector<NavArea>& areas() const override;
    void OnAreaChanged(std::optional<NavArea> area) override;

    Ptr<CommonData> commonData_;
};

/// Looks for the target twice a second.
class GameMonsterPerceive final : public FrameMonsterPerceive {
public:
    using FrameMonsterPerceive::FrameMonsterPerceive;
    using FrameMonsterPerceive::IsSeeTarget;

    void Init() override;
    void ReInit() override { Init(); }
    void Recycle() override { perceiveTT_.Stop(); }

    /// It takes three of the target's field points.
    bool IsSeeTarget() const override;

private:
    /// The target as a player, or null. Finding it is a cross-cast, and a monster keeps its target for many looks.
    Ref<IDamagablePlayer> PlayerOf(const Ref<IDamagable>& target) const;

    TimerSlot perceiveTT_;
    /// The target that `player_` was found for.
    mutable Ref<IDamagable> playerOf_;
    mutable Ref<IDamagablePlayer> player_;
};

/// Asks the battle mode for a target, and counts what makes a monster run away.
class GameMonsterBattle final : public FrameMonsterBattle {
public:
    using FrameMonsterBattle::FrameMonsterBattle;

    void Init() override;
    void ReInit() override { BeginLife(); }
    void Recycle() override { BeginLife(); }
    void SeekTarget() override;

    // The limits of this life, from its row.
    int runAwayUseSkillTimes = 0;
    int runAwayUseMeleeSkillTimes = 0;
    /// A share of its health.
    float runAwayHPLimit = 0;

    int useSkillTimes = 0;
    int useMeleeSkillTimes = 0;
    bool reachHPLimit = false;
    bool haveRunAway = false;

private:
    void BeginLife();
};

}  // namespace Game
