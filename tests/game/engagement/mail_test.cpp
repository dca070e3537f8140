/*
 * Drives the mailbox of a started player world: mails are sent, read, received, deposited and left
 * to expire, and the tests compare the list with what is saved and granted. Sending and depositing
 * each run one loop step, and sending also moves the clock, so that the order by age is fixed. The
 * limits on mails and on items are exceeded by one to see what is evicted.
 */
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "game/data/config/skin_data.h"
#include "game/items/backpack/wz_backpack.h"
#include "game/support/player_world.h"
#include "game/support/recording_toast.h"

namespace Game {
namespace {

using Mails = std::vector<Ptr<Mail>>;

class MailTest : public Testing::PlayerWorld {
protected:
    /// Each mail is an hour younger than the last. Null when it is refused.
    Ptr<Mail> Send(MailItemType kind, const Value& content) {
        // Stays null when the mailbox refuses the mail, because the callback that sets it is then
        // not run.
        Ptr<Mail> sent;
        mailbox.CreateAMail(MailType::MailMessage,
                            Unowned([&](Mail& mail) { sent = &mail.AddMailItem(kind, content); }));
        Loop::Step();
        Clock::SetUtcNow(Clock::UtcNow().AddHours(1));
        return sent;
    }

    void Deposit(const std::string& items) {
        WzBackpack::AddItemToMail(items);
        Loop::Step();
    }

    // Asks for exactly one, so a mail listed twice fails too.
    bool Holds(const Ptr<Mail>& mail) const { return std::ranges::count(mailbox.mailList(), mail) == 1; }
};

TEST_F(MailTest, AttachmentsAreStoredAndGrantedOnce) {
    data.AddRows<HeadPictureData>("ID\n7");
    Start();
    mailbox.CreateAMail(MailType::MessageCompensation, [](Mail& mail) {
        mail.AddMailItem(MailItemType::Soul, 5)
            .AddMailItem(MailItemType::Gold, 70)
            .AddMailItem(MailItemType::HeadPicture, "7")
            .AddMailItem(MailItemType::Skin, "999")
            .AddMailItem(MailItemType::Item, "1_3@2@999_1");
    });

    for (int run = 0; run < 2; ++run) {
        // Restarting before the first receive shows that the attachments come from the save. The
        // second round shows that a received mail grants nothing again.
        Restart();
        mailbox.ReceiveAllMail();
        EXPECT_EQ(Soul(), 5);
        EXPECT_EQ(Gold(), 70);
        EXPECT_TRUE(player.IsUnlockHeadPicture(7));
        EXPECT_EQ(StacksOf(kScrap), std::vector{3});
    }
}

TEST_F(MailTest, ListShowsUnreadFirstAndDropsTheExpired) {
    Start();
    const Mails mails = {Send(MailItemType::Gold, 1), Send(MailItemType::Gold, 1), Send(MailItemType::Gold, 1),
                         Send(MailItemType::Gold, 1)};
    mails[3]->Receive();
    mails[2]->Read();
    EXPECT_EQ(mailbox.GetNewList(), (Mails{mails[1], mails[0], mails[2], mails[3]}));

    mailbox.DeleteAllHaveReadMail();
    EXPECT_FALSE(Holds(mails[3]));
    EXPECT_TRUE(Holds(mails[2])) << "its gold has not been taken";

    // Mail 0 is now three days and 30 minutes old and drops out, while mail 1, an hour younger,
    // stays.
    Clock::SetUtcNow(Testing::GameData::kStartTime.AddDays(3).AddMinutes(30));
    EXPECT_EQ(mailbox.GetNewList(), (Mails{mails[1], mails[2]}));
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerMailData>()->Count(), 2);
}

TEST_F(MailTest, ADepositEvictsReceivedMailsAndThenTheOldest) {
    Start();
    Mails mails;
    for (int i = 0; i <= kMaxMails; ++i) {
        mails.push_back(Send(MailItemType::Gold, 1));
    }
    const Testing::RecordingToast toasts;
    EXPECT_FALSE(Send(MailItemType::Gold, 1));
    EXPECT_EQ(toasts.Texts(), std::vector<std::string>{"uimail05"});

    mails[2]->Receive();
    // The received mail 2 goes first, although mail 0 is older. With no received mail left, the
    // next deposit evicts mail 0, even with its gold untaken.
    Deposit("1_1");
    EXPECT_FALSE(Holds(mails[2]));
    EXPECT_TRUE(Holds(mails[0]));
    Deposit("1_1");
    EXPECT_FALSE(Holds(mails[0]));
    EXPECT_EQ(std::ssize(mailbox.mailList()), kMaxMails + 1);
}

TEST_F(MailTest, TooManyItemsEvictOnlyMailsThatHoldItems) {
    Start();
    const auto gold = Send(MailItemType::Gold, 1);
    Send(MailItemType::Item, "1_1");
    // This mail alone is over the limit, so evicting the small item mail before it is not enough
    // and both go.
    Send(MailItemType::Item, Format("1_{0}", kMaxMailItems + 1));

    Deposit("2_4");
    ASSERT_EQ(mailbox.mailList().size(), 2u);
    EXPECT_EQ(mailbox.mailList().front()->mailInfo.playerMailData->items, "2_4");
    EXPECT_TRUE(Holds(gold));
}

}  // namespace
}  // namespace Game
