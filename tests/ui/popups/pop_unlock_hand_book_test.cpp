/*
 * Starts a whole game, unlocks three monsters in the handbook and pops the window that announces
 * them. The fixture keeps the waiting entries as shared pointers and hands the same objects to the
 * window, so the isShow flags the window sets can be read back through the fixture. Simulated time
 * and taps on the jump button then drive the window from entry to entry until it closes.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/handbook_system.h"
#include "game/startup/game_entry.h"
#include "game/support/game_ui.h"
#include "game/support/started_game.h"
#include "support/player.h"

using namespace Game;
using namespace Testing;

namespace {

using testing::ElementsAre;

/// A returning player who has met three monsters that the handbook has not announced yet.
class HandbookUnlocks : public testing::Test {
protected:
    HandbookUnlocks() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        for (const MonsterModel model : {MonsterModel::Zombie, MonsterModel::YoungDeal, MonsterModel::FoodKing}) {
            // The check leaves alone a model that the started game already has unlocked.
            if (!system().IsUnlockHandbook(model)) system().UnlockHandbook(model);
        }
        // Taken after the unlocks, since the list is a copy of what is waiting at this moment.
        entries = system().GetNotShowHandbookList();
    }

    static HandbookSystem& system() { return HandbookSystem::Instance(); }

    static std::string NameOf(const Ptr<Handbook>& entry) {
        return ToLocalizationText(system().GetMonsterBaseDataByHandbookId(entry->data->handbookId)->name);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        shown.reserve(entries.size());
        for (const Ptr<Handbook>& entry : entries)
            shown.push_back(entry->isShow);
        return shown;
    }

    void Announce(std::vector<Ptr<Handbook>> list) {
        Args args;
        args.reserve(list.size());
        for (const Ptr<Handbook>& entry : list)
            args.emplace_back(entry);
        // The entries travel as one argument that is itself a list, hence the Value around args.
        UIMgr::Pop(PopPanel::Create(PopName::PopUnlockHandBook, {Value(args)}), PopType::Now);
        // A tenth of a second is enough for the first entry to be shown and marked.
        Loop::Advance(0.1f);
    }

    StartedGame game_;
    std::vector<Ptr<Handbook>> entries;
};

TEST_F(HandbookUnlocks, EachEntryStaysItsTimeAndAJumpGoesOnByTwoMarkingTheOneItPasses) {
    ASSERT_GE(entries.size(), 3u);
    // More entries may be waiting, and the expected flags below have exactly three.
    entries.resize(3);
    Announce(entries);
    EXPECT_TRUE(IsVisible("PopUnlockHandBook/nameText"));
    EXPECT_EQ(Shown(), (std::vector{true, false, false}));
    EXPECT_THAT(TextsOf("PopUnlockHandBook/nameText"), ElementsAre(NameOf(entries[0])));
    GameUi::Screenshot("PopUnlockHandBook");

    // The second is passed over but marked, and the third comes on screen for its time.
    Tap("jumpBtn");
    EXPECT_EQ(Shown(), (std::vector{true, true, true}));
    EXPECT_THAT(TextsOf("PopUnlockHandBook/nameText"), ElementsAre(NameOf(entries[2])));
    // 2.8 s after the jump the third entry is still up and at 3.2 s it is gone, which brackets a
    // stay of three seconds.
    Loop::Advance(2.8f);
    EXPECT_TRUE(IsVisible("PopUnlockHandBook"));
    Loop::Advance(0.4f);
    EXPECT_FALSE(IsVisible("PopUnlockHandBook"));
}

TEST_F(HandbookUnlocks, EachEntryStaysItsTimeWithoutAJumpAndTheWindowAtMostThatTimesTheEntries) {
    ASSERT_GE(entries.size(), 3u);
    entries.resize(3);
    Announce(entries);
    // With the 0.1 s from Announce the checks fall at 3.1, 6.1 and 9.1 s, just past each change.
    Loop::Advance(3);
    EXPECT_EQ(Shown(), (std::vector{true, true, false}));
    Loop::Advance(3);
    EXPECT_EQ(Shown(), (std::vector{true, true, true}));
    Loop::Advance(3);
    EXPECT_FALSE(IsVisible("PopUnlockHandBook")) << "within three times three seconds";
}

TEST_F(HandbookUnlocks, ASingleEntryClosesAfterItsTimeOrAtOnceOnAJump) {
    ASSERT_GE(entries.size(), 2u);
    Announce({entries[0]});
    Loop::Advance(3.1f);
    EXPECT_FALSE(IsVisible("PopUnlockHandBook"));
    // A second entry is used because the first is already marked, so its flag would prove nothing
    // about the jump.
    Announce({entries[1]});
    Tap("jumpBtn");
    WaitGone("PopUnlockHandBook", 1);
    EXPECT_TRUE(entries[1]->isShow);
}

}  // namespace
