#pragma once

// The vocabulary in which the parts of a battle tell each other what is happening.

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(BattleResult, Win = 0, Defeat = 1);

TORVEX_FLAGS(RoleState, Idle = 1, Run = 2, Sprint = 4, Floating = 8, Hurt = 16, Death = 32, Falling = 64,
             FallLand = 128, Execute = 256, TakeWeaponIdle = 512, God = 1024, SelectingWeapon = 2048,
             EnterInteractiveObject = 4096, ShowWeapon = 8192, Interacting = 16384, Imprisoned = 32768,
             AimingShootableObject = 65536, InMovingMechine = 131072);

/// Hurt carries the DamageInfo; Death carries the DeadMode and then the DamageInfo. SpecialDeath is a death that the
/// battle itself deals, which earns nothing.
TORVEX_FLAGS(MonsterState, Born = 1, Idle = 2, Hurt = 4, Chase1 = 8, Chase2 = 16, Stiff = 32, Executed = 64,
             UseSkill = 128, Death = 256, Recycled = 512, HpRecovery = 1024, Chase3 = 2048, RunAway = 4096,
             SpecialDeath = 8192, Imprisoned = 16384, Dizziness = 32768);

TORVEX_FLAGS(WeaponState, Idle = 1, Shooting = 2, Shoot = 4, Fill = 8, Reload = 16, EmptyShoot = 32);

TORVEX_FLAGS(JoystickState, Stop = 1, Run = 2, Sprint = 4, Up = 8, Down = 16, Left = 32, Right = 64);

TORVEX_FLAGS(MainCameraState, Default = 1, Aiming = 2, AimingDamagable = 4, OutIntervalRange = 8, InShootRange = 16,
             Shootable = 32);

TORVEX_FLAGS(BattlePetState, Idle = 1, Walk = 2, Run = 4, Chase = 8, Attack = 16, PickUp = 32);

TORVEX_ENUM(PlayerOperate, Aiming = 0, SwitchWeapon = 1, Excute = 2, Interactive = 3, PhaseSprint = 4, UseSkill = 5,
            Pause = 6, UseSkinSkill = 7);

/// How a monster was killed.
TORVEX_ENUM(DeadMode, YJBS = 0, Instantkill = 1, Head = 2, Excute = 3, Trap = 4, Weak = 5, Normal = 6, Bangalore = 7);

constexpr bool IsDeath(MonsterState state) {
    return state == MonsterState::Death || state == MonsterState::SpecialDeath;
}

}  // namespace Game
