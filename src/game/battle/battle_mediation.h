#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/battle/battle_states.h"

namespace Engine {
class SceneObject;
}

namespace Torvex {
class TimeLineObject;
class TimeTask;
}  // namespace Torvex

namespace Game {

class BattleRole;
class EnvironmentCamera;
class IDamagable;
class IItemCollector;
class Joystick;
class MeleeWeapon;
class PlayerCamera;
class PVPRole;
class TouchPad;
class Weapon4Battle;
struct LevelInfo;
struct NodeInfo;

/// Where the parts of the running battle find each other. Each field has one writer; everybody else only reads.
struct BattleMediation {
    static constexpr float gravity = 9.8f;
    static constexpr float showBattleTipsDuration = 3;
    static constexpr float hideBattleTipsDuration = 0.2f;
    static constexpr float showTaskSuccessDuration = 2;
    static constexpr float hideTaskSuccessDuration = 0.2f;

    /// Empties the collectors and the two counters. The rest still describes the battle just left.
    static void OnExitBattle();
    /// Puts every field back as a new process has it, when no battle runs.
    static void Reset();
    static void EnableMainCamera(bool value);

    // The course of the battle.
    static inline bool allInitComplete = false;
    static inline bool isPause = false;
    /// The last node has been cleared, though the game may not have ended yet.
    static inline bool isRealWin = false;
    static inline bool isGameEnd = false;
    static inline bool isRoleDieAndDefeat = false;
    static inline bool isKillBossInNSeconds = false;
    static inline Ref<LevelInfo> curLevel;
    static inline Ref<NodeInfo> curNode;
    static inline Ref<TimeLineObject> curTimeLine;
    /// The clock of a survival task, with one cycle a second.
    static inline Ref<TimeTask> pvpTimeTask;

    // What the lobby reads afterwards.
    static inline int lastLevelId = 0;
    static inline BattleResult battleResult = BattleResult::Win;
    static inline bool isExitBattle = false;
    static inline bool isTryPopGiftPackOnBattleResult = false;

    // The fighters, their eyes and their controls.
    static inline Ref<BattleRole> role;
    static inline Ref<PVPRole> pvpRole;
    static inline Ref<Weapon4Battle> currentWeapon;
    static inline Ref<MeleeWeapon> curMeleeWeapon;
    static inline Ref<SceneObject> weaponPost;
    static inline Ref<EnvironmentCamera> mainCamera;
    static inline Ref<PlayerCamera> playerCamera;
    static inline Ref<Joystick> joystick;
    static inline Ref<TouchPad> touchPad;
    static inline std::vector<Ref<IItemCollector>> collectors;

    // Aiming and shooting.
    /// Only rifles count their shots.
    static inline int shootCounts = 0;
    static inline int hitMonsterCounts = 0;
    static inline bool isAimingDamagable = false;
    static inline Ref<IDamagable> curAimingDamagable;
    static constexpr float startInaccuracy = 0.05f;
    /// The spread that the crosshair shows, and the one that shots have.
    static inline float currentInaccuracy = startInaccuracy;
    static inline float currentRealInaccuracy = 0;
    /// The next hit kills outright.
    static inline bool isKillNow = false;
    static inline float fallDownHeight = 0;
};

}  // namespace Game
