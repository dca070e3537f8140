#pragma once

#include "engine/base/ordered_map.h"
#include "engine/core/signal.h"
#include "framework/core/time/time_task.h"
#include "game/data/player/player_item_data.h"

namespace Game {

class ConsumablesInfo_ExpCard;

/// An experience card that has been used and has not run out. There is at most one for each item id.
class ExpCard final : public Object {
public:
    explicit ExpCard(Ptr<PlayerExpCardData> data) : data(std::move(data)) {}

    /// Restores the saved cards, and removes those that have run out.
    static void Init();
    /// Starts the card, or extends it when it is active.
    static void UseExpCard(const ConsumablesInfo_ExpCard& cardInfo);
    static void RemoveExpCard(Ptr<ExpCard> card);
    /// The factors of the active cards add up, and equal ones count once.
    static int GetExpByExpCard(int exp);

    /// Sets the timer that removes the card.
    void UpdateEndTime(DateTime endTime);

    /// By item id.
    static OrderedMap<int, Ptr<ExpCard>>& expCardDic();
    static inline Signal<> onExpCardUsed;
    static inline Signal<Ptr<ExpCard>> onExpCardRemoved;

    Ptr<PlayerExpCardData> data;
    Ptr<TimeTask> timeTask;

private:
    static void Activate(const Ptr<PlayerExpCardData>& row);
    void StopTimer();
};

}  // namespace Game
