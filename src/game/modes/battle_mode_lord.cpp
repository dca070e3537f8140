/*
 * Holds two boss modes: one plays the level row it is handed and asks the server for rewards after
 * a win, the other wears one boss down over several attempts a day. The daily boss keeps its state
 * in a cache row: level ID, whether the day is open, health share left, points taken and stage.
 * StartBattle creates or completes that row, monster states move `percent` during the fight, and
 * OnGameEnd turns the health removed into points and writes both back. Clearing the first stage's
 * node moves the row to the follow-up level in mid-battle.
 */
#include "game/modes/battle_mode_lord.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/services/account/account_system.h"
#include "game/services/activity_manager.h"
#include "game/services/lord_challenge_rewards.h"

namespace Game {

TORVEX_TYPE(BattleMode_Lord, BattleMode_CountDown);
TORVEX_TYPE(BattleMode_DailyBoss, BattleMode_CountDown);

namespace {

/// The daily boss opens once this story level is passed.
constexpr int kDailyBossGate = 110106;
/// The points of a day; a first stage gives up to half of them.
constexpr int kDayPoints = 100;
constexpr int kFirstStagePoints = 50;

constexpr char kTrue[] = "True";
constexpr char kFalse[] = "False";
constexpr char kFirstStage[] = "1";
constexpr char kSecondStage[] = "2";
constexpr char kNoLevel[] = "0";

Ptr<LevelData> FindLevel(int id) {
    return DataSystem::GetConfigTable<LevelData>()->Where([id](const LevelData& row) { return row.ID == id; });
}

/// Whole percent, as the points count them: 32-bit, truncated.
int WholePercent(float share) {
    // Drops the fraction: a share of 0.376 counts as 37. Points are differences of two such
    // numbers, so less than a whole percent may earn nothing.
    return static_cast<int>(share * 100.0f);
}

/// Two decimals, a half going to the even neighbour.
float TwoDecimals(float share) {
    // Works in double and follows the current rounding mode, to-even by default: 0.125 becomes
    // 0.12 and 0.375 becomes 0.38.
    return static_cast<float>(std::nearbyint(static_cast<double>(share) * 100.0) / 100.0);
}

/// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

bool IsBossMonster(const FrameMonster& monster) {
    return monster.MonsterInfo && monster.MonsterInfo->isBoss;
}

}  // namespace

// The lord challenge

Ptr<LevelData> BattleMode_Lord::GetLevelData(const Args& args) {
    if (args.empty()) return nullptr;
    return args[0].As<Ptr<LevelData>>();
}

std::vector<Ptr<LevelData>> BattleMode_Lord::LordLevels() {
    return DataSystem::GetConfigTable<LevelData>()->WhereList(
        [](const LevelData& row) { return row.mode == BattleMode::BattleMode_Lord; });
}

void BattleMode_Lord::OnGameEnd(BattleResult result) {
    BattleMode_CountDown::OnGameEnd(result);
    // Only a win asks for rewards, and levelData is needed for the chapter in the request. The
    // answer arrives through OnReward, so popReward cannot be relied on right after the battle
    // ends.
    if (result != BattleResult::Win || !levelData) return;

    ActivityManager::Instance().TryRequestReward(ActivityType::LordChallenge, levelData->chapter,
                                                 BattleMediation::isKillBossInNSeconds,
                                                 Bind(this, &BattleMode_Lord::OnReward));
}

void BattleMode_Lord::OnReward(bool reward1, bool reward2) {
    popReward = LordChallengeRewards::Instance().PayAnswer(*levelData, reward1, reward2);
}

// The daily boss

Ptr<PlayerCacheData> BattleMode_DailyBoss::DayRow() {
    return PlayerCacheData::GetItem([](const PlayerCacheData& row) { return row.type == PlayerCacheType::DailyBoss; });
}

std::optional<float> BattleMode_DailyBoss::SavedBossHealthShare() const {
    const Ptr<PlayerCacheData> day = DayRow();
    if (!day) return std::nullopt;
    return ToFloat(day->value3);
}

Ptr<LevelData> BattleMode_DailyBoss::RandomLevel() {
    const int chapter = PlayerSystem::Instance().maxChapter();
    // Follow-up levels are left out of the draw because a second stage is reached only through the
    // first one's followLevel.
    const auto levels = DataSystem::GetConfigTable<LevelData>()->WhereList([chapter](const LevelData& row) {
        return row.mode == BattleMode::BattleMode_DailyBoss && row.chapter == chapter && !row.isFollowLevel;
    });
    if (levels.empty()) {
        GameLog::LogFormat("每日boss没有第{0}章的关卡", chapter);
        return nullptr;
    }
    return levels[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(levels.size())))];
}

Ptr<LevelData> BattleMode_DailyBoss::GetLevelData(const Args&) {
    if (const Ptr<PlayerCacheData> row = DayRow()) {
        // The stored level counts only if it still exists and is a daily boss level; otherwise a
        // new one is drawn. A row that holds a first stage but is marked as being in the second
        // leads on to the follow-up level.
        Ptr<LevelData> level = FindLevel(ToInt(row->value1));
        if (level && level->mode == BattleMode::BattleMode_DailyBoss) {
            if (level->followLevel < 1 || row->value5 != kSecondStage) return level;
            return FindLevel(level->followLevel);
        }
    }
    return RandomLevel();
}

bool BattleMode_DailyBoss::StartBattle(const Args& args) {
    const Ptr<PlayerLevelData> gate = LevelSystem::Instance().GetPlayerLevelData(kDailyBossGate);
    if (!gate || !gate->isPass) return false;

    Ptr<PlayerCacheData> row = DayRow();
    // A closed day is refused before anything is drawn or written.
    if (row && row->value2 == kFalse) return false;
    if (!row || row->value1 == kNoLevel) {
        levelData = GetLevelData(args);
    } else {
        levelData = FindLevel(ToInt(row->value1));
    }
    if (!levelData) return false;
    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(*levelData);
    if (!level) return false;

    // The row is written only after the level has loaded, so a failed start leaves no record of
    // the day. A new row starts open, with a whole boss, 0 points and the first stage.
    if (!row) {
        row = New<PlayerCacheData>();
        row->type = PlayerCacheType::DailyBoss;
        row->key = std::to_string(PlayerSystem::Instance().maxChapter());
        row->value1 = std::to_string(levelData->ID);
        row->value2 = kTrue;
        row->value3 = "1";
        row->value4 = "0";
        row->value5 = kFirstStage;
        PlayerCacheData::Insert(row);
    } else if (row->value1 == kNoLevel) {
        // Only the level is filled in; the share, points and stage already in the row are kept.
        row->value1 = std::to_string(levelData->ID);
        PlayerCacheData::Update(row);
    }
    // The boss's share is the day's, not what the last battle left behind.
    percent = ToFloat(row->value3);
    EnterBattle(level);
    return true;
}

void BattleMode_DailyBoss::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) {
    if (!IsBossMonster(monster)) return;

    switch (state) {
        case MonsterState::Born: {
            const Ptr<PlayerCacheData> row = DayRow();
            // Each attempt puts the recorded share on the newborn boss: a row of 0.4 starts it at
            // 40 percent. Without a row it is born whole.
            const float share = row ? ToFloat(row->value3) : 1.0f;
            if (monster.RunData) monster.RunData->SetBlood(share);
            percent = share;
            break;
        }
        case MonsterState::Hurt:
            // The maxHp test keeps `percent` at its last value while the boss has no maximum to
            // measure against.
            if (monster.RunData && monster.RunData->maxHp > 0) percent = TwoDecimals(monster.RunData->HpShare());
            break;
        case MonsterState::Death:
            // Set outright, so the kill counts as zero health even if no hurt state was seen for
            // the last blow.
            percent = 0;
            break;
        default:
            break;
    }
}

void BattleMode_DailyBoss::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleMode_CountDown::OnNodeEnter(node);
    // LiftsBlackMask answers false for this mode, so the loading screen would stay up without this
    // call on node 0.
    if (node->nodeID == 0) UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 1, 0.5f);
}

void BattleMode_DailyBoss::OnNodeExit(Ptr<NodeInfo> node) {
    // The panel is not told to show the next node. What follows concerns only node 0 of a level
    // that has a second stage.
    if (isActive()) ExitNode(node, false);
    if (!levelData || levelData->followLevel < 1 || node->nodeID != 0) return;

    const Ptr<PlayerCacheData> row = DayRow();
    if (!row) return;
    // Tops the first stage up to its 50 points, counting what earlier attempts took: with 35 in
    // the row the gain is 15, with 50 it is 0.
    const int gain = std::max(kFirstStagePoints - ToInt(row->value4), 0);
    AddPoints(gain);
    // The row changes in mid-battle, so an attempt that ends in the second stage is measured
    // against a whole boss, and a later attempt starts directly at the follow-up level.
    row->value1 = std::to_string(levelData->followLevel);
    row->value3 = "1";
    row->value4 = std::to_string(kFirstStagePoints);
    row->value5 = kSecondStage;
    PlayerCacheData::Update(row);
    // The second stage's boss is born whole; the first one's wounds count no more.
    percent = 1;
    TaskSystem::Instance().UpdateTask(TaskSubType::EveryBossPoint, {gain});
}

void BattleMode_DailyBoss::OnRestart() {
    BattleMode_CountDown::OnRestart();
    // Drops the damage of the abandoned attempt, which was never written to the row.
    if (const Ptr<PlayerCacheData> row = DayRow()) percent = ToFloat(row->value3);
}

void BattleMode_DailyBoss::OnGameEnd(BattleResult result) {
    BattleMode_CountDown::OnGameEnd(result);
    const Ptr<PlayerCacheData> row = DayRow();
    if (!row || !levelData) return;

    const int points = ToInt(row->value4);
    // The row still holds the share from before this attempt, so it must be read before value3 is
    // overwritten below.
    const int before = WholePercent(ToFloat(row->value3));
    const int after = WholePercent(percent);
    int gain = 0;
    // Closes the day when this gain reaches the limit, and trims the gain to fit: 90 points and a
    // gain of 25 give 10 and set value2 to False. It reads `gain` by reference, so call it after
    // the gain is worked out.
    const auto closeDayAt = [&](int limit) {
        if (points <= limit - 1 && gain >= 1 && points + gain >= limit) {
            row->value2 = kFalse;
            gain = limit - points;
        }
    };
    if (levelData->followLevel < 1) {
        // A level without a follow-up pays one point for each percent removed: from 100 down to 70
        // gives 30.
        gain = std::max(before - after, 0);
        closeDayAt(kDayPoints);
    } else {
        const int removed = before - after;
        // With a follow-up stage two percent make one point, rounded down: 45 removed gives 22. A
        // single percent, or a share that went up, gives nothing.
        gain = removed > 1 ? removed / 2 : 0;
        if (row->value5 == kFirstStage) {
            // Keeps the first stage within its 50 points: with 30 taken and a gain of 25 the sum
            // is 55, so the gain becomes 20. The day stays open.
            if (points <= kFirstStagePoints - 1 && gain >= 1 && points + gain >= kFirstStagePoints + 1) {
                gain = kFirstStagePoints - points;
            }
        } else {
            closeDayAt(kDayPoints);
        }
    }
    // Uses the trimmed gain, the same number that goes into the row and the task, so all three
    // agree.
    AddPoints(gain);
    row->value3 = FloatText(percent);
    row->value4 = std::to_string(points + gain);
    PlayerCacheData::Update(row);
    TaskSystem::Instance().UpdateTask(TaskSubType::EveryBossPoint, {gain});
}

void BattleMode_DailyBoss::AddPoints(int gain) const {
    PlayerSystem& player = PlayerSystem::Instance();
    // Changes only the ranking score; the callers store the day's points themselves and never pass
    // a negative gain.
    player.SetRankListScore(player.rankListScore() + gain);
    GameLog::LogFormat("排行榜系统上传玩家数据--->>>玩家排行榜赛季积分发生变化：攻击每日boss增加{0}分", gain);
}

}  // namespace Game
