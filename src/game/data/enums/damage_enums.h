#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(DamageType, None = 0, Weapon = 1, Physical = 2, Explosion = 3, Elemental = 4, Scene = 5);

// The sub-kinds of each kind of damage, which a hit carries by name.
TORVEX_ENUM(WeaponDamage, Pistol = 0, Rifle = 1, ShotGun = 2, RPG = 3, Sniper = 4);
TORVEX_ENUM(PhysicalDamage, Melee = 0, Mechanisms = 1);
TORVEX_ENUM(ElementalDamage, Flame = 0, Corrosion = 1, Toxic = 2, Freezing = 3, Electric = 4, Erode = 5);
TORVEX_ENUM(ExplosionDamage, Mechanisms = 0, Bullet = 1);

}  // namespace Game
