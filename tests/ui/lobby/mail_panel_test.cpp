/*
 * Plays the mailbox screen of a started game through taps, scrolling and moved clocks, and
 * compares what is shown with the state of the mail and player systems. The tests put mails in
 * through MailSystem, open the screen through UIMgr, and read widgets by name or the panel view
 * itself. Mails and balances live in singletons that the tests and the screen share. The loop runs
 * between a change and the check on the screen, which gives the panel frames in which to follow.
 */
#include "ui/lobby/mail_panel.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/mail.h"
#include "game/engagement/mail_system.h"
#include "game/progression/player_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "ui/character/item_prefab.h"
#include "ui/lobby/returning_player.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// A returning player on the home screen, with room for many mails.
class MailScreen : public ReturningPlayer {
protected:
    // The paging test holds 26 mails at once, its 25 and one sent later, so the limit must not
    // fall below that.
    MailScreen() { CommonSystem::Instance().commonData->mailMaxCount = 100; }

    static Ptr<Mail> Send(MailItemType kind, const Value& content) {
        // The callback writes to this local by reference, so it has to run before Send returns; if
        // it did not run, the result would be null.
        Ptr<Mail> sent;
        MailSystem::Instance().CreateAMail(MailType::MailMessage,
                                           Unowned([&](Mail& mail) { sent = &mail.AddMailItem(kind, content); }));
        Loop::Step();
        return sent;
    }

    static void DeleteAll() {
        // Walks a copy of the list, so that a mail leaving the system's own list on Delete cannot
        // upset the loop.
        for (const Ptr<Mail>& mail : std::vector(MailSystem::Instance().mailList()))
            mail->Delete();
        Loop::Step();
    }

    /// An item of the bag that stacks, or does not, other than `besides`.
    static int Material(bool stacks, int besides = 0) {
        // Gives 0 when no row fits, which the caller has to check; for the same reason 0 as
        // `besides` means that nothing is excluded.
        const Ptr<ItemData> row = DataSystem::GetConfigTable<ItemData>()->Where([=](const ItemData& item) {
            return item.itemAddType == ItemAddType::InBag && (item.stackMax > 1) == stacks && item.ID != besides;
        });
        return row ? row->ID : 0;
    }

    // The tests compare these balances with the bare amounts of the mails, so they rely on a
    // player who starts with no gold and no souls.
    static std::int64_t Gold() { return PlayerSystem::Instance().playerData()->demonGold; }
    static std::int64_t Soul() { return PlayerSystem::Instance().playerData()->soulFragment; }

    static MailPanelView& Panel() { return *UIMgr::GetUI(UIName::Mail)->View().As<MailPanelView>(); }

    static void OpenMail() {
        UIMgr::OpenUI(UIName::Mail, false);
        WaitFor("Mail");
        Loop::Advance(0.1f);
    }

    /// The count texts of the shown attachments, in their order on the screen.
    static std::vector<std::string> SlotCounts() {
        std::vector<std::string> counts;
        // Inactive children are skipped, so slots that exist but are hidden do not count as
        // attachments.
        for (const Ref<SceneObject>& slot : VisibleObject("mailInfoShow/itemTrans").Children()) {
            if (slot->IsActive()) counts.push_back(slot->GetComponentInChildren<ItemPrefab>()->itemCount->GetText());
        }
        return counts;
    }
};

// A larger unit takes over only when enough of it is left: 1 day 5 hours reads as 24 + 5 = 29
// hours, and 1:30 as 90 minutes. Fractions are cut, so 2:30 gives 2 hours, and a time already past
// gives 0 rather than a negative number.
TEST(MailTimeLeft, CountsWholeUnitsOfTheTimeLeft) {
    const GameUi ui;
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(3, 0, 0, 0), "3 days left"},    {TimeSpan(1, 5, 0, 0), "29 hours left"},
        {TimeSpan(2, 30, 0), "2 hours left"},     {TimeSpan(1, 30, 0), "90 minutes left"},
        {TimeSpan(0, 1, 40), "100 seconds left"}, {TimeSpan(0, 0, -3), "0 seconds left"},
    };
    for (const auto& [left, shown] : cases)
        EXPECT_EQ(MailInfoShow::TimeLeftText(left), shown) << left.TotalSeconds();
    EXPECT_FALSE(MailInfoShow::NeedsCountdown(TimeSpan(2, 30, 0)));
    EXPECT_TRUE(MailInfoShow::NeedsCountdown(TimeSpan(1, 30, 0)));
}

TEST_F(MailScreen, AnEmptyMailboxSaysSoAndShowsNoMail) {
    OpenMail();
    EXPECT_TRUE(IsVisible("noMailShow"));
    EXPECT_FALSE(IsVisible("mailInfoShow"));
    EXPECT_FALSE(IsVisible("MailPrefab"));
    GameUi::Screenshot("Mail_empty");
}

TEST_F(MailScreen, TwentyFiveMailsComeInPagesOfTenAsTheListScrolls) {
    for (int i = 0; i < 25; ++i)
        Send(MailItemType::Gold, i + 1);
    OpenMail();
    MailPanelView& panel = Panel();
    // Compares by index over the rows, so the list must be at least as long as the rows. That
    // holds before the deletion below, but not after it, when 25 rows face one mail.
    const auto rowsShowTheirMails = [&] {
        for (std::size_t i = 0; i < panel.mailPrefabs.size(); ++i) {
            if (panel.mailPrefabs[i]->mail != panel.mailList[i]) return false;
        }
        return true;
    };
    EXPECT_EQ(panel.mailPrefabs.size(), 10u);

    const Ref<ScrollBar>& bar = panel.Widgets().verScor;
    // Each move of the bar brings in one more page: 10 rows become 20, and then the last 5 mails
    // make 25.
    bar->SetValue(0.79f);
    Loop::Advance(0.1f);
    EXPECT_EQ(panel.mailPrefabs.size(), 20u);
    bar->SetValue(0);
    Loop::Advance(0.1f);
    EXPECT_EQ(panel.mailPrefabs.size(), 25u);
    EXPECT_TRUE(rowsShowTheirMails());

    // Deleting the received mails refills the rows that exist and hides the rest.
    Tap("getAllBtn");
    // Sent after everything was taken, so this is the one mail with something left in it, and the
    // deletion has to spare it.
    Send(MailItemType::Gold, 1);
    Tap("deleteBtn");
    Loop::Advance(0.1f);
    ASSERT_EQ(panel.mailList.size(), 1u);
    EXPECT_EQ(panel.mailPrefabs.size(), 25u);
    EXPECT_TRUE(panel.mailPrefabs[0]->Owner().IsActive());
    EXPECT_FALSE(panel.mailPrefabs[1]->Owner().IsActive());
}

TEST_F(MailScreen, RepeatedItemsShareASlotUnlessTheyDoNotStack) {
    const struct {
        bool stacks;
        std::vector<std::string> counts;
    } cases[] = {
        {true, {"1", "3"}},             // the last id comes first
        {false, {"1", "1", "1", "1"}},  // B, then three single A
    };
    for (const auto& test : cases) {
        // The mail of the previous case would otherwise still be in the list when the screen opens
        // again.
        DeleteAll();
        const int a = Material(test.stacks);
        // Stacks in both cases and differs from `a`, so that only the stacking of `a` changes the
        // expected slots.
        const int b = Material(true, a);
        ASSERT_TRUE(a != 0 && b != 0) << "the package has no such material";
        // Entries are id_count joined by @. The three entries of `a` are split by one of `b`, so a
        // merge to 3 shows that equal ids need not be neighbours.
        const std::string items = Format("{0}_1@{0}_1@{1}_1@{0}_1", a, b);
        Send(MailItemType::Item, items);
        OpenMail();
        Loop::Advance(0.1f);
        EXPECT_EQ(SlotCounts(), test.counts) << test.stacks;
        EXPECT_TRUE(IsVisible("mailInfoShow/getBtn"));
        UIMgr::CloseUI(UIName::Mail);
        Loop::Advance(1);
    }
}

TEST_F(MailScreen, GoldAndSoulAreOfferedAndTakenOnce) {
    MailSystem::Instance().CreateAMail(MailType::MailMessage, [](Mail& mail) {
        mail.AddMailItem(MailItemType::Gold, 70).AddMailItem(MailItemType::Soul, 5);
    });
    Loop::Step();
    OpenMail();
    EXPECT_THAT(SlotCounts(), ElementsAre("70", "5"));
    EXPECT_THAT(TextsOf("mailInfoShow/mailTimeText"), ElementsAre("3 days left"));
    ASSERT_TRUE(IsVisible("mailInfoShow/getBtn"));
    EXPECT_TRUE(IsVisible("getAllBtn"));
    GameUi::Screenshot("Mail");

    // One tap pays both attachments; with nothing left to take, the take buttons give way to the
    // delete button.
    Tap("mailInfoShow/getBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 70);
    EXPECT_EQ(Soul(), 5);
    EXPECT_FALSE(IsVisible("mailInfoShow/getBtn"));
    EXPECT_FALSE(IsVisible("getAllBtn"));
    EXPECT_TRUE(IsVisible("deleteBtn"));
    Tap("deleteBtn");
    Loop::Advance(0.1f);
    EXPECT_TRUE(MailSystem::Instance().mailList().empty());
    EXPECT_TRUE(IsVisible("noMailShow"));
}

// The first mail pays 5 before the screen opens and the second 7, which makes 12. Paying the taken
// mail again would give 17.
TEST_F(MailScreen, TakeAllGrantsOnlyWhatIsLeft) {
    const Ptr<Mail> taken = Send(MailItemType::Gold, 5);
    taken->Receive();
    Send(MailItemType::Gold, 7);
    OpenMail();
    Tap("getAllBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 12);
    EXPECT_FALSE(IsVisible("getAllBtn"));
    EXPECT_FALSE(IsVisible("mailInfoShow/getBtn"));
}

TEST_F(MailScreen, TheLastHourCountsDownAndTheExpiredMailLeavesTheList) {
    const Ptr<Mail> mail = Send(MailItemType::Gold, 5);
    // The extra 30 seconds keep the text at 90 minutes while the screen opens.
    TimeUtil::SetNetTime(mail->mailInfo.endTime() - TimeSpan(1, 30, 30));
    OpenMail();
    EXPECT_THAT(TextsOf("mailInfoShow/mailTimeText"), ElementsAre("90 minutes left"));
    TimeUtil::SetNetTime(mail->mailInfo.endTime() - TimeSpan(0, 0, 30));
    // Just over one second, enough for a countdown that refreshes every second. The exact number
    // depends on the time that has run, so only the unit is checked.
    Loop::Advance(1.05f);
    EXPECT_THAT(TextsOf("mailInfoShow/mailTimeText"), ElementsAre(testing::EndsWith(" seconds left")));
    TimeUtil::SetNetTime(mail->mailInfo.endTime() + TimeSpan(0, 0, 1));
    // Moves the device clock past the end as well as the network time. The distance is measured on
    // Clock::Now and added to the UTC time, so a time zone offset between the two does not matter:
    // with 3 days left, UTC moves on by 3 days and 1 second.
    Clock::SetUtcNow(Clock::UtcNow() + (mail->mailInfo.endTime() - Clock::Now()) + TimeSpan(0, 0, 1));
    Loop::Advance(1.05f);
    EXPECT_TRUE(Panel().mailList.empty());
    EXPECT_FALSE(IsVisible("MailPrefab"));
}

}  // namespace
