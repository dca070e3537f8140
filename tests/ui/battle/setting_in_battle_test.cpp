/*
 * Checks the pause menu inside a running battle: resuming, restarting, leaving and putting a stuck
 * role back. Open shows the menu and confirms the pause; restart and exit then go through a yes/no
 * question. The tests follow the outcome in the pause flag, in the phases the battle world records
 * and in two counters hooked to the menu's actions. Vigor, level cost and the win flag are shared
 * game state, which a test sets before it opens the menu.
 */
#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/common_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/widgets/restart_transition.h"
#include "ui/battle/widgets/setting_in_battle.h"

namespace Game::UI {
namespace {

using testing::Contains;
using testing::HasSubstr;
using Testing::Tap;
using Testing::TextsOf;

constexpr int kResetCoolDown = 5;

class SettingInBattleTest : public testing::Test {
protected:
    SettingInBattleTest() {
        // Set before the menu exists, so that the menu finds this value whenever it reads it.
        CommonSystem::Instance().commonData->resectRolePointCd = kResetCoolDown;
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        // The black mask of the node's entry fades.
        Loop::Advance(0.5f);
        const Ref<SceneObject> hud = Template::FromText(R"(
            <Widget anchor="fill">
              <RestartTransition name="transition"/>
              <SettingInBattle name="setting" restartTransition="transition" active="false"/>
            </Widget>)")
                                         ->Instantiate(UIRoot::MNormalTrans());
        // The menu is created inactive, and a plain search would pass over it.
        menu = hud->GetComponentInChildren<SettingInBattle>(Search::IncludeInactive);
        // The actions only count, so a test can tell which of them ran. They capture the fixture
        // itself, which therefore has to outlive the menu's use of them.
        menu->RestartAction = Unowned([this] { ++restarts; });
        menu->ExitAction = Unowned([this] { ++exits; });
    }

    void Open() {
        menu->Show();
        Loop::Step();
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
        // failure here ends Open but not the test that called it.
        ASSERT_TRUE(BattleMediation::isPause);
    }

    // This and Vigor return references to the live data, so assigning through them changes what
    // the game itself reads.
    static LevelData& Level() { return *BattleModeSystem::Instance().curBattleMode->levelData; }
    static int& Vigor() { return VigorSystem::Instance().playerVigorData->curVigor; }

    Testing::BattleWorld world;
    Ref<SettingInBattle> menu;
    int restarts = 0;
    int exits = 0;
};

TEST_F(SettingInBattleTest, OpeningPausesAndResumingGoesOn) {
    Open();
    Testing::UiStage::Screenshot("pause_menu");
    Tap("cancelBtn");
    EXPECT_FALSE(menu->Owner().IsActive());
    EXPECT_FALSE(BattleMediation::isPause);
}

TEST_F(SettingInBattleTest, AConfirmedRestartPaysTheVigorAfterRestarting) {
    VigorSystem::Instance().isNeedCostVigor = true;
    Level().costVit = 6;
    Vigor() = 10;
    Open();
    Tap("restartBtn");
    EXPECT_FALSE(menu->Owner().IsActive());
    Tap("PopSelect/yesBtn");
    // The vigor is paid only after the restart, so the balance is read once this phase has been
    // seen: 10 - 6 = 4.
    world.WaitForPhase("OnRestartDone");
    EXPECT_EQ(Vigor(), 4);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(BattleMediation::isPause);
}

TEST_F(SettingInBattleTest, ARestartThatCannotBePaidResumesTheBattle) {
    VigorSystem::Instance().isNeedCostVigor = true;
    Level().costVit = 6;
    // One less than the cost of 6, the nearest amount that cannot pay.
    Vigor() = 5;
    Open();
    // Takes away the phases recorded so far, so that HasSeen below speaks only of what follows the
    // tap.
    world.TakePhases();
    Tap("restartBtn");
    Tap("PopSelect/yesBtn");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains(HasSubstr("vigor")));
    // Gives a restart that should not happen the time to show itself. Checking at once could miss
    // it.
    Loop::Advance(0.5f);
    EXPECT_FALSE(world.HasSeen("OnRestart"));
    EXPECT_EQ(Vigor(), 5);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(BattleMediation::isPause);
}

TEST_F(SettingInBattleTest, DecliningAConfirmationResumes) {
    for (const char* button : {"restartBtn", "exitBtn"}) {
        SCOPED_TRACE(button);
        // The second round opens the menu again after a declined question, so it also shows that
        // the first one left the menu usable.
        Open();
        Tap(button);
        Tap("PopSelect/noBtn");
        EXPECT_FALSE(BattleMediation::isPause);
    }
    // Neither counter goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(restarts + exits, 0);
}

TEST_F(SettingInBattleTest, LeavingBeforeTheWinIsADefeat) {
    Open();
    Tap("exitBtn");
    Tap("PopSelect/yesBtn");
    world.WaitForPhase("OnGameEnd Defeat");
    EXPECT_EQ(exits, 1);
}

TEST_F(SettingInBattleTest, LeavingAfterTheWinIsAWin) {
    // The taps are the same as in the defeat test. Only this flag decides which end is reported.
    BattleMediation::isRealWin = true;
    Open();
    Tap("exitBtn");
    Tap("PopSelect/yesBtn");
    world.WaitForPhase("OnGameEnd Win");
}

TEST_F(SettingInBattleTest, TheRescuePutsTheRoleBackAndThenCoolsDown) {
    Testing::BattleWorld::PlaceRole(Vector3(6, 0, 6));
    // Read back from the view and not taken from the vector above, so the distance below starts
    // from where the role really stands.
    const Vector3 moved = BattleMediation::role->ViewCtrl->Owner().Position();
    Open();
    Tap("resetBtn");
    EXPECT_FALSE(menu->Owner().IsActive());
    EXPECT_FALSE(BattleMediation::isPause);
    Loop::Step();
    // Asks only that the role has clearly moved and does not fix the spot it returns to.
    EXPECT_GT(glm::distance(BattleMediation::role->ViewCtrl->Owner().Position(), moved), 1.0f);
    // In this menu canAttack tells whether the rescue is ready: false during the cooldown and true
    // again after it.
    EXPECT_FALSE(menu->canAttack);

    Open();
    Tap("resetBtn");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains(HasSubstr("moment")));
    // A refused rescue leaves the menu open, unlike a successful one, so the test has to close it
    // by hand.
    EXPECT_TRUE(menu->Owner().IsActive());
    Tap("cancelBtn");

    Loop::Advance(kResetCoolDown + 0.1f);
    EXPECT_TRUE(menu->canAttack);
}

}  // namespace
}  // namespace Game::UI
