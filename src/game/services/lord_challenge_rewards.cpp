#include "game/services/lord_challenge_rewards.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/number_text.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/data/table.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/services/account/account_system.h"
#include "game/services/activity_manager.h"

namespace Game {

namespace {

using Grant = LordChallengeRewards::Grant;
using Grants = std::set<Grant>;

constexpr int kFirstReward = 1;
constexpr int kSecondReward = 2;
/// A list that names more chapters, or a higher one, is damaged.
constexpr int kMaxChapter = 999;

// The cache row of type 13: `key` is the period, the start of the server's round in seconds since 1970, and `value1`
// and `value2` the chapters whose first and second reward have been paid in it, as JSON arrays.

/// A period and the rewards paid in it.
struct Record {
    std::int64_t period = 0;
    Grants paid;
};

Ptr<PlayerCacheData> RecordRow() {
    return PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::LordChallengeRewards; });
}

/// Adds the chapters of a stored list to `paid`. Throws std::runtime_error for a list that is damaged.
void ReadChapters(const std::string& stored, int reward, Grants& paid) {
    const std::optional<Json> json = Json::TryParse(stored);
    if (!json) throw std::runtime_error("no list of chapters");
    for (const int chapter : LordChallengeRewards::ChapterNumbers(*json))
        paid.insert({chapter, reward});
}

/// The save's record; none when it has none, or a damaged one, which is logged.
std::optional<Record> ReadRecord() {
    const Ptr<PlayerCacheData> row = RecordRow();
    if (!row) return std::nullopt;
    try {
        const std::optional<std::int64_t> period = ParseLong(row->key);
        if (!period || *period < 0) throw std::runtime_error("no period");
        Record record{.period = *period};
        ReadChapters(row->value1, kFirstReward, record.paid);
        ReadChapters(row->value2, kSecondReward, record.paid);
        return record;
    } catch (const std::exception& damage) {
        GameLog::LogWarningFormat(
            "LordChallengeRewards: the record of the lord rewards paid is damaged ({0}); what the server kept counts "
            "as paid",
            damage.what());
        return std::nullopt;
    }
}

std::string ChaptersText(const Grants& grants, int reward) {
    Json chapters = Json::Array();
    for (const Grant& grant : grants) {
        if (grant.reward == reward) chapters.Add(grant.chapter);
    }
    return chapters.Dump();
}

void WriteRecord(const Record& record) {
    Ptr<PlayerCacheData> row = RecordRow();
    const bool isNew = !row;
    if (isNew) {
        row = New<PlayerCacheData>();
        row->type = PlayerCacheType::LordChallengeRewards;
    }
    row->key = std::to_string(record.period);
    row->value1 = ChaptersText(record.paid, kFirstReward);
    row->value2 = ChaptersText(record.paid, kSecondReward);
    isNew ? PlayerCacheData::Insert(row) : PlayerCacheData::Update(row);
}

/// What the list says that the server granted in its period.
Grants KeptBy(const GameActivity_LordChallenge& challenge) {
    Grants kept;
    for (const LordChallengeReward& chapter : challenge.lordChallengeRewards) {
        if (chapter.isGetReward1) kept.insert({chapter.chapter, kFirstReward});
        if (chapter.isGetReward2) kept.insert({chapter.chapter, kSecondReward});
    }
    return kept;
}

/// What the list says that the server granted in the round before its period.
Grants KeptBy(const LordChallengeLastRound& round) {
    Grants kept;
    for (const int chapter : round.reward1)
        kept.insert({chapter, kFirstReward});
    for (const int chapter : round.reward2)
        kept.insert({chapter, kSecondReward});
    return kept;
}

Grants Without(const Grants& grants, const Grants& leftOut) {
    Grants rest;
    std::ranges::set_difference(grants, leftOut, std::inserter(rest, rest.end()));
    return rest;
}

/// What the server kept in the round of the record, which has ended, and the record lacks: an answer cut at the
/// round's end. Nothing when the list names no round before, or another than the record's.
Grants OwedOfTheRecordsRound(const GameActivity_LordChallenge& challenge, const Record& record) {
    if (!challenge.lastRound || challenge.lastRound->period != record.period) return {};
    return Without(KeptBy(*challenge.lastRound), record.paid);
}

void LogPaidNow(const Grants& owed, const char* round) {
    for (const Grant& grant : owed) {
        GameLog::LogFormat(
            "LordChallengeRewards: the server kept chapter {0}'s lord reward {1} in {2}, which is paid now",
            grant.chapter, grant.reward, round);
    }
}

Ptr<LevelData> LordLevelOf(int chapter) {
    return LevelSystem::Instance().GetLevelDataFrom(chapter, BattleMode::BattleMode_Lord, HardMode::Easy);
}

/// The reward's id in the level played, or else in the chapter's lord level; 0 for none.
int RewardIdOf(const Grant& grant, const LevelData* played) {
    Ptr<LevelData> found;
    if (!played || played->chapter != grant.chapter) {
        found = LordLevelOf(grant.chapter);
        if (!found) return 0;
        played = &*found;
    }
    return grant.reward == kFirstReward ? played->rewardLord1 : played->rewardLord2;
}

/// Grants one reward and gives its pop-up; none when there is nothing to grant.
std::optional<PopPanelInfo> GrantOne(const Grant& grant, const LevelData* played) {
    const int rewardId = RewardIdOf(grant, played);
    const Ptr<Reward> reward = rewardId != 0 ? Reward::CreateReward(rewardId, RewardFrom::Other) : nullptr;
    if (!reward) {
        GameLog::LogWarningFormat("LordChallengeRewards: chapter {0} has no lord reward {1} to pay", grant.chapter,
                                  grant.reward);
        return std::nullopt;
    }
    const char* title = grant.reward == kFirstReward ? "BOSStips08" : "BOSStips09";
    PopPanelInfo pop =
        PopPanel::Create(PopName::PopGetItems, {reward->GetAllItemShow(), Value(), ToLocalizationText(title)});
    reward->GetReward();
    return pop;
}

/// Grants the rewards, in turn, in one write group with whatever `record` writes, so that a kill leaves all or none;
/// then the cloud's copy follows. Gives the pop-ups of what it granted.
std::vector<PopPanelInfo> PayWith(const std::vector<Grant>& owed, const LevelData* played,
                                  const std::function<void()>& record) {
    std::vector<PopPanelInfo> pops;
    {
        const TableWriteGroup paidWithTheRecord;
        for (const Grant& grant : owed) {
            if (std::optional<PopPanelInfo> pop = GrantOne(grant, played)) pops.push_back(std::move(*pop));
        }
        record();
    }
    if (!pops.empty()) AccountSystem::Instance().AutoUploadPlayerData();
    return pops;
}

/// Pays what the round before its period kept and its record lacked, then what `record`'s own period owes, which
/// the record takes; a chapter's reward can be owed of both.
std::vector<PopPanelInfo> PayAndRecord(const Grants& owedOfTheRoundBefore, const Grants& owed, const LevelData* played,
                                       Record& record) {
    std::vector<Grant> inTurn(owedOfTheRoundBefore.begin(), owedOfTheRoundBefore.end());
    inTurn.insert(inTurn.end(), owed.begin(), owed.end());
    return PayWith(inTurn, played, [&record, &owed] {
        record.paid.insert(owed.begin(), owed.end());
        WriteRecord(record);
    });
}

/// The lord challenge of the list, when its period is running: the server grants in it, and the record is of it.
bool IsRunning(const Ptr<GameActivity_LordChallenge>& challenge, const std::optional<Record>& record) {
    return challenge && challenge->period && record && record->period == *challenge->period &&
           challenge->status == ActivityStatus::Open && challenge->SecondsLeft() > 0;
}

}  // namespace

std::vector<PopPanelInfo> LordChallengeRewards::PayAnswer(const LevelData& level, bool reward1, bool reward2) {
    Grants granted;
    if (reward1) granted.insert({level.chapter, kFirstReward});
    if (reward2) granted.insert({level.chapter, kSecondReward});
    if (granted.empty()) return {};

    const auto challenge =
        ActivityManager::Instance().GetActivity<GameActivity_LordChallenge>(ActivityType::LordChallenge);
    // A server that names no period: its answers alone tell what to pay.
    if (challenge && !challenge->period) return PayWith({granted.begin(), granted.end()}, &level, [] {});
    std::optional<Record> record = ReadRecord();
    if (IsRunning(challenge, record)) {
        const Grants owed = Without(granted, record->paid);
        if (owed.empty()) return {};
        return PayAndRecord({}, owed, &level, *record);
    }
    // The period is not known here: the list that names it pays what the server kept.
    heard_.insert(granted.begin(), granted.end());
    ActivityManager::Instance().TryRequestActivity(Bind(this, [](bool) {}));
    return {};
}

void LordChallengeRewards::PayWhatTheServerKept(const GameActivity_LordChallenge& challenge) {
    if (!challenge.period) return;

    const Grants kept = KeptBy(challenge);
    std::optional<Record> record = ReadRecord();
    if (record && record->period > *challenge.period) return;
    const bool isChanged = !record || record->period < *challenge.period;
    Grants owedOfTheRoundBefore;
    if (!record) {
        record = Record{.period = *challenge.period, .paid = Without(kept, heard_)};
    } else if (record->period < *challenge.period) {
        // The record's round has ended: what it lacks of that round is paid before the new round's record begins.
        owedOfTheRoundBefore = OwedOfTheRecordsRound(challenge, *record);
        record = Record{.period = *challenge.period};
    }
    heard_ = Without(heard_, kept);
    if (challenge.lastRound) heard_ = Without(heard_, KeptBy(*challenge.lastRound));

    const Grants owed = Without(kept, record->paid);
    if (owed.empty() && owedOfTheRoundBefore.empty()) {
        if (isChanged) WriteRecord(*record);
        return;
    }
    LogPaidNow(owedOfTheRoundBefore, "the round before");
    LogPaidNow(owed, "the running round");
    ShowInTurn(PayAndRecord(owedOfTheRoundBefore, owed, nullptr, *record));
}

std::vector<int> LordChallengeRewards::ChapterNumbers(const Json& list) {
    if (!list.IsArray() || list.Size() > static_cast<std::size_t>(kMaxChapter)) {
        throw std::runtime_error("no list of chapters");
    }
    std::vector<int> chapters;
    for (const Json& chapter : list.Items()) {
        if (!chapter.IsInteger() || chapter.AsLong() < 1 || chapter.AsLong() > kMaxChapter) {
            throw std::runtime_error("a chapter is no number of a chapter");
        }
        chapters.push_back(chapter.AsInt());
    }
    return chapters;
}

void LordChallengeRewards::ShowInTurn(std::vector<PopPanelInfo> pops) {
    if (pops.empty()) return;
    PopPanelInfo first = std::move(pops.front());
    pops.erase(pops.begin());
    // Over whatever screen the list came to, each once the one before has closed.
    UIMgr::Pop(first.AddListener(Bind(this, [this, pops] { ShowInTurn(pops); })), PopType::Now);
}

}  // namespace Game
