// The kinds of star task. Each is made by the name of its StarTaskType.

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/levels/star_task.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {

/// A task that hears the battle through the listener hub.
class ListeningStarTask : public StarTask, public virtual IListener {
public:
    using StarTask::StarTask;

    // The arguments are read before the task registers, so that no event is compared with limits
    // that are still at their defaults.
    void Init() final {
        ReadArgs(Split(data->args, SpliteKey::splite1));
        BattleListenerMgr::Instance().RegisteListener(this);
    }
    void Dispose() final { BattleListenerMgr::Instance().UnRegisteListener(this); }

private:
    // Receives the row's arguments cut at splite1. The kinds read them with at(), so a missing
    // piece throws std::out_of_range.
    virtual void ReadArgs(const std::vector<std::string>& args) = 0;
};

/// Reached with a number of kills of some sort.
class KillCountStarTask : public ListeningStarTask, public IMonsterAddStateListener {
public:
    using ListeningStarTask::ListeningStarTask;

    // Only the death of a monster that Counts accepts raises the count. With needCount_ at 3, the
    // third such death calls Done, which also unregisters the task.
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) final {
        if (state != MonsterState::Death || !Counts(monster, args)) return;
        if (++count_ >= needCount_) Done();
    }

protected:
    // Belongs to this one object and is never reset, so a new battle needs a new task.
    int count_ = 0;
    int needCount_ = 0;

private:
    // Receives the arguments of the death event, which each kind may use or ignore.
    virtual bool Counts(FrameMonster& monster, const Args& deathArgs) const = 0;
};

// Counts deaths by their cause. The arguments are the cause and then the number of kills, and the
// cause of a death is the first argument of its event.
class StarTask_KillMonsterByKillWay final : public KillCountStarTask {
public:
    using KillCountStarTask::KillCountStarTask;

private:
    void ReadArgs(const std::vector<std::string>& args) override {
        deadMode_ = ToEnum<DeadMode>(args.at(0));
        needCount_ = ToInt(args.at(1));
    }
    bool Counts(FrameMonster&, const Args& deathArgs) const override {
        return ToEnum<DeadMode>(deathArgs.at(0)) == deadMode_;
    }

    DeadMode deadMode_{};
};

// Counts kills of monsters of exactly one MonsterLevel; a higher one does not count in its place.
class StarTask_KillNMonster final : public KillCountStarTask {
public:
    using KillCountStarTask::KillCountStarTask;

private:
    // Unlike the other two, this one has its count first.
    void ReadArgs(const std::vector<std::string>& args) override {
        needCount_ = ToInt(args.at(0));
        needLevel_ = ToEnum<MonsterLevel>(args.at(1));
    }
    bool Counts(FrameMonster& monster, const Args&) const override {
        return monster.RunData->monsterBaseData->level == needLevel_;
    }

    MonsterLevel needLevel_{};
};

/// What counts is the weapon in hand when the monster dies, whatever killed it.
class StarTask_KillMonsterByWeapon final : public KillCountStarTask {
public:
    using KillCountStarTask::KillCountStarTask;

    // Agrees with the count that triggers Done, except when needCount_ is 0: then this holds
    // without a kill, while the other two counting kinds still wait for their first one.
    bool CheckDone() const override { return count_ >= needCount_; }

private:
    void ReadArgs(const std::vector<std::string>& args) override {
        needType_ = ToEnum<WeaponType>(args.at(0));
        needCount_ = ToInt(args.at(1));
    }
    bool Counts(FrameMonster&, const Args&) const override {
        // With no weapon in hand the kill is not counted.
        const auto& weapon = BattleMediation::currentWeapon;
        return weapon && weapon->basicData->weaponType == needType_;
    }

    WeaponType needType_{};
};

// Forbids a weapon type for the whole battle. Success can't be known before the end, so Done waits
// for the last node of the battle flow, while a single shot spoils the task for good.
class StarTask_DontUseWeapon final : public ListeningStarTask,
                                     public IWeaponAddStateListener,
                                     public IBattleFlowNodeExit {
public:
    using ListeningStarTask::ListeningStarTask;

    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args&) override {
        // Firing is what breaks the rule; holding the weapon or switching to it does not.
        if (state == WeaponState::Shoot && sender.basicData->weaponType == weaponType_) isUse_ = true;
    }
    void OnBattleFlowNodeExit(Ptr<NodeInfo> nodeInfo) override {
        if (nodeInfo->isLastNode && !isUse_) Done();
    }

private:
    void ReadArgs(const std::vector<std::string>& args) override { weaponType_ = ToEnum<WeaponType>(args.at(0)); }

    WeaponType weaponType_{};
    bool isUse_ = false;
};

// Allows a limited number of hurts. It never calls Done, so the result rests on CheckDone at the
// moment of settling.
class StarTask_RoleHurt final : public ListeningStarTask, public IRoleAddStateListener {
public:
    using ListeningStarTask::ListeningStarTask;

    void OnRoleAddState(RoleState state, const Args&) override {
        if (state == RoleState::Hurt) ++count_;
    }
    // The limit itself is still allowed: with an argument of 2, two hurts pass and a third fails.
    // With 0 the role must not be hurt at all.
    bool CheckDone() const override { return count_ <= maxCount_; }

private:
    void ReadArgs(const std::vector<std::string>& args) override { maxCount_ = ToInt(args.at(0)); }

    int maxCount_ = 0;
    int count_ = 0;
};

/// Measured on the device's clock, so a pause counts.
class StarTask_DontTimeOut final : public StarTask {
public:
    using StarTask::StarTask;

    // The time runs from this call, so the task has to be started when the battle starts.
    void Init() override {
        maxSecond_ = ToFloat(data->args);
        enterTime_ = TimeUtil::Now();
    }
    void Dispose() override {}
    // Compares with the time of asking, so a delay between the win and DoRealDone counts too. With
    // a limit of 90, 90 seconds pass and 90.5 do not.
    bool CheckDone() const override { return (TimeUtil::Now() - enterTime_).TotalSeconds() <= maxSecond_; }

private:
    float maxSecond_ = 0;
    DateTime enterTime_;
};

// Allows a limited number of OnArmorBreak events and, like the hurt limit, is judged only by
// CheckDone at the end.
class StarTask_ArmorBreak final : public StarTask {
public:
    using StarTask::StarTask;

    void Init() override {
        maxCount_ = ToInt(data->args);
        EventCenter::AddListener(EventType::Battle, EventID::OnArmorBreak, Listener());
    }
    void Dispose() override { EventCenter::RemoveListener(EventType::Battle, EventID::OnArmorBreak, Listener()); }
    bool CheckDone() const override { return count_ <= maxCount_; }

private:
    // Init and Dispose both build the listener here, from the same object and method, so that the
    // one removed matches the one added.
    EventListener Listener() { return Bind(this, &StarTask_ArmorBreak::OnShootTipsHide); }
    void OnShootTipsHide() { ++count_; }

    int maxCount_ = 0;
    int count_ = 0;
};

// Reached by a single streak that is long enough. Each event brings its own count and nothing is
// added up: with a need of 5, streaks of 3 and 4 do not finish it.
class StarTask_SerialKill final : public StarTask {
public:
    using StarTask::StarTask;

    void Init() override {
        needCount_ = ToInt(data->args);
        EventCenter::AddListener(EventType::Battle, EventID::SerialKillStart, Listener());
    }
    void Dispose() override { EventCenter::RemoveListener(EventType::Battle, EventID::SerialKillStart, Listener()); }

private:
    EventListener Listener() { return Bind(this, &StarTask_SerialKill::OnSerialKillStart); }
    void OnSerialKillStart(int count) {
        if (count >= needCount_) Done();
    }

    int needCount_ = 0;
};

/// Can never be finished.
class StarTask_GetItem final : public StarTask {
public:
    using StarTask::StarTask;

    void Init() override {}
    void Dispose() override {}
};

// Registers a kind under its class name, with the (id, levelId) constructor that
// StarTask::CreateStarTask calls through reflection. A new kind needs a line below, and its class
// name must equal the name of its StarTaskType.
#define STAR_TASK_KIND(Kind)     \
    TORVEX_TYPE(Kind, StarTask); \
    TORVEX_CONSTRUCTOR(Kind, int, int)

STAR_TASK_KIND(StarTask_DontUseWeapon);
STAR_TASK_KIND(StarTask_KillMonsterByKillWay);
STAR_TASK_KIND(StarTask_KillNMonster);
STAR_TASK_KIND(StarTask_DontTimeOut);
STAR_TASK_KIND(StarTask_GetItem);
STAR_TASK_KIND(StarTask_RoleHurt);
STAR_TASK_KIND(StarTask_KillMonsterByWeapon);
STAR_TASK_KIND(StarTask_ArmorBreak);
STAR_TASK_KIND(StarTask_SerialKill);

}  // namespace Game
