/*
 * Runs the notice windows for tutorial progress, newly unlocked functions and road rewards inside
 * a started game. Each test pops a window through UIMgr with raw positional arguments, moves
 * simulated time on and reads the window's public parts. Besides the looks, the tests follow two
 * things that outlive a window: the timer that closes it and the global switch for the escape key.
 */
#include "ui/popups/reward_notices.h"

#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/touch_util.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/unlock_function_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::WaitFor;

// Each test begins with a started game whose levelText is already on screen, so a popped window
// opens over a running lobby.
class RewardNotices : public testing::Test {
protected:
    RewardNotices() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    // Looks the window up anew on each call, so it must be visible at that moment: wait for it
    // first.
    static PopGuidReward& Guide() { return *Testing::VisibleObject("PopGuidReward").GetComponent<PopGuidReward>(); }

    Testing::StartedGame game_;
};

TEST_F(RewardNotices, TheTutorialProgressMarksTheStagesDoneAndClosesItselfAfterTwoSeconds) {
    // The last two arguments are the stage just finished, counted from 0, and the number of
    // stages. With 2 and 5, five images show, the finish mark sits on index 2, and stages 0 and 1
    // count as finished before.
    UIMgr::Pop(PopPanel::Create(PopName::PopGuidReward, {false, 1, 2, 5}), PopType::Now);
    WaitFor("PopGuidReward");
    PopGuidReward& pop = Guide();
    for (std::size_t i = 0; i < pop.images.size(); ++i) {
        EXPECT_EQ(pop.images[i]->IsActive(), i < 5) << i;
        EXPECT_EQ(pop.finishImages[i]->IsActive(), i == 2) << i;
        EXPECT_EQ(pop.images2[i]->IsActive(), i >= 2) << i;
    }
    for (std::size_t i = 0; i < pop.lineList.size(); ++i) {
        // Lines join neighbouring stages, so five stages need four of them.
        EXPECT_EQ(pop.lineList[i]->IsActive(), i < 4) << i;
        EXPECT_EQ(pop.befoFinishs[i]->IsActive(), i < 2) << i;
    }
    Engine::Loop::Advance(0.3f);
    // Index 3 is the stage after the finished one, and it is the one that grows.
    EXPECT_NEAR(pop.images[3]->LocalScale().x, 1.2f, 0.01f);
    Testing::UiStage::Screenshot("PopGuidReward");
    Engine::Loop::Advance(2);
    EXPECT_FALSE(IsVisible("PopGuidReward"));
}

TEST_F(RewardNotices, AClosedTutorialNoticeLeavesNoTimerToCloseItsNextShowing) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGuidReward, {false, 1, 0, 3}), PopType::Now);
    WaitFor("PopGuidReward");
    Guide().Close();
    // Half a second of the first showing's two seconds would be left here. A timer that survived
    // Close would fire during the next one-second step and shut the second showing early.
    Engine::Loop::Advance(1.5f);
    UIMgr::Pop(PopPanel::Create(PopName::PopGuidReward, {false, 1, 1, 3}), PopType::Now);
    WaitFor("PopGuidReward");
    Engine::Loop::Advance(1);
    EXPECT_TRUE(IsVisible("PopGuidReward")) << "the first showing's timer ran out here";
    // Now 2.5 s into the second showing, past its own two seconds.
    Engine::Loop::Advance(1.5f);
    EXPECT_FALSE(IsVisible("PopGuidReward"));
}

TEST_F(RewardNotices, UnlockedFunctionsAreAnnouncedOneByOneAndTheWindowClosesOnceAfterTheLast) {
    UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    // The first two story levels open the enhancement and the store.
    unlocks.TryUnlockFunction(UnlockType::PassLevel, "110101");
    unlocks.TryUnlockFunction(UnlockType::PassLevel, "110102");
    // Read before the window opens, because announcing empties this list and its size sets the
    // waiting time below.
    const std::vector<FunctionName> due = unlocks.GetNeedPlayAniFunctionNames();
    ASSERT_FALSE(due.empty());
    UIMgr::Pop(PopPanel::Create(PopName::PopItemUnlock), PopType::Now);
    WaitFor("PopItemUnlock");
    // The switch is global: if the window did not turn it on again when closing, the escape key
    // would stay dead in the screens after it.
    EXPECT_FALSE(TouchUtil::isEscapeEnable());
    Testing::UiStage::Screenshot("PopItemUnlock");
    // Every announcement takes kShowSeconds, and the extra second leaves room for the closing.
    Engine::Loop::Advance(PopItemUnlock::kShowSeconds * static_cast<float>(due.size()) + 1);
    EXPECT_FALSE(IsVisible("PopItemUnlock"));
    EXPECT_TRUE(unlocks.GetNeedPlayAniFunctionNames().empty());
    EXPECT_TRUE(TouchUtil::isEscapeEnable());

    // With nothing left to announce, the window closes at once.
    UIMgr::Pop(PopPanel::Create(PopName::PopItemUnlock), PopType::Now);
    Engine::Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopItemUnlock"));
    EXPECT_TRUE(TouchUtil::isEscapeEnable());
}

TEST_F(RewardNotices, ARoadsRewardsShowMergedWithoutExperienceAndItsOfferFollowsTheRoad) {
    // Gold comes twice, 50 and 20, to show that equal kinds are merged into one icon of 70, while
    // the experience gets no icon.
    const ItemShows claimed{ItemShow::CreateItemShowByExp(300), ItemShow::CreateItemShowByGold(50),
                            ItemShow::CreateItemShowBySoul(5), ItemShow::CreateItemShowByGold(20)};
    const ItemShows advanced{ItemShow::CreateItemShowByExp(900)};
    // Reads the counts in the order of the icons, so the comparison checks the sorting as well as
    // the sums.
    const auto countsOf = [](const Ref<RewardList>& list) {
        std::vector<std::string> counts;
        for (const Ref<ItemPrefab>& icon : list->Icons())
            counts.push_back(icon->itemCount->GetText());
        return counts;
    };

    // The hell way's free track: its offer is the chapter's advanced track.
    UIMgr::Pop(PopPanel::Create(PopName::PopHellWayReward, {false, 1, claimed, advanced, Hint::PopNone}), PopType::Now);
    WaitFor("PopHellWayReward");
    const PopHellWayReward& pop = *Testing::VisibleObject("PopHellWayReward").GetComponent<PopHellWayReward>();
    EXPECT_TRUE(pop.isHellWay);
    EXPECT_THAT(countsOf(pop.gereralTrans1), testing::ElementsAre("5", "70")) << "soul, then the gold summed";
    EXPECT_TRUE(pop.gereralTrans2->Icons().empty()) << "experience alone shows nothing";
    EXPECT_FALSE(TouchUtil::isEscapeEnable());
    Testing::Tap("PopHellWayReward/unlockHighBtn");
    WaitFor("PopHigherPriceShow");
    // The reward window has given the escape key back by the time the offer is up.
    EXPECT_TRUE(TouchUtil::isEscapeEnable());
    Testing::Tap("PopHigherPriceShow/closeBtn1");
    Testing::WaitGone("PopHigherPriceShow");

    // The PVP road passes six arguments: its offer is the road's own, never a chapter's.
    UIMgr::Pop(PopPanel::Create(PopName::PopHellWayReward, {false, 0, claimed, advanced, Hint::PopNone, false}),
               PopType::Now);
    WaitFor("PopHellWayReward");
    Testing::Tap("PopHellWayReward/unlockHighBtn");
    Testing::WaitGone("PopHellWayReward");
    // Leaves an offer the time to appear, so that its absence afterwards means something.
    Engine::Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopHigherPriceShow"));
    EXPECT_TRUE(TouchUtil::isEscapeEnable());
}

}  // namespace
}  // namespace Game::UI
