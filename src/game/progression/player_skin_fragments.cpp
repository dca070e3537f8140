/*
 * Counts the fragments the player holds and turns them into skins, into other fragments or into
 * soul sent by mail. A skin is paid for with its own, appointed fragments and, where those run
 * short, with general ones of the same quality. Gains pass through AddFragments and spending
 * through TakeFragments; the callers check the counts first, which keeps a row from going below
 * zero.
 */
#include <algorithm>

#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_skin_data.h"
#include "game/engagement/mail_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

constexpr int kSoulPerSpareFragment = 10;

Ptr<Table<PlayerSkinFragmentData>> FragmentTable() {
    return DataSystem::GetPlayerTable<PlayerSkinFragmentData>();
}

Ptr<PlayerSkinFragmentData> RowOfFragment(int fragmentId) {
    return FragmentTable()->Where([=](const PlayerSkinFragmentData& row) { return row.fragmentID == fragmentId; });
}

// Null for a skin without a fragment item, in which case its row is found by skin id instead.
Ptr<SkinFragmentData> FragmentKindOf(const SkinData& skin) {
    return DataSystem::GetConfigTable<SkinFragmentData>()->Where(
        [&](const SkinFragmentData& row) { return row.skinId == skin.ID; });
}

Ptr<PlayerSkinFragmentData> InsertEmptyRow(int fragmentId, SkinFragmentType type, int skinId) {
    const auto row = New<PlayerSkinFragmentData>();
    row->fragmentID = fragmentId;
    row->type = type;
    row->skinID = skinId;
    FragmentTable()->Insert(row);
    return row;
}

void AddFragments(const Ptr<PlayerSkinFragmentData>& row, int count) {
    row->count += count;
    // Every gain sets the red dot state anew from the row's type, so the type must be right before
    // this runs.
    row->redDotState = row->type == SkinFragmentType::General ? RedDotState::Clicked : RedDotState::None;
    FragmentTable()->Update(row);
}

/// `row` may be null when `count` is 0.
void TakeFragments(const Ptr<PlayerSkinFragmentData>& row, int count) {
    // Lets GetSkinBuyFragment pass a missing row for the kind it takes nothing from.
    if (count == 0) return;
    row->count -= count;
    FragmentTable()->Update(row);
}

int CountOf(const Ptr<PlayerSkinFragmentData>& row) {
    return row ? row->count : 0;
}

}  // namespace

void PlayerSystem::OnGetSkinFragment(int skinFragmentId) {
    const auto kind = DataSystem::GetConfigTable<SkinFragmentData>()->Where(
        [=](const SkinFragmentData& row) { return row.fragmentID == skinFragmentId; });
    Ptr<PlayerSkinFragmentData> row = RowOfFragment(skinFragmentId);
    // A saved row keeps counting even without a config entry. Past this test a missing row means
    // that kind is set, which the insert below depends on.
    if (!row && !kind) return;

    if (!row) row = InsertEmptyRow(skinFragmentId, kind->skinFragment, kind->skinId);
    // The configured type replaces the saved one before AddFragments reads it.
    if (kind) row->type = kind->skinFragment;
    AddFragments(row, 1);
}

Ptr<PlayerSkinFragmentData> PlayerSystem::GetAppointDataBySkinData(const Ptr<SkinData>& skinData) const {
    if (const Ptr<SkinFragmentData> kind = FragmentKindOf(*skinData)) return RowOfFragment(kind->fragmentID);
    return FragmentTable()->Where([&](const PlayerSkinFragmentData& row) { return row.skinID == skinData->ID; });
}

int PlayerSystem::GetHaveFragmentCount(const Ptr<SkinData>& skinData) const {
    return CountOf(GetAppointDataBySkinData(skinData));
}

Ptr<PlayerSkinFragmentData> PlayerSystem::GetGeneralDataByQuality(Quality quality) const {
    const auto rows = FragmentTable()->WhereList([=](const PlayerSkinFragmentData& row) {
        // Tested first, so that items are created for general rows only; the row itself does not
        // hold a quality.
        if (row.type != SkinFragmentType::General) return false;
        const auto item = ItemSystem::Instance().CreateItemInfo(row.fragmentID);
        return item && item->quality() == quality;
    });
    // If several rows match, the last one in the list is used.
    return rows.empty() ? nullptr : rows.back();
}

bool PlayerSystem::IsCanExChangeSkin(const Ptr<SkinData>& skinData) const {
    // Counts the skin's own fragments alone. With 30 of them, 20 general ones and a need of 40
    // this is false, though GetSkinBuyFragment would accept the sum.
    return GetHaveFragmentCount(skinData) >= skinData->needSkinFragmentCount;
}

void PlayerSystem::GetSkinBuyFragment(const Ptr<SkinData>& skinData) {
    const auto appointed = GetAppointDataBySkinData(skinData);
    const auto general = GetGeneralDataByQuality(skinData->quality);
    const int need = skinData->needSkinFragmentCount;
    if (need <= 0 || CountOf(appointed) + CountOf(general) < need) return;

    // The skin's own fragments go first. With a need of 40, 30 appointed and 20 general, it takes
    // 30 and then 10, leaving 10 general. The test above ensures that the general row covers the
    // rest.
    const int fromAppointed = std::min(need, CountOf(appointed));
    TakeFragments(appointed, fromAppointed);
    TakeFragments(general, need - fromAppointed);
    GetSkin(skinData, false);
}

void PlayerSystem::ExchangeGeneralToAppoint(const Ptr<SkinData>& skinData, int count) {
    const auto general = GetGeneralDataByQuality(skinData->quality);
    // A missing general row counts as 0, so any count that passes also proves that general is not
    // null.
    if (count <= 0 || count > CountOf(general)) return;

    auto appointed = GetAppointDataBySkinData(skinData);
    if (!appointed) {
        // A skin without a fragment item of its own borrows the general one's id; its row is found by the skin's.
        const Ptr<SkinFragmentData> kind = FragmentKindOf(*skinData);
        const int fragmentId = kind ? kind->fragmentID : general->fragmentID;
        appointed = InsertEmptyRow(fragmentId, SkinFragmentType::Appoint, skinData->ID);
    }
    // Fragments move one for one.
    AddFragments(appointed, count);
    TakeFragments(general, count);
}

void PlayerSystem::ExChangeMoney(const Ptr<SkinData>& skinData) {
    // Seven fragments make 70 soul; with none, no mail is created.
    const int soul = GetHaveFragmentCount(skinData) * kSoulPerSpareFragment;
    if (soul <= 0) return;
    MailSystem::Instance().CreateAMail(MailType::MailMessage,
                                       Unowned([soul](Mail& mail) { mail.AddMailItem(MailItemType::Soul, soul); }));
}

}  // namespace Game
