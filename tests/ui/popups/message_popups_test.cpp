/*
 * Opens message pop-ups through `Ask` or `Pop`, works them with taps, the back key or `Close`, and
 * then checks what they leave behind. The callbacks given to `Ask` write to `answers_`, so an
 * expected string such as "20" tells which of them ran and in what order. One table pairs buttons
 * with answers, and another opens PopSelect again and again with different hints to show that
 * nothing is carried over. The remaining tests cover answers that open a new question, tips with
 * and without buttons, and the battle pause tied to PopSpDesc.
 */
#include "ui/popups/message_popups.h"

#include "engine/canvas/image.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/common_data.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "ui/popups/answered_pop_ups.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

class MessagePopUps : public testing::Test, protected AnsweredPopUps {};

TEST_F(MessagePopUps, EachButtonClosesAndRunsItsCallbacks) {
    const struct {
        PopName name;
        int callbackCount;
        /// Empty for the back key.
        std::string button;
        // One digit for each callback that ran, counted from 0 and in running order: goOnBtn with
        // three callbacks gives "20", the third and then the first. Empty means the pop-up closed
        // without running one, as when PopSelect has a single callback and noBtn is tapped.
        std::string answers;
    } cases[] = {
        {PopName::PopTip, 1, "yesBtn", "0"},           {PopName::PopTip, 1, "", "0"},
        {PopName::PopSelect, 2, "yesBtn", "0"},        {PopName::PopSelect, 2, "noBtn", "1"},
        {PopName::PopSelect, 1, "noBtn", ""},          {PopName::PopSelect, 2, "", ""},
        {PopName::PopSkipWindow, 3, "goOnBtn", "20"},  {PopName::PopSkipWindow, 2, "refreshBtn", "1"},
        {PopName::PopSkipWindow, 3, "backBtn", "2"},   {PopName::PopSkipBuyItem, 2, "goConquerBtn", "0"},
        {PopName::PopSkipBuyItem, 2, "goGetBtn", "1"}, {PopName::PopSkipBuyItem, 2, "backBtn", ""},
    };
    for (const auto& [name, callbackCount, button, answers] : cases) {
        SCOPED_TRACE(EnumName(name) + " " + button);
        Args args{"Continue from floor 12?"};
        if (name == PopName::PopSkipWindow) args.insert(args.end(), {"Continue", "Start over"});
        const Ref<PopPanel> pop = Ask(name, args, callbackCount);
        if (button == "backBtn") ui_.Screenshot(EnumName(name));

        // The cast to void gives both branches of the conditional the same type.
        button.empty() ? void(UIMgr::TryBackUI()) : Tap(button);
        EXPECT_FALSE(pop->isOpen());
        // The exchange empties the record, so the next row is compared with its own answers alone.
        EXPECT_EQ(std::exchange(answers_, ""), answers);
    }
}

TEST_F(MessagePopUps, AnAnswerMayAskAgain) {
    // The new question is opened from inside the first one's answer, so closing the first must not
    // take the second with it. The second has no listener, and its yes leaves no pop-up open.
    const Action askAgain = [] { UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {"Really?"}), PopType::Now); };
    ui_.Pop(PopPanel::Create(PopName::PopSelect, {"Leave?"}).AddListener(askAgain));
    Tap("yesBtn");
    EXPECT_THAT(TextsOf("contentText"), ElementsAre("Really?"));
    Tap("yesBtn");
    EXPECT_TRUE(PopPanel::pops().empty());
}

TEST_F(MessagePopUps, AWaitingTipHasNoButtonAndTheNextTipHasItsOwn) {
    const Ref<PopPanel> tip = Ask(PopName::PopTip, {"Restoring your save...", Hint::Setting}, 1);
    EXPECT_THAT(TextsOf("PopTip"), ElementsAre("Restoring your save..."));
    EXPECT_FALSE(IsVisible("closeBtn"));
    // Closing from code runs the callback too, which is how a tip without a button still reports
    // its end.
    tip->Close();
    EXPECT_EQ(answers_, "0");

    // The second tip opens while the loading screen is up, and must still show its buttons and
    // take a tap.
    UIMgr::UILoading().Open(0, true, true, false);
    ui_.Pop(PopPanel::Create(PopName::PopTip, {"Your save has been restored.", Hint::LetGo}).SetBlur(true));
    ui_.Screenshot("PopTip");
    EXPECT_TRUE(IsVisible("yesBtn"));
    Tap("closeBtn");
    EXPECT_FALSE(tip->isOpen());
}

TEST_F(MessagePopUps, NoLayoutOfAQuestionOutlivesItsOpening) {
    CommonSystem::Instance().commonData = New<CommonData>();
    // The order of the rows matters, since each opening must clear what an earlier one set: the
    // price of row 3 must be gone in row 4, and the backdrop of row 8 in row 9. Flags left out of
    // a row are false.
    const struct {
        Args args;
        bool costsVigor;
        // The texts on yesBtn. Restart with 2 and 5 gives "-2" and "-5" while vigor is charged,
        // "-2" when it is not, and plain "Confirm" when the first cost is 0.
        std::vector<std::string> confirmTexts;
        bool hasPrice;
        bool hasBackdrop;
    } cases[] = {
        {{"Watch an advert for a free revive?", Hint::Ad}, false, {"Watch"}},
        {{"Fight again?", Hint::Restart, 2, 5}, true, {"-2", "-5"}},
        {{"Sell the rifle?", Hint::Sell, 250}, false, {"Confirm"}, true},
        {{"Reset all divine skills?", Hint::DivineSkill}, false, {"Reset"}},
        {{"Fight again?", Hint::Restart, 2, 5}, false, {"-2"}},
        {{"Fight again?", Hint::Restart, 0, 5}, false, {"Confirm"}},
        {{"Sell?", Hint::Sell}, false, {"Confirm"}},
        {{"Sign in?", Hint::Sign, 3}, false, {"Confirm"}, false, true},
        {{"Leave?"}, false, {"Confirm"}},
    };
    // Counted up before use, so the advert row is number 1 and the first three rows get a
    // screenshot.
    int number = 0;
    for (const auto& [args, costsVigor, confirmTexts, hasPrice, hasBackdrop] : cases) {
        SCOPED_TRACE(++number);
        CommonSystem::Instance().commonData->isCostVigor = costsVigor;
        const auto question = Ask(PopName::PopSelect, args, 0).As<PopSelect>();
        EXPECT_EQ(TextsOf("yesBtn"), confirmTexts);
        EXPECT_EQ(IsVisible("priceText"), hasPrice);
        EXPECT_EQ(IsVisible("backImage"), hasBackdrop);
        EXPECT_FALSE(IsVisible("popHintText"));
        EXPECT_EQ(question->icon->color == question->blSp, number == 1);
        // A question with a price puts its text in hintText instead of contentText.
        EXPECT_THAT(TextsOf(hasPrice ? "hintText" : "contentText"), ElementsAre(args[0].ToString()));
        if (number <= 3) ui_.Screenshot("PopSelect" + std::to_string(number));
        UIMgr::TryBackUI();
    }
}

TEST_F(MessagePopUps, TheGrowthPointNoteHoldsTheBattleExactlyWhileItIsOpen) {
    ui_.Pop(PopPanel::Create(PopName::PopSpDesc, {}).SetBlur(true));
    ui_.Screenshot("PopSpDesc");
    EXPECT_TRUE(BattleMediation::isPause);
    Tap("closeBtn");
    EXPECT_FALSE(BattleMediation::isPause);
    EXPECT_TRUE(PopPanel::pops().empty());
}

}  // namespace
