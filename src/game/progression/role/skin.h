#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "game/data/config/skin_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/items/enhancer.h"

namespace Game {

/// A skin of the catalogue, owned or not. The catalogue has one for each SkinData row.
class Skin final : public Object, public IEnhancer {
public:
    /// What `TryEnhance` answers.
    enum EnhanceResult {
        kEnhanced = 1,
        kAtMaxLevel = 0,
        kNoNextLevel = -1,
        kLacksMaterials = -2,
        kLacksGold = -3,
        kLacksSoul = -4,
        kLacksMithrilOre = -5,
    };

    explicit Skin(Ptr<SkinData> data);

    static void Init(const std::vector<Ptr<SkinData>>& datas);
    /// Null when there is none.
    static Ptr<Skin> GetSkin(int id);
    /// In table order.
    static std::vector<Ptr<Skin>> GetSkins(SkinType type);
    /// Null, after an error line, when there is none.
    static Ptr<Skin> GetSkins(SkinType type, int id);

    /// The player's row of that skin; null unless it is owned or on trial.
    static Ptr<PlayerSkinData> PlayerRowOf(int id);

    /// Owned for good.
    bool IsUnlock() const;
    bool IsEquiped() const;
    /// Buys and wears it.
    void Unlock(const Callback<void(bool, Ptr<SkinData>)>& callBack);
    void EquipSkin();
    /// What it adds to the role's score while it is worn.
    float CombatScore() const;

    // Enhancement

    int GetEnhanceLevel() const override { return enhanceLevel; }
    /// The cap grows with the player's level and chapter.
    bool IsMaxLevel() const override;
    /// The cost of reaching that level; null when there is no such level.
    Ptr<NeedConsumedItems> GetEnhanceNeedItems(int level) const override;
    /// Without `isUpdateProperty`, the new level is not stored until `UpdateEnhanceProperty`. A skin that the player
    /// does not have has no next level.
    int TryEnhance(bool isUpdateProperty) override;
    void TryEnhanceMax() override;
    /// Stores the level and, if the skin is worn, applies it to the role.
    void UpdateEnhanceProperty();
    /// Takes the level from the player's row again.
    void ReloadEnhanceLevel();

    // Fragments

    bool IsExchangeSkin() const { return skinData->needSkinFragmentCount > 0; }
    bool IsCanExchangeSkin() const;
    int GetHaveFragmentCount() const;
    int GetGeneralCount() const;
    /// These two change nothing when the fragments are short.
    void ExchangeSkin();
    void ExchangeFragment(int count);

    Ptr<SkinData> skinData;
    int enhanceLevel = 0;

private:
    Ptr<SkinEnhanceData> EnhanceRowAt(int level) const;
};

}  // namespace Game
