#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/handbook_system.h"
#include "game/startup/game_entry.h"
#include "game/support/game_ui.h"
#include "game/support/started_game.h"
#include "support/player.h"

using namespace Game;
using namespace Testing;

namespace {

/// A returning player who has met three monsters that the handbook has not announced yet.
class HandbookUnlocks : public testing::Test {
protected:
    HandbookUnlocks() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        for (const MonsterModel model : {MonsterModel::Zombie, MonsterModel::YoungDeal, MonsterModel::FoodKing}) {
            if (!system().IsUnlockHandbook(model)) system().UnlockHandbook(model);
        }
        entries = system().GetNotShowHandbookList();
    }

    static HandbookSystem& system() { return HandbookSystem::Instance(); }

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
        UIMgr::Pop(PopPanel::Create(PopName::PopUnlockHandBook, {Value(args)}), PopType::Now);
        Loop::Advance(0.1f);
    }

    StartedGame game_;
    std::vector<Ptr<Handbook>> entries;
};

TEST_F(HandbookUnlocks, EachEntryStaysItsTimeAndAJumpGoesOnByOneMarkingOnlyWhatCameOnScreen) {
    ASSERT_GE(entries.size(), 3u);
    entries.resize(3);
    Announce(entries);
    EXPECT_TRUE(IsVisible("PopUnlockHandBook/nameText"));
    EXPECT_EQ(Shown(), (std::vector{true, false, false}));
    GameUi::Screenshot("PopUnlockHandBook");

    Tap("jumpBtn");
    EXPECT_EQ(Shown(), (std::vector{true, true, false})) << "the second is on screen, the third not yet";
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
    Announce({entries[1]});
    Tap("jumpBtn");
    WaitGone("PopUnlockHandBook", 1);
    EXPECT_TRUE(entries[1]->isShow);
}

}  // namespace
