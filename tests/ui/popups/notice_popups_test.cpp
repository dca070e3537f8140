/*
 * Opens the teaching, yes-or-no and test windows by name, and reads their texts and buttons after
 * each tap. `Teach` opens PopTeach at a page and lets time pass before the checks. The windows are
 * opened more than once within a test, because what stays and what starts afresh between openings
 * is part of what is checked.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/support/game_ui.h"
#include "support/player.h"

using namespace Game;
using namespace Testing;
using testing::ElementsAre;

namespace {

class NoticePopUps : public testing::Test {
protected:
    void Teach(UIName page) {
        ui.Pop(PopPanel::Create(PopName::PopTeach, {page}).SetBlur(true));
        Loop::Advance(0.5f);
    }

    GameUi ui;
};

// Pet has three pages, so two taps on the right arrow reach the last, where that arrow goes and
// closeBtn2 appears. Stepping back to the middle page keeps closeBtn2, while a new opening hides
// it until the last page is reached again.
TEST_F(NoticePopUps, TheTeachingPagesStepWithTheArrowsAndOfferTheSecondCloseFromTheLastPage) {
    Teach(UIName::Pet);
    EXPECT_THAT(TextsOf("PopTeach/titleText"), ElementsAre("Hatch a pet"));
    EXPECT_TRUE(IsVisible("rightBtn"));
    EXPECT_FALSE(IsVisible("leftBtn"));
    EXPECT_FALSE(IsVisible("closeBtn2"));
    GameUi::Screenshot("PopTeach");

    Tap("rightBtn");
    Tap("rightBtn");
    EXPECT_THAT(TextsOf("PopTeach/titleText"), ElementsAre("Grow stronger"));
    EXPECT_FALSE(IsVisible("rightBtn"));
    EXPECT_TRUE(IsVisible("closeBtn2"));
    Tap("leftBtn");
    EXPECT_THAT(TextsOf("PopTeach/titleText"), ElementsAre("Fight together"));
    EXPECT_TRUE(IsVisible("closeBtn2")) << "it stays for the rest of the opening";
    Tap("closeBtn2");
    WaitGone("PopTeach");

    // Mail opens on the same title as ModeChose.
    for (const UIName other : {UIName::ModeChose, UIName::Mail}) {
        Teach(other);
        EXPECT_THAT(TextsOf("PopTeach/titleText"), ElementsAre("Conquer the chapters"));
        EXPECT_FALSE(IsVisible("closeBtn2")) << "a new opening starts again";
        Tap("PopTeach/closeBtn");
        WaitGone("PopTeach");
    }
}

TEST_F(NoticePopUps, TheQuestionShowsWhatItIsGivenAndAnswersOnlyYes) {
    int answers = 0;
    ui.Pop(
        PopPanel::Create(PopName::PopSelective, {"Swap it?", "You keep the old one"}).AddListener(Unowned([&answers] {
            ++answers;
        })));
    EXPECT_THAT(TextsOf("contentText"), ElementsAre("Swap it?"));
    EXPECT_THAT(TextsOf("cantText"), ElementsAre("You keep the old one"));
    EXPECT_THAT(TextsOf("canText"), ElementsAre(""));
    Tap("noBtn");
    WaitGone("PopSelective");
    ui.Pop(PopPanel::Create(PopName::PopSelective, {}).AddListener(Unowned([&answers] { ++answers; })));
    EXPECT_THAT(TextsOf("contentText"), ElementsAre("Swap it?")) << "a text left out stays";
    // The no given to the first opening ran no callback.
    EXPECT_EQ(answers, 0);
    Tap("yesBtn");
    WaitGone("PopSelective");
    // Both openings were given a listener that counts, so a total of 1 also shows that the first
    // listener did not run along with the second.
    EXPECT_EQ(answers, 1);
}

TEST_F(NoticePopUps, TheTestWindowsGreetAndShowTheirThreeArguments) {
    ui.Pop(PopPanelInfo{.name = "Pop1"});
    EXPECT_THAT(TextsOf("Pop1/text"), ElementsAre("我是第一个弹窗"));
    Tap("Pop1/close");
    WaitGone("Pop1");
    // The three arguments have different types, and the window joins them as text with " /// "
    // between them.
    ui.Pop(PopPanelInfo{.name = "Pop2", .args = {"seven", 7, 0.5f}});
    EXPECT_THAT(TextsOf("Pop2/text"), ElementsAre("seven /// 7 /// 0.5"));
}

}  // namespace
