#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(Quality, Gray = 0, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6, Pink = 7);

/// DemonGold is the everyday gold, SoulFragment the premium currency.
TORVEX_ENUM(CurrencyType, SoulFragment = 0, DemonGold = 1, MithrilOre = 2, Medal = 3);

/// Selects an item's class and the table that holds the rest of its data.
TORVEX_ENUM(ItemType, Material = 1, ArmorCore = 2, Weapon = 3, DealChest = 4, PetEgg = 5, WeaponAcc = 6,
            GoldPackage = 7, Consumables = 8, ExpPackage = 9);

/// Where a gained item goes; Use takes effect at once and is never stored.
TORVEX_ENUM(ItemAddType, Use = 0, InBag = 1, InBackupBag = 2);

/// Litter is only good for selling.
TORVEX_ENUM(MaterialType, Normal = 0, Litter = 1);

TORVEX_ENUM(MaterialFrom, DealShop = 0, BattleMode_Conquer = 1, BattleMode_Lord = 2, BattleMode_Main = 3, Iap = 4);

TORVEX_ENUM(ConsumablesType, ResurrectionCurrency = 0, VitPotion = 1, UnLockBagKey = 2, Exp = 3, FractureFragments = 6,
            PropertyDNA = 7, SkinSecretKey = 8, ExpCard = 9, ADCard = 10, SkillRevertCard = 11, GiftTicket = 12,
            EntryRecastCard = 13, SkinFragment = 14);

TORVEX_ENUM(ExpPackageType, S = 0, M = 1, L = 2, XL = 3, XXL = 4, XXXL = 5);

TORVEX_ENUM(GoldPackageType, S = 0, M = 1, L = 2, XL = 3);

/// A member's name is also its pooled object's.
TORVEX_ENUM(PropType, UnlockBag = 0);

/// What a drop package hands out.
TORVEX_ENUM(DropType, BattleSupply = 0, Item = 1, Currency = 2, EXP = 3, SceneConfigBattleSupply = 4);

/// What a row of a reward list shows.
TORVEX_ENUM(ItemShowType, Gold = 0, Soul = 1, Exp = 2, VipCount = 3, ConquerCount = 4, Skin = 5, PetSkin = 6,
            HeadPicture = 7, HeadBox = 8, Material = 9, ArmorCore = 10, Weapon = 11, DealChest = 12, PetEgg = 13,
            WeaponAcc = 14, GoldPackage = 15, Consumables = 16, MithrilOre = 17, TalentPoints = 18, Medal = 19,
            DivineSkillPoint = 20, PVPRoadCount = 21, RoleGarnisher = 22, RankListScore = 23, Alloy = 24, Pendant = 25,
            BackFrame = 26, Back = 27, MonthCard_Week = 28, MeleeSkin = 29);

}  // namespace Game
