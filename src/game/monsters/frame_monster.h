#pragma once

// A monster with all its modules: the one header that the rest of the battle needs.

#include <vector>

#include "engine/base/ordered_map.h"
#include "framework/core/collections/sort_util.h"
#include "game/battle/level/monster_info.h"
#include "game/monsters/modules/frame_monster_anim.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/monsters/modules/frame_monster_event.h"
#include "game/monsters/modules/frame_monster_mind.h"
#include "game/monsters/modules/frame_monster_move.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/role/buffs/buffer.h"

namespace Game {

/// A monster of the battle, made of modules. When its life is over it rests in a cache, one of each kind, and comes
/// back for another level record.
class FrameMonster : public Buffer, public IAgent, public IDamageMaker, public ISortable {
public:
    /// Receives null, after an error line, when the monster cannot be made.
    using Arrived = Callback<void(Ptr<FrameMonster>)>;

    /// A monster from the cache arrives inside the call, and a new one in a later frame. It stays hidden until
    /// `Ctrl->OnBron()`, and whoever receives it keeps it alive.
    static void Allocate(Ptr<FrameMonsterInfo> info, Arrived callback);
    static void CreateMonster(Ptr<FrameMonsterInfo> info, Arrived callback);
    /// Their bodies go with the battle's scene.
    static void ClearCache();

    /// Does nothing the second time.
    virtual void Init(Ptr<FrameMonsterInfo> info, Arrived callback) = 0;
    /// False when the record's rows are unusable.
    virtual bool ReInit(Ptr<FrameMonsterInfo> info) = 0;
    /// Shows it and sets every module going.
    void StartUp();
    /// Ends this life; does nothing the second time.
    void Recycle2Cache();
    void DestorySelf();

    /// Has health, and is neither dying nor recycled.
    bool IsLiving() const;
    /// Living and shown.
    bool CanBeAiming() const;

    void SetPVPScoreOnMonsterHurt(const DamageInfo& damage) const;
    /// Without a killing blow, as after an execution, the score is the player's.
    void SetPVPScoreOnMonsterDie(Ptr<DamageInfo> damage) const;

    int camp() const final { return 1; }
    AgentType agentType() const final { return AgentType::Monster; }
    Ref<SceneObject> agentTransform() const { return location(); }
    Ref<SceneObject> location() const final { return View->Transform(); }
    const IDamageBoost* damageBoost() const final { return &RunData->finallyProperty; }
    /// Its grade.
    std::vector<int> sortBy() const final;

    void Imprison(float duration, Ref<IDamageMaker>) final { Ctrl->Imprison(duration); }
    void UnImprison() final { Ctrl->UnImprison(); }
    void Dizziness(float duration, Ref<IDamageMaker>) final { Ctrl->Dizziness(duration); }
    void UnDizziness() final { Ctrl->UnDizziness(); }

    /// The level record of this life.
    Ptr<FrameMonsterInfo> MonsterInfo;
    /// Its modules have been built, once for all its lives.
    bool Initialized = false;
    bool InitComplete = false;

    Ptr<FrameMonsterCtrl> Ctrl;
    Ptr<FrameMonsterRunData> RunData;
    Ptr<FrameMonsterView> View;
    Ptr<FrameMonsterAnim> Anim;
    Ptr<FrameMonsterMove> Move;
    Ptr<FrameMonsterBehaviourTree> Dicision;
    Ptr<FrameMonsterSkill> Skill;
    Ptr<FrameMonsterBattle> Battle;
    /// Empty in the game's kinds, which neither carry equipment nor take part in the level's event wiring.
    Ptr<FrameMonsterEquipment> Equipment;
    Ptr<FrameMonsterEvent> Event;
    Ptr<FrameMonsterPerceive> Perceive;
    Ptr<FrameMonsterState> State;
    Ptr<FrameMonsterDrop> Drop;
    /// All but `Ctrl`, in the order in which they are built and started.
    std::vector<Ptr<FrameMonsterSystem>> monsterSystems;

    /// What each maker has dealt it in this life; kept only in PVP battles.
    OrderedMap<Ref<IDamageMaker>, float> damages;

protected:
    // A kind with modules of its own overrides these.
    virtual Ptr<FrameMonsterCtrl> InitCtrl() = 0;
    virtual Ptr<FrameMonsterSkill> InitSkill() = 0;
    virtual Ptr<FrameMonsterRunData> InitRunData() = 0;

    void AddSystem(Ptr<FrameMonsterSystem> system) { monsterSystems.push_back(system); }

private:
    static void RecycleMonster(Ptr<FrameMonster> monster);
};

}  // namespace Game
