/*
 * Works the cheat panel of a started game through its own fields and buttons, and checks what that
 * changes in the game's singletons, the player's tables and the visible panels. The fixture goes
 * the whole way for each test, from skipping the tutorial over the home screen to the open panel.
 * Handlers are raised directly, and effects that take time get loop time before they are checked.
 */
#include <gmock/gmock.h>

#include "devtools/pop_gm.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/loop.h"
#include "engine/scene/scene.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/themes/battle_fun_system.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/startup/game_entry.h"
#include "game/startup/gm.h"
#include "game/support/started_game.h"
#include "support/player.h"

namespace Game::Devtools {
namespace {

using Testing::IsVisible;
using Testing::WaitFor;

/// A returning player on the home screen, with the cheat panel open.
class CheatPanel : public testing::Test {
protected:
    CheatPanel() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        // The home screen has to be up before the panel is popped over it.
        WaitFor("upGradeBtn");
        UIMgr::Pop(PopPanel::Create("PopGM"), PopType::Now);
        WaitFor("PopGM/goldField");
    }

    /// The panel scrolls, so most of its controls are out of the finger's reach: they are used directly.
    static PopGM& Panel() { return *Engine::Scene::FindComponent<PopGM>(); }
    static void Press(const Ref<Engine::Button>& button) { button->onClick.Raise(); }

    static int PlayerLevels() { return DataSystem::GetPlayerTable<PlayerLevelData>()->Count(); }

    Testing::StartedGame game_;
};

TEST_F(CheatPanel, TheConquerLevelFollowsEachTypedCharacter) {
    std::vector<int> seen;
    // Setting "1" and then "12" imitates typing. The level is read after each text, so the panel
    // must react to every change and not wait for the end of the input.
    for (const char* text : {"1", "12"}) {
        Panel().conquerModeLevelField->SetText(text);
        seen.push_back(GM::Instance().levelId);
    }
    EXPECT_THAT(seen, testing::ElementsAre(1, 12));
}

TEST_F(CheatPanel, TheBattleThemeIsReadByNameOrNumberInAnyCase) {
    BattleFunSystem& themes = BattleFunSystem::Instance();
    // The cases are a name in lower case, a number and a name in upper case. The names follow the
    // spelling of the enumerators, double e included.
    const std::pair<std::string, BattleFunType> cases[] = {
        {"battlefun_hell", BattleFunType::BattleFun_Hell},
        {"1", BattleFunType::BattleFun_HeadBig},
        {"BATTLEEFUN_ANTIGRARVITY", BattleFunType::BattleeFun_Antigrarvity},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(text);
        Panel().battleFunField->SetText(text);
        Press(Panel().battleFunBtn);
        EXPECT_TRUE(themes.isMustGet);
        EXPECT_EQ(themes.mustGetType, type);
    }

    // A letter that names no theme falls back to the first.
    Panel().battleFunField->SetText("q");
    Press(Panel().battleFunBtn);
    // The loop above ended on another theme, so finding the first one here shows that this press
    // did change the choice.
    EXPECT_EQ(themes.mustGetType, BattleFunType::BattleFun_Bomb);
}

TEST_F(CheatPanel, AChapterWithoutMainLevelsUnlocksNothing) {
    const int before = PlayerLevels();
    Panel().chapterIdField->SetText("99");
    Press(Panel().unlockLevel);
    Engine::Loop::Advance(0.5f);
    EXPECT_EQ(PlayerLevels(), before);

    // The same button with a chapter that has main levels adds rows, which rules out that the
    // first press did nothing merely because the button was dead.
    Panel().chapterIdField->SetText("1");
    Press(Panel().unlockLevel);
    Engine::Loop::Advance(0.5f);
    EXPECT_GT(PlayerLevels(), before);
}

TEST_F(CheatPanel, AGiftIdThatIsNoGiftPackOpensNothingAndClosesThePanel) {
    Panel().giftId->SetText("abc");
    Press(Panel().giftBtn);
    // Leaves the panel a second to close before its visibility is checked.
    Engine::Loop::Advance(1);
    EXPECT_FALSE(IsVisible("PopGM"));
    EXPECT_FALSE(IsVisible("PopBuyGiftShow"));
}

}  // namespace
}  // namespace Game::Devtools
