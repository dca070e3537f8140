#include "game/battle/battle_mediation.h"

#include "engine/render/camera.h"
#include "framework/core/log/game_log.h"
#include "game/battle/cameras/environment_camera.h"

namespace Game {

void BattleMediation::OnExitBattle() {
    collectors.clear();
    shootCounts = 0;
    hitMonsterCounts = 0;
}

void BattleMediation::EnableMainCamera(bool value) {
    if (mainCamera) mainCamera->mainCamera()->SetEnabled(value);
    GameLog::LogFormat("主相机激活：{0}", value);
}

}  // namespace Game
