/*
 * Sets up the save's tables in two passes: all are loaded first, then some are checked and
 * repaired. It also answers which tables count as single-row and which must stay on the device,
 * naming them by their reflected type names.
 */
#include "game/data/player/player_tables.h"

#include "framework/core/time/player_daily_data.h"
#include "framework/data/db.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/data/player/player_battle_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_mail_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/data/player/player_role_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/data/player/player_task_data.h"

namespace Game {
namespace {

// The comma fold runs from left to right, so the tables are set up in exactly the order of the
// template arguments.
template <class... Records>
void LoadTables(DB& save) {
    (save.InitTable<Records>(), ...);
}

// Runs each table's own check through a dereferenced GetTable, so a type named here must have been
// through LoadTables before.
template <class... Records>
void RepairTables(DB& save) {
    (save.GetTable<Records>()->DataDetection(), ...);
}

}  // namespace

void InitAllData(DB& save) {
    // The cloud save lists its tables in this order.
    LoadTables<PlayerAccountData, PlayerAchievementData, PlayerAdData, PlayerBackPackData, PlayerBasicPropertyData,
               PlayerCacheData, PlayerChapterData, PlayerData, PlayerDealChestData, PlayerEquippedData,
               PlayerHeadPictureData, PlayerHellWayData, PlayerIapData, PlayerLevelData, PlayerMailData, PlayerPetData,
               PlayerPetSkinData, PlayerRankListData, PlayerRecruitTaskData, PlayerSignForActivityData,
               PlayerSignForMonthData, PlayerSignInData, PlayerSkillData, PlayerStatisticsData, PlayerTaskData,
               PlayerTriggerItemOnce, PlayerVipData, PlayerMonsterDropData, PlayerGuideData, PlayerBackupBackpackData,
               PlayerDealShopData, PlayerGameEggData, PlayerLevelGiftPackageData, PlayerSkinData,
               PlayerUnlockFunctionData, PlayerTalentData, PlayerEquipRandomEntryData, PlayerMonthCardData,
               PlayerSavingPotData, PlayerGiftPackData, PlayerExpCardData, PlayerRoleGarnisherData, PlayerVigorData,
               PlayerHandbookData, PlayerDivineSkillData, PlayerBattleGuideData, PlayerP2PData, PlayerPVPRoadData,
               PlayerP2PRewardData, PlayerPetSeekData, PlayerOneTimeRewardData, PlayerSkinFragmentData,
               PlayerIapOrderData, PlayerRedeemCodeData, PlayerLoginSecretData, PlayerOwedRewardData, PlayerDailyData>(
        save);
    // Repair waits until every table is loaded. PlayerIapData, for example, turns a sku back into
    // an id, and PlayerSkillData raises level 0 to 1.
    RepairTables<PlayerData, PlayerIapData, PlayerPetData, PlayerSkillData, PlayerSkinData, PlayerTaskData,
                 PlayerPetData>(save);
}

// The result is a set, sorted by name, so the order of the types below has no effect on it.
std::set<std::string> SingleRowTables() {
    std::set<std::string> names;
    // Pointers are used because a braced list cannot hold references. Taking names from the types
    // keeps them in step with a renamed record.
    for (const Type* type : {&TypeOf<PlayerAccountData>(), &TypeOf<PlayerData>(), &TypeOf<PlayerStatisticsData>(),
                             &TypeOf<PlayerVigorData>()}) {
        names.emplace(type->Name());
    }
    return names;
}

// Holds the login secret's table alone; a further record that must not reach the cloud save has to
// be added here.
std::set<std::string> DeviceTables() {
    return {std::string(TypeOf<PlayerLoginSecretData>().Name())};
}

}  // namespace Game
