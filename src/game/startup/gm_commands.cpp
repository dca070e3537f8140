/*
 * Carries out the developer commands declared in GM, mostly by passing the value on to the system
 * that owns the state. The commands work on live singletons and on the player's database, so those
 * have to be up first. Commands for a running battle do nothing when there is none. Others write
 * to preferences or drop stored tables without telling the systems that may hold the same data in
 * memory.
 */
#include "engine/io/preferences.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/themes/battle_fun_system.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_mail_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_role_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/data/player/player_task_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/services/statistics_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

// DoneAllGuide and ClearAllGuide share this list, so the second removes exactly the keys that the
// first sets. A guide that is not listed is left alone by both.
constexpr int kGuides[] = {101, 201, 301, 401, 501, 601, 701};
constexpr int kGrowthGift = 1000;
constexpr int kFirstRankLevel = 10;
constexpr int kRankUpExp = 100000;

std::string GuideKey(int guide) {
    return Format("Guide_{0}", guide);
}

PlayerSystem& Player() {
    return PlayerSystem::Instance();
}

// Drops the table of each listed record type, from left to right. The tables themselves go, not
// just their rows.
template <class... Records>
void DropTables() {
    (DataSystem::GetPlayerDB()->DropTable<Records>(), ...);
}

}  // namespace

void GM::DoneAllGuide() {
    for (const int guide : kGuides) {
        Preferences::SetString(GuideKey(guide), "Finished");
    }
}

void GM::ClearAllGuide() {
    for (const int guide : kGuides) {
        Preferences::DeleteKey(GuideKey(guide));
    }
}

// The list is kept by hand: a record type that is not named here keeps its table.
void GM::ClearAllData() {
    DropTables<PlayerAchievementData, PlayerBackPackData, PlayerData, PlayerEquippedData, PlayerHeadPictureData,
               PlayerHellWayData, PlayerLevelData, PlayerMailData, PlayerPetData, PlayerSignInData, PlayerSkillData,
               PlayerSkinData, PlayerTaskData>();
    ClearAllGuide();
}

void GM::ClearPlayerData() {
    DropTables<PlayerData>();
    ClearAllGuide();
}

void GM::ChangeTag(int tag) {
    const std::string name = EnumName(static_cast<DataTag>(tag));
    // When the tag is not accepted, there is no message and the game runs on.
    if (!PlayerTagSystem::Instance().UpdateTag(name)) return;

    GameLog::LogFormat("更改tag成功,最新的tag是：{0}", name);
    // The game quits only when the tip is confirmed, through the same QuitGame that disposes GM
    // first.
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uiaccount28")})
                   .AddListener(Action(Bind(this, &GM::QuitGame))),
               PopType::Now);
}

// Each of the three types gets the full value: 30 means 30 of each, not 10. The role is null
// outside a battle.
void GM::TryAddBullet(int value) {
    if (!BattleMediation::role) return;
    for (const BulletType type : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
        BattleMediation::role->DataCtrl->PickBullet(type, value);
    }
}

void GM::GodMode() {
    if (BattleMediation::role) BattleMediation::role->AddStation(RoleState::God);
}

void GM::SetBattleFun(BattleFunType type) {
    BattleFunSystem::Instance().MustGet(type);
}

void GM::UnlockAllBattleMode(int chapter) {
    for (const BattleMode mode : EnumValues<BattleMode>()) {
        // The main mode is left out, and every other value of the enum is unlocked for this one
        // chapter.
        if (mode != BattleMode::BattleMode_Main) BattleModeSystem::Instance().UnlockMode(chapter, mode);
    }
}

void GM::AddGrowthCount() {
    // The cast gives null when the current mode is not the tower, and the command then does
    // nothing.
    const Ptr<BattleMode_Tower> tower = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    if (tower) tower->AddGrowthCount(kGrowthGift);
}

// Changes the row of chapter 1 only, and does nothing when the player has no such row yet.
void GM::SetBattleModeTowerStartNode(int node) {
    const Ptr<Table<PlayerChapterData>> table = DataSystem::GetPlayerTable<PlayerChapterData>();
    const Ptr<PlayerChapterData> first = table->Where([](const PlayerChapterData& row) { return row.chapterId == 1; });
    if (!first) return;
    first->curRecordNodeInTower = node;
    // The row was changed in memory; the table has to be told to store it.
    table->Update(first);
}

void GM::TryAddExp(int exp) {
    Player().TryLevelUp(exp, true, true);
}

// A player below level 10 first gets one grant of 100000 experience. The level is not checked
// again afterwards. PrusGod is the upper bound, from which no further rank-up is tried.
void GM::RankUp(RankType type) {
    if (Player().level() < kFirstRankLevel) TryAddExp(kRankUpExp);
    if (Player().rank() < RoleRank::PrusGod) Player().DoRankUp(type);
}

// Makes one item object per piece, so a count of 3 hands over three entries in a single call. An
// id that yields no item is skipped.
void GM::PutInBag(int itemId, int count) {
    std::vector<Ptr<IItemInfo>> items;
    for (int i = 0; i < count; ++i) {
        if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(itemId)) items.push_back(item);
    }
    BackPackSystem::Instance().TryAddItem(items);
}

// AddCurrency takes soul, gold, mithril ore and meda in this order. The four commands differ only
// in the slot they fill, and a swapped argument would still compile.
void GM::AddSoul(std::int64_t value) {
    Player().AddCurrency(value, 0, 0, 0);
}

void GM::AddGold(std::int64_t value) {
    Player().AddCurrency(0, value, 0, 0);
}

void GM::AddMithrilOre(std::int64_t value) {
    Player().AddCurrency(0, 0, value, 0);
}

void GM::AddMedaBtn(std::int64_t value) {
    Player().AddCurrency(0, 0, 0, value);
}

// Raises the current count and the total together. With 2 held and a total of 10, a value of 5
// gives 7 and 15.
void GM::AddDivineSkillBtn(int value) {
    Player().SetDivineSkillCount(Player().divineSkillCount() + value);
    Player().SetDivineSkillTotalCount(Player().divineSkillTotalCount() + value);
}

void GM::AddVipCount(int value) {
    VipSystem::Instance().TryLevelUp(value);
}

void GM::AddAlloyCount(int count) {
    Player().TryAddAlloyCount(count);
}

void GM::AddPlayerSkin(int skinId) {
    const Ptr<SkinData> skin = Player().GetRoleSkinData(skinId);
    // An unknown id is only logged, and no skin is given.
    if (!skin) return GameLog::LogFormat("未查找到id为：{0}的皮肤", skinId);
    Player().GetSkin(skin, false);
}

void GM::AddPetSkin(int skinID) {
    PetSystem::Instance().UnlockPetSkin(skinID);
}

void GM::UnloadAllArmorCore() {
    RoleSystem::Instance().UnloadAllArmorCore();
}

void GM::UnlockFunction() {
    UnlockFunctionSystem::Instance().QuickUnlockForGM();
}

void GM::AddPvpRoadExp(int count) {
    Player().TryAddPVPRoadCount(count, PVPRoadCountFrom::Task);
}

void GM::AddPvpCup(int count) {
    PVPSystem::Instance().AddCup(count);
}

void GM::AddBattlePoints(int count) {
    PVPSystem::Instance().AddPoint(count);
}

void GM::ResetEveryDayTask() {
    TaskSystem::Instance().ResetEveryDayOrWeekTask(TaskType::EveryDay);
}

// Goes further than the plain daily reset: the activity tasks are fetched and then removed, in
// that order, after the daily tasks have been reset.
void GM::RefreshEveryDayTask() {
    ResetEveryDayTask();
    TaskSystem::Instance().TryGetActivityTask();
    TaskSystem::Instance().TryRemoveActivityTask();
}

void GM::RefreshEveryWeekTask() {
    TaskSystem::Instance().ResetEveryDayOrWeekTask(TaskType::Weekly);
}

// Feeds only the game-time statistic, with the number as given; AddDays is the command that goes
// to the daily system.
void GM::AddGameTime(int hour) {
    StatisticsSystem::Instance().UpdateData(StatisticsType::GameTime, hour);
}

void GM::SyncNetTimeBtn() {
    TimeUtil::GetNetTime();
}

// RemoveDays arrives here as 0, so 0 has to be passed on and not skipped as if it meant no change.
void GM::AddDays(int days) {
    DailySystem::Instance().AddDays(days);
}

void GM::OpenLog(bool value) {
    GameLog::SetEnable(value);
}

// Stores the setting in the preferences; the isLogin member is separate and stays as it is.
void GM::OpenLogin(bool value) {
    CacheDataMgr::SetBool("silentLogin", value);
}

void GM::OpenGuidePop() {
    UIMgr::Pop(PopPanel::Create(PopName::PopGrade).SetBlur(true), PopType::Now);
}

}  // namespace Game
