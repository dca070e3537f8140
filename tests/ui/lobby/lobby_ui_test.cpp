#include "ui/lobby/lobby_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "game/support/game_ui.h"
#include "support/player.h"

namespace Game::UI {
namespace {

using Testing::TextsOf;

/// No template of this name is in the package: the layout editor is a tab of the settings instead.
constexpr char kUnbuilt[] = "PopBattleDIY";

TEST(LobbyUiTest, AnUnbuiltPopUpThatTheGameQueuesIsLeftOutQuietlyAndOneShownAtOnceSaysSo) {
    const Testing::GameUi ui;
    ASSERT_FALSE(LobbyUI::IsBuilt(PopName::PopBattleDIY));

    EXPECT_EQ(LobbyUI::Pop(PopPanel::Create(kUnbuilt), PopType::Queue), nullptr);
    Loop::Advance(0.2F);
    EXPECT_FALSE(Testing::IsVisible("msgText")) << "no toast";

    EXPECT_EQ(LobbyUI::Pop(PopPanel::Create(kUnbuilt), PopType::Now), nullptr);
    Loop::Advance(0.2F);
    EXPECT_THAT(TextsOf("msgText"), testing::Contains("Coming soon"));
}

}  // namespace
}  // namespace Game::UI
