/*
 * Runs the PVP chests and the boxes that hold them. A config row is parsed into a PVPChestInfo,
 * from which a PVPChest draws its reward and sets its countdown; opening it grants the reward and
 * makes the box let go of the chest. Boxes are stored and rebuilt through ToInfo and FromInfo,
 * which carry end times and no running timers, so both countdowns are worked out again from
 * targetTime against the network clock.
 */
#include "game/modes/pvp/pvp_chest.h"

#include <algorithm>
#include <cmath>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/io/json_binding.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/shop_data.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"

namespace Game {

TORVEX_STRUCT(PVPChestInfo_Reward, rewardId, weight);
TORVEX_STRUCT(PVPChestInfoLevel, rank, minLevel, maxLevel, rewards);
TORVEX_TYPE(PVPChestInfo, Object, targetTime, dealChestData, weight, icon, costHour, costSoul, levels);
TORVEX_STRUCT(PVPChestBoxInfo, isTemp, isUnlock, targetTime, chestInfo);

namespace {

bool IsSet(DateTime time) {
    return time.Ticks() != 0;
}

/// Whole seconds from now to `time` on the network clock; negative once it has passed.
double SecondsUntil(DateTime time) {
    return (time - TimeUtil::NetNow()).TotalSeconds();
}

// The separators nest: splite2 parts the head from the rewards, splite4 parts the rewards, and
// splite1 parts the fields inside either. The head holds rank, lowest level and highest level in
// that order, and a reward holds its id and then its weight.
PVPChestInfoLevel ParseLevel(std::string_view args) {
    PVPChestInfoLevel level;
    const std::vector<std::string> halves = Split(args, SpliteKey::splite2);
    const std::vector<std::string> head = Split(halves.at(0), SpliteKey::splite1);
    level.rank = ToEnum<RoleRank>(head.at(0));
    level.minLevel = ToInt(head.at(1));
    level.maxLevel = ToInt(head.at(2));
    for (const std::string& entry : Split(halves.at(1), SpliteKey::splite4)) {
        const std::vector<std::string> pair = Split(entry, SpliteKey::splite1);
        level.rewards.push_back({.rewardId = ToInt(pair.at(0)), .weight = ToInt(pair.at(1))});
    }
    return level;
}

}  // namespace

PVPChestInfo::PVPChestInfo(Ptr<DealChestData> data) : dealChestData(std::move(data)) {
    // Read through the member, because `data` has been moved from by now.
    const std::vector<std::string> head = Split(dealChestData->args1, SpliteKey::splite1);
    weight = ToInt(head.at(0));
    icon = head.at(1);
    costHour = ToInt(head.at(2));
    costSoul = ToInt(head.at(3));
    for (const std::string& entry : Split(dealChestData->args2, SpliteKey::splite5)) {
        levels.push_back(ParseLevel(entry));
    }
}

int PVPChestInfo::GetRewardID() const {
    const PlayerSystem& player = PlayerSystem::Instance();
    for (const PVPChestInfoLevel& level : levels) {
        // The first entry that covers the player wins, so the order of the config decides between
        // overlapping ranges. An entry for levels 10 to 20 still takes a player of level 20, while
        // level 21 goes on to the next entry.
        if (level.rank != player.rank() || player.level() < level.minLevel || level.maxLevel < player.level()) continue;
        return ObjectEx::RandomWeight(level.rewards).rewardId;
    }
    GameLog::LogErrorFormat("PVP宝箱{0}没有适合段位{1}、等级{2}的奖励", icon, EnumName(player.rank()), player.level());
    return 0;
}

PVPChest::PVPChest(Ptr<PVPChestInfo> info, const Ptr<PVPChestBox>& box_) : Info(std::move(info)), box(box_) {
    // The drawn reward is not part of the stored record, so a chest rebuilt by FromInfo draws
    // anew.
    reward = Reward::CreateReward(Info->GetRewardID(), RewardFrom::PVPChest);
    const double left = SecondsUntil(Info->targetTime);
    // An unset targetTime means that the countdown has not been started: the chest then gets
    // neither a timer nor `timeEnd`.
    if (IsSet(Info->targetTime) && left > 0) {
        timeTask = TimeTask::Allocate(1.0f, static_cast<float>(left), true);
        timeTask->SetFocusReset(true).AddAllCountEndListener(Bind(this, &PVPChest::OnTimeEnd)).Start();
    } else if (IsSet(Info->targetTime) && left < 0) {
        timeEnd = true;
    }
}

PVPChest::~PVPChest() {
    StopTimer();
}

bool PVPChest::IsCooling() const {
    // The timer rewinds itself once it has run out, so its end is read from `timeEnd`.
    return timeTask && !timeEnd;
}

int PVPChest::CoolingState() const {
    for (const Ptr<PVPChestBox>& each : PVPSystem::Instance().playerChestBox) {
        if (each->chest && each->chest->IsCooling()) return each->chest.Get() == this ? 2 : 1;
    }
    return 0;
}

// Info->targetTime must hold the new end before this is called, since the length of the countdown
// is read from it. An older timer is stopped first, so that its end cannot mark the new countdown
// as over.
void PVPChest::StartCooling() {
    timeEnd = false;
    StopTimer();
    const double left = std::max(0.0, SecondsUntil(Info->targetTime));
    timeTask = TimeTask::Allocate(1.0f, static_cast<float>(left));
    // A chest whose time has passed ends at once: a timer of no time would never tick.
    if (left <= 0) return OnTimeEnd();
    timeTask->AddAllCountEndListener(Bind(this, &PVPChest::OnTimeEnd)).Start();
}

void PVPChest::GetRewards() {
    Open();
}

void PVPChest::GetRewardsFast() {
    Open();
}

void PVPChest::Open() {
    // OnGetReward drops the box's reference to this chest, which may be the last one; `keep` holds
    // the chest alive for the lines that still use its members.
    const Ptr<PVPChest> keep = this;
    {
        // The reward and the emptied box reach the save together, so that a kill neither loses the reward nor lets
        // the chest be opened again.
        const TableWriteGroup openedOnce;
        if (reward) reward->GetReward();
        if (PVPChestBox* holder = box.Get()) holder->OnGetReward();
    }
    timeEnd = false;
    StopTimer();
}

// Clearing the pointer makes a second call do nothing, which matters because opening and
// destroying a chest both come through here.
void PVPChest::StopTimer() {
    if (!timeTask) return;
    timeTask->Stop();
    timeTask = nullptr;
}

void PVPChest::OnTimeEnd() {
    timeEnd = true;
}

PVPChestBox::~PVPChestBox() {
    StopTimers();
}

Ptr<PVPChestBox> PVPChestBox::FromInfo(const PVPChestBoxInfo& info) {
    auto box = New<PVPChestBox>();
    box->isTemp = info.isTemp;
    box->isUnlock = info.isUnlock;
    box->targetTime = info.targetTime;
    if (info.chestInfo) box->chest = New<PVPChest>(info.chestInfo, box);
    // Rounded down to whole seconds: 90.7 seconds left give a rental of 90, and half a second left
    // counts as over.
    const double left = IsSet(info.targetTime) ? std::floor(SecondsUntil(info.targetTime)) : 0;
    if (left > 0) {
        box->StartRental(static_cast<int>(left));
    } else if (!box->chest && box->isTemp) {
        // A rented box whose time ran out is locked here just when it is empty. One that still
        // holds a chest stays unlocked until the chest is opened, and OnGetReward locks it then.
        box->isUnlock = false;
        box->targetTime = DateTime();
    }
    return box;
}

// A permanent box counts as usable whatever `isUnlock` says; a rented one needs the flag.
bool PVPChestBox::IsEmptyBox() const {
    return (!isTemp || isUnlock) && !chest;
}

void PVPChestBox::TryUnlock(const Callback<void(bool)>& callback) {
    PVPSystem& system = PVPSystem::Instance();
    const std::vector<std::string> parts = Split(system.pvpData->chestBoxBuy, SpliteKey::splite1);
    // The config text holds the price and then the days; a missing piece counts as 0.
    const int cost = parts.size() > 0 ? ToInt(parts[0]) : 0;
    const int days = parts.size() > 1 ? ToInt(parts[1]) : 0;
    // The price and the rented slot reach the save together, so that a kill never keeps the price alone.
    const TableWriteGroup paidWithTheRental;
    const bool paid = PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, cost, nullptr, "pvp_unlock");
    if (paid) {
        isUnlock = true;
        targetTime = TimeUtil::NetNow().AddDays(days);
        system.UpdateChestBox();
        StartRental(static_cast<int>(std::floor(SecondsUntil(targetTime))));
    }
    // Runs on a refused payment too, with false, and before the write group closes at the end of
    // the function.
    if (callback) callback(paid);
}

void PVPChestBox::OnGetReward() {
    // The box must be empty before UpdateChestBox is called, so that the update finds it without
    // the chest.
    chest = nullptr;
    // The clock is asked instead of the timer, because a box rebuilt after its rental ended has no
    // timer running.
    if (isTemp && TimeUtil::NetNow() >= targetTime) isUnlock = false;
    PVPSystem::Instance().UpdateChestBox();
}

void PVPChestBox::StopTimers() {
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
    if (chest) chest->StopTimer();
}

PVPChestBoxInfo PVPChestBox::ToInfo() const {
    return {
        .isTemp = isTemp, .isUnlock = isUnlock, .targetTime = targetTime, .chestInfo = chest ? chest->Info : nullptr};
}

void PVPChestBox::StartRental(int seconds) {
    // The former timer goes first: left running, it would lock the box at the end of the old
    // rental although a new one has begun.
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
    if (seconds <= 0) return;
    timeTask = TimeTask::Allocate(1.0f, seconds);
    // The end of the rental takes just the unlock flag; a chest inside stays where it is.
    timeTask->AddAllCountEndListener(Bind(this, [this] { isUnlock = false; })).Start();
}

std::string BoxInfosToJson(const std::vector<PVPChestBoxInfo>& infos) {
    return ToJson(infos).Dump();
}

std::vector<PVPChestBoxInfo> BoxInfosFromJson(const std::string& text) {
    return FromJson<std::vector<PVPChestBoxInfo>>(Json::Parse(text));
}

}  // namespace Game
