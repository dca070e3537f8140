/*
 * Gives role, equipment and skin tests a small, fully known game. The constructor only fills
 * config tables, and Start then brings up the systems on them and finishes the role system, so a
 * test can still add rows in between. The tables refer to each other by id: skills name entries,
 * upgrades name materials, and skins name skills, so a changed id has to be followed through all
 * of them. The members are references to system singletons, and data is what restarts them.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/common_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/event_id.h"
#include "game/engagement/mail_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/entry_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"

namespace Game {

/// A new player on small tables: 1000 health and 100 armour, the two starting weapons, and a few things to wear.
class RoleFixture : public testing::Test {
protected:
    // These ids repeat those in the tables below and must change with them.
    static constexpr int kOtherRifle = 302;
    static constexpr int kHelmet = 211;
    static constexpr int kBetterHelmet = 212;
    static constexpr int kChestPlate = 221;
    static constexpr int kScrap = 1001;
    static constexpr int kHealthSkill = 1;
    static constexpr int kArmorSkill = 5;

    RoleFixture() {
        GameLog::SetEnable(true);
        AddRoleRows();
        AddItemRows();
        AddSkinRows();
    }

    /// Also a restart.
    void Start() {
        // InitFinally below needs the role system, so it runs only once the whole list has been
        // restarted.
        data.Restart<CommonSystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, MailSystem, BackPackSystem,
                     StatisticsSystem>();
        role.InitFinally(New<AsyncProcess>());
    }

    // Call Start first. Each call creates a new piece, and the pointer returned is the one handed
    // to the bag, so a test can equip or compare that very piece.
    Ptr<IEquipmentInfo> AddToBag(int itemId) {
        const auto item = ItemSystem::Instance().CreateItemInfo<IEquipmentInfo>(itemId);
        bag.TryAddItem(item, 1);
        return item;
    }

    Ptr<RoleSkill> HealthSkill() const { return role.GetRoleSkill(RoleSkillName::RoleSkill_PassiveSkill1); }
    Ptr<RoleSkill> ArmorSkill() const { return role.GetRoleSkill(RoleSkillName::RoleSkill_PassiveSkill2); }

    // Members are constructed in the order they are declared, so the game data exists before the
    // first Instance call.
    Testing::GameData data;
    RoleSystem& role = RoleSystem::Instance();
    PlayerSystem& player = PlayerSystem::Instance();
    BackPackSystem& bag = BackPackSystem::Instance();

private:
    void AddRoleRows() {
        data.AddRows<CommonData>("ID,defaultBagCount\n1,20");
        // Critical chance has a different amount in each source: 0.05 here, 0.013 in a level row,
        // 0.07 in entry 4 and 0.11 in skin 202. A total therefore shows what was counted, as 0.05
        // + 0.11 = 0.16 for the bare role with that skin.
        data.AddRows<RoleData>("ID,r_maxHp,r_maxArmor,w_critProb\n1,1000,100,0.05");
        // Only level 4 is a rank-up row, and only its health text differs by way of ranking up.
        // Level 1 raises nothing.
        data.AddRows<RoleUpgradData>(R"(level,needExp,isRankUp,r_maxHp,w_critProb
            1,10,,,
            2,10,,50_0_0_0,0.013_0_0_0
            3,10,,50_0_0_0,0.013_0_0_0
            4,10,true,50_100_200_300,0.013_0_0_0)");
        data.AddRows<EntryData>(R"(ID,effect,quality,propertyName,propertyChangeValueType,args,combatScore
            1,hp,White,r_maxHp,Value,100,10
            2,hp,Green,r_maxHp,Value,250,20
            3,armor,White,r_maxArmor,Value,30,5
            4,crit,White,w_critProb,Value,0.07,7)");
        data.AddRows<RoleSkillData>("ID,skillName\n1,RoleSkill_PassiveSkill1\n5,RoleSkill_PassiveSkill2");
        // The health skill goes from entry 1, 100 health, to entry 2, 250 health, for 500 gold and
        // two pieces of scrap. The armour skill has a single level.
        data.AddRows<RoleSkillUpgradData>(R"(skillId,level,entryId,combat,needGold,needItem,cd
            1,1,1,40,,,20
            1,2,2,90,500,1001_2,20
            5,1,3,15,,,0)");
    }

    void AddItemRows() {
        data.AddRows<ItemData>(R"(ID,type,quality,level,stackMax,itemAddType
            31001201,Weapon,Green,1,1,InBag
            31101201,Weapon,Green,1,1,InBag
            302,Weapon,Green,1,1,InBag
            211,ArmorCore,Green,1,1,InBag
            212,ArmorCore,Green,1,1,InBag
            221,ArmorCore,Green,1,1,InBag
            1001,Material,White,1,99,InBag)");
        data.AddRows<MaterialData>("ID\n1001");
        // The two starting weapons have no entry columns, so their values are fixed. Only 302
        // draws entries.
        data.AddRows<WeaponData>(
            R"(ID,quality,weaponType,bulletType,combatScore,costCurrency,entrySlot,entryQuality,entryEffect
            31001201,Green,Pistol,Pistol,60,1|0|0,,,
            31101201,Green,Rifle,Normal,100,1|0|0,,,
            302,Green,Rifle,Normal,150,1|0|0,2_1,1_1,hp@armor@crit)");
        // Helmet 212 beats 211 in health, armour and score before its entries are counted, so the
        // comparison does not depend on the draw.
        data.AddRows<ArmorCoreData>(
            R"(ID,quality,type,maxHp,armor,combatScore,costCurrency,entrySlot,entryQuality,entryEffect
            211,Green,Head,200,20,30,1|0|0,,,
            212,Green,Head,300,50,45,1|0|0,2_1,1_1,hp@armor@crit
            221,Green,Chest,400,70,60,1|0|0,1_1,1_1,hp@armor@crit)");
        data.AddRows<EquipEnhanceData>(R"(equipmentType,quality,level,costCurrencyFac,propertyConfig,combatAddPercent
            Weapon,Green,1,1,w_damage|Add|Percent|0.1,0.1
            Weapon,Green,2,1,w_damage|Add|Percent|0.2,0.2
            Aromor,Green,1,1,r_maxHp|Add|Percent|0.1,0.1
            Aromor,Green,2,1,r_maxHp|Add|Percent|0.2,0.2)");
    }

    void AddSkinRows() {
        // Every type has one free skin. Skin 102 also brings skill 5, the armour skill, and is the
        // only one with a fragment count.
        data.AddRows<SkinData>(R"(ID,type,quality,price,combatScore,needSkinFragmentCount,skinSkillId
            101,Role,White,0,20,,
            102,Role,Red,520,100,30,5
            201,MeleeWeapon,White,0,10,,
            202,MeleeWeapon,Blue,100,50,,
            301,Booth,White,0,,,
            302,Booth,Blue,100,,,
            401,BattleEndAnimation,White,0,,,)");
        // Skin 102 is the only one with levels above 0. Its health goes 100, 150, 200, 250, and
        // the last step also asks for a piece of scrap and two more currencies.
        data.AddRows<SkinEnhanceData>(R"(skinId,level,enhanceMat,costCurrency,propertyConfig,combatAddPercent
            101,0,,0|0|0,,
            102,0,,0|0|0,r_maxHp|Add|Value|100,
            102,1,,10|0|0,r_maxHp|Add|Value|150,0.25
            102,2,,10|0|0,r_maxHp|Add|Value|200,0.5
            102,3,1001_1,10|5|5,r_maxHp|Add|Value|250,0.75
            201,0,,0|0|0,,
            202,0,,0|0|0,w_critProb|Add|Value|0.11,)");
        data.AddRows<RoleGarnisherData>("ID,type,apply,price\n1,Default,Fire,0\n2,T2,fire_Hit,300");
    }
};

}  // namespace Game
