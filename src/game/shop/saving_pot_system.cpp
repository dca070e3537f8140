/*
 * Runs a saving pot that fills as battles are won and pays its soul out when bought. The tiers are
 * products that share one saved row, the first of the player's table, which holds the current
 * tier, its fill and its time limit. `SavingPotSystem` keeps the current tier in `curSavingPot`
 * and passes calls on to it: a purchase pays the pot out and moves one tier up, and a timeout
 * moves one tier down. `nowSoul` mirrors the row's `curSoul`, so the two are changed together and
 * then saved.
 */
#include "game/shop/saving_pot_system.h"

#include <algorithm>
#include <vector>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"

namespace Game {
namespace {

Ptr<Table<PlayerSavingPotData>> PotTable() {
    return DataSystem::GetPlayerTable<PlayerSavingPotData>();
}

std::string Arg(const std::vector<std::string>& args, std::size_t index) {
    return index < args.size() ? args[index] : std::string();
}

}  // namespace

// One tier

void Iap_SavingPot::ReadArgs() {
    const std::vector<std::string> args = Split(iapData->args, '_');
    type = ToEnum<SavingPotType>(Arg(args, 0));
    minSoul = ToInt(Value(Arg(args, 1)));
    maxSoul = ToInt(Value(Arg(args, 2)));
    addSoul = ToInt(Value(Arg(args, 3)));
    hours = ToInt(Value(Arg(args, 4)));
    ratio = Arg(args, 5);
    // The table or its first row may not exist yet, so the pointer can stay null until `Active` or
    // `Init` sets it.
    playerSavingPotData = PotTable() ? PotTable()->First() : nullptr;
}

void Iap_SavingPot::Active(bool show) {
    GameLog::Log("存钱罐--->>>激活存钱罐");
    // Read again because this tier's pointer may date from before the row was inserted by another
    // tier.
    playerSavingPotData = PotTable()->First();
    nowSoul = minSoul;
    if (!playerSavingPotData) {
        playerSavingPotData = New<PlayerSavingPotData>();
        playerSavingPotData->curType = type;
        playerSavingPotData->curSoul = minSoul;
        playerSavingPotData->resetTime = TimeUtil::Now().AddHours(hours);
        PotTable()->Insert(playerSavingPotData);
        GameLog::Log("存钱罐--->>>激活存钱罐--->>>插入数据");
        return;
    }
    // The shared row is taken over from the previous tier, so type, fill and time limit are all
    // overwritten.
    playerSavingPotData->curType = type;
    playerSavingPotData->curSoul = minSoul;
    playerSavingPotData->resetTime = TimeUtil::Now().AddHours(hours);
    playerSavingPotData->isShow = show;
    Save();
    GameLog::Log("存钱罐--->>>激活存钱罐--->>>更新数据");
}

void Iap_SavingPot::Init() {
    // Needs an existing row; `SavingPotSystem::Init` calls this only after finding one.
    playerSavingPotData = PotTable()->First();
    nowSoul = playerSavingPotData->curSoul;
    if (nowSoul >= maxSoul) RedDotSavingPot::isFullWatch = true;
}

void Iap_SavingPot::TryAddSoul() {
    if (nowSoul >= maxSoul) return;
    // The last step is cut to fit: at 950 of 1000 with a step of 80, the fill becomes 1000, not
    // 1030, and the equality below then holds.
    nowSoul = std::min(nowSoul + addSoul, maxSoul);
    if (nowSoul == maxSoul) RedDotSavingPot::isFullWatch = true;
    // Brings back a pot that a purchase left hidden when it moved up a tier.
    playerSavingPotData->isShow = true;
    playerSavingPotData->curSoul = nowSoul;
    Save();
}

TimeSpan Iap_SavingPot::GetLeftTime() const {
    const DateTime now = TimeUtil::Now();
    const TimeSpan left = playerSavingPotData->resetTime - now;
    GameLog::LogFormat("存钱罐--->>>结束时间={0},现在时间={1},剩余时间={2}", playerSavingPotData->resetTime.ToString(),
                       now.ToString(), left.ToString());
    return left;
}

void Iap_SavingPot::Reset(bool show) {
    // The tier stays the same, so `curType` needs no change here, unlike in `Active`.
    playerSavingPotData->curSoul = minSoul;
    playerSavingPotData->resetTime = TimeUtil::Now().AddHours(hours);
    playerSavingPotData->isShow = show;
    nowSoul = minSoul;
    Save();
    GameLog::Log("存钱罐--->>>重置");
}

void Iap_SavingPot::Dispear() {
    SetIsShow(false);
    // `SetIsShow` changes the row in memory only; this writes it to the table.
    Save();
}

bool Iap_SavingPot::isShow() const {
    return playerSavingPotData && playerSavingPotData->isShow;
}

void Iap_SavingPot::SetIsShow(bool value) {
    if (playerSavingPotData) playerSavingPotData->isShow = value;
}

void Iap_SavingPot::OnBuySuccess() {
    BaseBuySuccess();
    // The system pays from `curSavingPot` and may then hand the shared row to the next tier.
    SavingPotSystem::Instance().OnBuySuccess();
}

void Iap_SavingPot::Save() const {
    PotTable()->Update(playerSavingPotData);
}

TORVEX_TYPE(Iap_SavingPot, Iap);

// The tiers

Ptr<AsyncProcess> SavingPotSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    savingPotDic.clear();
    curSavingPot = nullptr;
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_SavingPot)) {
        // `emplace` keeps the first product of a tier; a later one with the same type is ignored.
        if (const Ptr<Iap_SavingPot> pot = product.As<Iap_SavingPot>()) savingPotDic.emplace(pot->type, pot);
    }

    const Ptr<Table<PlayerSavingPotData>> table = PotTable();
    if (savingPotDic.empty()) {
        GameLog::LogError("存钱罐系统：list为空");
    } else if (!table) {
        GameLog::LogError("存钱罐系统：playerSavingPotDataTable为空");
    } else if (const Ptr<PlayerSavingPotData> row = table->First()) {
        // A saved tier that no product sells leaves `curSavingPot` null, and the calls passed on
        // to the pot then do nothing.
        curSavingPot = PotOf(row->curType);
        if (curSavingPot) curSavingPot->Init();
    } else if (IsActive()) {
        // The function is already unlocked but no pot was ever started, so the first tier starts
        // now; a later unlock arrives through the listener below.
        Unlock();
    }

    UnlockFunctionSystem::Instance().onFuncItemUnlock.Add(Bind(this, &SavingPotSystem::OnFuncItemUnlock));
    process->SetCompelete(true);
    return process;
}

bool SavingPotSystem::IsActive() const {
    return UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::SavingPot);
}

void SavingPotSystem::TryAddSoul() {
    if (curSavingPot) curSavingPot->TryAddSoul();
}

TimeSpan SavingPotSystem::GetLeftTime() const {
    return curSavingPot ? curSavingPot->GetLeftTime() : TimeSpan();
}

void SavingPotSystem::OnBuySuccess() {
    if (!curSavingPot) return;
    // Must come before the tier changes, as `Active` sets the next pot to its minimum: with 900
    // saved and a next minimum of 200, paying afterwards would give 200.
    PlayerSystem::Instance().AddCurrency(curSavingPot->nowSoul, 0, 0, 0, true, "piggy_bank", true);
    // The product's VIP points came with the purchase's own bookkeeping; adding them here again would count them twice.
    if (curSavingPot->type == SavingPotType::T4) {
        curSavingPot->Dispear();
    } else if (const Ptr<Iap_SavingPot> next = PotOf(static_cast<SavingPotType>(ToInt(curSavingPot->type) + 1))) {
        curSavingPot = next;
        // The new pot starts hidden and is offered after its first `TryAddSoul`.
        curSavingPot->Active(false);
    } else {
        GameLog::LogWarningFormat("存钱罐：没有 {0} 之后的存钱罐", EnumName(curSavingPot->type));
        // With no product for the next tier, the pot is hidden as after the last one.
        curSavingPot->Dispear();
    }
    StatisticsSystem::Instance().UpdateData(StatisticsType::SavingPotOpenCount, 1);
}

void SavingPotSystem::OnTimeOut() {
    GameLog::Log("存钱罐--->>>到期");
    if (!curSavingPot) return;
    // The first tier has none below it, so it restarts at its minimum with a new time limit.
    if (curSavingPot->type == SavingPotType::T1) return curSavingPot->Reset(true);
    // From T3 the player falls to T2 at that tier's minimum, and the unbought fill is lost. If no
    // product sells the lower tier, nothing changes.
    if (const Ptr<Iap_SavingPot> lower = PotOf(static_cast<SavingPotType>(ToInt(curSavingPot->type) - 1))) {
        curSavingPot = lower;
        curSavingPot->Active(true);
    }
}

void SavingPotSystem::Unlock() {
    // Starts from the first tier whatever the row held before.
    curSavingPot = PotOf(SavingPotType::T1);
    if (!curSavingPot) return GameLog::LogWarning("存钱罐：没有第一档存钱罐");
    curSavingPot->Active(true);
}

void SavingPotSystem::OnFuncItemUnlock(FunctionName name) {
    if (name == FunctionName::SavingPot) Unlock();
}

Ptr<Iap_SavingPot> SavingPotSystem::PotOf(SavingPotType type) const {
    const auto found = savingPotDic.find(type);
    // Null for a tier without a product; callers check for it before use.
    return found != savingPotDic.end() ? found->second : nullptr;
}

}  // namespace Game
