#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// Tells a pop-up or an item icon what it is shown for. Most values select no layout of their own.
TORVEX_ENUM(Hint, CombatScore = 0, Sell = 1, UnLock = 2, Revive = 3, Restart = 4, LetGo = 5, Setting = 6, Sign = 7,
            RecruitTask = 8, LevelReard = 9, EntryWashing = 10, PopNone = 11, PopShow = 12, ItemBaseInfo = 13,
            PlayerUpGrade = 14, UsePropertyDNA = 15, PopSeek = 16, DivineSkill = 17, Main = 18, Battle = 19, Deal = 20,
            Pvp1 = 21, Pvp2 = 22, HellWay = 23, EveryBoss = 24, Deal_Skin = 25, Deal_Equip = 26, PlayerRank1 = 27,
            PlayerRank2 = 28, PlayerRank3 = 29, PlayerRank4 = 30, Ad = 31);

}  // namespace Game
