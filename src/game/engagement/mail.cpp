/*
 * Turns the fields of a mail's row into attachments and grants them to the player. A new mail gets
 * its attachments through AddMailItem, which fills the row and the attachment list together; a
 * stored mail gets them back from the row in the MailInfo constructor. Reading, receiving and
 * deleting go through MailSystem, which owns the table and the list, so a Mail changes its saved
 * state there by id.
 */
#include "game/engagement/mail.h"

#include "engine/base/text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "game/engagement/mail_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

// "101_102" gives 101 and 102, and empty text gives no ids. Items use the same form for one entry,
// where the two numbers are an id and a count.
std::vector<int> ReadIds(const std::string& text) {
    return text.empty() ? std::vector<int>() : TypeCastEx::ToIntList(Split(text, SpliteKey::splite1));
}

/// Stores the amount in the row's field and attaches it, unless it is 0.
template <class Kind>
void AttachAmount(MailInfo& info, std::int64_t& field, const Value& content) {
    // Zero is the row's mark for "no such attachment", and the MailInfo constructor skips it on
    // loading, so it is not attached here either.
    const std::int64_t amount = ToLong(content);
    if (amount == 0) return;

    field = amount;
    info.mailItems.push_back(New<Kind>(amount));
}

// The text goes into the row as it is, and the attachment is built from that same text, so loading
// the row later gives an equal attachment.
template <class Kind>
void AttachText(MailInfo& info, std::string& field, const Value& content) {
    field = content.ToString();
    info.mailItems.push_back(New<Kind>(field));
}

}  // namespace

// AddCurrency takes its amounts by position: soul, gold, then mithril ore. A negative amount can
// be attached, but this check and its two siblings below grant nothing for it.
void MailItem_Soul::OnReceive() {
    if (soul > 0) PlayerSystem::Instance().AddCurrency(soul, 0, 0, 0, true, "mail");
}

void MailItem_Gold::OnReceive() {
    if (gold > 0) PlayerSystem::Instance().AddCurrency(0, gold, 0, 0);
}

void MailItem_MithrilOre::OnReceive() {
    if (mithrilOre > 0) PlayerSystem::Instance().AddCurrency(0, 0, mithrilOre, 0);
}

MailItem_Item::MailItem_Item(const std::string& items) {
    // "1001_2@1002_1" makes three infos: two of item 1001 and one of 1002. An entry "1003" without
    // a count is skipped.
    for (const std::string& entry : Split(items, SpliteKey::splite4)) {
        const std::vector<int> idAndCount = ReadIds(entry);
        if (idAndCount.size() < 2) continue;

        for (int unit = 0; unit < idAndCount[1]; ++unit) {
            const auto item = ItemSystem::Instance().CreateItemInfo(idAndCount[0]);
            // An id that makes no item ends its own entry only; the entries after it are still
            // read.
            if (!item) break;
            itemInfos.push_back(item);
        }
    }
}

// Whether the bag has room is settled beforehand by Mail::Receive.
void MailItem_Item::OnReceive() {
    BackPackSystem::Instance().TryAddItem(itemInfos);
}

MailItem_Skin::MailItem_Skin(const std::string& skin) : skinList(ReadIds(skin)) {}

void MailItem_Skin::OnReceive() {
    PlayerSystem& player = PlayerSystem::Instance();
    for (const int id : skinList) {
        // Ids without skin data are passed over, and the other skins are still granted.
        if (const auto skin = player.GetRoleSkinData(id)) player.GetSkin(skin, false);
    }
}

MailItem_PetSkin::MailItem_PetSkin(const std::string& petSkin) : petSkinList(ReadIds(petSkin)) {}

void MailItem_PetSkin::OnReceive() {
    for (const int id : petSkinList) {
        PetSystem::Instance().UnlockPetSkin(id);
    }
}

MailItem_HeadPicture::MailItem_HeadPicture(const std::string& head) : headList(ReadIds(head)) {}

void MailItem_HeadPicture::OnReceive() {
    for (const int id : headList) {
        PlayerSystem::Instance().GetHeadPicture(id);
    }
}

// The row must not be null. The order here is the order in which Receive later grants the
// attachments of a loaded mail.
MailInfo::MailInfo(Ptr<PlayerMailData> row) : playerMailData(row) {
    if (!row->items.empty()) mailItems.push_back(New<MailItem_Item>(row->items));
    if (row->soul != 0) mailItems.push_back(New<MailItem_Soul>(row->soul));
    if (row->gold != 0) mailItems.push_back(New<MailItem_Gold>(row->gold));
    if (row->mithrilOre != 0) mailItems.push_back(New<MailItem_MithrilOre>(row->mithrilOre));
    if (!row->skins.empty()) mailItems.push_back(New<MailItem_Skin>(row->skins));
    if (!row->headPictures.empty()) mailItems.push_back(New<MailItem_HeadPicture>(row->headPictures));
    if (!row->petSkins.empty()) mailItems.push_back(New<MailItem_PetSkin>(row->petSkins));
}

// Meant to run before the row is inserted, since it changes the row only in memory. It returns the
// mail itself, so calls can be chained.
Mail& Mail::AddMailItem(MailItemType kind, const Value& content) {
    PlayerMailData& row = *mailInfo.playerMailData;
    switch (kind) {
        case MailItemType::Soul:
            AttachAmount<MailItem_Soul>(mailInfo, row.soul, content);
            break;
        case MailItemType::Gold:
            AttachAmount<MailItem_Gold>(mailInfo, row.gold, content);
            break;
        case MailItemType::MithrilOre:
            AttachAmount<MailItem_MithrilOre>(mailInfo, row.mithrilOre, content);
            break;
        case MailItemType::Item:
            AttachText<MailItem_Item>(mailInfo, row.items, content);
            break;
        case MailItemType::Skin:
            AttachText<MailItem_Skin>(mailInfo, row.skins, content);
            break;
        case MailItemType::PetSkin:
            AttachText<MailItem_PetSkin>(mailInfo, row.petSkins, content);
            break;
        case MailItemType::HeadPicture:
            AttachText<MailItem_HeadPicture>(mailInfo, row.headPictures, content);
            break;
    }
    return *this;
}

void Mail::Read() {
    // The panel reads its selected mail at every opening: a row that would not change is not written again.
    if (mailInfo.haveRead() && mailInfo.playerMailData->redDotState == RedDotState::Clicked) {
        MailSystem::Instance().SortMailList();
        return;
    }
    // The received state is passed on unchanged; reading also sets the red dot to Clicked.
    MailSystem::Instance().UpdatePlayerMailData(mailInfo.id(), true, mailInfo.isReceived());
}

void Mail::Receive() {
    if (mailInfo.isReceived()) return;
    if (const auto items = mailInfo.GetItem<MailItem_Item>()) {
        // All or nothing: if the items do not fit, currency and skins in the same mail are held
        // back too, and the mail stays unreceived for another try.
        if (items->itemInfos.empty() || !MailSystem::Instance().CanReceiveToBackpack(items->itemInfos)) return;
    }

    for (const Ptr<MailItem>& attachment : mailInfo.mailItems) {
        attachment->OnReceive();
    }
    // Its row may be gone by now, evicted by a deposit that the attachments caused.
    mailInfo.playerMailData->isReceived = true;
    // This looks the row up by id and, when the row is gone, only sorts the list. Hence the flag
    // is set directly first, on the row that this mail still holds, so a second Receive grants
    // nothing.
    MailSystem::Instance().UpdatePlayerMailData(mailInfo.id(), true, true);
}

void Mail::Delete() {
    MailSystem::Instance().DeletePlayerMailData(mailInfo.id());
}

// The end time itself already counts as expired.
bool Mail::HasExpired() const {
    return mailInfo.endTime() <= TimeUtil::Now();
}

std::vector<int> Mail::sortBy() const {
    // A mail first asked 90 seconds after its start answers 90 from then on, so its sort key
    // cannot shift while a sort runs.
    if (!age_) age_ = ToInt((TimeUtil::Now() - mailInfo.startTime()).TotalSeconds());
    return {*age_};
}

}  // namespace Game
