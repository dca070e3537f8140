/*
 * Loads a scene whose behaviour tree stays in one running stance, and separately drives single
 * nodes by hand through reflection. The scene test reads the collected log after each stretch of
 * loop time; the node tests call OnStart and Update themselves, with neither a tree nor the loop
 * involved. Take empties the collector, so a count covers just the time since the Take before it.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/bt_tests.h"
#include "devtools/log_lines.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "support/test_assets.h"

namespace Game::Devtools {
namespace {

// Compares the end of a line, so whatever the log puts in front does not matter, and "待机
// running!!!" is not counted as "待机".
int Count(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(
        std::ranges::count_if(lines, [text](const std::string& line) { return line.ends_with(text); }));
}

Ptr<BTNodeRunTime> Make(const std::string& name) {
    // The name carries its namespace, as in "Game.BTAT2". A name that reflection does not know
    // throws here, with the name as the message, instead of failing on a null type below.
    const Type* type = Type::Find(name);
    if (!type) throw std::invalid_argument(name);
    return type->Create().As<BTNodeRunTime>();
}

TEST(BTTestScene, TheTreeStaysInTheIdleStanceAndLogsAtEveryStep) {
    Testing::MountContent();
    Testing::LogLines log;
    Engine::Scene::Load("BTTestScene");
    Engine::Loop::Advance(1);
    const Ref<BTTest> test = Engine::Scene::FindComponent<BTTest>();
    ASSERT_TRUE(test->btTree);
    EXPECT_EQ(test->btTree->btState(), BTState::Running);

    std::vector<std::string> lines = log.Take();
    EXPECT_EQ(Count(lines, "待机"), 1) << "the idle stance starts once";
    for (const char* other : {"逃跑", "防御", "狂暴", "嘲讽", "防守"})
        EXPECT_EQ(Count(lines, other), 0) << other;
    const int running = Count(lines, "待机 running!!!");
    EXPECT_GE(running, 50) << "a line at every step of a second";

    Engine::Loop::Advance(1);
    lines = log.Take();
    EXPECT_GE(Count(lines, "待机 running!!!"), 50);
    EXPECT_EQ(Count(lines, "待机"), 0);

    test->btTree->Stop();
    // Drops the lines up to and including the stop, so the count below covers the half second
    // after it.
    log.Take();
    Engine::Loop::Advance(0.5F);
    EXPECT_EQ(Count(log.Take(), "待机 running!!!"), 0) << "stopping the tree ends the idle stance";
}

TEST(BTTestNodes, EachOtherStanceLogsItsNameAndEndsInSuccess) {
    Testing::LogLines log;
    // No scene is loaded here, so the game's log is switched on by hand; LogLines switches it off
    // when the test ends.
    GameLog::SetEnable(true);
    const std::pair<const char*, const char*> stances[] = {
        {"Game.BTAT2", "逃跑"}, {"Game.BTAT3", "防御"}, {"Game.BTAT4", "狂暴"},
        {"Game.BTAT5", "嘲讽"}, {"Game.BTAT6", "防守"},
    };
    for (const auto& [name, text] : stances) {
        const Ptr<BTNodeRunTime> node = Make(name);
        node->OnStart();
        EXPECT_TRUE(node->isRunning) << name;
        // ElementsAre with one matcher also demands that starting the node logs exactly one line.
        EXPECT_THAT(log.Take(), testing::ElementsAre(testing::EndsWith(text))) << name;
        EXPECT_EQ(node->Update(), BTNodeResult::Success) << name;
    }

    const Ptr<BTNodeRunTime> idle = Make("Game.BTAT1");
    idle->OnStart();
    for (int step = 0; step < 3; ++step)
        EXPECT_EQ(idle->Update(), BTNodeResult::Running);
    EXPECT_EQ(idle->result, BTNodeResult::Running);
}

TEST(BTTestNodes, EveryConditionThrowsWhenAsked) {
    for (const char* name : {"Game.BTCT1", "Game.BTCT2", "Game.BTCT3", "Game.BTCT4", "Game.BTCT5", "Game.BTCT6"}) {
        const Ptr<BTNodeRunTime> node = Make(name);
        ASSERT_TRUE(node.Is<BTNode_Condition>()) << name;
        // OnStart stands outside EXPECT_THROW: an exception from it would fail the test, so the
        // throw has to come from Update.
        node->OnStart();
        EXPECT_THROW(node->Update(), std::logic_error) << name;
    }
}

}  // namespace
}  // namespace Game::Devtools
