/*
 * Carries adverts from the config rows to the player's records: it makes the placements, watches
 * whether a rewarded video is ready, shows adverts and counts their views. A showing mutes the
 * music and then waits for the SDK's text report, and from there the view goes on to the records,
 * the statistics and the caller's callback. A claim takes the other road, through
 * `ADItem::GetReward`, which grants the reward and then has `SetPlayerData` count the view. Both
 * roads share `playerAdDataList`, a working copy of the record table that most lookups load
 * afresh. `Init` has to fill `adDataList` before placements are made, because each finds its own
 * row there.
 */
#include "game/shop/ad_system.h"

#include <algorithm>
#include <limits>

#include "device/sdk_system.h"
#include "engine/base/capped_sum.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/achievement_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/rewards/reward.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

constexpr float kReadinessPollSeconds = 2;
constexpr char kReportSeparator = '_';

Ptr<Table<PlayerAdData>> Records() {
    return DataSystem::GetPlayerTable<PlayerAdData>();
}

// `MyAdSDK` is dereferenced unchecked, so it must be set before the first readiness poll or
// showing.
SDK::AdSDKBase& Adverts() {
    return *SDK::SdkSystem::Instance().MyAdSDK;
}

/// A report is the state's name, "_" and the showing's revenue. A report without the revenue reads as revenue 0.
struct AdReport {
    SDK::E_AdCallBackState state = SDK::E_AdCallBackState::LoadFailed;
    double revenue = 0;
};

// `Rewarded_0.25` splits into the state `Rewarded` and the revenue 0.25. Fields after the second
// are ignored, so a state's name must not itself contain the separator.
AdReport ReadReport(const std::string& text) {
    const std::vector<std::string> parts = Split(text, kReportSeparator);
    AdReport report;
    report.state = ToEnum<SDK::E_AdCallBackState>(parts.empty() ? std::string() : parts[0]);
    if (parts.size() > 1) report.revenue = ToDouble(Value(parts[1]));
    return report;
}

// Does nothing while no music object exists, so the report callbacks test for one again before
// they unmute.
void MuteMusic() {
    if (AudioSystem::bgMusice) AudioSystem::bgMusice->SetMute(true);
}

std::string PlayingTrack() {
    return AudioSystem::bgMusice ? AudioSystem::bgMusice->name() : std::string();
}

void PlayLobbyMusic() {
    AudioSystem::PlayMusic(MusicType::BG, AudioSystem::GetRandomZhuJieMianBgm());
}

// Serves both kinds of showing, so the cumulative count and revenue cover rewarded videos and
// interstitials together.
void RecordStatistics(double revenue, bool isSaved) {
    StatisticsSystem& statistics = StatisticsSystem::Instance();
    statistics.UpdateData(StatisticsType::cum_ad_times_v120, 1.0, isSaved);
    statistics.UpdateData(StatisticsType::cum_ad_revenue_v120, revenue, isSaved);
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("RewardVideoFinish", SDK::E_AnalyticsType::FireBase);
}

// For these kinds the finished video leaves the record alone, and the claim writes it: through
// `ADItem::GetReward`, or through `UpAdData` for a skin. With an `AD_Unlock` limit of 3 and 2
// views recorded, counting at the showing would make it 3, and the claim just earned would be
// refused.
bool IsRecordedByItsClaim(ADType type) {
    return type == ADType::AD_Main || type == ADType::AD_Unlock || type == ADType::AD_GetSkin;
}

}  // namespace

Ptr<AsyncProcess> ADSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Filled before the loop below, since `CreateAdItem` and `ADItem::Init` both search this list
    // for their row.
    adDataList = DataSystem::GetConfigTable<AdData>()->All();
    adItems.clear();
    isRewardedVideoAdReady = false;
    ReloadRecords();

    // On a repeated start the former timer would otherwise go on polling beside the new one.
    if (timeTaskAdReady_) timeTaskAdReady_->Stop();
    timeTaskAdReady_ = TimeTask::Allocate(kReadinessPollSeconds, -1, false);
    timeTaskAdReady_->AddEndListener(Bind(this, &ADSystem::PollReadiness)).Start();
    process->SetCompelete(true);

    for (const Ptr<AdData>& row : adDataList) {
        // A row whose kind has no matching class yields null and is left out, so positions in
        // `adItems` need not match those in `adDataList`.
        if (const Ptr<ADItem> item = ADItem::CreateAdItem(row->adPoint)) adItems.push_back(item);
    }
    // The repair and the daily reset find their placements through `adItems`, so both come after
    // the loop.
    RepairMainRecord();
    daily = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey,
                                             CommonSystem::Instance().commonData->dailyRefreshTime,
                                             Bind(this, &ADSystem::ResetDaily));
    return process;
}

void ADSystem::OnSingletonDispose() {
    if (timeTaskAdReady_) timeTaskAdReady_->Stop();
    timeTaskAdReady_ = nullptr;
}

Ptr<ADItem> ADSystem::GetItemBuyType(ADType adType) const {
    const auto found =
        std::ranges::find_if(adItems, [adType](const Ptr<ADItem>& item) { return item->adData->adType == adType; });
    return found != adItems.end() ? *found : nullptr;
}

Ptr<AdData> ADSystem::GetAdDataByAdPoint(const std::string& adPoint) const {
    const auto found =
        std::ranges::find_if(adDataList, [&adPoint](const Ptr<AdData>& row) { return row->adPoint == adPoint; });
    return found != adDataList.end() ? *found : nullptr;
}

// The reload replaces `playerAdDataList`, so this must not be called from inside a loop over that
// list.
Ptr<PlayerAdData> ADSystem::GetPlayerAdData(const std::string& adPoint) {
    ReloadRecords();
    const auto found = std::ranges::find_if(
        playerAdDataList, [&adPoint](const Ptr<PlayerAdData>& record) { return record->point == adPoint; });
    return found != playerAdDataList.end() ? *found : nullptr;
}

// Searches the list as last loaded. `SetPlayerData` reloads before it calls this.
Ptr<PlayerAdData> ADSystem::GetItemBuyTypeAndID(ADType adType, int id) const {
    const auto found = std::ranges::find_if(playerAdDataList, [adType, id](const Ptr<PlayerAdData>& record) {
        return record->adType == adType && record->skinId == id;
    });
    return found != playerAdDataList.end() ? *found : nullptr;
}

bool ADSystem::IsRewardedVideoAdReady() const {
    return Adverts().RewardedVideoAdIsReady();
}

bool ADSystem::IsInterstitialAdReady() const {
    return Adverts().InterstitialAdIsReady();
}

// The music muted here comes back only in the report's callback, whatever state is reported. A
// showing that never reports leaves it muted.
void ADSystem::PlayRewardedVideoAd(ADType type, const std::string& adPoint, const Report& callBack) {
    MuteMusic();
    Adverts().ShowRewardedVideoAd(
        adPoint, Bind(this, [this, type, adPoint, callBack](const std::string& text) {
            GameLog::LogWarningFormat("看完广告类型回调{0}", EnumName(type));
            GameLog::LogWarningFormat("看完广告状态回调{0}", text);
            const AdReport report = ReadReport(text);
            // Any other state, such as `LoadFailed`, records nothing and skips the caller's
            // callback; only the music is restored.
            if (report.state == SDK::E_AdCallBackState::Rewarded) {
                // The view's record and what the view pays reach the save as one write, so that a kill between them
                // neither loses the reward nor allows one view more than the placement counts.
                const TableWriteGroup recordedWithItsGrant;
                // Recorded before the callback, so that a callback which reads the placement's
                // count already sees this view.
                if (!IsRecordedByItsClaim(type)) SetPlayerData(type, adPoint, 0, 0);
                // The statistics are updated with `isSaved` false and followed by `UpdateSQL`
                // after the callback, still inside the group. The interstitial path passes true
                // instead.
                RecordStatistics(report.revenue, false);
                GameLog::LogFormat("广告：激励广告类型{0},当前状态{1}", EnumName(type), EnumName(report.state));
                // Whatever the callback grants must be granted before it returns. A grant put off
                // until later falls outside the write group.
                if (callBack) callBack(report.state);
                StatisticsSystem::Instance().UpdateSQL();
            }
            // Tested again because the music object may have come or gone while the advert was on
            // screen. Either way a newly picked lobby track starts, unlike after an interstitial,
            // where the muted track simply goes on.
            if (AudioSystem::bgMusice) {
                AudioSystem::bgMusice->SetMute(false);
                PlayLobbyMusic();
                GameLog::LogFormat("看完激励广告，当前播放的背景声音是{0}恢复声音大小", PlayingTrack());
            } else {
                GameLog::LogWarning("看完激励广告没有背景声音开始播放新的声音！");
                PlayLobbyMusic();
            }
        }));
}

void ADSystem::PlayInterstitialAd(ADType type, const std::string& adPoint, const Report& callBack) {
    MuteMusic();
    Adverts().ShowInterstitialAd(adPoint, Bind(this, [this, type, adPoint, callBack](const std::string& text) {
                                     GameLog::LogWarningFormat("看完广告类型回调{0}", EnumName(type));
                                     GameLog::LogWarningFormat("看完广告状态回调{0}", text);
                                     const AdReport report = ReadReport(text);
                                     StatisticsSystem::Instance().UpdateAnalytics(AnalyticsType::first_ad_time, true);
                                     RecordStatistics(report.revenue, true);
                                     GameLog::LogFormat("广告：插屏广告状态{0}", EnumName(report.state));
                                     // Used instead of `SetPlayerData` because that marks a new
                                     // record as `RewardedVideo`, and `GetInterstitialCount` would
                                     // then pass over it.
                                     UpDataGoldAndSoul(type, adPoint);
                                     if (AudioSystem::bgMusice) {
                                         AudioSystem::bgMusice->SetMute(false);
                                         GameLog::LogFormat("看完插屏广告，当前播放的背景声音是{0}恢复声音大小",
                                                            PlayingTrack());
                                     } else {
                                         GameLog::LogWarning("看完插屏广告没有背景声音开始播放新的声音！");
                                         PlayLobbyMusic();
                                     }
                                     if (callBack) callBack(report.state);
                                 }));
}

// Raises the count of the matching record, or makes a record that starts at 1. The table is read
// first so that the search sees what was stored last; without a placement of that kind nothing is
// recorded.
void ADSystem::SetPlayerData(ADType type, const std::string& adPoint, int skinId, int addTime) {
    ReloadRecords();
    const Ptr<ADItem> placement = GetItemBuyType(type);
    if (!placement) {
        GameLog::LogWarningFormat("广告：{0} 没有广告位，不记录观看", EnumName(type));
        return;
    }
    // Hours count only for the skin-key kind, and only without a `skinId`. A view recorded at
    // 10:00 with `addTime` 8 sets `endTime` to 18:00, and `AD_SkinSecretKey` refuses to play until
    // that time has passed. With `addTime` 0 an existing end time stays as it was.
    const bool setsCoolDown = addTime != 0 && type == ADType::AD_SkinSecretKey;
    // A skin's record is told apart by kind and skin, any other by kind and the row's id.
    Ptr<PlayerAdData> record =
        skinId != 0 ? GetItemBuyTypeAndID(type, skinId) : FindRecord(type, placement->adData->adID);
    if (record) {
        ++record->count;
        record->args = placement->ask();
        if (skinId == 0 && setsCoolDown) record->endTime = TimeUtil::NetNow().AddHours(addTime);
        Save(record);
        return;
    }
    record = New<PlayerAdData>();
    record->skinId = skinId;
    record->adID = placement->adData->adID;
    record->point = adPoint;
    record->adSubtype = ADTypeSub::RewardedVideo;
    record->count = 1;
    record->adType = type;
    record->args = placement->ask();
    if (skinId == 0 && setsCoolDown) record->endTime = TimeUtil::NetNow().AddHours(addTime);
    // The record goes into the list as well as the table, so that lookups which do not reload find
    // it too.
    playerAdDataList.push_back(record);
    Records()->Insert(record);
}

void ADSystem::UpDataGoldAndSoul(ADType type, const std::string& adPoint) {
    ReloadRecords();
    const Ptr<ADItem> placement = GetItemBuyType(type);
    if (!placement) {
        GameLog::LogWarningFormat("广告：{0} 没有广告位，不记录观看", EnumName(type));
        return;
    }
    // An existing record keeps the sub type it was made with; only a new one takes it from the
    // row.
    if (const Ptr<PlayerAdData> record = FindRecord(type, placement->adData->adID)) {
        ++record->count;
        record->args = placement->ask();
        Save(record);
        return;
    }
    const Ptr<PlayerAdData> record =
        AddRecord(type, adPoint, placement->adData->adID, placement->adData->adSubType, placement->ask());
    // `AddRecord` leaves the count unset, so it is given here, before the insert, and the stored
    // row includes this first view.
    record->count = 1;
    Records()->Insert(record);
}

// `data` must not be null; `AD_GetSkin::UpAdData` checks it before calling. The search uses the
// list as it stands, without a reload.
void ADSystem::UpData(const Ptr<PlayerAdData>& data) {
    if (FindRecord(data->adType, data->adID)) {
        Save(data);
    } else {
        Records()->Insert(AddRecord(data->adType, data->point, data->adID, ADTypeSub::RewardedVideo, data->args));
    }
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementAdCount);
}

// Being const, it cannot reload and sums the list as last loaded, whereas `GetInterstitialCount`
// reads the table first.
int ADSystem::GetWatchAdCount() const {
    int count = 0;
    for (const Ptr<PlayerAdData>& record : playerAdDataList) {
        // A plain int sum of 2147483647 and 1 would overflow; the capped one stays at 2147483647.
        count = AddUpTo(count, record->count, std::numeric_limits<int>::max());
    }
    return count;
}

int ADSystem::GetInterstitialCount() {
    ReloadRecords();
    int count = 0;
    for (const Ptr<PlayerAdData>& record : playerAdDataList) {
        if (record->adSubtype == ADTypeSub::InterstitialAd) count += record->count;
    }
    return count;
}

// While polling is paused, `isRewardedVideoAdReady` keeps its last value and no change is
// signalled. `IsRewardedVideoAdReady` still asks the SDK directly.
void ADSystem::PauseTimeTask() {
    if (timeTaskAdReady_) timeTaskAdReady_->Pause();
}

void ADSystem::UnPauseTimeTask() {
    if (timeTaskAdReady_) timeTaskAdReady_->UnPause();
}

// Replaces the whole list, so an entry that was pushed but not inserted into the table is gone
// afterwards.
void ADSystem::ReloadRecords() {
    playerAdDataList = Records()->All();
}

// Signals changes only: the answers ready, ready, not ready raise true once and later false once.
// The flag is set before each signal, so a listener that reads it sees the new state.
void ADSystem::PollReadiness() {
    if (!isRewardedVideoAdReady && IsRewardedVideoAdReady()) {
        isRewardedVideoAdReady = true;
        onRewardedVideoAdReady.Raise(true);
    }
    // The SDK is asked again here, so readiness lost since the test above is signalled within the
    // same poll.
    if (isRewardedVideoAdReady && !IsRewardedVideoAdReady()) {
        isRewardedVideoAdReady = false;
        onRewardedVideoAdReady.Raise(false);
    }
}

void ADSystem::RepairMainRecord() {
    const Ptr<ADItem> main = GetItemBuyType(ADType::AD_Main);
    if (!main) return;
    const Ptr<PlayerAdData> record = GetPlayerAdData(main->adData->adPoint);
    // `AD_Main` stores a bare number as its progress text. A text such as `2/5` is replaced by the
    // record's count, and once that is done later starts write nothing.
    if (!record || record->args.find('/') == std::string::npos) return;
    record->args = std::to_string(record->count);
    Save(record);
}

void ADSystem::ResetDaily() {
    // Only these two kinds start afresh each day; the counts of others, such as the lasting limit
    // of `AD_Unlock`, carry on.
    for (const ADType type : {ADType::AD_Main, ADType::AD_DealGold}) {
        const Ptr<ADItem> placement = GetItemBuyType(type);
        if (!placement) continue;
        const Ptr<PlayerAdData> record = GetPlayerAdData(placement->adData->adPoint);
        if (!record) continue;
        record->args = "0";
        // `AD_Main` reads this count from the record at each claim, so the reset takes effect
        // without making the placement anew.
        record->count = 0;
        Save(record);
    }
}

Ptr<PlayerAdData> ADSystem::FindRecord(ADType type, int adID) const {
    const auto found = std::ranges::find_if(playerAdDataList, [type, adID](const Ptr<PlayerAdData>& record) {
        return record->adType == type && record->adID == adID;
    });
    return found != playerAdDataList.end() ? *found : nullptr;
}

// Adds to the list only. The caller still has to set the count where it matters and insert the
// record into the table.
Ptr<PlayerAdData> ADSystem::AddRecord(ADType type, const std::string& adPoint, int adID, ADTypeSub subType,
                                      const std::string& args) {
    const auto record = New<PlayerAdData>();
    record->adID = adID;
    record->adType = type;
    record->point = adPoint;
    record->adSubtype = subType;
    record->args = args;
    playerAdDataList.push_back(record);
    return record;
}

void ADSystem::Save(const Ptr<PlayerAdData>& record) const {
    Records()->Update(record);
}

// The placement's part.

Ptr<ADItem> ADItem::CreateAdItem(const std::string& point) {
    const Ptr<AdData> row = ADSystem::Instance().GetAdDataByAdPoint(point);
    // The class is found by the kind's name, `AD_Main` as `Game.AD_Main`, so a new `ADType` needs
    // a class of exactly that name registered with `TORVEX_TYPE`.
    const Type* type = row ? Type::Find("Game." + EnumName(row->adType)) : nullptr;
    if (!type || !type->IsA(TypeOf<ADItem>())) {
        GameLog::LogErrorFormat("广告--->>>CreateAdItem--->>> 创建point={0}的广告对象 ADItem is null", point);
        return nullptr;
    }
    const Ptr<ADItem> item = type->Create({}).As<ADItem>();
    item->Init(point);
    return item;
}

bool ADItem::IsShowADItem() {
    return IapSystem::Instance().IsShowADItem();
}

void ADItem::Init(const std::string& point) {
    // `CreateAdItem` has already found this row, so it is used unchecked. It must be set before
    // `OnInit`, because placements read its `args` there and `Record` needs its point.
    adData = ADSystem::Instance().GetAdDataByAdPoint(point);
    if (adData->rewardID != 0) reward = Reward::CreateReward(adData->rewardID, RewardFrom::Other);
    const Ptr<PlayerAdData> record = ADSystem::Instance().GetPlayerAdData(point);
    // A missing record is passed as no value, which a placement can tell from a record whose text
    // is empty.
    OnInit(record ? std::optional<std::string>(record->args) : std::nullopt);
}

bool ADItem::IsCanPlay(const Args& /*args*/) {
    switch (adData->adSubType) {
        case ADTypeSub::RewardedVideo:
            return ADSystem::Instance().IsRewardedVideoAdReady();
        case ADTypeSub::InterstitialAd:
            return ADSystem::Instance().IsInterstitialAdReady();
    }
    return false;
}

bool ADItem::IsCanJump(const Args& /*args*/) {
    return BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::ADCard) > 0;
}

bool ADItem::GetReward(const Callback<void(const ItemShows&)>& callBack) {
    ADSystem& system = ADSystem::Instance();
    // Kinds built on `PlainAdItem` always pass the first test, so they are refused only when their
    // row names no reward.
    if (!IsCanReward() || !reward) {
        if (IsCountedWhenRefused()) system.SetPlayerData(adData->adType, adData->adPoint, 0, 0);
        if (callBack) callBack({});
        return false;
    }
    // The advert's reward and the count of adverts watched reach the save together.
    const TableWriteGroup takenOnce;
    ItemShows rows;
    // Rows are appended without merging: a `rewardCount` of 3 with two items per grant gives six
    // rows. With a count of 0 nothing is granted, yet the view is recorded and the claim succeeds.
    for (int i = 0; i < adData->rewardCount; ++i) {
        reward->GetReward();
        const ItemShows granted = reward->GetAllItemShow();
        rows.insert(rows.end(), granted.begin(), granted.end());
    }
    // Comes after the grant, since raising the count does not affect the `IsCanReward` answer
    // already taken for this claim.
    system.SetPlayerData(adData->adType, adData->adPoint, 0, 0);
    if (callBack) callBack(rows);
    return true;
}

Ptr<PlayerAdData> ADItem::Record() const {
    return ADSystem::Instance().GetPlayerAdData(adData->adPoint);
}

TORVEX_TYPE(ADItem, Object);

}  // namespace Game
