// The conditions that are met by killing or by surviving.

#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/tasks/task_success_condition.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"

namespace Game {
namespace {

/// Seconds in which the player sees what has happened before the battle is over.
constexpr float kVerdictDelay = 1;

/// A timer of no time at all would never end.
constexpr float kAtOnce = 1e-6f;

void LoseBattle() {
    BattleFlow::Instance().GameEndDelay(kVerdictDelay, BattleResult::Defeat);
}

}  // namespace

/// Counts deaths down to none.
class KillCondition : public TaskSuccessCondition, public IMonsterAddStateListener {
public:
    using TaskSuccessCondition::TaskSuccessCondition;

    // The target is fixed before listening starts, so the first death reported already has a count
    // to lower. Deaths before this call are not included.
    void Init(const NodeInfo& node) override {
        leftCount = Target(node);
        BattleListenerMgr::Instance().RegisteListener(this);
    }

    // Below zero is met as well, because deaths beyond the target go on lowering the count. A
    // target of 0 is met at once.
    bool IsDone() const override { return leftCount <= 0; }
    void Dispose() override { BattleListenerMgr::Instance().UnRegisteListener(this); }

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) override {
        if (IsDeath(state) && Counts(*monster.MonsterInfo)) --leftCount;
    }

protected:
    // `Target` and `Counts` must speak of the same monsters. If fewer can pass `Counts` than
    // `Target` asks for, the count never reaches zero by deaths alone.
    virtual int Target(const NodeInfo& node) const = 0;
    virtual bool Counts(const FrameMonsterInfo& monster) const = 0;

    int leftCount = 0;
};

// The number comes from the args, not from the node: "2" is met by the second death of a key
// monster, and other deaths are ignored.
class KillNKeyMonster final : public KillCondition {
public:
    using KillCondition::KillCondition;

private:
    int Target(const NodeInfo& node) const override { return ToInt(args); }
    bool Counts(const FrameMonsterInfo& monster) const override { return monster.isKey; }
};
TORVEX_TYPE(KillNKeyMonster, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(KillNKeyMonster, std::string);

class KillAllMonster : public KillCondition {
public:
    using KillCondition::KillCondition;

private:
    int Target(const NodeInfo& node) const override { return node.CountedMonsters(); }
    bool Counts(const FrameMonsterInfo& monster) const override { return monster.IsCounted(); }
};
TORVEX_TYPE(KillAllMonster, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(KillAllMonster, std::string);

/// Against the clock. A boss's death, which takes the others with it, leaves none to kill.
class TimedKillCondition : public KillAllMonster {
public:
    using KillAllMonster::KillAllMonster;

    // The base sets the count before the clock starts, as the clock's callback reads it to see
    // whether anything is left. The task that the clock returns is kept so that derived classes
    // can show it.
    void Init(const NodeInfo& node) override {
        KillAllMonster::Init(node);
        const float seconds = ToFloat(args);
        timer = &clock_.Start(seconds, Bind(this, [this] {
                                  if (leftCount > 0) OnTooLate();
                              }));
        EventCenter::AddListener(EventType::Battle, EventID::KillAllMonster, AllKilledListener());
        GameLog::LogFormat("节点：{0}，任务限时：{1}秒", node.nodeID + 1, seconds);
    }

    void Dispose() override {
        KillAllMonster::Dispose();
        clock_.Stop();
        EventCenter::RemoveListener(EventType::Battle, EventID::KillAllMonster, AllKilledListener());
    }

protected:
    virtual void OnTooLate() = 0;

    Ptr<TimeTask> timer;

private:
    // Built in one place so that adding and removing name the same binding.
    Action AllKilledListener() { return Bind(this, &TimedKillCondition::OnAllKilled); }
    // Sets the count outright: if 3 are left when the event comes, the condition is met at once,
    // and deaths reported afterwards only take it below zero.
    void OnAllKilled() { leftCount = 0; }

    TimerSlot clock_;
};

class KillAllMonsterInNSeconds final : public TimedKillCondition {
public:
    using TimedKillCondition::TimedKillCondition;

    // The defeat comes after a delay, during which the last monsters may still die. Without the
    // flag, such kills would turn the lost task into a success.
    bool IsDone() const override { return !isTooLate_ && TimedKillCondition::IsDone(); }
    Ptr<TimeTask> ShownTimer() const override { return timer; }

private:
    void OnTooLate() override {
        isTooLate_ = true;
        LoseBattle();
    }

    bool isTooLate_ = false;
};
TORVEX_TYPE(KillAllMonsterInNSeconds, KillAllMonster);
TORVEX_CONSTRUCTOR(KillAllMonsterInNSeconds, std::string);

/// Running out of time only costs the bonus, but there is no revive.
class KillBossInNSeconds final : public TimedKillCondition, public IRoleAddStateListener {
public:
    using TimedKillCondition::TimedKillCondition;

    void Init(const NodeInfo& node) override {
        BattleMediation::isKillBossInNSeconds = true;
        TimedKillCondition::Init(node);
    }

    void OnRoleAddState(RoleState state, const Args&) override {
        if (state == RoleState::Death) LoseBattle();
    }

private:
    // No defeat here: the count goes on, so the condition can still be met by killing the boss
    // late.
    void OnTooLate() override { BattleMediation::isKillBossInNSeconds = false; }
};
TORVEX_TYPE(KillBossInNSeconds, KillAllMonster);
TORVEX_CONSTRUCTOR(KillBossInNSeconds, std::string);

TORVEX_TYPE(LiveNSecond, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(LiveNSecond, std::string);

// Args "30" give thirty counts of one second, so the time left can be followed second by second.
// Zero or less gives a single tiny count, which ends almost at once through the same listener.
void LiveNSecond::Init(const NodeInfo& node) {
    const int seconds = ToInt(args);
    timer_ = seconds > 0 ? TimeTask::Allocate(1, seconds) : TimeTask::Allocate(kAtOnce, 1);
    timer_->AddAllCountEndListener(Bind(this, &LiveNSecond::OnTimeOut));
    BattleMediation::pvpTimeTask = timer_;
}

// In a duel the condition is met one delay later, whatever the role's state. Otherwise `isTimeUp_`
// must be set first, because `IsDone` reads it to decide whether the role has survived.
void LiveNSecond::OnTimeOut() {
    if (BattleModeSystem::Instance().IsDuel()) {
        finalWhistle_.Start(kVerdictDelay, Bind(this, [this] { isDone = true; }));
    } else {
        isTimeUp_ = true;
        isDone = IsDone();
    }
}

/// A role that lies dead when the time is up has survived once it is revived.
bool LiveNSecond::IsDone() const {
    // The role is looked at only once the time is up. If it is alive at that moment, `isDone` is
    // kept and a later death does not undo it; if it is dead, each call looks again.
    return isDone || (isTimeUp_ && !BattleMediation::role->ContainsState(RoleState::Death));
}

// Stops the delay of a duel too, which could otherwise still set `isDone` after disposal. `timer_`
// is null if `Init` never ran.
void LiveNSecond::Dispose() {
    if (timer_) timer_->Stop();
    finalWhistle_.Stop();
}

}  // namespace Game
