/*
 * Keeps the player's mails in a table and in a list of Mail objects over the same rows, and holds
 * both within the configured limits. SortMailList keeps the list in groups of received, read and
 * unread mails, each oldest first, and GetNewList turns that round for display. Deleting,
 * receiving and updating a mail all change or rebuild the list, so loops that do so walk over a
 * copy.
 */
#include "game/engagement/mail_system.h"

#include <algorithm>
#include <ranges>

#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/backpack/wz_extension.h"
#include "game/screens/toast.h"
#include "game/services/account/account_system.h"

namespace Game {
namespace {

using Mails = std::vector<Ptr<Mail>>;

Ptr<Table<PlayerMailData>> MailTable() {
    return DataSystem::GetPlayerTable<PlayerMailData>();
}

Ptr<PlayerMailData> FindRow(int id) {
    return MailTable()->Where([id](const PlayerMailData& row) { return row.ID == id; });
}

Ptr<CommonData> Limits() {
    return DataSystem::GetConfigTable<CommonData>()->First();
}

void ShowToast(const std::string& textId, NotifySubType color) {
    Toast::ShowMsgById(textId, 1, NotifyType::Top, color);
}

void SortOldestFirst(Mails& mails) {
    // Key 0 is the age in seconds, the single value of Mail::sortBy, so descending order puts the
    // oldest first.
    SortUtil::SortFast(mails, 0, SortType::Down);
}

/// The least is missed least.
auto WorthOf(const Ptr<Mail>& mail) {
    // Pairs compare the flag first, and false is less than true: a mail received today goes before
    // an unreceived, unexpired one from yesterday. Among equals the earlier start time goes first.
    return std::pair(!mail->mailInfo.isReceived() && !mail->HasExpired(), mail->mailInfo.startTime());
}

}  // namespace

Ptr<AsyncProcess> MailSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    mailList_.clear();
    for (const auto& row : MailTable()->Rows()) {
        mailList_.push_back(New<Mail>(row));
    }
    // Also deletes the expired mails, from the table as well as the list.
    mailList_ = GetNewList();
    SortOldestFirst(mailList_);
    SortMailList();
    process->SetCompelete(true);
    return process;
}

void MailSystem::CreateAMail(MailType type, const Callback<void(Mail&)>& callBack) {
    if (IsMaxMail()) return ShowToast("uimail05", NotifySubType::Red);
    if (IsMaxMailItem()) return ShowToast("uimail04", NotifySubType::Red);

    const auto row = New<PlayerMailData>();
    row->InitBaseData(type);
    const auto mail = New<Mail>(row);
    // The attachments must be in the row before the insert below, which is what stores them.
    callBack(*mail);
    MailTable()->Insert(row, Bind(this, [this, mail] {
                            mailList_.insert(mailList_.begin(), mail);
                            onAddMail.Raise();
                            AccountSystem::Instance().TryUpdateAccountVersion();
                        }));
}

bool MailSystem::IsMaxMail() const {
    // The limit itself is still allowed: with a maximum of 50, a list of 50 accepts one more and
    // 51 refuses. An empty mailbox is not over, whatever the limit.
    return !mailList_.empty() && std::ssize(mailList_) > Limits()->mailMaxCount;
}

bool MailSystem::IsMaxMailItem() const {
    // Counts single units, not mails or kinds of item: a mail with "1001_3" adds 3. Received mails
    // count as well until they are deleted.
    std::ptrdiff_t units = 0;
    for (const auto& mail : mailList_) {
        if (const auto items = mail->mailInfo.GetItem<MailItem_Item>()) units += std::ssize(items->itemInfos);
    }
    return units > 0 && units > Limits()->mailMaxItemCount;
}

void MailSystem::MakeRoom() {
    // Ends because each round removes one mail: a mailbox over either limit has at least one
    // candidate for RemoveMail.
    while (IsMaxMail() || IsMaxMailItem()) {
        RemoveMail();
    }
}

void MailSystem::RemoveMail() {
    Mails candidates = mailList_;
    // Deleting a mail without items would do nothing against too many items.
    if (IsMaxMailItem()) std::erase_if(candidates, [](const auto& mail) { return !mail->mailInfo.IsHaveItem(); });
    if (!candidates.empty()) std::ranges::min(candidates, {}, WorthOf)->Delete();
}

Mails MailSystem::GetNewList() {
    // A copy, because Delete erases from mailList_ while the mails are being filtered.
    Mails list(mailList_.rbegin(), mailList_.rend());
    std::erase_if(list, [](const auto& mail) {
        if (!mail->HasExpired()) return false;
        mail->Delete();
        return true;
    });
    return list;
}

// Received is tested before read, since a received mail is marked read as well. The list is
// emptied only after every mail has been put into a group.
void MailSystem::SortMailList() {
    Mails received;
    Mails read;
    Mails unread;
    for (const auto& mail : std::views::reverse(mailList_)) {
        const MailInfo& info = mail->mailInfo;
        (info.isReceived() ? received : info.haveRead() ? read : unread).push_back(mail);
    }

    mailList_.clear();
    for (Mails* group : {&received, &read, &unread}) {
        SortOldestFirst(*group);
        mailList_.insert(mailList_.end(), group->begin(), group->end());
    }
}

void MailSystem::ReceiveAllMail(const Action& callBack) {
    // Each Receive sorts mailList_ anew and may evict mails, so the loop needs its own list.
    // Reversing it restores the stored order, in which older mails of a group are granted first.
    const Mails mails = GetNewList();
    for (const auto& mail : std::views::reverse(mails)) {
        mail->Receive();
    }
    SortMailList();
    callBack();
}

void MailSystem::DeleteAllHaveReadMail() {
    for (const auto& mail : Mails(mailList_.rbegin(), mailList_.rend())) {
        const MailInfo& info = mail->mailInfo;
        // A read mail without attachments goes; one whose attachments are still to be taken stays.
        if (!info.haveRead() || (!info.isReceived() && !info.mailItems.empty())) continue;

        mail->Delete();
        ShowToast("extips04", NotifySubType::Blue);
    }
}

// With no row for the id, only the sorting happens. The red dot is set on reading but not reset
// when haveRead is false.
void MailSystem::UpdatePlayerMailData(int id, bool haveRead, bool isReceived) {
    if (const auto row = FindRow(id)) {
        row->haveRead = haveRead;
        row->isReceived = isReceived;
        if (haveRead) row->redDotState = RedDotState::Clicked;
        MailTable()->Update(row);
    }
    SortMailList();
}

void MailSystem::DeletePlayerMailData(int id) {
    MailTable()->Delete(FindRow(id));
    // This drops the list's own reference; callers that loop over mails hold another, which keeps
    // the Mail alive while its Delete returns.
    std::erase_if(mailList_, [id](const auto& mail) { return mail->mailInfo.id() == id; });
}

bool MailSystem::CanReceiveToBackpack(const std::vector<Ptr<IItemInfo>>& itemInfos) const {
    // The units are summed by item id and asked for together, so the bag judges the whole mail at
    // once.
    if (BackPackSystem::Instance().CanAddItem(WzExtension::ToCountsById(itemInfos))) return true;

    ShowToast("uib29", NotifySubType::Red);
    return false;
}

}  // namespace Game
