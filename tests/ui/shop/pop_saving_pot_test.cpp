/*
 * Shows the saving pot pop-up in its states, from no pot at all through a filling and a full one
 * to a bought one, and checks the souls paid out. The fixture writes an unlock rule to disk before
 * the unlock system starts. A test then opens the pot by passing the level in that rule, fills it
 * battle by battle and shows the window. Its counter of listener calls separates a purchase from a
 * plain close.
 */
#include "ui/shop/pop_saving_pot.h"

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "framework/resources/file_path_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;

namespace {

// Gives the first text found under the name, or an empty string if there is none, so that a
// missing label fails the comparison instead of reading from an empty list.
std::string TextOf(std::string_view name) {
    const std::vector<std::string> texts = TextsOf(name);
    return texts.empty() ? std::string() : texts.front();
}

class PopSavingPotTest : public PlayerWorld {
protected:
    PopSavingPotTest() {
        // With T1 the pot holds 400 after one battle, which is 100 and one step of 300. Three
        // battles bring it to 100 + 3 * 300 = 1000, its limit. The 72 is its life in hours and the
        // vipCount of 20 is shown as VIP points.
        data.AddRows<IapData>(R"(ID,type,sku,name,describe,icon,usPrice,args,vipCount,itemRank
            1,Iap_SavingPot,pot1,iap_pot_t1,iap_pot_describe,pig,1.99,T1_100_1000_300_72_500%,20,1
            2,Iap_SavingPot,pot2,iap_pot_t2,iap_pot_describe,pig,4.99,T2_300_3000_600_72_600%,50,2)");
        Start();
        // The rule has to be on disk before UnlockFunctionSystem is initialised below. Doubled
        // braces are literal braces for Format, and the function's number is taken from the enum
        // so that the file follows it.
        FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
                                       Format(R"([{{"functionName":{0},"unlockType":0,"args":"110106","index":0}}])",
                                              static_cast<int>(FunctionName::SavingPot)));
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(UnlockFunctionSystem::Instance());
        GameData::Init(IapSystem::Instance());
        IapSystem::Instance().OnLobbySystemsStarted();
        GameData::Init(pots);
    }

    // The level has to match the args of the rule written in the constructor. A test that skips
    // this call has no current pot.
    void OpenPot() { UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110106"); }

    Ref<PopSavingPot> Open() {
        const auto window =
            ui.Pop(PopPanel::Create(PopName::PopSavingPot).AddListener(Unowned([this] { ++bought; })).SetBlur(true))
                .As<PopSavingPot>();
        Loop::Advance(0.1f);
        return window;
    }

    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    SavingPotSystem& pots = SavingPotSystem::Instance();
    int bought = 0;
};

// OpenPot() is not called, so the window falls back to the first tier as a preview: its price is
// shown, but the bar stands at 0 and not at the 100 a pot starts with.
TEST_F(PopSavingPotTest, WithoutACurrentPotTheFirstTierShowsWithNoTimeAndAnEmptyBar) {
    const Ref<PopSavingPot> window = Open();
    EXPECT_EQ(window->curSavingPot->type, SavingPotType::T1);
    EXPECT_FALSE(IsVisible("dayText"));
    EXPECT_EQ(TextOf("curCount"), "0");
    EXPECT_EQ(TextOf("priceText"), "US$1.99");
    EXPECT_FALSE(IsVisible("lightIcon"));
    EXPECT_TRUE(IsVisible("piggy"));
}

TEST_F(PopSavingPotTest, AFullPotShowsItsMarksAndLoopsItsSoundUntilClosed) {
    OpenPot();
    for (int battle = 0; battle < 3; ++battle) {
        pots.TryAddSoul();
    }
    const Ref<PopSavingPot> window = Open();
    EXPECT_EQ(TextOf("curCount"), "1000");
    // The device clock stands still here, so all of the 72 hours are left.
    EXPECT_EQ(TextOf("dayText"), "3d");
    EXPECT_EQ(TextOf("hourText"), "0h");
    EXPECT_EQ(TextOf("vipText"), "+20 VIP points");
    EXPECT_TRUE(IsVisible("lightIcon"));
    EXPECT_TRUE(IsVisible("maxEffect"));
    EXPECT_FALSE(IsVisible("piggy"));
    ui.Screenshot("PopSavingPot-full");
    Tap("PopSavingPot/closeBtn");
    EXPECT_FALSE(window->isOpen());
    // Closing with the button is not a purchase, so the listener stays silent even for a full pot.
    EXPECT_EQ(bought, 0);
}

TEST_F(PopSavingPotTest, BuyingPaysTheFillShowsTheNextTierAndClosesOnItsOwn) {
    OpenPot();
    pots.TryAddSoul();
    const Ref<PopSavingPot> window = Open();
    ui.Screenshot("PopSavingPot");
    Tap("PopSavingPot/btn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/buyBtn");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip"), Contains("Purchase successful"));
    // The pot pays what it held, the 400 after one battle, and not its limit of 1000.
    EXPECT_EQ(Soul(), 400);
    Tap("PopTip/yesBtn");
    Loop::Advance(0.1f);

    EXPECT_FALSE(IsVisible("PopSavingPot/btn"));
    EXPECT_EQ(window->curSavingPot->type, SavingPotType::T2);
    // The next tier is on display already but is not yet running, so it can't be bought and its
    // button is hidden.
    EXPECT_FALSE(window->curSavingPot->isShow());
    EXPECT_TRUE(IsVisible("buySueeceeEffect"));
    ui.Screenshot("PopSavingPot-bought");
    // Nothing is tapped here: the window closes by itself after the effect, and the listener has
    // been called once by then.
    WaitGone("PopSavingPot", 4);
    EXPECT_EQ(bought, 1);
}

TEST_F(PopSavingPotTest, ClosedBeforeItsTipThePotShowsNoTipAndNoPurchaseAfterwards) {
    OpenPot();
    pots.TryAddSoul();
    const Ref<PopSavingPot> window = Open();
    Tap("PopSavingPot/btn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/buyBtn");
    WaitGone("SandboxPurchaseWindow");
    // The test needs the gap between the confirmed purchase and its tip. If the tip were already
    // up, the steps below would prove nothing, so the test stops here.
    ASSERT_FALSE(IsVisible("PopTip"));
    Tap("PopSavingPot/closeBtn");
    EXPECT_EQ(bought, 1) << "the purchase was confirmed";

    // The wait covers the time in which the tip would have appeared. The success mark must be
    // cleared too, or it could carry over to a later opening of the window.
    Loop::Advance(1.5f);
    EXPECT_FALSE(IsVisible("PopTip"));
    EXPECT_FALSE(window->isBuySuccess);
    EXPECT_EQ(Soul(), 400) << "what was bought is kept";
}

TEST_F(PopSavingPotTest, ARefusedPurchaseSaysSoAndChangesNothing) {
    OpenPot();
    pots.TryAddSoul();
    Open();
    Tap("PopSavingPot/btn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/cancelBtn");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip"), Contains("The purchase could not be completed"));
    EXPECT_EQ(Soul(), 0);
    // The refused purchase leaves the pot on its tier and pays no souls, so it can still be bought
    // later.
    EXPECT_EQ(pots.curSavingPot->type, SavingPotType::T1);
}

}  // namespace
