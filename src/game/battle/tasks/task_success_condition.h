#pragma once

#include <string>

#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_listeners.h"

namespace Game {

/// Something that must be achieved to clear a node. A kind is made by the name of its LevelTaskSuccessCondition, and
/// listens from `Init` to `Dispose`.
class TaskSuccessCondition : public Object {
public:
    explicit TaskSuccessCondition(std::string args) : args(std::move(args)) {}

    virtual void Init(const NodeInfo& node) = 0;
    virtual bool IsDone() const { return isDone; }
    virtual void Dispose() = 0;

    /// The count-down that the wave panel should show, if any.
    virtual Ptr<TimeTask> ShownTimer() const { return nullptr; }

    const std::string args;

protected:
    bool isDone = false;
};

/// Survive for some seconds. It puts its timer into `BattleMediation::pvpTimeTask`, for BattlePVPCtrl to start.
class LiveNSecond final : public TaskSuccessCondition {
public:
    using TaskSuccessCondition::TaskSuccessCondition;

    void Init(const NodeInfo& node) override;
    bool IsDone() const override;
    void Dispose() override;

private:
    void OnTimeOut();

    Ptr<TimeTask> timer_;
    TimerSlot finalWhistle_;
    bool isTimeUp_ = false;
};

}  // namespace Game
