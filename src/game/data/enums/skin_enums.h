#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(SkinType, Role = 0, MeleeWeapon = 1, Booth = 2, BattleEndAnimation = 3);

/// How a skin is offered: for its price, through another screen, or for watching adverts.
TORVEX_ENUM(BuySkinType, Buy = 0, Jump = 1, AD = 2);

/// General fragments serve any skin, Appoint fragments only one.
TORVEX_ENUM(SkinFragmentType, General = 0, Appoint = 1);

/// A decoration's tier.
TORVEX_ENUM(RoleGarnisherType, Default = 0, T1 = 1, T2 = 2, T3 = 3, T4 = 4, T5 = 5, T6 = 6, T7 = 7, T8 = 8);

/// The weapon effects that a decoration can replace.
TORVEX_ENUM(RoleGarnisherApply, Fire = 0, Hit = 1, Bullet = 2, RPGBulletBoom = 3);

TORVEX_ENUM(HeadType, HeadPicture = 0, HeadBox = 1, Pendant = 2, BackFrame = 3, Back = 4);

}  // namespace Game
