#pragma once

#include <string>

#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"

namespace Torvex {
class IEventer;
}

namespace Game {

class BattleNpc;
class BattleNpcPet;

/// Keeps the level's ally and its pet ready, and lets them join the fight on the level's event.
class BattleNpcCtrl final : public BattleCtrl<BattleNpcCtrl> {
public:
    void OnReady() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnRoleDie() override;
    void OnRoleRevive() override;
    void OnExit() override;

    /// Both are empty in a level without an ally.
    Ptr<BattleNpc> npc;
    Ptr<BattleNpcPet> pet;

private:
    template <class Call>
    void TellBoth(const Call& call);
    void OnInitComplete();
    void OnGetEvent(Ref<IEventer> sender, const std::string& args);
    void StartUp();

    int initCount_ = 0;
    TimerSlot timeTaskBron_;
};

}  // namespace Game
