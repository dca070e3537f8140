#pragma once

#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"

namespace Torvex {
class TimeLineObject;
}

namespace Game {

enum class SettingItem : int;

/// The battle's music and ambience, its volume, and the thud of a hard landing.
class BattleMusicCtrl final : public BattleCtrl<BattleMusicCtrl>, public IRoleAddStateListener {
public:
    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;
    void OnRoleAddState(RoleState state, const Args& args) override;

private:
    void OnSetChanged(SettingItem tab);
    void OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);
    void StopTimers();

    /// From which the role began to fall.
    float height_ = 0;
    /// These delay the start of a node's music, and its pause after the last node.
    TimerSlot firstTT_;
    TimerSlot lastTT_;
    bool isPlayingTL_ = false;
};

}  // namespace Game
