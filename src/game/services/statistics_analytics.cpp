/*
 * Sends the player's statistics to the analytics SDK as user properties or events. UpdateAnalytics
 * handles one kind at a time: it takes the value from the player's statistics row or from another
 * system, passes it to one of the helpers above it and saves the row when asked. Current values
 * such as the player's level overwrite their field in the row before they are sent, while running
 * totals are sent as the row holds them, so a caller must add to the total first.
 * OnGameQuitOrInitAnalytics sends a fixed batch.
 */
#include "device/sdk_system.h"
#include "engine/io/json.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/player_tag_system.h"
#include "game/items/currency_info.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

using SDK::E_AnalyticsType;
using SDK::TrackUserType;

/// From this many adverts on, each one also sends these events.
struct AdvertMilestone {
    int count;
    const char* event;
    /// The name that the analytics account gave the same event.
    const char* adjustToken;
};

constexpr AdvertMilestone kEveryAdvert{1, "RewardVideo", "v4ds8k"};
// Highest count first, because SendAdvertMilestones stops at the first entry that is reached. In
// the reverse order a fifth advert would match 3, and RewardVideo5 would never be sent.
constexpr AdvertMilestone kAdvertMilestones[] = {{5, "RewardVideo5", "h7ne5s"}, {3, "RewardVideo3", "c2wf9y"}};

SDK::AnalyticsSDKBase& Analytics() {
    return *SDK::SdkSystem::Instance().MyAnalyticsSDK;
}

/// Gives the text that was sent.
std::string Track(TrackUserType how, AnalyticsType kind, const Value& value) {
    std::string text = DictionaryUtil::AppendPairJson({{EnumName(kind), value}});
    Analytics().TrackUser(how, text);
    return text;
}

void TrackTime(TrackUserType how, AnalyticsType kind, DateTime time) {
    Track(how, kind, time.ToString("yyyy-MM-dd HH:mm:ss"));
}

// A default DateTime marks a moment that has not come yet. The first call stamps and sends it, and
// later calls return at once. The stamp must reach the save, or the next run would take the moment
// for a new one.
void TrackFirstTime(AnalyticsType kind, DateTime& stored) {
    if (stored != DateTime()) return;
    stored = TimeUtil::NetNow();
    TrackTime(TrackUserType::user_setonce, kind, stored);
}

void TrackLastTime(AnalyticsType kind, DateTime& stored) {
    stored = TimeUtil::NetNow();
    TrackTime(TrackUserType::user_set, kind, stored);
}

void TrackCurrent(AnalyticsType kind, double& stored, std::int64_t value) {
    stored = static_cast<double>(value);
    Track(TrackUserType::user_set, kind, stored);
}

void TrackTotal(AnalyticsType kind, double total, std::string_view logFormat) {
    GameLog::LogFormat(logFormat, Track(TrackUserType::user_add, kind, total));
}

void TrackTag() {
    const std::optional<TagJsonObject>& record = PlayerTagSystem::Instance().CurTagJsonObject();
    const DataTag tag = record ? record->tag : DataTag::A;
    const char* name = tag == DataTag::C ? "tagc" : tag == DataTag::B ? "tagb" : "taga";
    GameLog::LogFormat("打点--->>>playertag：{0}", Track(TrackUserType::user_setonce, AnalyticsType::playertag, name));
}

void SendMilestone(const AdvertMilestone& milestone) {
    Analytics().OnEvent(milestone.event, E_AnalyticsType::AppsFlyer);
    Analytics().OnEvent("RewardVideoUser", E_AnalyticsType::AppsFlyer);
    Analytics().OnEvent(milestone.adjustToken, E_AnalyticsType::Adjust);
}

// The count already includes the advert just added by UpdateData. At 2 only RewardVideo goes out,
// at 3 RewardVideo3 follows it, and from 5 on RewardVideo5 takes the place of RewardVideo3.
void SendAdvertMilestones(double advertCount) {
    SendMilestone(kEveryAdvert);
    for (const AdvertMilestone& milestone : kAdvertMilestones) {
        if (advertCount < milestone.count) continue;
        SendMilestone(milestone);
        return GameLog::LogFormat("发生观看广告次数>={0}，开始打点", milestone.count);
    }
}

void SendEvent(AnalyticsType kind, const Json& attributes) {
    Analytics().OnEvent(EnumName(kind), attributes.Dump(), E_AnalyticsType::Zembra);
}

// Follows the first monster of the first wave in the first node to its MonsterData row and gives
// that row's baseData. The level needs at least one of each, and the table a row with that ID.
int LordOf(const LevelInfo& level) {
    const int dataId = level.nodeDatas.at(0)->monsterWaveDatas.at(0)->monsters.at(0)->dataId;
    const auto isLord = [dataId](const MonsterData& row) { return row.ID == dataId; };
    return DataSystem::GetConfigTable<MonsterData>()->Where(isLord)->baseData;
}

void SendDeath(const LevelData& level, const Ptr<LevelInfo>& file) {
    // By BattleMode and by HardMode.
    static constexpr std::array kModes{"MainMission", "Conquest", "Survival", "BossChallenge"};
    static constexpr std::array kDifficulties{"easy", "hard", "nightmare"};

    Json attributes = Json::Object({{"hp0_res", "success"}});
    // The enum's value is the index, so the names must stay in its order. A negative value becomes
    // a huge size_t and, like any value past the end, leaves the attribute out.
    if (const auto mode = static_cast<size_t>(level.mode); mode < kModes.size()) {
        attributes["ectype_type"] = kModes[mode];
    }
    // A lord battle reports its chapter in place of a difficulty, so chapter 3 gives "chapter3",
    // and LordOf supplies its id. Only this case dereferences file.
    const bool isLord = level.mode == BattleMode::BattleMode_Lord;
    if (isLord) {
        attributes["ectype_difficulty"] = Format("chapter{0}", level.chapter);
    } else if (const auto difficulty = static_cast<size_t>(level.hardMode); difficulty < kDifficulties.size()) {
        attributes["ectype_difficulty"] = kDifficulties[difficulty];
    }
    attributes["ectype_id"] = std::to_string(isLord ? LordOf(*file) : level.ID);
    SendEvent(AnalyticsType::hp0, attributes);
}

// The position of a rank tells which ranking it belongs to, so a ranking without a reward still
// needs its -1. Ranks of -1, 5 and -1 send one event, for "zhanli" with rank 5. Ranks past the
// third are ignored.
void SendRankingRewards(const Args& ranks) {
    static constexpr std::array kRankings{"shengcun", "zhanli", "vippoint"};
    for (size_t i = 0; i < std::min(ranks.size(), kRankings.size()); ++i) {
        const std::string rank = ranks[i].ToString();
        if (ToInt(rank) == -1) continue;
        const Json attributes = Json::Object({{"reward_tpye", kRankings[i]}, {"reward_rank", rank}});
        SendEvent(AnalyticsType::rankings_reward, attributes);
        GameLog::LogFormat("打点--->>>排行榜领奖：{0}", attributes.Dump());
    }
}

int LastLevelId() {
    const Ptr<LevelInfoInBattle> level = LevelSystem::Instance().GetLastLevel().second;
    return level ? level->levelData->ID : 0;
}

}  // namespace

void StatisticsSystem::UpdateAnalytics(AnalyticsType analyticsType, bool updateSql, const Args& args) {
    GameLog::LogFormat("打点--->>>：{0}", analyticsType);
    // UpdateSQL fetches the row again instead of receiving this reference, so saving these changes
    // relies on both being the same object.
    PlayerStatisticsData& row = *playerStatisticsData();
    const PlayerSystem& player = PlayerSystem::Instance();
    using enum AnalyticsType;
    switch (const AnalyticsType kind = analyticsType) {
        case first_start_time:
            TrackFirstTime(kind, row.first_start_time);
            break;
        case first_pay_time:
            TrackFirstTime(kind, row.first_pay_time);
            break;
        case first_ad_time:
            TrackFirstTime(kind, row.first_ad_time);
            break;
        case last_start_time:
            TrackLastTime(kind, row.last_start_time);
            break;
        case last_ad_time:
            TrackLastTime(kind, row.last_ad_time);
            break;
        case last_pay_time:
            // Sends the stored time unchanged, since UpdateLastPayTime is what sets it. Stamping
            // it here would move it whenever the batch below runs.
            TrackTime(TrackUserType::user_set, kind, row.last_pay_time);
            break;
        case current_lv:
            TrackCurrent(kind, row.current_lv, player.level());
            break;
        // Not the player's level, which is current_lv, but the ID of the level that LevelSystem
        // gives as the last one, or 0 without one.
        case current_level:
            TrackCurrent(kind, row.current_level, LastLevelId());
            break;
        case diamond_left:
            TrackCurrent(kind, row.diamond_left, player.currencyInfo()->soulFragment);
            break;
        case cash_left:
            TrackCurrent(kind, row.cash_left, player.currencyInfo()->demonGold);
            break;
        case cum_pay_times_v120:
            TrackTotal(kind, row.cum_pay_times_v120, "打点--->>>累计付费次数：{0}");
            break;
        case cum_pay_revenue_v120:
            TrackTotal(kind, row.cum_pay_revenue_v120, "打点--->>>累计付费金额：{0}");
            break;
        case cum_ad_revenue_v120:
            TrackTotal(kind, row.cum_ad_revenue_v120, "打点--->>>累计看广告收入：{0}");
            break;
        case cum_ad_times_v120:
            TrackTotal(kind, row.cum_ad_times_v120, "打点--->>>累计看广告次数：{0}");
            SendAdvertMilestones(row.cum_ad_times_v120);
            break;
        case playertag:
            TrackTag();
            break;
        case discord:
            SendEvent(kind, Json::Object({{"discord_click", "success"}}));
            break;
        case hp0:
            // Both arguments are required in this order, so the default empty args do not serve
            // this kind.
            SendDeath(*args.at(0).As<Ptr<LevelData>>(), args.at(1).As<Ptr<LevelInfo>>());
            break;
        case rankings_reward:
            SendRankingRewards(args);
            break;
        case player_id:
            Track(TrackUserType::user_setonce, kind, player.playerId());
            break;
    }
    if (updateSql) UpdateSQL();
}

void StatisticsSystem::OnGameQuitOrInitAnalytics() {
    using enum AnalyticsType;
    // Each of these kinds works without args, and one added here must too. Passing false avoids a
    // save per kind; the single UpdateSQL after the loop stores all the changed fields.
    for (const AnalyticsType kind : {player_id, first_start_time, last_ad_time, last_pay_time, current_lv,
                                     current_level, diamond_left, cash_left, playertag}) {
        UpdateAnalytics(kind, false);
    }
    UpdateSQL();
}

}  // namespace Game
