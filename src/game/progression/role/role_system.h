#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/properties/role_property_layers.h"
#include "game/progression/role/role_property_change.h"
#include "game/role/skills/role_skill.h"

namespace Game {

class IItemInfo;
class IUpgradableEquipInfo;
class Pet;
class WeaponInfo;

/// The player's role outside battle: its figures, its combat score, what it wears and which skills it has.
class RoleSystem final : public Singleton<RoleSystem> {
public:
    using ItemCallback = Callback<void(Ptr<IItemInfo>)>;

    /// Runs before the player, pet and divine-skill systems start.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Takes the active skill from the battle pet, and the skin skill from the worn skin.
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;

    // Figures (role_system.cpp)

    /// Call it once the change has been made: it rebuilds the layer from the current state, sums all layers, sends
    /// RolePropertyChanged and refreshes the stored combat score. `scoreBefore` is what the event reports as the
    /// earlier score, by default the current one. None for a type that stands for no layer.
    std::optional<RolePropertyChange> UpdateProperty(RolePropertyChangedType changedType,
                                                     std::optional<float> scoreBefore = std::nullopt);
    /// Cuts `obj` to the configured caps, and leaves what was cut in `overflowProperty`.
    void CheckSetPropertyLimit(RoleChangableProperty& obj);
    static RolePropertyChange GetChangeProperty(const RoleChangableProperty& lastProperty,
                                                const RoleChangableProperty& nowProperty);
    /// The sum of the worn armour cores.
    ArmorCoreProperty armorCoresProperty() const;

    Ptr<RoleData> basicData;
    RoleBasicProperty basicProperty;
    RoleLevelUpProperty levelUpProperty;
    RoleRankUpProperty rankUpProperty;
    /// The sum of the three above, of which percentages are taken.
    RoleChangableProperty growBasicProperty;
    RoleDNAProperty dnaProperty;
    RoleSkinProperty roleSkinProperty;
    RoleMeleeWeaponSkinProperty roleMeleeWeaponSkinProperty;
    RoleChangableProperty passiveSkillProperty;
    DivineSkillProperty divineSkillProperty;
    /// Nothing fills it, and it is no part of the sum.
    RoleChangableProperty talentProperty;
    /// The sum of the layers and the armour cores, within the caps.
    RoleChangableProperty finallyProperty;
    RoleOverflowProperty overflowProperty;

    // Combat score (role_combat_score.cpp)

    float GetRoleCombatScore() const;
    /// The score of a piece of equipment given as its item id and entry ids, joined by "_", without enhancement.
    float GetCombatScore(std::string_view equipInfo, EquipmentType equipmentType) const;

    // Equipment (role_equipment.cpp)

    static bool IsAllowEquip(const Ptr<IItemInfo>& itemInfo);
    /// Wears an item from the bag; the one in its slot takes its place there. No callback for what cannot be worn.
    void LoadItem(Ptr<IItemInfo> newItem, const ItemCallback& callBack = nullptr);
    /// Takes an item off into the bag. No callback for one that is not worn.
    void UnloadItem(Ptr<IItemInfo> itemInfo, const ItemCallback& callBack = nullptr);
    void UnloadAllArmorCore();

    template <class T>
    std::vector<Ptr<T>> GetEquippedItems() const {
        std::vector<Ptr<T>> items;
        for (const Ptr<IItemInfo>& item : equippedItems) {
            if (item.Is<T>()) items.push_back(item.As<T>());
        }
        return items;
    }
    /// Those that follow the player's level.
    std::vector<Ptr<IUpgradableEquipInfo>> GetUpgradableEquippedItems() const;
    /// In the order of their bullet types.
    std::vector<Ptr<WeaponInfo>> GetEquippedWeapon() const;

    /// One for each weapon type and armour-core type at most, in the order they were put on.
    std::vector<Ptr<IItemInfo>> equippedItems;

    // Skills (role_skills.cpp)

    void UnlockRoleSkill(int id);
    /// Changes nothing when the skill is locked or the next level cannot be paid for.
    void RoleSkillLevelUp(RoleSkill& skill);
    /// Changes nothing when the skill is locked.
    void EquipmentRoleSkill(RoleSkill& roleSkill);
    /// Null at the last level.
    Ptr<NeedConsumedItems> GetSkillLevelUpNeedItems(const RoleSkill& skill) const;
    bool IsCostEnough(const RoleSkill& skill, CostType type) const;
    int GetMaxRolePassiveSkillLevel(const RoleSkill& roleSkill) const;

    /// Null when there is no such skill, or it is no `T`.
    template <class T = RoleSkill>
    Ptr<T> GetRoleSkill(RoleSkillName roleSkillName) const {
        return FindSkill(roleSkillName).As<T>();
    }

    /// Makes the pet's role skill the active one, at the pet's enhancement level.
    void UpdateActiveSkill(const Pet& pet);
    /// Takes the worn skin's skill. A skin without one leaves the last in place.
    void TryUpdateSkinSkill();

    /// One for each RoleSkillData row.
    std::vector<Ptr<RoleSkill>> roleSkills;
    std::vector<Ptr<RoleSkill>> unlockRolePassiveSkills;
    Ptr<RoleSkill> curPassiveSkill;
    Ptr<RoleSkill> curActiveSkill;
    Ptr<RoleSkill> curSkinSkill;
    Signal<Ptr<RoleSkill>> onRoleSkillLevelUp;
    Signal<Ptr<RoleSkill>> onRoleSkillEquip;

private:
    void Subscribe();
    /// False for a type that stands for no layer.
    bool RebuildLayer(RolePropertyChangedType changedType);
    void RebuildGrowth();
    void RebuildDivineLayer();
    void SumLayers();
    void OnDivineSkillSystem();
    void OnDivineSkillLevelUp(float lastCombat);

    void LoadEquippedItems();

    void LoadRoleSkills();
    Ptr<RoleSkill> FindSkill(int id) const;
    Ptr<RoleSkill> FindSkill(RoleSkillName name) const;
    void OnPetInBattleChanged(Ptr<Pet> pet);
    void OnPetIntensifyLevelChanged(Ptr<Pet> pet);

    bool isSubscribed_ = false;
};

}  // namespace Game
