/*
 * Fills a `GameData` with a small set of configuration rows and starts the systems on them. The
 * rows go in first and the start is a separate step, so a test can add rows of its own in between.
 * The tables refer to one another by ID, so a changed row may need its partners changed too.
 */
#include "game/support/player_world.h"

#include "game/data/config/common_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/currency_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/entries/entry_system.h"
#include "game/startup/common_system.h"

using namespace Game;

namespace Testing {
namespace {

// Each item here has a second row under the same ID in the table of its type: 1 to 4 are
// materials, 11 to 13 consumables, the rest weapons.
void AddItems(GameData& data) {
    data.AddRows<ItemData>(R"(ID,type,quality,level,price,stackMax,itemAddType
        1,Material,White,0,5,10,InBag
        2,Material,Purple,0,40,10,InBag
        3,Material,Gray,0,7,10,InBag
        4,Material,Blue,0,9,1,InBag
        11,Consumables,Blue,0,0,999,InBag
        12,Consumables,Blue,0,50,999,InBag
        13,Consumables,Blue,0,0,999,InBackupBag
        21,Weapon,Blue,1,30,1,InBag
        22,Weapon,Blue,1,60,1,InBag
        23,Weapon,Blue,5,90,1,InBag
        31001201,Weapon,Green,1,10,1,InBag
        31101201,Weapon,Green,1,10,1,InBag)");
    data.AddRows<MaterialData>("ID,type\n1,Normal\n2,Normal\n3,Litter\n4,Normal");
    data.AddRows<ConsumablesData>("ID,type\n11,ResurrectionCurrency\n12,FractureFragments\n13,SkinSecretKey");
    // `dismantleMat` pairs an item ID with a count, so `1_3` yields three of item 1.
    data.AddRows<WeaponData>(R"(ID,weaponType,combatScore,dismantleMat
        21,Rifle,50,1_3
        22,Rifle,150,1_3
        23,Sniper,500,1_3
        31001201,Pistol,100,1_1
        31101201,Rifle,100,1_1)");
}

/// Each level needs 100 experience and pays 10 gold.
void AddLevels(GameData& data) {
    for (int level = 1; level <= 30; ++level) {
        const auto row = New<RoleUpgradData>();
        row->level = level;
        // Integer division puts levels 1 to 10 in rank 0, 11 to 20 in rank 1 and 21 to 30 in rank
        // 2; `isRankUp` falls on 10, 20 and 30, the last of each.
        row->roleRank = static_cast<RoleRank>((level - 1) / 10);
        row->isRankUp = level % 10 == 0;
        row->needExp = 100;
        row->combatScore = "1_100_200_300";
        row->rewardID = 1;
        row->needGold = 1000;
        row->needItemGold = "1_2";
        row->needItemDiamond = "2_2";
        data.AddRow(row);
    }
    // Reward 1 is the one that each role level names; 11 to 13 are those listed in
    // `rankDivineRewards`.
    data.AddRows<RewardData>(R"(ID,reward
        1,"{""gold"":10}"
        11,"{""skillPoint"":1}"
        12,"{""skillPoint"":2}"
        13,"{""skillPoint"":5}")");
    data.AddRows<ChapterData>("ID,isOpen,maxLevel\n1,true,10\n2,true,20\n3,true,25\n4,false,40");
    data.AddRows<LevelData>("ID,chapter,index\n110100,1,0\n110101,1,1\n110107,1,7\n110201,2,1\n110301,3,1");
}

}  // namespace

void AddPlayerWorldRows(GameData& data) {
    const auto common = New<CommonData>();
    common->defaultBagCount = PlayerWorld::kSlots;
    common->mailMaxCount = PlayerWorld::kMaxMails;
    common->mailMaxItemCount = PlayerWorld::kMaxMailItems;
    common->maxFractureFragmentsCount = 10;
    common->rankDivineRewards = "11_12_13";
    common->maxDivineSkillPoint = 50;
    common->maxPVPRoadCount = 100;
    data.AddRow(common);
    data.AddRows<RoleData>("ID,r_maxHp\n1,1000");
    data.AddRows<SkinData>("ID,type\n101,Role\n201,MeleeWeapon\n301,Booth\n401,BattleEndAnimation");
    AddItems(data);
    AddLevels(data);
}

void StartPlayerWorld(GameData& data) {
    data.Start<CommonSystem, CurrencySystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, LevelSystem,
               ChapterSystem, VigorSystem, MailSystem, BackPackSystem>();
}

PlayerWorld::PlayerWorld() {
    AddPlayerWorldRows(data);
}

void PlayerWorld::Start() {
    StartPlayerWorld(data);
}

void PlayerWorld::Restart() {
    // The rows stay in `data`, so the second start has the same configuration.
    data.Stop();
    Start();
}

// One count for each stack, in the bag's order: a full stack of scrap and a second of 5 give {10,
// 5}, and an item not held gives an empty vector.
std::vector<int> PlayerWorld::StacksOf(int id) const {
    std::vector<int> counts;
    for (const auto& entry : bag.GetAllItem()) {
        if (entry->item->id == id) counts.push_back(entry->count);
    }
    return counts;
}

}  // namespace Testing
