#pragma once

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/player/player_level_data.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

/// The stamina that battles cost. Below its maximum it recovers with network time, also while the game is closed.
class VigorSystem final : public Singleton<VigorSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Credits the time away and starts the recovery timer.
    void EnterGame();

    /// Whether the player can afford a battle of that cost.
    bool IsCostVigor(int count) const;
    /// False when vigor is short, and also when costs are switched off.
    bool TryCostVigor(int count);
    /// `dealGold` is a price in soul fragments, 0 for a gift. A count of 0 gets no answer.
    void TryAddVigor(int count, int dealGold, const Callback<void(bool)>& callBack, bool isRefreshData);
    /// Stops at the maximum. `isrefresh` begins the recovery interval anew.
    void AddVigor(int count, bool isrefresh);
    /// Stores and announces the row. `isPause` ends the interval under way: the next one counts from now.
    void UpdatePlayerVigorData(bool isPause);

    void RecoverVigorToMax();
    void RecoverVigorToBefoVip();
    void OnVipChanged(bool isVip);
    void AddMaxVigor(int count);
    /// Back to the configured maximum.
    void RecoverMaxVigor();

    /// Runs while vigor is below its maximum; null when costs were off at the start.
    Ptr<TimeTask> timeTask;
    Ptr<PlayerVigorData> playerVigorData;
    bool isNeedCostVigor = false;
    /// Gives the amount after every grant. A cost sends only `EventID::VitInfoChanged`.
    Signal<int> onVigorChanged;

private:
    bool IsFull() const;
    int DueVigor() const;
    void Recover();
    void SetMaxVigor(int maxVigor);
    void RunTimerWhileBelowMax();

    int vigorRecoverInterval_ = 0;
    int vigorRecoverCount_ = 0;
};

}  // namespace Game
