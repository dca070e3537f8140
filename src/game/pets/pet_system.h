#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/pet_data.h"
#include "game/pets/pet.h"

namespace Torvex {
class Daily;
}

namespace Game {

/// Holds the player's pets and carries out every change of their rows: eggs and hatching, states, levels and
/// enhancement, slots, skins, names, exploring and the daily reset of the fast rewards.
class PetSystem final : public Singleton<PetSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Lookups: the first matching row, or none.

    Ptr<PetSkinData> GetPetSkinDataById(int id) const;
    Ptr<PetSkillData> GetPetSkillDataById(int id) const;
    Ptr<PetData> GetPetDataById(int id) const;
    Ptr<PetEggData> GetPetEggDataById(int eggId) const;
    Ptr<PlayerPetData> GetPetDataByGuid(const std::string& guid) const;
    Ptr<PlayerPetData> GetPlayerPetData(const Pet& pet) const;
    /// The skins of that kind of pet, in table order.
    std::vector<Ptr<PetSkinData>> GetPetDataByMode(PetModel model) const;
    bool IsUnLockSkin(int id) const;
    bool IsEquiped(int skinID, const Pet& pet);
    bool IsCanReName(const Pet& pet, const std::string& newName) const;
    /// How many pets are Idle.
    int seekPetCount() const;
    /// What the last level-up changed: the total figures before and after it, and the pet.
    Args GetChangedProperty() const;

    // Changes

    /// Calls back true once a pet of the egg is added, hatching (`isIncubating`) or as an egg.
    void AddPet(int eggId, const Callback<void(bool)>& callBack, bool isIncubating);
    Ptr<Pet> BornPet(int petId);
    Ptr<Pet> IncubatingPet(int petId);
    /// The one writer of a pet's state. `seekData` is the area when it starts exploring.
    void UpdatePet(Pet& pet, const Ptr<PetSeekData>& seekData);
    void UpdataPetSkin(Pet& pet);
    /// 0 levelled, -1 experience kept without a new level, 1 at its top level, 2 at the player's level.
    int TryLevelUp(int addExp, Pet& pet);
    void DoLevelUp(Pet& pet);
    Ptr<NeedConsumedItems> GetNeedConsumedItems(const Pet& pet) const;
    /// 0 success, 1 at the top, 2 currency short, 3 items short, 4 failed, 5 failed and lost a level.
    int TryIntensify(Pet& pet, bool isCostGold);
    /// Buys `count` slots at `price` soul fragments each.
    void TryUnlockPetBox(int count, int price, const Callback<void(bool)>& callBack);
    /// Opens `count` slots free.
    void TryUnlockPetBox(int count, const Callback<void(bool)>& callBack);
    /// Payment and the name checks are the caller's.
    void Rename(Pet& pet, const std::string& newName);
    void LetGo(Pet& pet);
    /// Grants the reward of the area that the pet explored; none when the area has no row.
    Ptr<Reward> GetEarnings(Pet& pet);
    void ReduceSeekTime(Pet& pet, double seconds);
    void BuyPetSkin(Pet& pet, int petNewSkin, const Callback<void(bool)>& callBack);
    /// Grants a skin, or turns a duplicate into soul fragments.
    void UnlockPetSkin(int petNewSkin);
    /// Records a pet's default skin as owned.
    void IncubatePetSkin(int petNewSkin);
    /// Hatched pets, then hatching ones, then eggs, each by quality.
    std::vector<Ptr<Pet>> GetPlayerOwnedPet() const;
    /// From Pink down to Gray; within a quality by model.
    static std::vector<Ptr<Pet>> SortByQuality(const std::vector<Ptr<Pet>>& pets);
    /// The areas of the chapters reached, and their rewards.
    void RefreshPetSeekDatas();
    /// Writes the pet's row, restarting its patrol clock when `isChangeTime`.
    void UpPetSeekData(Pet& pet, bool isChangeTime);
    /// 0 when the roll reaches no pet or the egg has no row.
    int GetRandomPetId(int eggId) const;
    /// The pet of "id_chance@..." that a draw from 1 to 100 lands on, or 0.
    static int PetIdOfDraw(std::string_view getProbability, float draw);

    std::vector<Ptr<PetData>> petDatas;
    std::vector<Ptr<PetEggData>> petEggDatas;
    /// In the order of their rows.
    std::vector<Ptr<Pet>> ownedPets;
    /// The areas open to the player.
    std::vector<Ptr<PetSeekData>> petSeekDatas;
    std::vector<Ptr<PetSkinData>> petSkinDatas;
    /// One for each area, in the same order; none for an area whose reward cannot be read.
    std::vector<Ptr<Reward>> petSeekRewards;
    Ptr<PlayerPetSeekData> playerPetSeekData;

    Signal<> onPetLevelUp;
    Signal<Ptr<Pet>> onPetIntensifyLevelChanged;
    Signal<Ptr<Pet>> onPetInBattleChanged;
    Signal<> onPetSkinChange;

    PetChangableProperty lastProperty;
    PetChangableProperty newProperty;
    Ptr<Pet> changedPet;
    /// The pet in state Battle, or none.
    Ptr<Pet> curBattlePet;

private:
    void OnDailyRefresh();
    void DefaultSeekClocks();
    bool IsReadable(const PlayerPetData& row, const std::vector<std::string>& guidsSoFar) const;
    void LoadOwnedPets();
    void EnsureSeekCounterRow();
    Ptr<Pet> InsertPet(Ptr<PlayerPetData> row);

    Ptr<Daily> daily_;
};

}  // namespace Game
