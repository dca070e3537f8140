#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/engagement/mail.h"

namespace Game {

/// The local mailbox. The game itself writes every mail, and a mail lasts three days.
class MailSystem final : public Singleton<MailSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// The callback adds the attachments, which are stored together with the mail; it joins the list once that is done.
    /// A mailbox that is over a limit tells the player so and makes nothing.
    void CreateAMail(MailType type, const Callback<void(Mail&)>& callBack = nullptr);
    bool IsMaxMail() const;
    bool IsMaxMailItem() const;
    /// Deletes mails until the mailbox accepts another.
    void MakeRoom();
    /// Deletes the mail that is missed least: a received one if there is any, and the oldest.
    void RemoveMail();

    const std::vector<Ptr<Mail>>& mailList() const { return mailList_; }
    /// For display: unread, read, then received mails, each newest first. Deletes the expired ones.
    std::vector<Ptr<Mail>> GetNewList();
    void SortMailList();

    void ReceiveAllMail(const Action& callBack = nullptr);
    /// Keeps those whose attachments have not been taken.
    void DeleteAllHaveReadMail();
    void UpdatePlayerMailData(int id, bool haveRead, bool isReceived);
    void DeletePlayerMailData(int id);
    /// Tells the player when they do not fit.
    bool CanReceiveToBackpack(const std::vector<Ptr<IItemInfo>>& itemInfos) const;

    Signal<> onAddMail;

private:
    std::vector<Ptr<Mail>> mailList_;
};

}  // namespace Game
