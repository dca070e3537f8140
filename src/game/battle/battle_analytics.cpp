/*
 * Builds the analytics events for the start and end of a play and for the loading steps of the
 * tutorial, and passes them to the SDK as JSON text. Both play events begin with the same
 * description of the level, its type, difficulty and id, and then add their own fields. Tutorial
 * events come from a fixed table and stop once the matching guide is done. Nothing is remembered
 * between calls: the level, the play and the player's record are read at the moment of the report.
 */
#include "game/battle/battle_analytics.h"

#include <algorithm>

#include "device/sdk_system.h"
#include "engine/io/json.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/monster_data.h"
#include "game/data/player_tag_system.h"
#include "game/items/item_info.h"
#include "game/progression/level_system.h"

namespace Game::BattleAnalytics {
namespace {

struct TutorialLevel {
    int levelId;
    int guideAtEnter;
    int guideAtExit;
};

// Leaving 110101 and entering 110102 both depend on guide 401, so both reports stop together once
// it is done.
constexpr TutorialLevel kTutorialLevels[] = {
    {110100, 101, 102}, {110101, 201, 401}, {110102, 401, 402}, {110103, 501, 601}};

constexpr std::pair<Quality, const char*> kLootKeys[] = {
    {Quality::Gray, "get_inferior"},  {Quality::White, "get_normal"}, {Quality::Green, "get_rare"},
    {Quality::Blue, "get_excellent"}, {Quality::Purple, "get_epic"},  {Quality::Orange, "get_legendary"},
    {Quality::Red, "get_myth"}};

void Send(std::string_view event, const Json& attributes) {
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(event, attributes.Dump(), SDK::E_AnalyticsType::Zembra);
}

// An empty name marks a mode whose start is not reported.
std::string TypeOfPlay(BattleMode mode) {
    switch (mode) {
        case BattleMode::BattleMode_Main:
            return "MainMission";
        case BattleMode::BattleMode_Conquer:
            return "Conquest";
        case BattleMode::BattleMode_Tower:
            return "Survival";
        case BattleMode::BattleMode_Lord:
            return "BossChallenge";
        case BattleMode::BattleMode_PVP:
            return "PVP";
        default:
            return "";
    }
}

// A lord level of chapter 3 gives "chapter3". For a conquer level hardMode is an index from 0, so
// 0 gives "waiwei" and 2 gives "ronglu"; `at` throws for anything beyond.
std::string GetDifficulty(const LevelData& level) {
    constexpr std::array kConquerStages{"waiwei", "jjc", "ronglu"};
    if (level.mode == BattleMode::BattleMode_Lord) return Format("chapter{0}", level.chapter);
    if (level.mode == BattleMode::BattleMode_Conquer) return kConquerStages.at(static_cast<size_t>(level.hardMode));
    return "general";
}

/// A lord challenge goes by its lord, who is the first monster of the level.
int PlayId(const LevelInfo& level, BattleMode mode) {
    // Read before the mode is looked at, so a level of any mode needs at least one node here.
    const auto& waves = level.nodeDatas.front()->monsterWaveDatas;
    if (mode != BattleMode::BattleMode_Lord || waves.empty() || waves.front()->monsters.empty()) return level.ID;

    const int lordId = waves.front()->monsters.front()->dataId;
    const auto lord =
        DataSystem::GetConfigTable<MonsterData>()->Where([&](const MonsterData& row) { return row.ID == lordId; });
    // The lord is reported by the baseData of its row, not by the row's own ID; without a row the
    // level's ID stands in.
    return lord ? lord->baseData : level.ID;
}

// The count must already include the current play: the first one reads 1, the second 2. A level
// without a record counts as a first time too.
bool IsFirstTime(int levelId) {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(levelId);
    return !record || record->playTimes == 1;
}

Json Describe(const LevelInfo& level, const LevelData& row) {
    return Json::Object({{"ectype_type", TypeOfPlay(row.mode)},
                         {"ectype_difficulty", GetDifficulty(row)},
                         {"ectype_id", std::to_string(PlayId(level, row.mode))}});
}

int CountEquipment(const std::vector<Ptr<IItemInfo>>& items, Quality quality) {
    return static_cast<int>(std::ranges::count_if(items, [&](const Ptr<IItemInfo>& item) {
        return item->quality() == quality && (item->type() == ItemType::Weapon || item->type() == ItemType::ArmorCore);
    }));
}

// `guide` picks the column of the table, so entering and leaving share this code. Leaving 110102
// while guide 402 is open sends "ID110102end_loading"; a level outside the table sends nothing.
void ReportTutorial(int levelId, int TutorialLevel::* guide, std::string_view moment) {
    const auto level = std::ranges::find(kTutorialLevels, levelId, &TutorialLevel::levelId);
    if (level == std::end(kTutorialLevels) || GuideMgr::IsGuideDone(level->*guide)) return;
    Send("guide", Json::Object({{"guide_id", Format("ID{0}{1}", levelId, moment)}}));
}

}  // namespace

void CustomEventOnGameStart(const LevelInfo& level, const BattleValueData& play) {
    const LevelData& row = *play.levelData;
    if (TypeOfPlay(row.mode).empty()) return;

    Json event = Describe(level, row);
    event["is_first_time"] = IsFirstTime(level.ID);
    Send("start_play", event);
    if (row.mode == BattleMode::BattleMode_Tower) {
        PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::fightTime, {1})});
    }
}

void CustomEventOnGameEnd(const LevelInfo& level, const BattleValueData& play) {
    Json event = Describe(level, *play.levelData);
    event["ectype_chapter"] = std::to_string(play.levelData->chapter);
    event["ectype_result"] = play.battleResult == BattleResult::Win ? "Complete" : "Fail";
    for (const auto& [quality, key] : kLootKeys) {
        // A quality with no weapon or armor core picked up gets no key at all, rather than a zero.
        if (const int count = CountEquipment(play.pickUpItems, quality); count > 0) event[key] = count;
    }
    event["is_first_time"] = IsFirstTime(level.ID);
    Send("end_play", event);
}

void OnLevelEntered(int levelId) {
    ReportTutorial(levelId, &TutorialLevel::guideAtEnter, "start_loading");
}

void OnLevelLeft(int levelId) {
    ReportTutorial(levelId, &TutorialLevel::guideAtExit, "end_loading");
}

}  // namespace Game::BattleAnalytics
