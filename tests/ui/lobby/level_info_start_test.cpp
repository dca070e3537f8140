#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/level_system.h"
#include "game/progression/vigor_system.h"
#include "support/test_assets.h"
#include "ui/levels/level_info_panel.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using testing::Contains;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr int kLevel = 110102;

/// A player after guide 401, from which the main mode asks for vigor, and before guide 601, until which the level's
/// information asks for none. The guides' progress lives in the save: a guide of the list without a row there is
/// unfinished. The package has no guide 601, so one takes the place of a packed guide's file, alone in the list, and
/// the list is read again.
class StartBetweenVigorGuides : public Testing::ReturningPlayer {
protected:
    StartBetweenVigorGuides() {
        Testing::MountAssets({{"guides/GuideList.txt", "401"},
                              {"guides/401.json", R"({"ID": 601, "preID": 401, "GuideSteps": [],)"
                                                  R"("TriggerPredicate": "GuideTrigger_PanelOpen",)"
                                                  R"("TriggerPredicateArgs": "Mall"})"}});
        GuideMgr::Init(New<AsyncProcess>());
        LevelSystem::Instance().UnLockLevel(kLevel, 1);
        VigorSystem::Instance().playerVigorData->curVigor = 0;
    }

    /// Presses the level's play button with a role strong enough for it, and returns the toasts of the next seconds.
    static std::set<std::string> PressPlay() {
        Tap("startBtn");
        WaitFor("2/btn");
        Tap("2/btn");
        WaitFor("playBtn");
        UIMgr::GetUIView<LevelInfoPanelView>(UIName::LevelInfo)->combatScore = 1e6f;
        Tap("playBtn");
        std::set<std::string> toasts;
        for (int i = 0; i < 30; ++i) {
            if (IsVisible("msgText")) toasts.insert(TextsOf("msgText").front());
            Loop::Advance(0.1f);
        }
        return toasts;
    }
};

TEST_F(StartBetweenVigorGuides, OffersTicketsOnlyWhenTicketsAreShort) {
    ASSERT_TRUE(GuideMgr::IsGuideDone(401));
    ASSERT_FALSE(GuideMgr::IsGuideDone(601));
    const Ptr<LevelData> level = LevelSystem::Instance().GetLevelData(kLevel);
    ASSERT_GT(level->costVit, 0);

    struct Case {
        int tickets;
        const char* toast;
        bool isOffered;
    };
    for (const Case& shortage : {Case{0, "Not enough vigor", false}, Case{1, "Not enough fracture fragments", true}}) {
        SCOPED_TRACE(shortage.toast);
        level->challengeTicketCount = shortage.tickets;
        if (shortage.tickets > 0) VigorSystem::Instance().playerVigorData->curVigor = level->costVit;

        const std::set<std::string> toasts = PressPlay();
        EXPECT_THAT(toasts, Contains(shortage.toast));
        EXPECT_EQ(IsVisible("PopAD/aD_GetMaterial"), shortage.isOffered);
        EXPECT_TRUE(IsVisible("playBtn")) << "the battle started";
        while (UIMgr::TryBackUI()) {
            Loop::Advance(0.5f);
        }
    }
    level->challengeTicketCount = 0;
}

/// A returning player whose combat score is below a later level's recommended power.
class StartBelowRecommendedPower : public Testing::ReturningPlayer {};

TEST_F(StartBelowRecommendedPower, PlayingAnywayFromTheWarningStartsTheLevel) {
    constexpr int kLaterLevel = 110106;
    LevelSystem::Instance().UnLockLevel(kLaterLevel, 1);
    VigorSystem::Instance().playerVigorData->curVigor = 100;
    Tap("startBtn");
    WaitFor("6/btn");
    Tap("6/btn");
    WaitFor("playBtn");
    UIMgr::GetUIView<LevelInfoPanelView>(UIName::LevelInfo)->combatScore = 0;
    Tap("playBtn");
    WaitFor("yesBtn2");
    Tap("yesBtn2");
    for (int i = 0; i < 30; ++i) {
        Loop::Advance(0.1f);
    }
    EXPECT_FALSE(IsVisible("playBtn")) << "the level did not start";
    EXPECT_FALSE(IsVisible("PopUpCombatScore"));
}

}  // namespace
}  // namespace Game::UI
