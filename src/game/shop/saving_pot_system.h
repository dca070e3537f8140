#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/date_time.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/shop/iap.h"

namespace Game {

struct PlayerSavingPotData;

/// One tier of the saving pot: a product that fills with soul fragments between its minimum and maximum as the player
/// wins battles, and pays them out when it is bought. Its times are on the device clock.
class Iap_SavingPot final : public Iap {
public:
    /// Starts this tier at its minimum, with its time limit from now.
    void Active(bool show);
    /// Resumes the fill of the player's row.
    void Init();
    /// One step more, up to the maximum; the pot is then offered.
    void TryAddSoul();
    /// Until the time limit; negative once it has passed.
    TimeSpan GetLeftTime() const;
    bool IsSoulMax() const { return nowSoul == maxSoul; }
    void Reset(bool show);
    /// No longer offered.
    void Dispear();
    bool IsTimeOut() const { return false; }

    /// The pot is offered in the lobby.
    bool isShow() const;
    void SetIsShow(bool value);

    void OnBuySuccess() override;

    SavingPotType type = SavingPotType::T1;
    std::int64_t minSoul = 0;
    std::int64_t maxSoul = 0;
    std::int64_t addSoul = 0;
    std::int64_t nowSoul = 0;
    int hours = 0;
    std::string ratio;
    /// None before the pot first started.
    Ptr<PlayerSavingPotData> playerSavingPotData;

private:
    void ReadArgs() override;
    void Save() const;
};

/// The saving pot's tiers and which of them is current. It opens with its function, and a purchase moves it up.
class SavingPotSystem final : public Singleton<SavingPotSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    bool IsActive() const;
    /// After a battle: one step more in the current pot.
    void TryAddSoul();
    TimeSpan GetLeftTime() const;
    /// Pays the current pot out and moves to the next tier; the last one is hidden instead.
    void OnBuySuccess();
    /// The pot's time ran out: the first tier starts again, a higher one steps down.
    void OnTimeOut();
    void Unlock();
    void OnFuncItemUnlock(FunctionName name);

    std::map<SavingPotType, Ptr<Iap_SavingPot>> savingPotDic;
    /// None while the function is locked.
    Ptr<Iap_SavingPot> curSavingPot;

private:
    Ptr<Iap_SavingPot> PotOf(SavingPotType type) const;
};

}  // namespace Game
