/*
 * Starts a game, opens the profile's appearance picker and checks which buttons and effects an
 * item shows before and after it is bought. The fixture walks to the picker through the real
 * screens, and the tests then choose items by handing their data to `SetData` instead of tapping a
 * tile. `ShownIds` gives the order the player sees.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/screen_names.h"
#include "game/items/currency_info.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "ui/popups/pop_player_info.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::WaitFor;

constexpr int kAnimatedFrame = 64;

/// A returning player with soul fragments, in the appearance picker of the profile.
class AppearancePicker : public testing::Test {
protected:
    AppearancePicker() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("upGradeBtn");
        // The game must be running before the player is given anything. The 1000 soul fragments
        // cover the frame's price of 300.
        Player().AddCurrency(1000, 0, 0, 0);
        UIMgr::Pop(PopPanel::Create(PopName::PopPlayerInfo), PopType::Now);
        WaitFor("changeIconBtn");
        Tap("changeIconBtn");
        WaitFor("headPictureInfo");
    }

    static PlayerSystem& Player() { return PlayerSystem::Instance(); }
    // Looks the picker up among the visible objects at each call, so it may be used only while the
    // picker is on screen.
    static HeadPictureInfo& Picker() {
        return *Testing::VisibleObject("headPictureInfo").GetComponent<HeadPictureInfo>();
    }
    // Skips entries that are inactive in the scene, so `data` is read from shown entries alone,
    // and keeps the order of the list.
    static std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const Ref<HeadPicturePrefab>& entry : Picker().SetPrefabList()) {
            if (entry->Owner().IsActiveInScene()) ids.push_back(entry->data->ID);
        }
        return ids;
    }

    Testing::StartedGame game_;
};

TEST_F(AppearancePicker, AFrameBoughtIsWornAtOnceAndTheListPutsTheWornFirst) {
    Tap("frameBtn");
    const std::vector<int> before = ShownIds();
    ASSERT_THAT(before, testing::Contains(kAnimatedFrame));
    // No item has been chosen yet, so there is nothing to use or buy.
    EXPECT_FALSE(IsVisible("useBtn"));
    EXPECT_FALSE(IsVisible("buyBtn"));

    // The animated frame's tile shows no picture, and its effect only once it is owned.
    HeadPictureInfo& picker = Picker();
    // Entries of `headList` may have no data, hence the check before the ID is read. The iterator
    // is used again after the purchase, which relies on the list staying in place while it is
    // refreshed.
    const auto animated = std::ranges::find_if(picker.headList, [](const Ref<HeadPicturePrefab>& entry) {
        return entry->data && entry->data->ID == kAnimatedFrame;
    });
    ASSERT_NE(animated, picker.headList.end());
    EXPECT_EQ((*animated)->icon->color.a, 0);
    EXPECT_FALSE((*animated)->effectObj->IsActiveInScene());

    picker.SetData(Player().GetHeadPictureDataById(kAnimatedFrame));
    ASSERT_TRUE(IsVisible("buyBtn"));
    // Read before the purchase, so the price is checked as a difference, whatever the player held
    // besides the 1000 granted.
    const std::int64_t soul = Player().currencyInfo()->soulFragment;
    Tap("buyBtn");
    Engine::Loop::Advance(0.5f);
    // Buying also puts the frame on: useBtn stays hidden because there is nothing left to do with
    // it, and the worn frame moves to the front of the list.
    EXPECT_EQ(Player().headFrame(), kAnimatedFrame);
    EXPECT_EQ(Player().currencyInfo()->soulFragment, soul - 300);
    EXPECT_FALSE(IsVisible("buyBtn"));
    EXPECT_FALSE(IsVisible("useBtn"));
    EXPECT_EQ(ShownIds().front(), kAnimatedFrame);
    EXPECT_TRUE((*animated)->effectObj->IsActiveInScene());

    // Back in the profile, the frame is drawn with its effect over it.
    Tap("headPictureInfo/closeBtn");
    EXPECT_TRUE(IsVisible("PopPlayerInfo/effectObj"));
    EXPECT_EQ(Testing::VisibleObject("PopPlayerInfo").GetComponent<PopPlayerInfo>()->headFrame->color.a, 1);
}

TEST_F(AppearancePicker, ALimitedItemShowsOnlyHowItIsObtained) {
    Tap("frameBtn");
    // Frame 103 cannot be bought or used here, so the cause text stands in place of both buttons.
    Picker().SetData(Player().GetHeadPictureDataById(103));
    EXPECT_TRUE(IsVisible("cause"));
    EXPECT_FALSE(IsVisible("buyBtn"));
    EXPECT_FALSE(IsVisible("useBtn"));
}

}  // namespace
}  // namespace Game::UI
