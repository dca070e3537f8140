#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/signal.h"
#include "framework/core/collections/sort_util.h"
#include "game/data/config/pet_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/properties/pet_property.h"
#include "game/items/item_show.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class NeedConsumedItems;
class Reward;

/// A pet's rows: its kind, its saved row (the very object that the player table holds) and its skin.
struct PetInfo : Object {
    PetInfo() = default;
    /// The first saved row of that pet kind.
    explicit PetInfo(int petId);
    explicit PetInfo(Ptr<PlayerPetData> row);

    void UpdatePlayerPetData(Ptr<PlayerPetData> row) { playerPetData = std::move(row); }

    Ptr<PetData> basicData;
    Ptr<PlayerPetData> playerPetData;
    /// Looked up once, when the rows are taken.
    Ptr<PetSkinData> skinData;
};

/// What the pet screens and the battle ask of any pet, the player's own or an opponent's.
class IPet {
public:
    virtual const Ptr<PetInfo>& GetPetInfo() const = 0;
    virtual PetState curState() const = 0;
    virtual void Battle() = 0;
    virtual void Seek(const Ptr<PetSeekData>& petSeekData) = 0;
    virtual void CancelSeek() = 0;
    virtual void LetGo() = 0;
    virtual Ptr<Reward> GetEarnings() = 0;
    virtual int TryLevelUp(int addExp) = 0;

protected:
    ~IPet() = default;
};

/// A pet that the player owns, from the egg on: its life states, the count-down of the timed ones on the network
/// clock, and its figures as four layers. Every change of state is written to the save at once.
class Pet final : public Object, public IPet, public ISortable {
public:
    using ShowsCallback = Callback<void(const ItemShows&)>;

    explicit Pet(Ptr<PlayerPetData> row);
    explicit Pet(int petId);

    /// Takes the state of the saved row and resumes its count-down, or ends a timed state that ran out while the game
    /// was closed.
    void Init();

    // Listeners: each replaces the one before it and returns the pet.

    Pet& AddCountDownlistener(const Callback<void(int)>& listener);
    Pet& AddCountDownEndlistener(const Action& listener);
    Pet& AddStateChangedlistener(const Action& listener);
    Pet& AddCountDownStartlistener(const Action& listener);

    // Life states

    const Ptr<PetInfo>& GetPetInfo() const override { return petInfo; }
    PetState curState() const override { return state_; }
    void Idle();
    /// Starts hatching now, for the kind's `incubationDuration`.
    void Incubate();
    /// Hatches at once for the kind's `quickIncubateCost` in soul fragments.
    void QuickIncubate();
    /// Makes it the battle pet; the one before becomes Idle.
    void Battle() override;
    void Seek(const Ptr<PetSeekData>& petSeekData) override;
    void SeekDone();
    void CancelSeek() override;
    /// Ends the exploring and grants the area's reward; none when the area has no row.
    Ptr<Reward> GetEarnings() override;
    /// Releases the pet: its row is deleted.
    void LetGo() override;
    /// Stops the count-down and drops the listeners.
    void Dispose();

    // Forwarded to the pet system

    /// 0 levelled, -1 experience kept without a new level, 1 at its top level, 2 at the player's level.
    int TryLevelUp(int addExp) override;
    Ptr<NeedConsumedItems> GetNeedConsumedItems();
    /// 0 success, 1 at the top, 2 currency short, 3 items short, 4 failed, 5 failed and lost a level.
    int TryIntensify(bool isCostGold);
    void Rename(const std::string& newName);
    /// Minutes off the exploring.
    void ReduceSeekTime(double reduceTime);

    // Skin and figures

    void ChangePetSkin(int petSkinId);
    void UpdatePropertyOnLevelUp();
    void UpdatePropertyOnIntensify();
    void UpdatePropertyOnChangeSkin(int newId);
    /// An empty row when the skin has none.
    Ptr<PetSkinData> GetSkinData() const;
    std::string GetDownloadKey() const;
    bool IsNeedDownload() const;

    // Count-down

    void StartCountDown(int seconds);
    /// Restarts the count-down from the saved start and duration.
    void CountDown();
    void RefreshTimeTask(float seconds);

    // Patrol and fast rewards

    Ptr<PetSeekRewardData> GetSeekRewardData() const;
    float GetMonthCoardAdd() const;
    int GetGoldCount() const;
    int ExpCount() const;
    /// What collecting pays for that many gold periods of patrol, the rule of the payout and of its display alike.
    int SeekGold(int periods) const;
    int SeekExp(int periods) const;
    /// The gold periods in an hour of patrol; 0 without a period.
    static int PeriodsOfAnHour();
    int GetOtherItemTime() const;
    Ptr<Reward> GetSeekRewardItemReward() const;
    void GetSeekReward(const ShowsCallback& callBack);
    ItemShows GetSeekRewardItemShow() const;
    bool CanGetSeekReward() const;
    void GetFastSeekReward(bool isAD, const ShowsCallback& callBack);
    ItemShows GetFastRewardItemShow() const;
    /// 1 can take one, 2 soul fragments short, 3 none left today.
    int CanFastSeekReward() const;
    int GetLimitCount() const;
    int GetPetSeekGoldCount() const { return GetGoldCount(); }
    ItemShows GetPetLastReard() const;

    /// State, quality, model and level, as they were at the first call.
    std::vector<int> sortBy() const override;

    Ptr<PetInfo> petInfo;
    /// The total: base, level, enhancement and skin.
    PetChangableProperty petProperty;
    PetBasicProperty petBasicProperty;
    PetLevelUpProperty petLevelUpProperty;
    /// Base plus level, of which the other two layers are taken.
    PetChangableProperty growBasicProperty;
    PetIntensifyProperty petIntensifyProperty;
    PetSkinProperty petSkinProperty;

    int leftSeconds = 0;
    Ptr<TimeTask> countDown;
    /// Network time at which the running timed state ends.
    DateTime endTime;

private:
    void SetState(PetState value);
    void BuildLayers();
    void SumLayers();
    void OnCountDownTick();
    void OnCountDownEnd();
    void StopCountDown();
    void RestartSeekClock();
    double SeekElapsedSeconds() const;
    int GoldPeriods() const;
    int FastPeriods() const;
    ItemShows SeekRewardRows(bool isGrant) const;
    ItemShows FastRewardRows(bool isGrant) const;

    PetState state_ = PetState::Egg;
    Action onCountDownStart_;
    Callback<void(int)> onCountDowning_;
    Action onCountDownDone_;
    Action onStateChanged_;
    mutable std::optional<std::vector<int>> sortBy_;
};

}  // namespace Game
