/*
 * Checks three battle notices: the talk of an NPC, the messages about earnings and the PVP energy
 * balls. The talk tests start a step with Init, then let time pass or tap, and read the outcome
 * from the answers that the fixture collects from the PlotSequencesEnd event. The messages share a
 * static queue in which one enters while the others wait, so their test also checks that clearing
 * the queue lets the next message in at once.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/level/level_info.h"
#include "game/data/event_id.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "ui/battle/widgets/battle_notices.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;

class BattleNoticesTest : public testing::Test {
protected:
    BattleNoticesTest() {
        EventCenter::AddListener(EventType::Battle, EventID::PlotSequencesEnd,
                                 Bind(listener_, [this](int answer) { answers.push_back(answer); }));
    }

    // Searches the children and the inactive objects too, so the component is found even if it
    // sits below the template's root or starts hidden.
    template <class T>
    static Ref<T> Make(const std::string& name) {
        const Ref<SceneObject> object = Assets::Load<Template>(name)->Instantiate(UIRoot::MNormalTrans());
        return object->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    // With 0 answers the list of choices stays empty, and the talk then ends by itself or by the
    // finish button, reporting kNoAnswer. With 1 or more it waits for a choice.
    static Ptr<PlotSequence> Step(const std::string& text, int answers) {
        const auto step = New<PlotSequence>();
        step->description = text;
        for (int i = 0; i < answers; ++i)
            step->choices.push_back({.selectItem = "talk_next"});
        return step;
    }

    Testing::GameUi ui{R"({"npc": {"English": "Mara"}, "short": {"English": "!"}, "line": {"English": "Hold on"}})"};
    std::vector<int> answers;

private:
    // The event callback is bound to this object. As the last member it is released before the
    // vector that the callback writes to.
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(BattleNoticesTest, AStepOfOneLetterEndsByItselfLikeAnyOther) {
    const Ref<BattleNpcTalk> talk = Make<BattleNpcTalk>("BattleNpcTalk");
    talk->Init(Step("short", 0), "npc");
    // The first letter is shown at once, so a text of one letter is already complete after Init
    // and just its waiting time is left.
    EXPECT_TRUE(talk->isStop);
    EXPECT_EQ(talk->showText->GetText(), "!");
    Loop::Advance(4.1f);
    EXPECT_THAT(answers, ElementsAre(BattleNpcTalk::kNoAnswer));
}

TEST_F(BattleNoticesTest, TheFinishButtonCompletesTheTextAndThenEndsTheStep) {
    const Ref<BattleNpcTalk> talk = Make<BattleNpcTalk>("BattleNpcTalk");
    talk->Init(Step("line", 0), "npc");
    EXPECT_EQ(talk->npcNameText->GetText(), "Mara");
    // The first letter stands at time 0 and the second after one space, so one and a half spaces
    // show two letters of the text.
    Loop::Advance(talk->space * 1.5f);
    EXPECT_EQ(talk->showText->GetText(), "Ho");
    Testing::Tap("finishBtn");
    EXPECT_EQ(talk->showText->GetText(), "Hold on");
    EXPECT_TRUE(answers.empty());
    Testing::Tap("finishBtn");
    EXPECT_THAT(answers, ElementsAre(BattleNpcTalk::kNoAnswer));
}

TEST_F(BattleNoticesTest, AStepWithAnswersWaitsForOne) {
    const Ref<BattleNpcTalk> talk = Make<BattleNpcTalk>("BattleNpcTalk");
    talk->Init(Step("line", 2), "npc");
    // The text has seven characters, so ten spaces are enough to complete it and bring up the
    // answers.
    Loop::Advance(talk->space * 10);
    EXPECT_TRUE(talk->btnList[1]->Owner().IsActive());
    EXPECT_FALSE(talk->finishBtn->Owner().IsActive());
    Loop::Advance(5);
    EXPECT_TRUE(answers.empty()) << "no wait with answers";
    talk->OnBtn(1);
    EXPECT_THAT(answers, ElementsAre(1));
}

TEST_F(BattleNoticesTest, AnAmountOfAKindOnScreenIsAddedToItsNotice) {
    const Ref<BattleMessage> first = BattleMessage::Allocate(BattleMessageType::Exp, 5, UIRoot::MNormalTrans());
    BattleMessage::Allocate(BattleMessageType::DemonGold, 3, UIRoot::MNormalTrans());
    BattleMessage::Allocate(BattleMessageType::MedalCount, 1, UIRoot::MNormalTrans());
    EXPECT_EQ(BattleMessage::waitingCount(), 2u) << "one enters at a time";
    // The experience notice on screen takes the 7 into its 5 and shows 12, so no new message is
    // made and the returned reference is empty.
    EXPECT_FALSE(BattleMessage::Allocate(BattleMessageType::Exp, 7, UIRoot::MNormalTrans()));
    EXPECT_EQ(first->contentText2->GetText(), "+12");
    EXPECT_EQ(first->contentText1->GetText(), "Experience");

    // Once the first has entered, the demon gold follows it, which leaves the medals as the one
    // still waiting.
    Loop::Advance(first->durationEnter + 0.05f);
    EXPECT_EQ(BattleMessage::waitingCount(), 1u);
    EXPECT_EQ(first->Owner().LocalPosition().y, 50) << "pushed down by the next";
    EXPECT_TRUE(BattleMessage::Allocate(BattleMessageType::MedalCount, 2, UIRoot::MNormalTrans()))
        << "the medal notice only waits, so a second one is made";

    BattleMessage::RecycleAll();
    EXPECT_EQ(BattleMessage::waitingCount(), 0u);
    EXPECT_TRUE(BattleMessage::messageList().empty());
    const Ref<BattleMessage> fresh = BattleMessage::Allocate(BattleMessageType::Exp, 1, UIRoot::MNormalTrans());
    EXPECT_EQ(BattleMessage::waitingCount(), 0u) << "the first of the next battle enters at once";
    EXPECT_EQ(fresh->contentText2->GetText(), "+1");
}

// Colour 1 is red and 2 is blue, and the slots count from 1. The colour held by two or three of
// the balls is named, so 1, 2, 1 gives two red balls.
TEST_F(BattleNoticesTest, AFullSetOfEnergyBallsNamesItsColours) {
    const Ref<Battle_PvpEnergyBall> balls = Make<Battle_PvpEnergyBall>("Battle_PvpEnergyBall");
    const struct {
        std::vector<int> colours;
        std::string text;
    } cases[] = {
        {{1, 2, 1}, "Two red balls"},
        {{1, 1, 1}, "Three red balls"},
        {{2, 1, 2}, "Two blue balls"},
        {{2, 2, 2}, "Three blue balls"},
    };
    for (const auto& [colours, text] : cases) {
        SCOPED_TRACE(text);
        for (int i = 0; i < 3; ++i)
            balls->Init(colours[static_cast<size_t>(i)], i + 1);
        Testing::WaitFor("SystemNotifyTop");
        EXPECT_THAT(Testing::TextsOf("SystemNotifyTop"), testing::Contains(testing::HasSubstr(text)));
        // A sum of 3 in the later cases as well shows that the counts start over with each set;
        // carried on, the second set would make 6.
        EXPECT_EQ(balls->redCount + balls->blueCount, 3);
        Loop::Advance(3);
        EXPECT_FALSE(balls->Owner().IsActive());
    }
}

}  // namespace
}  // namespace Game::UI
