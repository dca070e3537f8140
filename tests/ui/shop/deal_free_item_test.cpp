#include "ui/shop/deal_free_item.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/text.h"
#include "ui/shop/deal_shop.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "game/data/player/player_shop_data.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/game_entry.h"
#include "game/support/game_data.h"
#include "game/support/passed_levels.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"
#include "support/player.h"

namespace Game::UI {
namespace {

using testing::Contains;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;
using Testing::WaitGone;

constexpr int kSoulsAClaim = 20;  // the lobby placement's reward in the packed game

/// The merchant's gold page of the packed game, whose free rows hand out the lobby's and the merchant's adverts.
class DealFreeItemScreen : public testing::Test {
protected:
    DealFreeItemScreen() {
        game_.SkipTutorial();
        game_.Start();
        // The merchant opens with the third level.
        Testing::HaveComeThrough(110103);
        GameEntry::StartGame();
        WaitFor("levelText");
        Tap("DevilBtn");
        WaitFor("Deal/shop");
        // The dailies check once a second, and the first check of a new save resets the day's advert counts.
        Loop::Advance(1.5f);
    }

    static std::int64_t Soul() { return PlayerSystem::Instance().playerData()->soulFragment; }

    static int MainCount() {
        const Ptr<ADItem> main = ADSystem::Instance().GetItemBuyType(ADType::AD_Main);
        const Ptr<PlayerAdData> record = ADSystem::Instance().GetPlayerAdData(main->adData->adPoint);
        return record ? record->count : 0;
    }

    static Deal_FreeItem& Row(const Ref<SceneObject>& row) { return *row->GetComponent<Deal_FreeItem>(); }
    static Deal_FreeItem& SoulRow() { return Row(DealShop::dealShop->freeItem1); }
    static bool IsFree(Deal_FreeItem& row) { return row.firstObj->IsActive() && !row.adText->Owner().IsActive(); }

    /// The soul row's button, which lies below the products.
    static void TapSoulRow() {
        SoulRow().btn->onClick.Raise();
        Loop::Advance(0.1f);
    }

    /// Taps the soul row and sits through the sandbox's advert.
    static void WatchForSouls() {
        TapSoulRow();
        WaitFor("SandboxAdvertWindow");
        WaitGone("SandboxAdvertWindow", 5);
        WaitFor("PopGetItems");
        Tap("PopGetItems/yesBtn");
        WaitGone("PopGetItems");
    }

    Testing::StartedGame game_;
};

TEST_F(DealFreeItemScreen, TheSoulRowIsFreeOnceAndThenPaysForAdvertsUpToTheDailyLimit) {
    ASSERT_TRUE(IsFree(SoulRow()));
    EXPECT_TRUE(IsFree(Row(DealShop::dealShop->freeItem2)));
    DealShop::dealShop->verticalScor->SetValue(0);
    Loop::Advance(0.2f);
    Testing::SaveScreenshot(Engine::Paths::ProgramDir() / "../screenshots/deal-free-rows.png");
    const std::int64_t before = Soul();

    TapSoulRow();
    EXPECT_EQ(Soul(), before + kSoulsAClaim);
    EXPECT_FALSE(IsVisible("PopGetItems"));
    EXPECT_FALSE(SoulRow().firstObj->IsActive());
    EXPECT_TRUE(SoulRow().adText->Owner().IsActive());
    EXPECT_EQ(MainCount(), 1);

    // The lobby's placement pays while three views or fewer are recorded today.
    WatchForSouls();
    EXPECT_EQ(MainCount(), 2);
    EXPECT_EQ(Soul(), before + std::int64_t{2} * kSoulsAClaim);
    WatchForSouls();
    EXPECT_EQ(Soul(), before + std::int64_t{3} * kSoulsAClaim);
    EXPECT_EQ(MainCount(), 3);

    Loop::Advance(1.2f);  // the last toast goes
    TapSoulRow();
    Loop::Advance(0.2f);
    EXPECT_FALSE(IsVisible("SandboxAdvertWindow"));
    EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains(testing::HasSubstr("No advert")));
    EXPECT_EQ(Soul(), before + std::int64_t{3} * kSoulsAClaim);
}

TEST_F(DealFreeItemScreen, TheFreeClaimAndTheViewThatUsesItUpReachTheFileTogether) {
    ASSERT_TRUE(IsFree(SoulRow()));
    const std::string souls = "SELECT soulFragment FROM PlayerData";
    const std::string views = "SELECT coalesce(sum(count), 0) FROM PlayerAdData";
    const std::vector<long> before = {Testing::SavedNumber(souls), Testing::SavedNumber(views)};
    const Testing::SavedAtEachPayment file({souls, views});
    TapSoulRow();
    EXPECT_THAT(file.moments, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the claim leaves";
    EXPECT_EQ(Testing::SavedNumber(views), before[1] + 1);
}

}  // namespace
}  // namespace Game::UI
