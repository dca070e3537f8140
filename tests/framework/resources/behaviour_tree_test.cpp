/*
 * Runs behaviour trees in the game loop and checks which leaves start. Conditions hold while a
 * fact is in a shared set; an action logs its name as it starts and runs until its "done" fact
 * appears. The fixture mounts the trees as JSON assets and starts Guard, then a test changes the
 * facts, advances the loop and compares the logged names. Facts, log and check counter are
 * globals, which nodes built from JSON can reach without knowing the fixture.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "support/expected_errors.h"
#include "support/resets.h"
#include "support/test_assets.h"

namespace TreeSample {

using namespace Torvex;
using testing::ElementsAre;
using testing::HasSubstr;

std::set<std::string> facts;
std::vector<std::string> started;
int factChecks = 0;
// The globals outlive the fixture object, so without this reset the facts of one test would steer
// the trees of the next.
const Testing::ResetAfterEachTest forgetFacts([] {
    facts.clear();
    started.clear();
    factChecks = 0;
});

/// Holds while its name is among the facts.
struct Fact : BTNode_Condition {
    BTNodeResult OnUpdate() override {
        ++factChecks;
        return Report(facts.contains(name) ? BTNodeResult::Success : BTNodeResult::Failed);
    }
};
TORVEX_TYPE(Fact, BTNode_Condition);

/// Runs until "<its name> done" is among the facts.
struct Chore : BTNode_Action {
    void OnStart() override {
        BTNode_Action::OnStart();
        started.push_back(name);
        // Drops the "done" of an earlier run. A nap that ends and is chosen again would otherwise
        // find the old fact, finish at once and be logged over and over.
        facts.erase(name + " done");
    }
    BTNodeResult OnUpdate() override {
        BTNode_Action::OnUpdate();
        return Report(facts.contains(name + " done") ? BTNodeResult::Success : BTNodeResult::Running);
    }
};
TORVEX_TYPE(Chore, BTNode_Action);

/// Holds while the fact that its field names is among the facts.
struct Named : BTNode_Condition {
    BTNodeResult OnUpdate() override {
        return Report(facts.contains(fact) ? BTNodeResult::Success : BTNodeResult::Failed);
    }
    // The default doubles as a probe: if the value from the JSON were not applied, adding the fact
    // "never" would start "ring".
    std::string fact = "never";
};
TORVEX_TYPE(Named, BTNode_Condition, fact);

class BehaviourTree : public testing::Test {
protected:
    BehaviourTree() {
        Testing::MountAssets(
            {{"Guard.tree.json", R"({"type": "Enter", "children": [{"type": "Selector", "children": [
            {"condition": "TreeSample.Fact", "name": "bored", "priority": 3, "children": [
              {"action": "TreeSample.Chore", "name": "nap"}]},
            {"condition": "TreeSample.Fact", "name": "hurt", "priority": 1, "children": [
              {"action": "TreeSample.Chore", "name": "flee"}]},
            {"condition": "TreeSample.Fact", "name": "sees", "priority": 2, "children": [
              {"action": "TreeSample.Chore", "name": "chase", "exit": "nap"}]}]}]})"},
             {"Watch.tree.json", R"({"type": "Enter", "children": [{"type": "Selector", "children": [
            {"condition": "TreeSample.Fact", "name": "wounded", "priority": 1, "children": [
              {"action": "TreeSample.Chore", "name": "retreat"}]},
            {"condition": "TreeSample.Fact", "name": "alert", "priority": 2, "children": [
              {"type": "Selector", "children": [
                {"condition": "TreeSample.Fact", "name": "spotted", "priority": 1, "children": [
                  {"action": "TreeSample.Chore", "name": "pursue"}]},
                {"condition": "TreeSample.Fact", "name": "heard", "priority": 2, "children": [
                  {"action": "TreeSample.Chore", "name": "listen"}]}]}]}]}]})"},
             {"Fields.tree.json", R"({"type": "Enter", "children": [
            {"condition": "TreeSample.Named", "fields": {"fact": "alarm"}, "children": [
              {"action": "TreeSample.Chore", "name": "ring"}]}]})"},
             {"BadField.tree.json",
              "{\"type\": \"Enter\", \"children\": [\n{\"condition\": \"TreeSample.Named\",\n"
              "\"fields\": {\"facts\": 1}}]}"},
             {"Typo.tree.json", "{\"type\": \"Enter\", \"children\": [\n{\"action\": \"Game.Nope\"}]}"}});
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        tree_ = New<BTTree>("Guard");
        tree_->Init({});
        tree_->Start();
    }

    // Adds a fact, runs the loop for 0.3 s and returns the chores that started meanwhile. The
    // exchange empties the log, so the next call reports only newer starts.
    static std::vector<std::string> After(const std::string& fact) {
        facts.insert(fact);
        Loop::Advance(0.3f);
        return std::exchange(started, {});
    }

    Ptr<BTTree> tree_;
};

TEST_F(BehaviourTree, ARunningActionYieldsOnlyToALowerPriorityNumber) {
    EXPECT_THAT(After("nothing"), ElementsAre());
    EXPECT_THAT(After("sees"), ElementsAre("chase"));
    facts.erase("sees");
    // "chase" has priority 2 and keeps running although "sees" is gone, because "bored" has 3.
    // "hurt" has 1 and takes over.
    EXPECT_THAT(After("bored"), ElementsAre());
    EXPECT_THAT(After("hurt"), ElementsAre("flee"));
}

TEST_F(BehaviourTree, AnActionUnderTwoSelectorsYieldsToTheOuterOneWhenTheInnerOneFails) {
    const Ptr<BTTree> watch = New<BTTree>("Watch");
    watch->Init({});
    watch->Start();
    After("alert");
    EXPECT_THAT(After("heard"), ElementsAre("listen"));
    // With "heard" gone and "spotted" never set, the inner selector has no branch left, so
    // "retreat" can only come from the outer one.
    facts.erase("heard");
    EXPECT_THAT(After("wounded"), ElementsAre("retreat"));
}

TEST_F(BehaviourTree, ATreeWhoseEveryBranchFailsStillGivesEachFrameBack) {
    Loop::Advance(0.05f);
    // No fact is set, so all three branches of Guard fail. Counting starts after a first stretch;
    // the upper bound catches a tree that retries without waiting for the next frame.
    factChecks = 0;
    Loop::Advance(0.1f);
    EXPECT_GT(factChecks, 0);
    EXPECT_LT(factChecks, 100);
}

TEST_F(BehaviourTree, ALeafGoesOnAtItsExitOrBackToTheTop) {
    After("sees");
    facts = {"bored"};
    EXPECT_THAT(After("chase done"), ElementsAre("nap"));
    // "nap" has no exit, so the tree returns to the top, where "bored" still holds and picks "nap"
    // again.
    EXPECT_THAT(After("nap done"), ElementsAre("nap"));
}

TEST_F(BehaviourTree, APauseRestartsFromTheTopAndAStopResumes) {
    After("sees");
    tree_->Pause();
    EXPECT_THAT(After("hurt"), ElementsAre());
    tree_->UnPause();
    EXPECT_THAT(After("nothing"), ElementsAre("flee"));

    tree_->Stop();
    // With "hurt" cleared no condition could lead to "flee", so its start shows that the tree
    // resumed at the leaf where it stopped.
    facts.clear();
    tree_->Start();
    EXPECT_THAT(After("nothing"), ElementsAre("flee"));
}

TEST_F(BehaviourTree, AJumpToAnUnknownNodeLeavesTheTreeStandingUntilItIsStartedAgain) {
    After("sees");
    EXPECT_THROW(tree_->ForceNode(999), std::out_of_range);
    EXPECT_THAT(After("hurt"), ElementsAre());

    tree_->Start();
    EXPECT_THAT(After("nothing"), testing::Contains("flee"));
}

TEST_F(BehaviourTree, APauseBeforeItsFirstStepHolds) {
    tree_->Pause();
    EXPECT_THAT(After("sees"), ElementsAre());
    tree_->UnPause();
    EXPECT_THAT(After("sees"), ElementsAre("chase"));
}

TEST_F(BehaviourTree, AnUnknownClassIsNamedWithFileAndLine) {
    Testing::ExpectedErrors errors;
    EXPECT_THROW(New<BTTree>("Typo"), std::runtime_error);
    // The line break inside the JSON text puts the class name on its second line, which is the "2"
    // expected here. The bad field of the other asset is on its third.
    EXPECT_THAT(errors.Take(),
                ElementsAre(testing::AllOf(HasSubstr("Typo.tree.json"), HasSubstr("2"), HasSubstr("Game.Nope"))));
}

TEST_F(BehaviourTree, ALeafTakesTheFieldsThatItsNodeSetsAndAnUnknownOneFailsTheLoad) {
    tree_->Stop();
    const Ptr<BTTree> tree = New<BTTree>("Fields");
    tree->Init({});
    tree->Start();
    EXPECT_THAT(After("never"), ElementsAre());
    EXPECT_THAT(After("alarm"), ElementsAre("ring"));

    Testing::ExpectedErrors errors;
    EXPECT_THROW(New<BTTree>("BadField"), std::runtime_error);
    EXPECT_THAT(errors.Take(), ElementsAre(testing::AllOf(HasSubstr("BadField.tree.json"), HasSubstr("3"),
                                                          HasSubstr("TreeSample.Named has no field 'facts'"))));
}

}  // namespace TreeSample
