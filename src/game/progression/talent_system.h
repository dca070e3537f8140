#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/item_enums.h"
#include "game/role/entries/equipment_properties.h"

namespace Game {

struct EntryData;
struct PlayerTalentData;
struct TalentData;

TORVEX_ENUM(TalentChangeType, Insert = 0, Update = 1);

struct TalentProperty : EntryProperty {};

/// A passive upgrade that is learnt one level at a time.
class Talent final : public Object {
public:
    explicit Talent(Ptr<TalentData> data);

    /// Only a talent that follows another is held to its `maxLevel`.
    bool IsLearnable() const;
    bool IsPointsEnough() const;
    /// Pays and learns a level. The caller checks the two above.
    void DoLearn(CurrencyType currencyType, const Callback<void(CurrencyType, bool)>& callBack = nullptr);

    Ptr<EntryData> entryData;
    Ptr<TalentData> talentData;
    /// Null until it is learnt.
    Ptr<PlayerTalentData> curPlayerTalenData;
};

/// Holds the talents. The game does not start it: talents take no part in the player's growth.
class TalentSystem final : public Singleton<TalentSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    Ptr<PlayerTalentData> GetPlayerTalentData(int talentId) const;
    Ptr<TalentData> GetTalentData(int talentId) const;
    std::vector<Ptr<Talent>> GetLearnedTalent() const;
    /// Stores one more level, free of charge.
    Ptr<PlayerTalentData> LearnTalent(const Ptr<Talent>& talent);
    void OnLearn(const Ptr<Talent>& talent);
    /// Forgets them all, and gives back the points of one level for each.
    void ResetTalent();

    std::vector<Ptr<Talent>> talents;
    Signal<const Ptr<Talent>&> OnTalentLearn;
    /// Gives the points to return.
    Signal<int> OnTalentReset;
};

}  // namespace Game
