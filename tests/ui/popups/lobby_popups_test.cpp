/*
 * Checks the pop-ups of the lobby: leaving the game, finished tasks, growth prompts, vigor,
 * rating, loading, missing materials and the free trial. Windows are opened through Ask(), and the
 * callbacks given to it write their positions into one string, which shows which of them ran and
 * how often. Other state is set directly in the systems the windows read, such as the message
 * lists or the vigor data, before the window opens or refreshes. Time moves only when a test
 * advances the loop, so messages, countdowns and dots can be checked at exact moments.
 */
#include "ui/popups/lobby_popups.h"

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "framework/data/cache_data_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "ui/character/item_prefab.h"
#include "ui/lobby/role_property_changed_tips.h"
#include "ui/popups/answered_pop_ups.h"
#include "ui/popups/growth_prompts.h"
#include "ui/popups/service_popups.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

class LobbyPopUps : public PlayerWorld, protected AnsweredPopUps {
protected:
    LobbyPopUps() {
        // Six materials of one quality, one more than PopNeedMaterial has icons for.
        data.AddRows<ItemData>(R"(ID,type,quality,name
            101,Material,Green,material_title
            102,Material,Green,material_title
            103,Material,Green,material_title
            104,Material,Green,material_title
            105,Material,Green,material_title
            106,Material,Green,material_title)");
        Start();
    }
};

TEST_F(LobbyPopUps, TheExitAsksAndQuitsOnlyByItsButton) {
    const Ref<PopPanel> exit = Ask(PopName::PopExit, {}, 1);
    ui_.Screenshot("PopExit");
    Tap("exitBtn");
    EXPECT_EQ(answers_, "0");
    // The button only runs its callback and leaves the window open, so closing is a step of its
    // own and must not add a second "0".
    EXPECT_TRUE(exit->isOpen());
    Tap("closeBtn");
    EXPECT_FALSE(exit->isOpen());
    EXPECT_EQ(answers_, "0");
}

TEST_F(LobbyPopUps, FinishedTasksShowOneByOneAndTheWindowClosesAfterTheLast) {
    // Messages come from three places and are shown in a fixed order: those passed to the window,
    // then the achievements', then the tasks'.
    AchievementSystem::Instance().showMsg = {"Completed: First blood"};
    TaskSystem::Instance().showMsgList = {"Completed: Win a battle"};
    const Ref<PopPanel> tips = Ask(PopName::PopFinishTip, {Args{"Hard difficulty reached"}, 1});
    ui_.Screenshot("PopFinishTip");
    EXPECT_THAT(TextsOf("showText"), ElementsAre("Hard difficulty reached"));
    // Each message stays for three seconds. The extra 0.1 keeps every later check, at 6.1 and 9.1
    // seconds, just past a change instead of right on it.
    Loop::Advance(3.1F);
    EXPECT_THAT(TextsOf("showText"), ElementsAre("Completed: First blood"));
    Loop::Advance(3);
    EXPECT_THAT(TextsOf("showText"), ElementsAre("Completed: Win a battle"));
    Loop::Advance(3);
    EXPECT_FALSE(tips->isOpen());
    // The window empties the lists it shows from, so the same messages don't come up again at the
    // next opening.
    EXPECT_TRUE(AchievementSystem::Instance().showMsg.empty());
    EXPECT_TRUE(TaskSystem::Instance().showMsgList.empty());
}

TEST_F(LobbyPopUps, ATapShowsTheNextMessageAndPassesNoneOver) {
    const Ref<PopPanel> tips = Ask(PopName::PopFinishTip, {Args{"one", "two", "three"}, 1});
    Tap("jumpBtn");
    EXPECT_THAT(TextsOf("showText"), ElementsAre("two"));
    Tap("jumpBtn");
    EXPECT_THAT(TextsOf("showText"), ElementsAre("three"));
    // With the third message on show nothing is left, so this tap closes the window.
    Tap("jumpBtn");
    EXPECT_FALSE(tips->isOpen());
}

TEST_F(LobbyPopUps, FinishTipsWithNothingToShowCloseAtOnce) {
    // No messages are passed and both systems' lists are empty. One step is enough for the window
    // to close and to leave the stack of open pop-ups.
    const Ref<PopPanel> tips = Ask(PopName::PopFinishTip, {false});
    Loop::Step();
    EXPECT_FALSE(tips->isOpen());
    EXPECT_TRUE(PopPanel::pops().empty());
}

TEST_F(LobbyPopUps, TheRankUpMessageNamesTheNextRankAndThenItself) {
    // This one message takes two turns: first the rank it opens up, in unlockText, and after a tap
    // the message itself in showText, without its "Completed: " prefix.
    Ask(PopName::PopFinishTip, {Args{"Completed: Rank promotion"}, 1});
    EXPECT_THAT(TextsOf("unlockText"), ElementsAre("Rank 1 can now be reached"));
    EXPECT_FALSE(IsVisible("showText"));
    Tap("jumpBtn");
    EXPECT_THAT(TextsOf("showText"), ElementsAre("Rank promotion"));
}

TEST_F(LobbyPopUps, GrowthPromptsAnswerByTheirButtons) {
    // Each row gives a window, its arguments, the button to tap and the answers expected. "0"
    // means that the first callback ran and the second didn't; an empty string means that neither
    // did. The argument of PopUpCombatScore picks its layout, and with it the names of the
    // buttons.
    const struct {
        PopName name;
        Args args;
        std::string button;
        std::string answers;
    } cases[] = {
        {PopName::PopUpCombatScore, {false}, "yesBtn2", "0"}, {PopName::PopUpCombatScore, {false}, "closeBtn2", ""},
        {PopName::PopUpCombatScore, {true}, "yesBtn", "0"},   {PopName::PopVigorAndTalent, {true}, "goOnBtn", "0"},
        {PopName::PopVigorAndTalent, {true}, "closeBtn", ""}, {PopName::PopUpGrade, {}, "upGradeBtn", "0"},
        {PopName::PopUpGrade, {}, "cancelBtn", ""},
    };
    for (const auto& [name, args, button, answers] : cases) {
        SCOPED_TRACE(EnumName(name) + " " + button);
        const Ref<PopPanel> pop = Ask(name, args, 2);
        // Taken only in the rows that decline, which gives one picture for each window.
        if (button == "closeBtn" || button == "cancelBtn" || button == "closeBtn2") ui_.Screenshot(EnumName(name));
        Tap(button);
        EXPECT_FALSE(pop->isOpen());
        // Empties answers_ while reading it, so that the next row starts from nothing.
        EXPECT_EQ(std::exchange(answers_, ""), answers);
    }
}

TEST_F(LobbyPopUps, AnUpgradeWithoutItsCallbackOnlyCloses) {
    // Asked without callbacks, so the button has nothing to call and must cope with that.
    const Ref<PopPanel> pop = Ask(PopName::PopUpGrade);
    Tap("upGradeBtn");
    EXPECT_FALSE(pop->isOpen());
}

TEST_F(LobbyPopUps, TheHandbookPageHasNoWayOnAndTheVigorPageCountsDown) {
    Ask(PopName::PopVigorAndTalent, {false});
    ui_.Screenshot("PopVigorAndTalent_handbook");
    EXPECT_FALSE(IsVisible("goOnBtn"));
    EXPECT_THAT(TextsOf("totleText"), ElementsAre("Divine-skill points"));
    // Closes the handbook page before the same window is asked for with its vigor page.
    UIMgr::TryBackUI();

    CommonSystem::Instance().commonData->vigorMaxCount = 30;
    CommonSystem::Instance().commonData->vigorRecoverInterval = 300;
    const Ptr<PlayerVigorData>& vigor = VigorSystem::Instance().playerVigorData;
    vigor->curVigor = 10;
    // The last point came 115 seconds before the start time. With 300 seconds between points, 185
    // remain, which is 00:03:05.
    vigor->lastTime = GameData::kStartTime - TimeSpan::FromSeconds(115);
    const auto window = Ask(PopName::PopVigorAndTalent, {true}).As<PopVigorAndTalent>();
    window->SetVigor();
    EXPECT_THAT(TextsOf("vigorText"), ElementsAre("Next point in  00:03:05"));
    // Just over a second, so that exactly one second has been counted down.
    Loop::Advance(1.05F);
    EXPECT_THAT(TextsOf("vigorText"), ElementsAre("Next point in  00:03:04"));

    // Now equal to vigorMaxCount: nothing is left to recover, so the text shows zero instead of a
    // countdown.
    vigor->curVigor = 30;
    window->SetVigor();
    EXPECT_THAT(TextsOf("vigorText"), ElementsAre("Next point in  00:00:00"));
}

TEST_F(LobbyPopUps, TheRatingColoursTheChosenStarsAndAsksOnce) {
    // The row must be stored before the window opens; finishing the rating then marks it by
    // setting value2 to "1".
    const auto row = New<PlayerCacheData>();
    row->type = PlayerCacheType::PopGradeCache;
    row->value1 = "5";
    PlayerCacheData::Insert(row);

    const auto grade = Ask(PopName::PopGrade).As<PopGrade>();
    // The higher star is tapped first, so the second tap must also take the colour back from stars
    // three to five.
    Tap("btn5");
    Tap("btn2");
    ui_.Screenshot("PopGrade");
    std::vector<bool> chosen;
    for (const Ref<Image>& star : grade->btnList) {
        chosen.push_back(star->color == grade->selectColor);
    }
    EXPECT_THAT(chosen, ElementsAre(true, true, false, false, false));
    Tap("doneBtn");
    EXPECT_FALSE(grade->isOpen());
    EXPECT_EQ(row->value2, "1");
    EXPECT_TRUE(CacheDataMgr::GetBool(PopGrade::IsDoneGradeBtn));
    EXPECT_FALSE(CacheDataMgr::GetBool(PopGrade::IsCloseBtn));
}

TEST_F(LobbyPopUps, DecliningTheRatingTouchesOnlyItsFlag) {
    Ask(PopName::PopGrade);
    Tap("btn4");
    // A star was chosen, yet closing sets only the flag for closing and not the one for a finished
    // rating.
    Tap("closeBtn");
    EXPECT_TRUE(CacheDataMgr::GetBool(PopGrade::IsCloseBtn));
    EXPECT_FALSE(CacheDataMgr::GetBool(PopGrade::IsDoneGradeBtn));
}

TEST_F(LobbyPopUps, AnInvisibleWaitStillBlocks) {
    // The first argument swaps loadingText for loadingText2, and the second says whether the wait
    // can be seen.
    const auto wait = Ask(PopName::PopLoading, {true, true}).As<PopLoading>();
    ui_.Screenshot("PopLoading");
    EXPECT_TRUE(IsVisible("loadingText2"));
    EXPECT_FALSE(IsVisible("loadingText"));
    wait->Close();
    Loop::Step();

    // Opens the same window object again, so the checks go through the earlier reference although
    // it was closed.
    Ask(PopName::PopLoading, {false, false});
    // Invisible through its alpha alone: the window stays open and keeps blocking the pointer, so
    // nothing below it can be tapped meanwhile.
    EXPECT_EQ(wait->canvasGroup->alpha, 0);
    EXPECT_TRUE(wait->isOpen());
    EXPECT_TRUE(wait->canvasGroup->blocksPointer);
}

TEST_F(LobbyPopUps, AVisibleWaitLightsItsDotsInTurn) {
    const auto wait = Ask(PopName::PopLoading, {false, true}).As<PopLoading>();
    const Ref<LoadingColorImage> dots = wait->Owner().GetComponentInChildren<LoadingColorImage>();
    ASSERT_TRUE(dots);
    // Guards the indexing of the dots below.
    ASSERT_EQ(dots->dots.size(), 3u);
    // Nearer the lit colour than the resting one.
    const auto isLit = [&dots](size_t dot) {
        const Color color = dots->dots[dot]->color;
        const auto distance = [&color](Color to) {
            return std::abs(color.r - to.r) + std::abs(color.g - to.g) + std::abs(color.b - to.b);
        };
        // Compares distances instead of testing for equality, because a dot may be between its two
        // colours when it is read.
        return distance(dots->targetColor) < distance(dots->defaultColor);
    };
    // The light moves on about every half second; the extra 0.01 puts both checks just after a
    // change.
    Loop::Advance(0.51f);
    ui_.Screenshot("PopLoadingDots");
    EXPECT_TRUE(isLit(0));
    EXPECT_FALSE(isLit(1));
    Loop::Advance(0.5f);
    EXPECT_TRUE(isLit(1)) << "the next dot lights as the first goes back to rest";
    EXPECT_FALSE(isLit(0));
    wait->Close();
}

TEST_F(LobbyPopUps, MoreMaterialsThanIconsShowAsManyAsThereAreIcons) {
    // The quality may come as text, as here, or as the enum value, as in the second request below.
    const auto need = Ask(PopName::PopNeedMaterial, {ItemType::Material, "Green"}).As<PopNeedMaterial>();
    ui_.Screenshot("PopNeedMaterial");
    EXPECT_EQ(need->itemDatas.size(), 6U);
    int shown = 0;
    for (const Ref<ItemPrefab>& icon : need->items) {
        shown += icon->Owner().IsActive() ? 1 : 0;
    }
    // All six materials are found, but only five icons exist, so the sixth isn't shown.
    EXPECT_EQ(shown, 5);
    EXPECT_THAT(TextsOf("descText"), ElementsAre("Green materials drop in the main story and in conquer battles."));

    // Reuses the window, as the icons are still read through need. One material is left to show,
    // so the other four icons of the first request must be hidden again.
    Ask(PopName::PopNeedMaterial, {ItemType::Material, Quality::Purple});
    shown = 0;
    for (const Ref<ItemPrefab>& icon : need->items) {
        shown += icon->Owner().IsActive() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(LobbyPopUps, TheFreeTrialWithNoTrialOnSaleClosesAtOnce) {
    // Nothing in this world's data offers a trial, so the window has to close within a single step
    // and leave no buy button behind.
    const Ref<PopPanel> trial = Ask(PopName::PopGiftFreeTrial);
    Loop::Step();
    EXPECT_FALSE(trial->isOpen());
    EXPECT_FALSE(IsVisible("buyBtn"));
}

}  // namespace
