#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "game/battle/battle_ctrl.h"

namespace Game {

class InteractiveObject;
class OrganObject;
class PlotNpc;
class SceneTriggerItem_FogEffect;
class ShowOnEventObj;

/// Loads the level's scene, resets its mechanisms for each play, and in the end clears up and brings the lobby back.
class BattleSceneCtrl final : public BattleCtrl<BattleSceneCtrl> {
public:
    void OnReady() override;
    void OnRestart() override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;

    Ref<PlotNpc> npc;

private:
    void OnSceneLoaded();
    void LoadOragan();
    void LoadNPC();
    void ResetFog();
    Routine WaitClear();

    std::vector<Ref<InteractiveObject>> interactiveObjects_;
    std::vector<Ref<SceneTriggerItem_FogEffect>> fogZones_;
    /// Those that the end of a play has hidden.
    std::vector<Ref<SceneTriggerItem_FogEffect>> hiddenFogZones_;
    std::vector<Ref<ShowOnEventObj>> showOnEventObjs_;
    std::vector<Ref<OrganObject>> organObjects_;
    /// Whether the scene has fog of its own.
    bool isFog_ = false;
};

}  // namespace Game
