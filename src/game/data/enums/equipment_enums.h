#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// Aromor stands for the armour cores.
TORVEX_ENUM(EquipmentType, Weapon = 0, Aromor = 1);

TORVEX_ENUM(ArmorCoreType, Head = 0, Chest = 1, Hand = 2, Leg = 3, Foot = 4);

TORVEX_ENUM(WeaponType, Pistol = 0, Rifle = 1, ShotGun = 2, RPG = 3, Sniper = 4);

TORVEX_ENUM(BulletType, Normal = 0, Shrapnel = 1, Rocket = 2, EnergyBattery = 3, Pistol = 4);

/// Rifle_NCount fires bursts; Rifle_Line speeds up while firing.
TORVEX_ENUM(ShootMode, Rifle_Auto = 0, Rifle_NCount = 1, Rifle_Line = 2);

TORVEX_ENUM(RifleType, Normal = 0, Electricity = 1);

TORVEX_ENUM(RPGType, Normal = 0, Fission = 1);

TORVEX_ENUM(ShotGunType, Normal = 0, Viscoelastic = 1);

}  // namespace Game
