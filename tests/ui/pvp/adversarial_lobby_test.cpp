#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_manager.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/pvp/adversarial_item.h"
#include "ui/pvp/battle_mode_adversarial_panel.h"

namespace Game::UI {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr char kLobby[] = "BattleMode_Adversarial";

/// Whether the widget's own object is switched on.
template <class T>
bool Shown(const Ref<T>& widget) {
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        return widget->IsActive();
    } else {
        return widget->Owner().IsActive();
    }
}

/// A returning player in the PVP lobby, with the packaged PVP tuning: three free slots and one for rent at 50 soul
/// fragments for 7 days, 10 games a day.
class PvpLobby : public testing::Test {
protected:
    PvpLobby() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        // The home stage finishes putting up the role before the lobby moves it.
        Engine::Loop::Advance(2);
        Open();
    }

    static void Open() {
        UIManager::Instance().OpenUI(kLobby);
        WaitFor(kLobby);
        Engine::Loop::Advance(1);
    }

    static PVPSystem& pvp() { return PVPSystem::Instance(); }
    static const Ptr<PVPChestBox>& Box(std::size_t index) { return pvp().playerChestBox.at(index); }
    static BattleMode_AdversarialPanelViewComponent& Lobby() {
        return *Testing::VisibleObject(kLobby).GetComponent<BattleMode_AdversarialPanelViewComponent>();
    }
    static AdversarialItem& Slot(std::size_t index) { return *Lobby().adversarialItems.at(index); }
    static std::string Text(const Ref<Text>& text) { return text->GetText(); }

    /// Lets network time pass, ticks the timers and draws the slots again.
    static void Wait(double seconds) {
        TimeUtil::SetNetTime(TimeUtil::NetNow().AddSeconds(seconds));
        Engine::Loop::Step();
    }

    static void Redraw() {
        Testing::VisibleObject(kLobby);
        pvp().UpdateChestBox();
        Engine::Loop::Advance(0.1f);
    }

    Testing::StartedGame game_;
};

TEST_F(PvpLobby, ANewRecordShowsRankOneNoCupsTenGamesAndThreeFreeSlotsWithOneForRent) {
    BattleMode_AdversarialPanelViewComponent& lobby = Lobby();
    EXPECT_EQ(Text(lobby.rankText), "Rank: Rookie I");
    EXPECT_EQ(Text(lobby.cupText), "Cups: 0");
    EXPECT_EQ(Text(lobby.cupText2), "0");
    EXPECT_EQ(Text(lobby.winRateText), "Best cups: 0");
    EXPECT_EQ(Text(lobby.winRateText2), "0%");
    EXPECT_EQ(Text(lobby.leftEnterCount), "Games left today: 10");
    EXPECT_TRUE(IsVisible("weatMatchingObj"));
    EXPECT_FALSE(IsVisible("matchingObj"));

    ASSERT_EQ(lobby.adversarialItems.size(), 4u);
    // Only the first empty slot shows the points towards the next chest.
    EXPECT_TRUE(Shown(Slot(0).sliderObj));
    EXPECT_EQ(Text(Slot(0).valueText), "0/15");
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(Shown(Slot(i).sliderObj)) << i;
        EXPECT_TRUE(Shown(Slot(i).noneChestText)) << i;
    }
    AdversarialItem& forRent = Slot(3);
    EXPECT_TRUE(Shown(forRent.lockIcon));
    EXPECT_TRUE(Shown(forRent.goldOb));
    EXPECT_EQ(Text(forRent.goldText), "50");
    EXPECT_EQ(Text(forRent.dayText), "7d");
    EXPECT_EQ(forRent.dayText->color, forRent.dayTextBColor);
    Engine::Loop::Advance(3);
    Testing::UiStage::Screenshot("pvp-lobby-idle");
}

TEST_F(PvpLobby, CountDownsReadInWholeHoursAndMinutes) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1h2m"}, Case{25 * 3600, "25h0m"}, Case{59, "0h0m"}, Case{0, "0h0m"},
                          Case{-3, "0h0m"}, Case{24 * 3600 + 61, "24h1m"}}) {
        EXPECT_EQ(AdversarialItem::CountDownText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(PvpLobby, EachChestSlotStateShowsItsPlateLabelAndTime) {
    // A won chest cools at once; one whose count-down is not running waits to be started.
    pvp().DoRandomChest(Box(0));
    pvp().DoRandomChest(Box(1));
    Box(1)->chest->StopTimer();
    Redraw();

    AdversarialItem& waiting = Slot(1);
    EXPECT_TRUE(Shown(waiting.greenIcon));
    EXPECT_EQ(Text(waiting.greenBtnText), "Open");
    EXPECT_EQ(Text(waiting.timeTt), std::to_string(Box(1)->chest->Info->costHour) + "h");
    EXPECT_EQ(waiting.greenIcon->color, waiting.blueSpr);
    EXPECT_TRUE(Shown(waiting.goldOb));
    EXPECT_FALSE(Shown(waiting.canOpen));

    AdversarialItem& cooling = Slot(0);
    EXPECT_EQ(Text(cooling.greenBtnText), "Unlocking");
    EXPECT_TRUE(Shown(cooling.timeTt));
    EXPECT_EQ(Text(cooling.timeTt), "3h0m");
    // The bar moves on to the first slot that is still empty.
    EXPECT_FALSE(Shown(cooling.sliderObj));
    EXPECT_TRUE(Shown(Slot(2).sliderObj));

    // The slot's own count-down follows the chest: 3725 s left read 1 h 2 m.
    const Ptr<TimeTask>& countDown = Box(0)->chest->timeTask;
    countDown->Subtract(countDown->currentTime - 3725);
    Engine::Loop::Advance(1.05f);
    EXPECT_EQ(Text(cooling.timeTt), "1h2m");
    Testing::UiStage::Screenshot("pvp-slots-cooling-waiting");

    // At its end the same slot turns ready without a redraw, and a redraw adds the ready mark.
    countDown->Subtract(countDown->currentTime);
    Engine::Loop::Advance(1.05f);
    EXPECT_TRUE(Box(0)->chest->timeEnd);
    EXPECT_EQ(Text(cooling.greenBtnText), "Open");
    EXPECT_TRUE(Shown(cooling.textEffect));
    EXPECT_FALSE(Shown(cooling.timeTt));
    EXPECT_FALSE(Shown(cooling.goldOb));
    EXPECT_EQ(cooling.greenIcon->color, cooling.greenSpr);
    Redraw();
    EXPECT_TRUE(Shown(cooling.canOpen));
    EXPECT_FALSE(Shown(cooling.icon));
    Testing::UiStage::Screenshot("pvp-slots-ready");

    // A press on a chest opens its pop-up.
    Tap("slot1/adversarialItems");
    WaitFor("PopShowPvpChest");
}

TEST_F(PvpLobby, AChestOfMoreThanADayReadsItsTotalHours) {
    pvp().DoRandomChest(Box(0));
    Box(0)->chest->StartCooling();
    // However long its kind, the count-down is stretched to 25 h left.
    Box(0)->chest->timeTask->currentTime = 25 * 3600 + 30;
    Redraw();
    EXPECT_EQ(Text(Slot(0).timeTt), "25h0m");
}

TEST_F(PvpLobby, RentingTheFourthSlotAsksThenShowsTheLeaseDaysOrRefusesWithoutSoul) {
    PlayerData& player = *PlayerSystem::Instance().playerData();
    player.soulFragment = 10;
    Tap("slot4/adversarialItems");
    WaitFor("PopSelect");
    EXPECT_THAT(TextsOf("PopSelect/contentText"), ElementsAre("Rent this slot for 50 soul fragments for 7 days?"));
    {
        Testing::ExpectedErrors shortage;
        Tap("PopSelect/yesBtn");
        WaitFor("SystemNotifyTop");
        shortage.Take();
    }
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains("Not enough soul fragments"));
    EXPECT_FALSE(Box(3)->isUnlock);
    EXPECT_TRUE(Shown(Slot(3).lockIcon));
    EXPECT_EQ(player.soulFragment, 10);

    player.soulFragment = 60;
    Engine::Loop::Advance(2);
    Tap("slot4/adversarialItems");
    WaitFor("PopSelect");
    Tap("PopSelect/yesBtn");
    Engine::Loop::Advance(0.5f);
    EXPECT_TRUE(Box(3)->isUnlock);
    EXPECT_FALSE(Shown(Slot(3).lockIcon));
    EXPECT_EQ(Text(Slot(3).dayText), "7d");
    EXPECT_EQ(Slot(3).dayText->color, Slot(3).dayBgYColor);
    // The first empty slot keeps the bar; the rented one shows the empty label.
    EXPECT_TRUE(Shown(Slot(0).sliderObj));
    EXPECT_FALSE(Shown(Slot(3).sliderObj));
    EXPECT_TRUE(Shown(Slot(3).noneChestText));

    // A lease taken up again with 200000 s left reads two whole days.
    Wait(7 * 86400.0 - 200000);
    pvp().Init(New<AsyncProcess>());
    Redraw();
    EXPECT_EQ(Text(Slot(3).dayText), "2d");
}

TEST_F(PvpLobby, AnEmptySlotShowsItsHintOnceForThreeSecondsFromTheFirstPress) {
    Tap("slot2/adversarialItems");
    EXPECT_TRUE(Shown(Slot(1).getChestObj));
    Engine::Loop::Advance(2);
    Tap("slot2/adversarialItems");
    Engine::Loop::Advance(1.1f);
    EXPECT_FALSE(Shown(Slot(1).getChestObj));
}

TEST_F(PvpLobby, TheRoadButtonOpensTheSeasonRoadInPlaceOfTheLobby) {
    Tap("pvpRoadBtn");
    WaitFor("PVPRoad");
    Engine::Loop::Advance(1);
    EXPECT_FALSE(IsVisible(kLobby));
}

}  // namespace
}  // namespace Game::UI
