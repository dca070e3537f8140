/*
 * Drives the summary panel inside a started game by tapping its buttons, then reads the widgets
 * and the game's systems to see what came of it. One fixture begins as a returning player; the
 * other starts its own game with a server, for a look that has to be downloaded. Both unlock and
 * pass the opening level while they are built, before a test taps its way to the panel. The tests
 * also write to shared singletons by hand, and the order of those writes and the taps matters.
 */
#include "ui/summary/summary_panel.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/engagement/achievement_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/backpack_cells.h"
#include "ui/lobby/returning_player.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/player_achievement.h"
#include "ui/summary/player_summary.h"

// The summary panel of the packed game: the character sheet's figures, and claims on the achievements page.

namespace Game::UI {
namespace {

using Testing::Tap;
using Testing::WaitFor;

class SummaryPanelTest : public Testing::ReturningPlayer {
public:
    /// The panel opens once this level is passed.
    static constexpr int kOpeningLevel = 110102;

protected:
    SummaryPanelTest() {
        LevelSystem& levels = LevelSystem::Instance();
        levels.UnLockLevel(kOpeningLevel, 1);
        levels.PassLevel(BattleMode::BattleMode_Main, kOpeningLevel, 1);
    }

    static void Open() {
        Tap("achievementBtn");
        WaitFor("Summary/playerSummaryBtn");
        Tap("playerSummaryBtn");
        Loop::Advance(0.5f);
    }

    // Goes through a static pointer to the view, so each test calls Open() before this.
    static SummaryPanelViewComponent& Widgets() { return SummaryPanelView::summaryPanelView->Widgets(); }

    // Rows that are not shown stay in the list as inactive objects, so the length of the list does
    // not tell what the player sees: the sheet holds 49 rows and shows 47.
    static std::vector<Ref<PlayerSummaryPrefab>> ShownRows() {
        std::vector<Ref<PlayerSummaryPrefab>> shown;
        for (const Ref<PlayerSummaryPrefab>& row : Widgets().playerSummary->playerSummaryPrefabs) {
            if (row->Owner().IsActive()) shown.push_back(row);
        }
        return shown;
    }

    // Finds the row by the key of its name text, not by the words on the screen, and looks at
    // hidden rows too. A figure without a row gives "(none)", so a comparison fails with a
    // readable value.
    static std::string ValueOf(const std::string& figure) {
        for (const Ref<PlayerSummaryPrefab>& row : Widgets().playerSummary->playerSummaryPrefabs) {
            if (row->summaryNameText->Key() == figure) return row->summaryNumText->GetText();
        }
        return "(none)";
    }
};

TEST_F(SummaryPanelTest, TheSheetShowsEachFigureOnceAndMarksTheTopRunSpeed) {
    Open();
    EXPECT_EQ(ShownRows().size(), 47u) << "the shooting speed and the base damage reduction are not shown";

    // The figures are written straight into the role's properties while the sheet is open, so the
    // test itself calls SetFinallyText() before it reads the rows.
    RoleSystem::Instance().finallyProperty.r_runSpeed = 9.6f;
    RoleSystem::Instance().finallyProperty.r_skillCDReduction = 0.39f;
    Widgets().playerSummary->SetFinallyText();
    EXPECT_EQ(ValueOf("r_runSpeed"), "9.6 (max)");
    // This figure is not set above; the expected 14.4 is 1.5 times the run speed of 9.6.
    EXPECT_EQ(ValueOf("r_superRunSpeed"), "14.4 (max)");
    EXPECT_EQ(ValueOf("r_skillCDReduction"), "39%");
    EXPECT_EQ(Widgets().playerSummary->playerSummaryPrefabs.size(), 49u) << "a refresh reuses the rows";
}

TEST_F(SummaryPanelTest, TappingAFilledBoxPutsTheSheetsMeleeBoxBackAtRest) {
    Open();
    PlayerSummary& sheet = *Widgets().playerSummary;
    const auto filled = std::ranges::find_if(
        sheet.playerEquipList, [](const Ref<PlayerEquipBox>& box) { return box->item->equipInfo != nullptr; });
    // Ends the test when no box is filled, because the end iterator must not be dereferenced
    // below.
    ASSERT_NE(filled, sheet.playerEquipList.end()) << "a returning player wears a weapon";
    Tap("meleeBtn");
    // The melee box has to be seen open first, or the checks after the click could pass with
    // nothing having been closed.
    ASSERT_TRUE(sheet.meleeCloseBtn->Owner().IsActive());
    ASSERT_TRUE(sheet.meleeWeaponBox->curImage->Owner().IsActive());

    (*filled)->btn->onClick.Raise();
    // The click was raised on the button itself and not tapped on the screen, so one frame runs
    // before the result is read.
    Loop::Step();
    EXPECT_FALSE(sheet.meleeCloseBtn->Owner().IsActive());
    EXPECT_FALSE(sheet.meleeWeaponBox->curImage->Owner().IsActive());
    EXPECT_EQ(sheet.meleeWeaponBox->Owner().LocalScale().x, 1);
}

TEST_F(SummaryPanelTest, ALevelWithoutItsRowShowsAnEmptyBar) {
    // Set before the panel opens, so that the sheet is filled for level 999 from the start.
    PlayerSystem::Instance().playerData()->curLevel = 999;
    Open();
    EXPECT_NE(Widgets().playerSummary->stageExpText->GetText().find("/0"), std::string::npos);
    // A division by zero would give infinity or NaN, and neither equals 0, so this also catches an
    // unguarded quotient.
    EXPECT_EQ(Widgets().playerSummary->expImage->fillAmount, 0);
}

TEST_F(SummaryPanelTest, AClaimWhoseRewardHasNoRowIsBookedAndListsNothing) {
    Open();
    Tap("ackievementBtn");
    Loop::Advance(0.5f);
    const Ref<PlayerAchievement> page = Widgets().playerAchievement;
    ASSERT_FALSE(page->achievementList.empty());
    // Held by pointer and not by position, because the claim is expected to move it from the front
    // of the list to the back.
    const Ptr<Achievement> chosen = page->achievementList.front();
    chosen->isGet = true;
    chosen->reward = nullptr;
    page->SetSelectType(PlayerAchievementType::All);
    // The button claims for the page's current achievement, so the test makes sure that this is
    // the altered one before it taps.
    ASSERT_EQ(page->achievement, chosen);

    Tap("getBtn");
    Loop::Advance(0.5f);
    EXPECT_FALSE(Testing::IsVisible("PopGetItems"));
    EXPECT_TRUE(AchievementSystem::Instance().GetPlayerAchievementData(chosen->data->ID)->isReward);
    EXPECT_EQ(page->achievementList.back(), chosen) << "a claimed one goes to the end";
}

/// A returning player with the game's own server, which serves the models that are fetched when first shown.
class SummaryLookDownload : public testing::Test {
protected:
    /// A role skin whose model is fetched.
    static constexpr int kFetchedSkin = 108;

    // The tutorial and server choices are made before Start(). The activity pop-up may or may not
    // come, so it is closed only if shown.
    SummaryLookDownload() {
        game_.SkipTutorial();
        game_.UseBuiltInServer();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
        LevelSystem& levels = LevelSystem::Instance();
        levels.UnLockLevel(SummaryPanelTest::kOpeningLevel, 1);
        levels.PassLevel(BattleMode::BattleMode_Main, SummaryPanelTest::kOpeningLevel, 1);
    }

    Testing::StartedGame game_;
};

TEST_F(SummaryLookDownload, AFinishedDownloadLightsTheStageThatAnotherScreenDarkened) {
    PlayerSystem& player = PlayerSystem::Instance();
    // The skin is given before the panel opens, so that the sheet comes up with a model still to
    // fetch and offers the download button.
    player.GetSkin(player.GetRoleSkinData(kFetchedSkin), true);
    Tap("achievementBtn");
    WaitFor("Summary/playerSummaryBtn");
    Tap("playerSummaryBtn");
    WaitFor("Summary/ui3DDownLoad/downBtn", 5);
    // As the purchase details do when they show a pack.
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Darkened only once the download button is there, so that lighting done while the panel
    // opened cannot satisfy the checks below.
    stage.lightObj->SetActive(false);
    stage.UI3DMode->SetActive(false);

    Tap("Summary/ui3DDownLoad/downBtn");
    Testing::WaitGone("Summary/ui3DDownLoad", 20);
    EXPECT_TRUE(stage.lightObj->IsActive());
    EXPECT_TRUE(stage.UI3DMode->IsActive());
    Loop::Advance(1);
    Testing::UiStage::Screenshot("Summary_look_downloaded");
}

}  // namespace
}  // namespace Game::UI
