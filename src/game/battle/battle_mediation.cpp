/*
 * Clears the static fields that the parts of a battle share, either the few tied to leaving it or
 * all of them, and switches the main camera.
 */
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

// The fields are static and outlive each battle, so a field added to the struct must be added here
// too, or its old value carries over.
void BattleMediation::Reset() {
    allInitComplete = false;
    isPause = false;
    isRealWin = false;
    isGameEnd = false;
    isRoleDieAndDefeat = false;
    isKillBossInNSeconds = false;
    curLevel = {};
    curNode = {};
    curTimeLine = {};
    pvpTimeTask = {};

    lastLevelId = 0;
    battleResult = BattleResult::Win;
    isExitBattle = false;
    isTryPopGiftPackOnBattleResult = false;

    role = {};
    pvpRole = {};
    currentWeapon = {};
    curMeleeWeapon = {};
    weaponPost = {};
    mainCamera = {};
    playerCamera = {};
    joystick = {};
    touchPad = {};
    // Covers the collectors and both counters, which are therefore not repeated here.
    OnExitBattle();

    isAimingDamagable = false;
    curAimingDamagable = {};
    currentInaccuracy = startInaccuracy;
    currentRealInaccuracy = 0;
    isKillNow = false;
    fallDownHeight = 0;
}

void BattleMediation::EnableMainCamera(bool value) {
    // Without a main camera only the log line is written.
    if (mainCamera) mainCamera->mainCamera()->SetEnabled(value);
    GameLog::LogFormat("主相机激活：{0}", value);
}

}  // namespace Game
