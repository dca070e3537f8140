/*
 * Builds the small game world that the item tests share. The constructor only fills configuration
 * tables, so a test can add rows of its own before Start brings up the systems. Restart stops and
 * starts them again on the same data, which lets tests see what was saved. Changing a number here
 * changes the expected results of many tests.
 */
#include "game/items/item_world.h"

#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/currency_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/entries/entry_system.h"
#include "game/startup/common_system.h"

namespace Testing {

using namespace Game;

ItemWorld::ItemWorld() {
    // The skinChestCount of 2 is how many openings may go without the first group of a skin chest
    // before the next one must bring it.
    data.AddRows<CommonData>(
        "ID,defaultBagCount,maxFractureFragmentsCount,maxDivineSkillPoint,skinChestCount\n1,40,99,99,2");
    data.AddRows<RoleData>("ID,r_maxHp\n1,1000");
    data.AddRows<RoleUpgradData>(
        "level,roleRank,isRankUp,needExp\n1,Soldier,false,100\n2,Soldier,false,100\n3,Soldier,true,100");
    data.AddRows<ChapterData>("ID,isOpen,maxLevel\n1,true,3");
    data.AddRows<CurrencyData>("type,name\nDemonGold,gold\nSoulFragment,soul\nMithrilOre,ore\nMedal,medal");
    data.AddRows<ItemShowData>("type,name\nExp,exp\nAlloy,alloy\nRankListScore,score");
    // A stackMax of 1 makes each unit take a stack of its own, as with the relic and the
    // equipment.
    data.AddRows<ItemData>(R"(ID,type,quality,name,stackMax,itemAddType
        1,Material,Green,scrap,999,InBag
        2,Material,Blue,crystal,999,InBag
        3,Material,Red,relic,1,InBag
        10,Consumables,Blue,card,999,InBag
        30,DealChest,Green,chest,99,InBag
        101,Weapon,Blue,rifle,1,InBag
        102,Weapon,White,white,1,InBag
        111,Weapon,Green,living1,1,InBag
        112,Weapon,Green,living2,1,InBag
        201,ArmorCore,Blue,core,1,InBag
        31001201,Weapon,Green,worn_pistol,1,InBag
        31101201,Weapon,Green,worn_rifle,1,InBag)");
    data.AddRows<MaterialData>("ID\n1\n2\n3");
    data.AddRows<ConsumablesData>("ID,type\n10,EntryRecastCard");
    // Both amounts are a lower and an upper bound joined by "_". Equal bounds make the result
    // certain: 100 gold and no soul.
    data.AddRows<DealChestData>("ID,dropPackage,dealGold,soulFragment\n30,1,100_100,0_0");
    // The parts are id, weight and count. The chest tests expect one crystal per opening even
    // though the count here is 5.
    data.AddRows<DropPackageData>("ID,args\n1,2_1_5");

    // The price of this rifle's recast starts at 1, rises by 1 for each earlier recast up to 2 of
    // them, and gains 2 for a locked entry. The part "bad" in dismantleMat is there to be skipped.
    data.AddRows<WeaponData>(
        "ID,weaponType,quality,w_damage,combatScore,enhanceMat,costCurrency,dismantleMat,entrySlot,entryQuality,"
        "leastEntryCountAndQuality,entryEffect,initCostGold,lockCostSoul,costSoul,maxRandomEntryCount\n"
        "101,Rifle,Blue,50,100,1_10@2_4,1000|0|0,1_7@bad@2_0,2_1,3_1,3,a@b@c@d@e,1,2,1,2");
    // Rows 111 and 112 are one weapon at levels 1 and 2; raising it moves to the next id. There is
    // none for level 3.
    data.AddRows<WeaponData>(R"(ID,weaponType,quality,level,w_damage,isLevelUpFllowPlayer
        102,Rifle,White,1,10,false
        111,Rifle,Green,1,10,true
        112,Rifle,Green,2,20,true)");
    data.AddRows<WeaponData>("ID,weaponType,bulletType\n31001201,Pistol,Pistol\n31101201,Rifle,Normal");
    data.AddRows<ArmorCoreData>("ID,type,quality,maxHp,combatScore\n201,Chest,Blue,200,50");
    // Each row holds factors on the piece's own costs, in the order of its enhanceMat list: at
    // level 1 scrap takes 0.25 and crystal 0.1. The bonuses are totals for the level, not steps
    // added to the one before.
    data.AddRows<EquipEnhanceData>(
        R"(equipmentType,quality,level,enhanceMatFac,costCurrencyFac,currencyReturnPercent,combatAddPercent,propertyConfig
        Weapon,Blue,1,0.25@0.1,1,0.5,0.1,w_damage|Add|Percent|0.1
        Weapon,Blue,2,1.5@2.5,1.5,0.5,0.2,w_damage|Add|Percent|0.2
        Aromor,Blue,1,,1,0.5,0.5,r_maxHp|Add|Percent|0.5)");
    // The values double from row to row, so any set of different entries has its own sum, and
    // comparing w_critDamage alone tells whether two sets match.
    data.AddRows<EntryData>(
        R"(ID,effect,quality,propertyName,propertyChangeValueType,args,combatScore,name,describe,showCount
        1,a,Blue,w_critDamage,Value,1,5,entry_hp,entry_hp_describe,1
        2,b,Blue,w_critDamage,Value,2,5,entry_armor,entry_armor_describe,2
        3,c,Blue,w_critDamage,Value,4,5,entry_crit,entry_crit_describe,4
        4,d,Blue,w_critDamage,Value,8,5,entry_crit_damage,entry_crit_damage_describe,8
        5,e,Blue,w_critDamage,Value,16,5,entry_damage,entry_damage_describe,16)");
}

void ItemWorld::Start() {
    data.Start<CommonSystem, CurrencySystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, LevelSystem,
               ChapterSystem, BackPackSystem>();
}

void ItemWorld::Restart() {
    // Objects fetched before this keep their old state; use InBag afterwards to get the loaded
    // ones.
    data.Stop();
    Start();
}

Ptr<IItemInfo> ItemWorld::InBag(int id) {
    Ptr<IItemInfo> last;
    for (const Ptr<WzBackPackItem>& stack : Bag().GetAllItem()) {
        // Keeps the last match, because Give wants the stack that was just added. The result is
        // null if the bag holds no such item.
        if (stack->item->id == id) last = stack->item;
    }
    return last;
}

std::vector<std::string> ItemWorld::Describe(const ItemShows& rows) {
    std::vector<std::string> texts;
    for (const Ptr<ItemShow>& row : rows) {
        // A row without a name gives just " x1", as the skin row in the display test does.
        texts.push_back(row->name + " x" + std::to_string(row->count));
    }
    return texts;
}

}  // namespace Testing
