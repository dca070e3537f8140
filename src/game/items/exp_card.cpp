/*
 * Keeps used experience cards running, each with a place in a map by item id, a saved row and a
 * timer that ends it. Init rebuilds the map from the saved rows, and UseExpCard adds a card or
 * lengthens one. Both lead to UpdateEndTime, which starts a new timer or removes a card whose time
 * is over. RemoveExpCard undoes all three parts and tells the listeners.
 */
#include "game/items/exp_card.h"

#include <algorithm>
#include <set>

#include "framework/core/time/time_util.h"
#include "game/items/consumables_info.h"

namespace Game {
namespace {

Ptr<Table<PlayerExpCardData>> Cards() {
    return DataSystem::GetPlayerTable<PlayerExpCardData>();
}

}  // namespace

OrderedMap<int, Ptr<ExpCard>>& ExpCard::expCardDic() {
    static OrderedMap<int, Ptr<ExpCard>> cards;
    return cards;
}

void ExpCard::Init() {
    for (const auto& [itemId, card] : expCardDic()) {
        card->StopTimer();
    }
    expCardDic().clear();

    for (const Ptr<PlayerExpCardData>& row : Cards()->All()) {
        Activate(row);
        GameLog::LogFormat("经验卡--->>>初始化经验卡：{0}", row->itemId);
    }
}

void ExpCard::UseExpCard(const ConsumablesInfo_ExpCard& cardInfo) {
    if (expCardDic().contains(cardInfo.id)) {
        const Ptr<ExpCard> card = expCardDic().at(cardInfo.id);
        const DateTime oldEnd = card->data->endTime;
        // The hours are added to the old end, not to the present: an end of 14:00 and a 2-hour
        // card give 16:00.
        const DateTime newEnd = oldEnd.AddHours(cardInfo.hour);
        card->data->endTime = newEnd;
        Cards()->Update(card->data);
        card->UpdateEndTime(newEnd);
        GameLog::LogFormat("经验卡--->>>更新经验卡：{0} {1} + {2}小时 = {3}", cardInfo.id, oldEnd, cardInfo.hour,
                           newEnd);
    } else {
        const auto row = New<PlayerExpCardData>();
        row->itemId = cardInfo.id;
        row->fac = cardInfo.fac;
        row->endTime = TimeUtil::Now().AddHours(cardInfo.hour);
        Cards()->Insert(row);
        Activate(row);
        GameLog::LogFormat("经验卡--->>>使用经验卡：{0}", cardInfo.id);
    }
    onExpCardUsed.Raise();
}

void ExpCard::RemoveExpCard(Ptr<ExpCard> card) {
    card->StopTimer();
    expCardDic().erase(card->data->itemId);
    Cards()->Delete(card->data);
    onExpCardRemoved.Raise(card);
    GameLog::LogFormat("经验卡--->>>移除经验卡：{0}", card->data->itemId);
}

int ExpCard::GetExpByExpCard(int exp) {
    if (expCardDic().empty()) return exp;

    std::set<int> factors;
    int total = 0;
    for (const auto& [itemId, card] : expCardDic()) {
        // Factors 2, 3 and 2 turn 100 experience into 200 + 300 = 500, as the second 2 is not
        // inserted.
        if (factors.insert(card->data->fac).second) total += exp * card->data->fac;
    }
    return total;
}

void ExpCard::UpdateEndTime(DateTime endTime) {
    StopTimer();
    const DateTime now = TimeUtil::Now();
    if (now > endTime) {
        RemoveExpCard(this);
        return;
    }

    // The lower bound gives a card that is just about to end one last second instead of a task
    // with a count of 0.
    const int seconds = std::max(ToInt((endTime - now).TotalSeconds()), 1);
    timeTask =
        TimeTask::Allocate(1.0f, seconds)->AddAllCountEndListener(Bind(this, [this] { RemoveExpCard(this); })).Start();
}

void ExpCard::Activate(const Ptr<PlayerExpCardData>& row) {
    const auto card = New<ExpCard>(row);
    // The card has to be in the map first, because UpdateEndTime may remove it at once. Added
    // afterwards, an expired card would stay in the map.
    expCardDic()[row->itemId] = card;
    card->UpdateEndTime(row->endTime);
}

void ExpCard::StopTimer() {
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
}

}  // namespace Game
