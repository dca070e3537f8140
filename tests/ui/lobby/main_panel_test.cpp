#include "ui/lobby/main_panel.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "game/data/player/player_shop_data.h"
#include "game/shop/ad_system.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TapIfShown;
using Testing::WaitFor;
using Testing::WaitGone;

constexpr int kPaidViewsADay = 3;  // the lobby placement of the packed game pays while two views or fewer are recorded

/// The home screen of a returning player, whose lobby offers an advert for souls.
class MainPanel : public Testing::ReturningPlayer {
protected:
    static int Views() {
        const Ptr<ADItem> main = ADSystem::Instance().GetItemBuyType(ADType::AD_Main);
        const Ptr<PlayerAdData> record = ADSystem::Instance().GetPlayerAdData(main->adData->adPoint);
        return record ? record->count : 0;
    }

    /// Taps the lobby's advert and sits through it.
    static void WatchAdvert() {
        Tap("ad1Btn");
        WaitFor("SandboxAdvertWindow");
        WaitGone("SandboxAdvertWindow", 5);
        WaitFor("PopGetItems");
        Tap("PopGetItems/yesBtn");
        WaitGone("PopGetItems");
    }

    /// Leaves the home screen for the character screen and comes back, so that it opens anew.
    static void OpenAgain() {
        Tap("playerBtn");
        WaitFor("Player");
        Tap("TopMenu/backBtn");
        WaitFor("Main/startBtn");
        TapIfShown("PopOpenActivity/closeBtn", 1);
        Loop::Advance(1);
    }
};

TEST_F(MainPanel, AtTheAdvertsLimitTheButtonIsGoneUntilTheNextDay) {
    // The dailies check once a second, and the first check of a new save resets the day's advert counts.
    Loop::Advance(1.5f);
    WaitFor("ad1Btn");
    const Vector2 whereItWas = Testing::TouchPointOf("ad1Btn");
    for (int view = 0; view < kPaidViewsADay; ++view) {
        WatchAdvert();
    }
    ASSERT_EQ(Views(), kPaidViewsADay);
    EXPECT_FALSE(IsVisible("ad1Btn")) << "offered at the limit";

    OpenAgain();
    EXPECT_FALSE(IsVisible("ad1Btn")) << "offered at the limit when the home screen opens";
    Testing::TapAt(whereItWas);
    Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("SandboxAdvertWindow")) << "an advert played that could not pay";
    EXPECT_EQ(Views(), kPaidViewsADay);

    TimeUtil::SetNetTime(TimeUtil::NetNow().Date().AddDays(1).AddHours(6));
    Loop::Advance(2.5f);
    OpenAgain();
    EXPECT_TRUE(IsVisible("ad1Btn")) << "not offered after the day's reset";
    EXPECT_EQ(Views(), 0);
}

}  // namespace
}  // namespace Game::UI
