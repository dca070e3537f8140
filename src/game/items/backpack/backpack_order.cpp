/*
 * Puts a copy of the bag's entries into the order a list screen asks for. Quality, price and score
 * are one descending sort on a single key. The default order first deals the entries out by kind,
 * sorts most kinds on a key of their own, and joins the lists again in a fixed sequence. Every
 * entry lands in exactly one list, so none is lost or shown twice.
 */
#include "game/items/backpack/backpack_order.h"

#include <algorithm>
#include <ranges>

#include "game/data/enums/equipment_enums.h"
#include "game/items/item_info.h"

// The sort is not stable, so the direction in which each list is walked decides how equal entries appear.

namespace Game {
namespace {

// The list is taken by value, so sorting here leaves the caller's list as it was.
BackpackEntries HighestFirst(BackpackEntries entries, BackpackSortKey key) {
    SortUtil::SortFast(entries, static_cast<int>(key), SortType::Down);
    return entries;
}

void Append(BackpackEntries& list, const BackpackEntries& more) {
    list.insert(list.end(), more.begin(), more.end());
}

bool HasSubType(const WzBackPackItem& entry, auto subType) {
    return entry.item->subTypeString() == EnumName(subType);
}

/// The entries by kind, each kind in reverse.
struct Kinds {
    // `BySubType` reverses its input once more, so weapons and armour cores reach their sort in
    // the original order. The other kinds reach theirs reversed.
    explicit Kinds(const BackpackEntries& entries) {
        for (const auto& entry : std::views::reverse(entries)) {
            ListOf(*entry).push_back(entry);
        }
    }

    // Whatever has no case of its own must end in `rest`, or it would vanish from the default
    // order.
    BackpackEntries& ListOf(const WzBackPackItem& entry) {
        switch (entry.item->type()) {
            case ItemType::DealChest:
                return chests;
            case ItemType::Consumables:
                if (HasSubType(entry, ConsumablesType::FractureFragments)) return fractureFragments;
                return HasSubType(entry, ConsumablesType::ResurrectionCurrency) ? resurrectionCoins : consumables;
            case ItemType::Weapon:
                return weapons;
            case ItemType::ArmorCore:
                return armorCores;
            case ItemType::PetEgg:
                return eggs;
            case ItemType::Material:
                return HasSubType(entry, MaterialType::Litter) ? litter : materials;
            default:
                return rest;
        }
    }

    BackpackEntries chests, fractureFragments, resurrectionCoins, consumables, weapons, armorCores, eggs, materials,
        litter, rest;
};

/// Equipment of the given sub types, one after another, then that of any other sub type, each group by combat score.
template <class SubType>
BackpackEntries BySubType(const BackpackEntries& equipment, std::initializer_list<SubType> subTypes) {
    BackpackEntries sorted;
    BackpackEntries others;
    for (const auto& entry : std::views::reverse(equipment)) {
        const bool listed =
            std::ranges::any_of(subTypes, [&entry](SubType subType) { return HasSubType(*entry, subType); });
        // Keeps equipment whose sub type the caller did not list; the loop below would otherwise
        // drop it.
        if (!listed) others.push_back(entry);
    }
    for (const SubType subType : subTypes) {
        BackpackEntries group;
        for (const auto& entry : std::views::reverse(equipment)) {
            if (HasSubType(*entry, subType)) group.push_back(entry);
        }
        Append(sorted, HighestFirst(std::move(group), BackpackSortKey::CombatScore));
    }
    Append(sorted, HighestFirst(std::move(others), BackpackSortKey::CombatScore));
    return sorted;
}

BackpackEntries SortByDefault(const BackpackEntries& entries) {
    using enum WeaponType;
    using enum ArmorCoreType;

    const Kinds kinds(entries);
    BackpackEntries sorted = HighestFirst(kinds.chests, BackpackSortKey::Quality);
    Append(sorted, kinds.fractureFragments);
    Append(sorted, kinds.resurrectionCoins);
    Append(sorted, HighestFirst(kinds.consumables, BackpackSortKey::Quality));
    // The sub type outranks the score: a rifle of score 10 comes before a shotgun of score 90.
    Append(sorted, BySubType(kinds.weapons, {Rifle, ShotGun, RPG, Pistol}));
    Append(sorted, BySubType(kinds.armorCores, {Head, Chest, Hand, Leg, Foot}));
    Append(sorted, HighestFirst(kinds.eggs, BackpackSortKey::Quality));
    Append(sorted, HighestFirst(kinds.materials, BackpackSortKey::Quality));
    Append(sorted, HighestFirst(kinds.litter, BackpackSortKey::Id));
    // Like the fragments and the coins above, these are not sorted, and so appear in the reverse
    // of the order they came in.
    Append(sorted, kinds.rest);
    return sorted;
}

}  // namespace

BackpackEntries SortBackpackEntries(BackpackEntries entries, BackPackSortType sortType) {
    switch (sortType) {
        case BackPackSortType::Default:
            return SortByDefault(entries);
        case BackPackSortType::Quality:
            return HighestFirst(std::move(entries), BackpackSortKey::Quality);
        case BackPackSortType::Price:
            return HighestFirst(std::move(entries), BackpackSortKey::Price);
        case BackPackSortType::Score:
            return HighestFirst(std::move(entries), BackpackSortKey::CombatScore);
    }
    // Reached only by a value outside the enum, which leaves the order as it is.
    return entries;
}

}  // namespace Game
