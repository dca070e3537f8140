/*
 * Keeps one pet of the player: its state with the countdown behind it, its battle figures built up
 * in layers, and the rewards of its patrol. A change of state is made in memory by SetState and
 * then handed to PetSystem, which also gets the skin and patrol changes. Incubating and seeking
 * run against a start time and duration in the player's row, so Init can pick them up again after
 * a restart. Patrol rewards are worked out from the time since seekStateTime, by one routine for
 * both the preview and the grant.
 */
#include "game/pets/pet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/resources/downloads/label_downloader.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/screens/toast.h"
#include "game/shop/ad_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

constexpr char kCountDownKey[] = "pet-countDown";
constexpr char kDownloadGroup[] = "Download";
constexpr char kDownloadKeyFormat[] = "Assets/Bundles/DownLoad/PetSkin/UI3DPet_{0}.prefab";
constexpr char kSoulShortToast[] = "uist04";

/// The patrol pays for two days at most, whatever the period.
constexpr int kCappedGoldPeriods = 8640;
// Compared with whole elapsed days, so the cap takes hold at 48 hours.
constexpr int kCapDays = 2;
/// A fast reward is worth sixteen hours of patrol.
constexpr int kFastRewardSeconds = 57600;
constexpr int kSecondsOfAnHour = 3600;
constexpr int kMaxItemSteps = 24;
/// Where a month card's arguments keep its extra fast rewards and its patrol bonus.
constexpr std::size_t kCardExtraFastEntry = 4;
constexpr std::size_t kCardSeekBonusEntry = 5;

const CommonData& Tuning() {
    return *CommonSystem::Instance().commonData;
}

Ptr<PlayerData> Player() {
    return PlayerSystem::Instance().playerData();
}

/// The month-card products that are on sale and running, with their arguments.
std::vector<std::vector<std::string>> ActiveCardArguments() {
    std::vector<std::vector<std::string>> arguments;
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    for (const MonthCardType type : EnumValues<MonthCardType>()) {
        const Ptr<Iap_MonthCard> card = cards.GetMonthCard(type);
        if (!card || !card->iapData || card->iapData->isDeleted || !cards.IsActiveMonthCard(type)) continue;
        // Adds one entry for each running card, even if its arguments are few, so an empty result
        // means that no card counts.
        arguments.push_back(Split(card->iapData->args, SpliteKey::splite1));
    }
    return arguments;
}

// An argument list that is too short gives an empty string here instead of a read past its end.
std::string EntryOf(const std::vector<std::string>& entries, std::size_t index) {
    return index < entries.size() ? entries[index] : std::string();
}

// Asks just whether the card is active; unlike ActiveCardArguments it does not look at the
// product's isDeleted mark.
bool IsFastRewardFreeByCard() {
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    return cards.IsActiveMonthCard(MonthCardType::Superior) || cards.IsActiveMonthCard(MonthCardType::YearCard) ||
           cards.IsActiveMonthCard(MonthCardType::Gold);
}

void AppendRows(ItemShows& rows, const Reward& reward) {
    const ItemShows more = reward.GetAllItemShow();
    rows.insert(rows.end(), more.begin(), more.end());
}

}  // namespace

// playerPetData stays null when the player has no row for this id, and the skin is then left null
// too.
PetInfo::PetInfo(int petId) {
    playerPetData = DataSystem::GetPlayerTable<PlayerPetData>()->Where(
        [petId](const PlayerPetData& row) { return row.petId == petId; });
    basicData = PetSystem::Instance().GetPetDataById(petId);
    if (playerPetData) skinData = PetSystem::Instance().GetPetSkinDataById(playerPetData->petSkin);
}

PetInfo::PetInfo(Ptr<PlayerPetData> row) : playerPetData(std::move(row)) {
    basicData = PetSystem::Instance().GetPetDataById(playerPetData->petId);
    skinData = PetSystem::Instance().GetPetSkinDataById(playerPetData->petSkin);
}

Pet::Pet(Ptr<PlayerPetData> row) : petInfo(New<PetInfo>(std::move(row))) {
    BuildLayers();
}

// For a pet of a known kind the player must already have a row with this id, because BuildLayers
// reads the level from it.
Pet::Pet(int petId) : petInfo(New<PetInfo>(petId)) {
    BuildLayers();
}

// Takes up the saved state again. A state begun at 10:00 with 3600 seconds counts down from 2400
// when this runs at 10:20; at 11:30 it is over and moves straight to its end state. That second
// way starts no countdown and doesn't call the start or done listeners, though the state listener
// hears the change.
void Pet::Init() {
    const Ptr<PlayerPetData> row = PetSystem::Instance().GetPlayerPetData(*this);
    if (!row) return;
    petInfo->UpdatePlayerPetData(row);
    SetState(row->curState);
    if (state_ != PetState::Incubating && state_ != PetState::Seeking) return;

    endTime = row->curStateStartTime + TimeSpan::FromSeconds(row->curStateDuration);
    const DateTime now = TimeUtil::NetNow();
    if (now < endTime) {
        if (onCountDownStart_) onCountDownStart_();
        StartCountDown(TypeCastEx::ToInt((endTime - now).TotalSeconds()));
        return;
    }
    // The time ran out while the game was closed.
    SetState(state_ == PetState::Incubating ? PetState::Idle : PetState::SeekDone);
    PetSystem::Instance().UpdatePet(*this, nullptr);
}

// The four listener slots hold one listener apiece: a second call replaces the first. They return
// the pet so that calls can be chained. A start listener has to be in place before Init to hear of
// a resumed countdown.
Pet& Pet::AddCountDownlistener(const Callback<void(int)>& listener) {
    onCountDowning_ = listener;
    return *this;
}

Pet& Pet::AddCountDownEndlistener(const Action& listener) {
    onCountDownDone_ = listener;
    return *this;
}

Pet& Pet::AddStateChangedlistener(const Action& listener) {
    onStateChanged_ = listener;
    return *this;
}

Pet& Pet::AddCountDownStartlistener(const Action& listener) {
    onCountDownStart_ = listener;
    return *this;
}

// Changes the state in memory and tells the listener, and leaves handing it to PetSystem to the
// caller. Setting the present state again is silent.
void Pet::SetState(PetState value) {
    if (value == state_) return;
    state_ = value;
    if (onStateChanged_) onStateChanged_();
}

void Pet::Idle() {
    StopCountDown();
    SetState(PetState::Idle);
    // The patrol's rewards are measured from this moment, so turning idle starts them from
    // nothing. It is set before UpdatePet so that the update gets the new time.
    petInfo->playerPetData->seekStateTime = TimeUtil::NetNow();
    PetSystem::Instance().UpdatePet(*this, nullptr);
}

// CountDown works from the start time and duration in the player's row, so it comes after
// UpdatePet, which is given the new state. Seek keeps the same order.
void Pet::Incubate() {
    SetState(PetState::Incubating);
    PetSystem::Instance().UpdatePet(*this, nullptr);
    CountDown();
}

void Pet::QuickIncubate() {
    const int cost = petInfo->basicData ? petInfo->basicData->quickIncubateCost : 0;
    // The price and the hatched pet reach the save together.
    const TableWriteGroup paidWithTheHatching;
    // When the price can't be paid the pet is left untouched and its countdown goes on.
    if (!PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, cost, nullptr, "")) {
        Toast::ShowMsgById(kSoulShortToast, 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    StopCountDown();
    SetState(PetState::Idle);
    PetSystem::Instance().UpdatePet(*this, nullptr);
    // The timer was stopped and won't report its end, so the listener is called by hand.
    if (onCountDownDone_) onCountDownDone_();
}

void Pet::Battle() {
    SetState(PetState::Battle);
    PetSystem::Instance().UpdatePet(*this, nullptr);
}

void Pet::Seek(const Ptr<PetSeekData>& petSeekData) {
    SetState(PetState::Seeking);
    PetSystem::Instance().UpdatePet(*this, petSeekData);
    CountDown();
}

// Ends a patrol early. Outside Seeking it does nothing, so a second call doesn't update the pet
// again.
void Pet::SeekDone() {
    if (state_ != PetState::Seeking) return;
    StopCountDown();
    SetState(PetState::SeekDone);
    PetSystem::Instance().UpdatePet(*this, nullptr);
}

void Pet::CancelSeek() {
    SetState(PetState::Idle);
    PetSystem::Instance().UpdatePet(*this, nullptr);
    StopCountDown();
}

Ptr<Reward> Pet::GetEarnings() {
    // The pet's return from its exploration and what it brought reach the save together.
    const TableWriteGroup paidWithTheReturn;
    SetState(PetState::Idle);
    PetSystem::Instance().UpdatePet(*this, nullptr);
    return PetSystem::Instance().GetEarnings(*this);
}

// The countdown and the listeners go first, so that nothing fires for a pet that is being given
// up.
void Pet::LetGo() {
    Dispose();
    PetSystem::Instance().LetGo(*this);
}

void Pet::Dispose() {
    StopCountDown();
    onCountDownStart_ = nullptr;
    onCountDowning_ = nullptr;
    onCountDownDone_ = nullptr;
    onStateChanged_ = nullptr;
}

int Pet::TryLevelUp(int addExp) {
    return PetSystem::Instance().TryLevelUp(addExp, *this);
}

Ptr<NeedConsumedItems> Pet::GetNeedConsumedItems() {
    return PetSystem::Instance().GetNeedConsumedItems(*this);
}

int Pet::TryIntensify(bool isCostGold) {
    return PetSystem::Instance().TryIntensify(*this, isCostGold);
}

void Pet::Rename(const std::string& newName) {
    PetSystem::Instance().Rename(*this, newName);
}

// The time comes in minutes and goes on in seconds: 1.5 becomes 90.
void Pet::ReduceSeekTime(double reduceTime) {
    constexpr double kSecondsPerMinute = 60;
    PetSystem::Instance().ReduceSeekTime(*this, reduceTime * kSecondsPerMinute);
}

// The figures change first, from the new id passed in. The row is written before PetSystem is
// told, and the event comes last, so its listeners find the new skin in place.
void Pet::ChangePetSkin(int petSkinId) {
    UpdatePropertyOnChangeSkin(petSkinId);
    petInfo->playerPetData->petSkin = petSkinId;
    PetSystem::Instance().UpdataPetSkin(*this);
    PetSystem::Instance().onPetSkinChange.Raise();
}

// Builds the battle figures in four layers: basic, level, intensify and skin. The last two are
// worked out from basic plus level, not from each other, so their order doesn't matter. With a
// basic figure of 100 and 20 from the level, both start from 120, and the total is 120 plus what
// the two add. A pet of unknown kind keeps its default figures.
void Pet::BuildLayers() {
    if (!petInfo->basicData) return;
    const PetData& kind = *petInfo->basicData;
    const PlayerPetData& row = *petInfo->playerPetData;
    petBasicProperty = PetBasicProperty().InitProperty(kind);
    petLevelUpProperty = PetLevelUpProperty().InitProperty(row.level, kind.growfactor);
    growBasicProperty = petBasicProperty.Add(petLevelUpProperty);
    petIntensifyProperty = PetIntensifyProperty().InitProperty(row.intensifyLevel, growBasicProperty);
    const Ptr<PetSkinData> skin = petInfo->skinData ? petInfo->skinData : New<PetSkinData>();
    petSkinProperty = PetSkinProperty().InitProperty(growBasicProperty, *skin);
    SumLayers();
}

void Pet::SumLayers() {
    petProperty = petBasicProperty.Add(petLevelUpProperty).Add(petIntensifyProperty).Add(petSkinProperty);
}

// growBasicProperty has to be renewed before the call below, because the intensify and skin layers
// are derived from it.
void Pet::UpdatePropertyOnLevelUp() {
    if (!petInfo->basicData) return;
    petLevelUpProperty.UpdateProperty(petInfo->playerPetData->level, petInfo->basicData->growfactor);
    growBasicProperty = petBasicProperty.Add(petLevelUpProperty);
    UpdatePropertyOnIntensify();
}

// Serves both a new intensify level and, through UpdatePropertyOnLevelUp, a new level. The skin
// layer is rebuilt as well, since in the second case its base has moved.
void Pet::UpdatePropertyOnIntensify() {
    petIntensifyProperty.UpdateProperty(petInfo->playerPetData->intensifyLevel, growBasicProperty);
    const Ptr<PetSkinData> skin = PetSystem::Instance().GetPetSkinDataById(petInfo->playerPetData->petSkin);
    petSkinProperty = PetSkinProperty().InitProperty(growBasicProperty, skin ? *skin : PetSkinData());
    SumLayers();
}

// Swaps one layer inside the total without touching the others. Remove must run while
// petSkinProperty still holds the old skin, or the total would keep part of it.
void Pet::UpdatePropertyOnChangeSkin(int newId) {
    petProperty = petProperty.Remove(petSkinProperty);
    const Ptr<PetSkinData> skin = PetSystem::Instance().GetPetSkinDataById(newId);
    petSkinProperty = PetSkinProperty().InitProperty(growBasicProperty, skin ? *skin : PetSkinData());
    petProperty = petProperty.Add(petSkinProperty);
}

// Looks the skin up by the id now in the player's row, not through petInfo->skinData. If several
// rows share the id the last one wins, and without a match the caller gets an empty row, not null.
Ptr<PetSkinData> Pet::GetSkinData() const {
    Ptr<PetSkinData> found;
    for (const Ptr<PetSkinData>& row : PetSystem::Instance().petSkinDatas) {
        if (row->ID == petInfo->playerPetData->petSkin) found = row;
    }
    return found ? found : New<PetSkinData>();
}

std::string Pet::GetDownloadKey() const {
    return Format(kDownloadKeyFormat, petInfo->skinData ? petInfo->skinData->petSkinModel : std::string());
}

// Either download is enough: the whole group, or this skin's own prefab.
bool Pet::IsNeedDownload() const {
    if (!petInfo->skinData || !petInfo->skinData->isDownload) return false;
    return !ResDownLoader::IsDownloaded(kDownloadGroup) && !ResDownLoader::IsDownloaded(GetDownloadKey());
}

// Replaces a running countdown, so a pet has one timer at a time.
void Pet::StartCountDown(int seconds) {
    StopCountDown();
    leftSeconds = seconds;
    // A timer of no repeats would never end: the state is over at once.
    if (seconds < 1) return OnCountDownEnd();

    // A one-second step repeated `seconds` times: 90 gives 90 steps, with OnCountDownTick after a
    // step and OnCountDownEnd when they have run out.
    countDown = TimeTask::Allocate(1, seconds, true);
    countDown->SetFocusReset(true)
        .SetKey(kCountDownKey)
        .AddAllCountEndListener(Bind(this, &Pet::OnCountDownEnd))
        .AddEndListener(Bind(this, &Pet::OnCountDownTick))
        .Start();
}

// If the end has already passed, the difference is negative and StartCountDown closes the state at
// once.
void Pet::CountDown() {
    if (onCountDownStart_) onCountDownStart_();
    const PlayerPetData& row = *petInfo->playerPetData;
    endTime = row.curStateStartTime + TimeSpan::FromSeconds(row.curStateDuration);
    StartCountDown(TypeCastEx::ToInt((endTime - TimeUtil::NetNow()).TotalSeconds()));
}

// Restarts the timer with another length; endTime and the state stay as they are.
void Pet::RefreshTimeTask(float seconds) {
    StopCountDown();
    StartCountDown(TypeCastEx::ToInt(seconds));
}

void Pet::OnCountDownTick() {
    if (!countDown) return;
    leftSeconds = countDown->LeftCount();
    if (onCountDowning_) onCountDowning_(leftSeconds);
}

// Reached from the timer, or directly from StartCountDown when less than a second is left. The new
// state is handed to PetSystem before the done listener runs, so the listener sees the finished
// pet. The two checks can't both apply, as SeekDone is not Incubating.
void Pet::OnCountDownEnd() {
    countDown = nullptr;
    leftSeconds = 0;
    if (state_ == PetState::Seeking) SetState(PetState::SeekDone);
    if (state_ == PetState::Incubating) SetState(PetState::Idle);
    PetSystem::Instance().UpdatePet(*this, nullptr);
    if (onCountDownDone_) onCountDownDone_();
}

void Pet::StopCountDown() {
    // The member is emptied before Stop runs, so a tick raised during the stop finds no countdown
    // and returns. With none running nothing happens.
    if (const Ptr<TimeTask> running = std::exchange(countDown, nullptr)) running->Stop();
}

// Vectors compare from the front, so pets sort by state, then quality, then prefab, then level.
// The key is worked out on the first call and kept for later ones; an unknown kind counts as 0 for
// quality and prefab.
std::vector<int> Pet::sortBy() const {
    if (!sortBy_) {
        const PetData* kind = petInfo->basicData.Get();
        sortBy_ = std::vector<int>{static_cast<int>(state_), kind ? static_cast<int>(kind->quality) : 0,
                                   kind ? static_cast<int>(kind->prefab) : 0, petInfo->playerPetData->level};
    }
    return *sortBy_;
}

// Patrol and fast rewards

Ptr<PetSeekRewardData> Pet::GetSeekRewardData() const {
    if (!petInfo->basicData) return nullptr;
    const Quality quality = petInfo->basicData->quality;
    return DataSystem::GetConfigTable<PetSeekRewardData>()->Where(
        [quality](const PetSeekRewardData& row) { return row.quality == quality; });
}

// Sums the patrol bonus of the running cards as a fraction. Its users cut it to whole numbers:
// with 1.5 the gold formula adds 1, and items are given trunc(2.5) = 2 times.
float Pet::GetMonthCoardAdd() const {
    float bonus = 0;
    for (const std::vector<std::string>& arguments : ActiveCardArguments()) {
        bonus += TypeCastEx::ToFloat(EntryOf(arguments, kCardSeekBonusEntry));
    }
    return bonus;
}

double Pet::SeekElapsedSeconds() const {
    return (TimeUtil::NetNow() - petInfo->playerPetData->seekStateTime).TotalSeconds();
}

// Counts finished periods and drops the rest: with a period of 60 seconds, 3 minutes 30 seconds
// make 210 / 60 = 3. The cap is tested first, so after two days the period no longer matters. A
// period of 0 gives 0 instead of a division by zero.
int Pet::GoldPeriods() const {
    const TimeSpan elapsed = TimeUtil::NetNow() - petInfo->playerPetData->seekStateTime;
    if (elapsed.Days() >= kCapDays) return kCappedGoldPeriods;
    const int period = Tuning().petSeekGoldTime;
    if (period == 0) return 0;
    return static_cast<int>(std::trunc(elapsed.TotalSeconds())) / period;
}

// With a period of 60 seconds, sixteen hours make 57600 / 60 = 960 periods.
int Pet::FastPeriods() const {
    const int period = Tuning().petSeekGoldTime;
    return period == 0 ? 0 : kFastRewardSeconds / period;
}

int Pet::PeriodsOfAnHour() {
    const int period = Tuning().petSeekGoldTime;
    return period <= 0 ? 0 : kSecondsOfAnHour / period;
}

int Pet::SeekGold(int periods) const {
    const Ptr<PetSeekRewardData> row = GetSeekRewardData();
    if (!row) return 0;
    const float bonus = std::trunc(GetMonthCoardAdd());
    // Three periods at 10 gold, with a quality gain of 0.5 and a card bonus of 1, give 3 * 10 *
    // 2.5 = 75. The fraction is cut once, at the end, so small gains add up over the periods.
    // SeekExp uses the same factor.
    const float gold = static_cast<float>(periods) * row->goldReward * (row->qualityGain + 1 + bonus);
    return TypeCastEx::ToInt(std::trunc(gold));
}

int Pet::SeekExp(int periods) const {
    const Ptr<PetSeekRewardData> row = GetSeekRewardData();
    if (!row) return 0;
    const float bonus = std::trunc(GetMonthCoardAdd());
    const float exp = (row->qualityGain + 1 + bonus) * (static_cast<float>(periods) * row->expCount);
    return TypeCastEx::ToInt(std::trunc(exp));
}

int Pet::GetGoldCount() const {
    return SeekGold(GoldPeriods());
}

int Pet::ExpCount() const {
    return SeekExp(GoldPeriods());
}

// Counts finished item steps from whole hours: with a step of 2 hours, 5 hours 30 minutes count as
// 5 / 2 = 2. The count stops at 24 however long the pet stays out.
int Pet::GetOtherItemTime() const {
    const int step = Tuning().petSeekItemTime;
    if (step == 0) return 0;
    const TimeSpan elapsed = TimeUtil::NetNow() - petInfo->playerPetData->seekStateTime;
    return std::min(static_cast<int>(std::trunc(elapsed.TotalHours())) / step, kMaxItemSteps);
}

// An entry holds a reward id and the number of steps it belongs to. The number has to match
// exactly, and the first match wins; with no match, or no row for the quality, there are no items.
Ptr<Reward> Pet::GetSeekRewardItemReward() const {
    const Ptr<PetSeekRewardData> row = GetSeekRewardData();
    if (!row) return nullptr;
    const int steps = GetOtherItemTime();
    for (const std::string& entry : Split(row->otherReward, SpliteKey::splite2)) {
        const std::vector<int> parts = TypeCastEx::ToIntArray(Split(entry, SpliteKey::splite1));
        if (parts.size() >= 2 && parts[1] == steps) return Reward::CreateReward(parts[0], RewardFrom::Other);
    }
    return nullptr;
}

// Builds the list for both the claim and the preview, so they follow the same formulas, and
// isGrant decides whether it is also paid out. It leaves seekStateTime alone: the caller has to
// close the claim, as GetSeekReward does.
ItemShows Pet::SeekRewardRows(bool isGrant) const {
    ItemShows rows;
    const int gold = GetGoldCount();
    if (gold > 0) {
        if (isGrant) PlayerSystem::Instance().AddCurrency(0, gold, 0, 0);
        rows.push_back(ItemShow::CreateItemShowByGold(gold));
    }
    const int exp = ExpCount();
    if (exp > 0) {
        if (isGrant) PlayerSystem::Instance().TryLevelUp(exp);
        rows.push_back(ItemShow::CreateItemShowByExp(exp));
    }
    const Ptr<Reward> items = GetSeekRewardItemReward();
    // One copy without a card; a bonus of 1 makes it two.
    const int copies = static_cast<int>(std::trunc(GetMonthCoardAdd() + 1));
    for (int i = 0; items && i < copies; ++i) {
        AppendRows(rows, *items);
        if (isGrant) items->GetReward();
    }
    return rows;
}

// The rewards are worked out and paid before UpPetSeekData runs, so nothing it changes in the
// patrol record can alter this claim.
void Pet::GetSeekReward(const ShowsCallback& callBack) {
    const ItemShows rows = SeekRewardRows(true);
    PetSystem::Instance().UpPetSeekData(*this, true);
    if (callBack) callBack(rows);
}

ItemShows Pet::GetSeekRewardItemShow() const {
    return SeekRewardRows(false);
}

// True once a full gold period has passed, the point at which GoldPeriods reaches 1.
bool Pet::CanGetSeekReward() const {
    return SeekElapsedSeconds() >= Tuning().petSeekGoldTime;
}

ItemShows Pet::FastRewardRows(bool isGrant) const {
    ItemShows rows;
    const Ptr<PetSeekRewardData> row = GetSeekRewardData();
    if (!row) return rows;
    // Here the 1 is already in copies, so the factor equals that of SeekGold. With 960 periods, 10
    // gold, a quality gain of 0.5 and a bonus of 1, the gold is (0.5 + 2) * 9600 = 24000.
    const float copies = std::trunc(GetMonthCoardAdd() + 1);
    const auto periods = static_cast<float>(FastPeriods());
    const int gold = TypeCastEx::ToInt(std::trunc((row->qualityGain + copies) * (row->goldReward * periods)));
    const int exp = TypeCastEx::ToInt(std::trunc((row->qualityGain + copies) * (row->expCount * periods)));
    if (gold > 0) {
        rows.push_back(ItemShow::CreateItemShowByGold(gold));
        if (isGrant) PlayerSystem::Instance().AddCurrency(0, gold, 0, 0);
    }
    if (exp > 0) {
        rows.push_back(ItemShow::CreateItemShowByExp(exp));
        if (isGrant) PlayerSystem::Instance().TryLevelUp(exp);
    }
    // The items are multiplied by the cards alone; the quality gain raises gold and experience but
    // not these.
    const Ptr<Reward> items = Reward::CreateReward(row->fastReward, RewardFrom::Other);
    for (int i = 0; items && i < static_cast<int>(copies); ++i) {
        if (isGrant) items->GetReward();
        AppendRows(rows, *items);
    }
    return rows;
}

// An advert or one of the three cards makes the reward free. The number of rewards left is not
// asked here but in CanFastSeekReward, which a caller should consult first.
void Pet::GetFastSeekReward(bool isAD, const ShowsCallback& callBack) {
    const int cost = isAD || IsFastRewardFreeByCard() ? 0 : Tuning().fastSeekNeedSoulCount;
    // The price, the reward and the count of fast rewards reach the save together.
    const TableWriteGroup paidWithTheReward;
    // Leaves before anything is granted or counted, and callBack is not run.
    if (!PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, cost, nullptr, "")) return;

    const ItemShows rows = FastRewardRows(true);
    PlayerPetData& record = *petInfo->playerPetData;
    // The two ways are counted apart; GetLimitCount subtracts fastSeekCount and leaves the advert
    // count out.
    if (isAD) {
        ++record.fastAdCount;
    } else {
        ++record.fastSeekCount;
    }
    PetSystem::Instance().UpPetSeekData(*this, false);
    if (callBack) callBack(rows);
    TaskSystem::Instance().UpdateTask(TaskSubType::PetFastSeekCount, {1});
}

ItemShows Pet::GetFastRewardItemShow() const {
    return FastRewardRows(false);
}

// A base of 3, two cards that add 1 and 2, an advert figure of 1 and 4 already used leave 3 + 1 +
// 2 + 1 - 4 = 3. The advert figure is added once, however many cards run, and not at all without
// one. The floor of 0 covers a card that ends after its extra rewards were used.
int Pet::GetLimitCount() const {
    int count = Tuning().petSeekCount;
    const std::vector<std::vector<std::string>> cards = ActiveCardArguments();
    for (const std::vector<std::string>& arguments : cards) {
        count += TypeCastEx::ToInt(EntryOf(arguments, kCardExtraFastEntry));
    }
    if (!cards.empty()) {
        const Ptr<ADItem> advert = ADSystem::Instance().GetItemBuyType(ADType::AD_PetFastSeek);
        if (advert && advert->adData) count += TypeCastEx::ToInt(advert->adData->args);
    }
    return std::max(count - petInfo->playerPetData->fastSeekCount, 0);
}

// Returns a code, not a yes or no. The price is tested before the count, so a player short of both
// gets 2.
int Pet::CanFastSeekReward() const {
    constexpr int kCan = 1;
    constexpr int kSoulShort = 2;
    constexpr int kNoneLeft = 3;
    const int cost = IsFastRewardFreeByCard() ? 0 : Tuning().fastSeekNeedSoulCount;
    if (Player()->soulFragment < cost) return kSoulShort;
    if (GetLimitCount() < 1) return kNoneLeft;
    return kCan;
}

// Shows what a patrol at the two-day cap can bring, whatever time has passed. At 10 gold per
// period and two copies that is 10 * 8640 * 2 = 172800.
ItemShows Pet::GetPetLastReard() const {
    ItemShows rows;
    const Ptr<PetSeekRewardData> row = GetSeekRewardData();
    if (!row) return rows;
    const int copies = static_cast<int>(std::trunc(GetMonthCoardAdd() + 1));
    const float gold = row->goldReward * static_cast<float>(kCappedGoldPeriods) * static_cast<float>(copies);
    rows.push_back(ItemShow::CreateItemShowByGold(TypeCastEx::ToInt(std::trunc(gold))));

    const std::vector<std::string> entries = Split(row->otherReward, SpliteKey::splite2);
    if (entries.empty()) return rows;
    // Takes the last entry listed without looking at its step count, so the row's longest step
    // should stand at the end.
    const std::vector<int> last = TypeCastEx::ToIntArray(Split(entries.back(), SpliteKey::splite1));
    const Ptr<Reward> items = last.empty() ? nullptr : Reward::CreateReward(last[0], RewardFrom::Other);
    for (int i = 0; items && i < copies; ++i) {
        AppendRows(rows, *items);
    }
    return rows;
}

}  // namespace Game
