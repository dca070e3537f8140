/*
 * Lets a battle's phases and timeline events steer one pet, which the controller holds from
 * OnReady to OnExit.
 */
#pragma once

#include "game/battle/battle_ctrl.h"

namespace Torvex {
class TimeLineObject;
}

namespace Game {

class BattlePet;

/// Brings the player's battle pet along.
class BattlePetCtrl final : public BattleCtrl<BattlePetCtrl> {
public:
    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override;
    void OnStart() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnExit() override;

    // Empty before OnReady and after OnExit, and throughout a battle entered without a pet.
    Ptr<BattlePet> battlePet;
    bool isInBattlePet = false;

private:
    void IntroducePet();
    void OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);
};

}  // namespace Game
