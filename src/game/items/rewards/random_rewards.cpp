/*
 * Turns the groups of a RewardInfo into concrete objects, shows them and hands them to the player.
 * InitReward picks the entries of each group, asks the subclass's GetItemById for one object per
 * unit, and files each object twice: in `items`, and by id in dicNormal or dicRandom. GetItemShow
 * reads the two maps and gives one row per id, while GetItemShowOnGet and OnGetReward work from
 * `items`. InitReward must therefore run before the others. The subclasses supply the lookup, the
 * row and the handing over.
 */
#include "game/items/rewards/random_rewards.h"

#include "device/analytics_bridge.h"
#include "device/sdk_system.h"
#include "framework/core/collections/random_choice.h"
#include "game/data/player_tag_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"

namespace Game {
namespace {

/// All of a group's entries, or those that are drawn.
std::vector<const ItemRewardXXX*> ChooseEntries(const XXXRewardInfo& group) {
    std::vector<const ItemRewardXXX*> entries;
    entries.reserve(group.rewardList.size());
    for (const ItemRewardXXX& entry : group.rewardList) {
        entries.push_back(&entry);
    }
    // The result points into group.rewardList, so it must not outlive the group. An empty random
    // group is returned as it is, without a draw.
    return group.isRandom && !entries.empty() ? ListEx::Random(entries, group.randomCount, true) : entries;
}

/// Tells only the kind and the quality of a piece of equipment.
Ptr<ItemShow> HiddenEquipmentRow(const Ptr<IItemInfo>& item, int count) {
    const bool isWeapon = item->type() == ItemType::Weapon;
    const Ptr<ItemShow> row = ItemShow::CreateItemShowByItem(item, count);
    row->icon = isWeapon ? "Icon_sj_1" : "Icon_sj_2";
    // Tiers count from Green as 0, so a green weapon gets the name "wn0" and the description
    // "idewn0", and a green piece of the other kind "acn0" and "ideac0". A quality outside Green
    // to Red keeps the name and description that CreateItemShowByItem set.
    if (item->quality() >= Quality::Green && item->quality() <= Quality::Red) {
        const std::string tier = std::to_string(ToInt(item->quality()) - ToInt(Quality::Green));
        row->name = (isWeapon ? "wn" : "acn") + tier;
        row->describe = (isWeapon ? "idewn" : "ideac") + tier;
    }
    return row;
}

/// `skin` is a SkinData or a PetSkinData row.
Ptr<ItemShow> SkinRow(ItemShowType type, const auto& skin, int count, bool isRandomGet) {
    // Reads only fields that both kinds of skin row have, which is why one template serves
    // SkinReward and PetSkinReward.
    const auto row = New<ItemShow>(type, skin->quality, isRandomGet, skin->name, skin->icon, skin->describe, count);
    row->itemShowData = skin;
    return row;
}

void ReportSkin(const RewardBase& reward, const std::string& sdkName) {
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("skin_get", reward.GetFromString(sdkName),
                                                       SDK::E_AnalyticsType::Zembra);
}

}  // namespace

// An entry with a count of 3 yields three objects: three elements in `items` and a list of three
// under its id. A count of zero yields none.
template <class T>
void RandomReward<T>::InitReward(const RewardInfo& rewardInfo) {
    for (const XXXRewardInfo& group : GetRandomList(rewardInfo)) {
        // Keeps drawn and fixed objects apart, so an id that occurs in both kinds of group gets
        // two rows in GetItemShow.
        auto& byId = group.isRandom ? dicRandom : dicNormal;
        for (const ItemRewardXXX* entry : ChooseEntries(group)) {
            for (int unit = 0; unit < entry->count; ++unit) {
                const Ptr<T> object = GetItemById(*entry);
                // An id without an object ends this entry only; the remaining entries are still
                // handled. It also keeps null out of the lists, which the row and reward methods
                // dereference.
                if (!object) break;
                items.push_back(object);
                byId[entry->id].push_back(object);
            }
        }
    }
}

template <class T>
ItemShows RandomReward<T>::GetItemShow() const {
    ItemShows rows;
    for (const bool isRandomGet : {false, true}) {
        for (const auto& [id, objects] : isRandomGet ? dicRandom : dicNormal) {
            // The first object stands for all units of its id, and the list size is the count. A
            // list is created only when an object is pushed into it, so front() has something to
            // return.
            rows.push_back(GetItemShowObj(objects.front(), static_cast<int>(objects.size()), isRandomGet));
        }
    }
    return rows;
}

// One row with a count of 1 for each object, so three units of one id give three rows here but a
// single row in GetItemShow. Passing false also reveals drawn equipment, which the other method
// hides.
template <class T>
ItemShows RandomReward<T>::GetItemShowOnGet() const {
    ItemShows rows;
    for (const Ptr<T>& object : items) {
        rows.push_back(GetItemShowObj(object, 1, false));
    }
    return rows;
}

// The member bodies are in this source file, so each element type needs its line here; without it,
// other source files that use the type would fail to link.
template class RandomReward<IItemInfo>;
template class RandomReward<SkinData>;
template class RandomReward<PetSkinData>;
template class RandomReward<HeadPictureData>;
template class RandomReward<RoleGarnisherData>;

Ptr<IItemInfo> ItemReward::GetItemById(const ItemRewardXXX& entry) const {
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(entry.id);
    // For equipment the entry's args are the enhancement level: "5" gives level 5. The level is
    // set before the properties are rebuilt, so that the rebuild sees it. Each unit has its own
    // new object, so no other piece is changed.
    if (const auto equipment = item.As<IEquipmentInfo>(); equipment && !entry.args.empty()) {
        equipment->enhanceLevel = ToInt(entry.args);
        equipment->RebuildProperties();
    }
    return item;
}

Ptr<ItemShow> ItemReward::GetItemShowObj(const Ptr<IItemInfo>& item, int count, bool isRandomGet) const {
    // Also marks the item itself, so the flag follows the latest call: true after a row from
    // dicRandom, false again after GetItemShowOnGet.
    item->isRandomGet = isRandomGet;
    if (isRandomGet && item.Is<IEquipmentInfo>()) return HiddenEquipmentRow(item, count);
    return ItemShow::CreateItemShowByItem(item, count);
}

void ItemReward::OnGetReward() {
    BackPackSystem::Items hatched;
    // Runs backwards because erasing moves the later elements down; the indices still to be
    // visited stay right.
    for (auto i = std::ssize(items) - 1; i >= 0; --i) {
        const auto egg = items[i].As<PetEggInfo>();
        // TryHatch stands last because it really adds the pet; it must not run unless the egg may
        // hatch now. Eggs from GameEggOther skip the guide condition. An egg that does not hatch
        // stays in `items` and goes to the bag.
        if (egg && (from == RewardFrom::GameEggOther || PetEggInfo::HatchesOnArrival()) && egg->TryHatch()) {
            hatched.push_back(egg);
            items.erase(items.begin() + i);
        }
    }
    if (items.empty()) return;

    // The hatched eggs are still shown among what was received.
    const BackPackSystem::Items forBag = items;
    // forBag was copied before this insert, so the hatched eggs are listed in `items` without also
    // entering the bag.
    items.insert(items.end(), hatched.begin(), hatched.end());
    BackPackSystem::Instance().TryAddItem(forBag);
}

Ptr<SkinData> SkinReward::GetItemById(const ItemRewardXXX& entry) const {
    return PlayerSystem::Instance().GetRoleSkinData(entry.id);
}

Ptr<ItemShow> SkinReward::GetItemShowObj(const Ptr<SkinData>& skin, int count, bool isRandomGet) const {
    // Only melee weapon skins have their own row type; all other role skins share one.
    const auto type = skin->type == SkinType::MeleeWeapon ? ItemShowType::MeleeSkin : ItemShowType::Skin;
    return SkinRow(type, skin, count, isRandomGet);
}

void SkinReward::OnGetReward() {
    for (const Ptr<SkinData>& skin : items) {
        // Each skin is first given to the player, then reported to analytics, then posted as a
        // player tag with its type and quality.
        PlayerSystem::Instance().GetSkin(skin, false);
        ReportSkin(*this, skin->sdkName);
        PlayerTagSystem::Instance().PostPlayerTag(
            {PlayerTagDataObject::NewOne(PlayerTagField::roleSkins, {skin->type, skin->quality})});
    }
}

Ptr<PetSkinData> PetSkinReward::GetItemById(const ItemRewardXXX& entry) const {
    return PetSystem::Instance().GetPetSkinDataById(entry.id);
}

Ptr<ItemShow> PetSkinReward::GetItemShowObj(const Ptr<PetSkinData>& skin, int count, bool isRandomGet) const {
    return SkinRow(ItemShowType::PetSkin, skin, count, isRandomGet);
}

void PetSkinReward::OnGetReward() {
    for (const Ptr<PetSkinData>& skin : items) {
        PetSystem::Instance().UnlockPetSkin(skin->ID);
        ReportSkin(*this, skin->sdkName);
    }
}

Ptr<HeadPictureData> HeadReward::GetItemById(const ItemRewardXXX& entry) const {
    return PlayerSystem::Instance().GetHeadPictureDataById(entry.id);
}

Ptr<ItemShow> HeadReward::GetItemShowObj(const Ptr<HeadPictureData>& picture, int count, bool isRandomGet) const {
    // The row type is found by name, so each picture type needs an ItemShowType value spelled the
    // same. Renaming one alone breaks the match.
    return New<ItemShow>(ToEnum<ItemShowType>(EnumName(picture->type)), picture->quality, isRandomGet, picture->name,
                         picture->icon, picture->describe, count);
}

void HeadReward::OnGetReward() {
    for (const Ptr<HeadPictureData>& picture : items) {
        PlayerSystem::Instance().GetHeadPicture(picture->ID);
    }
}

Ptr<RoleGarnisherData> RoleGarnisherReward::GetItemById(const ItemRewardXXX& entry) const {
    return RoleGarnisher::GetRoleGarnisherDataById(entry.id);
}

Ptr<ItemShow> RoleGarnisherReward::GetItemShowObj(const Ptr<RoleGarnisherData>& decoration, int count,
                                                  bool isRandomGet) const {
    return New<ItemShow>(ItemShowType::RoleGarnisher, decoration->quality, isRandomGet, decoration->name,
                         decoration->icon, decoration->description, count);
}

void RoleGarnisherReward::OnGetReward() {
    const auto owned = DataSystem::GetPlayerTable<PlayerRoleGarnisherData>();
    for (const Ptr<RoleGarnisherData>& decoration : items) {
        // A decoration the player already has a row for is passed over, so it gets no second row
        // and is not set again.
        if (owned->Where([&](const PlayerRoleGarnisherData& row) { return row.roleGarnisherId == decoration->ID; })) {
            continue;
        }
        const auto row = New<PlayerRoleGarnisherData>();
        row->roleGarnisherId = decoration->ID;
        owned->Insert(row);
        RoleGarnisher::SetPlayerRoleGarnisherData(decoration->type, row);
    }
}

}  // namespace Game
