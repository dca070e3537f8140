#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "support/player.h"
#include "ui/lobby/returning_player.h"

// The divine board of the home screen: how it brings a chosen node to the middle, and how it goes away.

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::VisibleObject;

Vector2 ScreenCentreOf(std::string_view name) {
    UIRect& rect = UIRect::Of(VisibleObject(name));
    return rect.LocalToScreen(rect.LocalRect().Center());
}

class DivineSkillPanelTest : public Testing::ReturningPlayer {
protected:
    /// The talents open with the sixth level.
    DivineSkillPanelTest() : ReturningPlayer(110106) {
        Tap("talentBtn");
        Testing::WaitFor("DivineSkill/scrollRect");
        // Until the board has come to rest where the scroll view keeps it.
        Loop::Advance(2);
    }

    static float DistanceFromTheMiddle(std::string_view node) {
        return glm::length(ScreenCentreOf(node) - ScreenCentreOf("DivineSkill/scrollRect"));
    }
};

/// A board smaller than its view springs back to where it rests once the glide is over.
TEST_F(DivineSkillPanelTest, AChosenNodeGlidesTowardsTheMiddleOfTheBoard) {
    const float before = DistanceFromTheMiddle("node10101");
    ASSERT_GT(before, 100);
    const Vector3 boardBefore = VisibleObject("DivineSkill/trans").LocalPosition();
    Tap("node10101/btn");
    Loop::Advance(0.8f);
    EXPECT_NE(VisibleObject("DivineSkill/trans").LocalPosition(), boardBefore) << "the board itself moves";
    EXPECT_LT(DistanceFromTheMiddle("node10101"), 0.5f * before);
}

TEST_F(DivineSkillPanelTest, OpeningGlidesBothBarsToTheMiddleAndChoosingANodeReplaysTheDetailBlocksEntrance) {
    // A board that fits its view hides the bars, but they still steer it.
    SceneObject& view = VisibleObject("DivineSkill/scrollRect");
    const Ref<ScrollBar> horizontal = view.Find("horizontalScroll")->GetComponent<ScrollBar>();
    const Ref<ScrollBar> vertical = view.Find("verticalScroll")->GetComponent<ScrollBar>();
    Tap("TopMenu/backBtn");
    Testing::WaitGone("UIBlackMask", 1);
    horizontal->SetValue(0);
    vertical->SetValue(1);
    Tap("talentBtn");
    Testing::WaitFor("DivineSkill/scrollRect");
    Loop::Advance(0.2f);
    EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(vertical->GetValue(), 0.5f);

    Tap("node10101/btn");
    SceneObject& detail = VisibleObject("DivineSkill/talentInfoObj");
    Loop::Advance(0.02f);
    EXPECT_LT(detail.LocalScale().x, 1) << "the block grows in";
    Loop::Advance(0.5f);
    EXPECT_FLOAT_EQ(detail.LocalScale().x, 1);
    Tap("node10101/btn");
    Loop::Advance(0.02f);
    EXPECT_LT(detail.LocalScale().x, 1) << "and again each time a node is chosen";
}

TEST_F(DivineSkillPanelTest, HidingCoversTheBoardThenLeavesTheHomeScreenFreeAtItsRestingZoom) {
    SceneObject& board = VisibleObject("DivineSkill/trans");
    board.SetLocalScale(Vector3(1.3f, 1.3f, 1));
    Tap("TopMenu/backBtn");
    EXPECT_TRUE(IsVisible("UIBlackMask")) << "the mask is up at once";
    EXPECT_FLOAT_EQ(board.LocalScale().x, 0.87f);
    EXPECT_FLOAT_EQ(board.LocalScale().y, 0.87f);
    Testing::WaitGone("UIBlackMask", 1);

    Tap("talentBtn");
    Testing::WaitFor("DivineSkill/scrollRect");
}

}  // namespace
}  // namespace Game::UI
