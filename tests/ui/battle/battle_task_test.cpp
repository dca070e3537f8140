/*
 * Drives the task line of the battle screen through its whole life: shown, replaced, marked done
 * and emptied. The fixture instantiates the widget from its template, and the tests call it
 * directly, then move the loop's clock past its animations before reading texts, positions and
 * alphas. The waits come mostly from the widget's own enter and exit times, so changing those
 * durations needs no edit here.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/support/game_ui.h"
#include "ui/battle/battle_task.h"

namespace Game::UI {
namespace {

class BattleTaskTest : public testing::Test {
protected:
    BattleTaskTest() {
        const Ref<SceneObject> object = Assets::Load<Template>("BattleTask")->Instantiate(UIRoot::MNormalTrans());
        task = object->GetComponent<BattleTask>();
    }

    // Members are built before the constructor body runs, so these texts are in place when the
    // template is instantiated.
    Testing::GameUi ui{R"({"task_kill": {"English": "Kill {0} of {1}"}, "task_reach": {"English": "Reach the gate"}})"};
    Ref<BattleTask> task;
};

// The part before the slash is the key and the rest is split at underscores: task_kill/3_5 gives 3
// for {0} and 5 for {1}, while the underscore in the key stays.
TEST_F(BattleTaskTest, ADescriptionFillsItsPlaceholdersFromItsArguments) {
    EXPECT_EQ(BattleTask::Localize("task_kill/3_5"), "Kill 3 of 5");
    EXPECT_EQ(BattleTask::Localize("task_reach"), "Reach the gate");
    EXPECT_EQ(BattleTask::Localize(""), "");
}

TEST_F(BattleTaskTest, ANewTaskSlidesInAndReplacesTheOldOneAfterItIsMarkedDone) {
    task->Refreash(false, "task_reach");
    Loop::Step();
    EXPECT_TRUE(task->Owner().IsActive());
    EXPECT_EQ(task->taskContent->GetText(), "Reach the gate");
    EXPECT_GT(task->taskItem->AnchoredPosition().x, 0);
    // The extra 0.05 s lets the last frame of the slide land on exactly 0.
    Loop::Advance(task->enterTime + 0.05f);
    EXPECT_FLOAT_EQ(task->taskItem->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(task->canvasGroup->alpha, 1);

    task->Refreash(false, "task_kill/3_5");
    EXPECT_FLOAT_EQ(task->finishCG->alpha, 1);
    EXPECT_EQ(task->taskContent->GetText(), "Reach the gate") << "the old line stays for a moment";
    Loop::Advance(0.65f);
    EXPECT_TRUE(task->tip->IsActive());
    EXPECT_FLOAT_EQ(task->finishCG->alpha, 0);
    Loop::Advance(task->exitTime + task->enterTime + 0.1f);
    EXPECT_EQ(task->taskContent->GetText(), "Kill 3 of 5");
    EXPECT_FALSE(task->tip->IsActive());
    EXPECT_FLOAT_EQ(task->taskItem->AnchoredPosition().x, 0);
    EXPECT_TRUE(task->isShow);
}

TEST_F(BattleTaskTest, TheLastExitOnlyMarksTheTaskDone) {
    task->Refreash(false, "task_reach");
    Loop::Advance(1);
    task->Refreash(true, "");
    EXPECT_TRUE(task->tip->IsActive());
    EXPECT_EQ(task->taskContent->GetText(), "Reach the gate");

    task->SetEmpty();
    EXPECT_FALSE(task->Owner().IsActive());
    EXPECT_EQ(task->taskContent->GetText(), "");
}

}  // namespace
}  // namespace Game::UI
