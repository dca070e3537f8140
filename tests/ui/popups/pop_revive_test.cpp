/*
 * Kills the role in a running battle and checks each way out of the revive offer: paying, the
 * advert button, giving up and letting the count-down end. The fixture leaves every test with
 * PopRevive open, and tests that change a condition call `Open` again so that the window takes it
 * in. The battle's phases, such as OnRoleRevive and OnGameEnd Defeat, tell how the offer ended.
 * The parameterised tests switch to the race mode, where the role gets up by itself after a wait.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/config/game_config.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/startup/common_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave_pvp.h"
#include "ui/popups/pop_revive.h"

namespace Game::UI {
namespace {

using Testing::Tap;
using Testing::TextsOf;

constexpr int kPrice = 30;

class PopReviveTest : public testing::Test {
protected:
    PopReviveTest() {
        // Set before the battle begins, so the price on the button is known whatever the game's
        // data says.
        CommonSystem::Instance().commonData->reliveCost = kPrice;
        // A last node without monsters counts as won, and a won battle hurts nobody.
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        // Far more damage than the role can take, so one blow is enough to kill it.
        BattleMediation::role->CutHpByValue(nullptr, DamageType::Physical, "Melee", 1e7f);
        world.WaitForPhase("OnRoleDie");
        Testing::WaitFor("PopRevive/cancelBtn");
        // The offer was opened last, so it is at the back of the list. The wait for its button
        // comes first, since the window opens some time after the death.
        pop = PopPanel::pops().back().As<PopRevive>();
    }

    // Returns a reference, so a test can set the balance by assigning to the call.
    static std::int64_t& Souls() { return PlayerSystem::Instance().playerData()->soulFragment; }
    static int RevivesLeft() { return BattleValueCtrl::Instance().data->rebronCount; }

    Testing::BattleWorld world;
    Ref<PopRevive> pop;
};

TEST_F(PopReviveTest, TheCountDownTicksEachSecondAndEndsInDefeat) {
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->cdText->GetText(), std::to_string(pop->second));
    EXPECT_EQ(pop->demonGoldText->GetText(), std::to_string(kPrice));
    EXPECT_EQ(pop->rebronText->GetText(), std::to_string(RevivesLeft()));
    Testing::UiStage::Screenshot("pop_revive");

    // The extra 0.05 keeps the checks clear of the moment of a tick. With `second` at 10, the text
    // reads 9 after 1.05 seconds, the offer is still open at 9.05, and it ends in defeat by 10.05.
    Loop::Advance(1.05f);
    EXPECT_EQ(pop->cdText->GetText(), std::to_string(pop->second - 1));
    Loop::Advance(static_cast<float>(pop->second) - 2);
    EXPECT_TRUE(pop->isOpen());
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));

    Loop::Advance(1);
    world.WaitForPhase("OnGameEnd Defeat");
    EXPECT_TRUE(BattleMediation::isRoleDieAndDefeat);
    EXPECT_FALSE(pop->isOpen());
}

TEST_F(PopReviveTest, PayingSpendsThePriceAndOneRevive) {
    const int revives = RevivesLeft();
    // One soul fragment short: the tap takes nothing, closes nothing and does not stop the
    // count-down.
    Souls() = kPrice - 1;
    Tap("demonBtn");
    EXPECT_TRUE(pop->isOpen()) << "short of soul fragments";
    EXPECT_EQ(Souls(), kPrice - 1);
    Loop::Advance(1.05f);
    EXPECT_EQ(pop->curSecond, pop->second - 1) << "the count-down goes on";

    Souls() = kPrice + 5;
    Tap("demonBtn");
    world.WaitForPhase("OnRoleRevive");
    EXPECT_FALSE(pop->isOpen());
    // 35 less the price of 30.
    EXPECT_EQ(Souls(), 5);
    EXPECT_EQ(RevivesLeft(), revives - 1);
    EXPECT_TRUE(BattleMediation::role->isAlive());

    // Longer than the whole count-down, so a tick still running after the revive would have
    // brought the defeat.
    Loop::Advance(static_cast<float>(pop->second) + 1);
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat")) << "no tick runs on a closed pop-up";
}

TEST_F(PopReviveTest, TheOfferPutsTheSettingsButtonAwayAndTheCloseTakesTheBossBannerWithIt) {
    BattlePanelViewComponent& hud = BattlePanelView::panelView->Widgets();
    const auto isShown = [](const Ref<SceneObject>& widget) { return widget->IsActive(); };
    EXPECT_FALSE(isShown(&hud.controls->settingBtn->Owner())) << "no pause while the offer stands";
    // Raised while the offer is open, so the banner is there to be taken down when the offer
    // closes.
    EventCenter::SendEvent(EventType::Battle, EventID::MammonTransferOpen, true, 5.0f);
    ASSERT_TRUE(isShown(hud.notices->mammonTransferOpen));

    Souls() = kPrice;
    Tap("demonBtn");
    world.WaitForPhase("OnRoleRevive");
    EXPECT_FALSE(isShown(hud.notices->mammonTransferOpen));
    EXPECT_TRUE(isShown(&hud.controls->settingBtn->Owner())) << "the revived role may pause again";
}

TEST_F(PopReviveTest, GivingUpEndsTheBattle) {
    Tap("cancelBtn");
    // Giving up leads to the same defeat as the end of the count-down, without waiting for it.
    world.WaitForPhase("OnGameEnd Defeat");
    EXPECT_TRUE(BattleMediation::isRoleDieAndDefeat);
}

TEST_F(PopReviveTest, WithoutAdvertsTheButtonSaysSoAndTheCountDownGoesOn) {
    // With the sandbox off there is no advert to play, so the tap brings a message and the offer
    // stays.
    GameConfig::Config().sandbox = false;
    Tap("adBtn");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains(testing::HasSubstr("No advert")));
    EXPECT_TRUE(pop->isOpen());
    Loop::Advance(1.05f);
    EXPECT_EQ(pop->curSecond, pop->second - 1);
}

TEST_F(PopReviveTest, WithNoReviveLeftPayingIsRefused) {
    // The window is already open, so it is opened again to take in the new count. The balance
    // covers the price, which leaves the missing revive as the reason for the refusal.
    BattleValueCtrl::Instance().data->rebronCount = 0;
    pop->Open();
    Souls() = kPrice;
    Tap("demonBtn");
    EXPECT_TRUE(pop->isOpen());
    EXPECT_EQ(Souls(), kPrice);
}

TEST_F(PopReviveTest, TheYearCardMakesEveryReviveFree) {
    BattleRoleCtrl::Instance().isFreeRevive = true;
    pop->Open();
    EXPECT_EQ(pop->count, 0);
    EXPECT_EQ(pop->demonGoldText->GetText(), "Free");
    // With no soul fragments at all, the role can get up only because the revive is free. The
    // advert button gives it straight away.
    Souls() = 0;
    Tap("adBtn");
    world.WaitForPhase("OnRoleRevive");
    EXPECT_FALSE(pop->isOpen());
}

/// In a race the offer is only a wait of five seconds, which the race's own end cuts short.
struct PvpWait {
    int matchSecondsAtOpening;
    /// After this many ticks, the match runs out of time; never when below 0.
    int ticksBeforeTheMatchEnds;
    // The offer must still be open before each of these ticks. With 0 the role gets up as the
    // offer opens.
    int ticksUntilTheRoleGetsUp;
};

class PopRevivePvpTest : public PopReviveTest, public testing::WithParamInterface<PvpWait> {
protected:
    // Runs after the base constructor, so the offer has already been opened in the normal mode;
    // the test opens it again to get the race layout.
    void SetUp() override {
        BattleModeSystem::Instance().curBattleMode =
            BattleModeSystem::Instance().GetBattleMode(BattleMode::BattleMode_PVP);
        BattleWave_PvP::timeLong = GetParam().matchSecondsAtOpening;
    }

    void TearDown() override {
        // The mode and the match time are shared by the whole program, so they are put back for
        // the tests that follow.
        BattleModeSystem::Instance().curBattleMode = nullptr;
        BattleWave_PvP::timeLong = matchSeconds;
    }

    // Counts the pooled sounds under this name; 0 means that none was played.
    static std::size_t RevivalSounds() { return PoolableUtil::GetPoolList<Sound>("us_chongsheng").size(); }

    // Initialised while the fixture is built, before `SetUp` overwrites the time.
    const int matchSeconds = BattleWave_PvP::timeLong;
};

TEST_P(PopRevivePvpTest, TheRoleGetsUpOnceWhenTheWaitOrTheMatchRunsOut) {
    const PvpWait wait = GetParam();
    const int revives = RevivesLeft();
    pop->Open();
    EXPECT_TRUE(pop->pvpObj->IsActive());
    EXPECT_FALSE(pop->normalObj->IsActive());
    for (int tick = 0; tick < wait.ticksUntilTheRoleGetsUp; ++tick) {
        ASSERT_TRUE(pop->isOpen()) << "tick " << tick;
        EXPECT_EQ(pop->cdText2->GetText(), std::to_string(5 - tick));
        // Set before the step, so the coming tick already finds the match over. In the second case
        // the text reads 5, then 4, the time drops to 0, and the role is up after two ticks
        // instead of five. A value of -1 never equals a tick.
        if (tick == wait.ticksBeforeTheMatchEnds) BattleWave_PvP::timeLong = 0;
        Loop::Advance(1);
    }
    world.WaitForPhase("OnRoleRevive");
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(RevivesLeft(), revives - 1);
    EXPECT_EQ(RevivalSounds(), 0u) << "the wait is no revive that was paid for";

    // Outlasts the full wait of five seconds, so a tick left running would take a second revive.
    Loop::Advance(6);
    EXPECT_EQ(RevivesLeft(), revives - 1) << "the role gets up once";
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PopRevivePvpTest,
    testing::Values(PvpWait{.matchSecondsAtOpening = 60, .ticksBeforeTheMatchEnds = -1, .ticksUntilTheRoleGetsUp = 5},
                    PvpWait{.matchSecondsAtOpening = 60, .ticksBeforeTheMatchEnds = 1, .ticksUntilTheRoleGetsUp = 2},
                    PvpWait{.matchSecondsAtOpening = 0, .ticksBeforeTheMatchEnds = -1, .ticksUntilTheRoleGetsUp = 0}));

}  // namespace
}  // namespace Game::UI
