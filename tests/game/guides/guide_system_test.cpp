/*
 * Raises the guide engine's events by hand and checks what the guide systems store, flag and
 * report, so no guide is really played. The installed version and the guide list are put in place
 * before a system's Init runs, because the forced completion shows in the player's rows right
 * after it. The battle guide fixture extends the first one with config rows that tie stages to
 * guides and steps, and a stage gets its record once its guide counts as done.
 */
#include <gmock/gmock.h>

#include "framework/core/tasks/coroutine_manager.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/data/data_system.h"
#include "game/engagement/battle_guide_system.h"
#include "game/engagement/guide_system.h"
#include "game/startup/version_file.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// A player who installed over an older version, with four listed guides that do nothing.
class GuideSystemTest : public Testing::PlayerWorld {
protected:
    // The member initializer creates the device before this body runs, so it also records what
    // Start causes. Taking the calls here drops those, and a later TakeCalls returns only what the
    // test itself set off.
    GuideSystemTest() {
        Start();
        data.Start<CoroutineManager>();
        device->TakeCalls();
    }

    static void ListGuides(const std::string& list) {
        std::vector<std::pair<std::string, std::string>> files{{"guides/GuideList.txt", list}};
        for (const int id : {101, 601, 2201, 9}) {
            files.emplace_back(std::to_string(id) + ".json",
                               R"({"ID": )" + std::to_string(id) + R"(, "TriggerPredicate": "GuideTrigger_EnterLevel",
                                   "TriggerPredicateArgs": "1", "GuideSteps": []})");
        }
        Testing::MountAssets(files);
    }

    static void InstallOver(bool isOverride) {
        GameVersion version;
        version.version = "1.2.0";
        version.isOverrideInstall = isOverride;
        VersionFile::WriteLocal(version);
    }

    // Marks a guide as done by writing the player's row directly, without raising an engine event.
    void Finish(int id) {
        const Ptr<PlayerGuideData> row = New<PlayerGuideData>();
        row->guideId = id;
        Rows()->Insert(row);
    }

    // Looked up afresh on each call, so nothing here holds on to a table across a Restart.
    static Ptr<Table<PlayerGuideData>> Rows() { return DataSystem::GetPlayerTable<PlayerGuideData>(); }

    // Ids come back in row order, which matters because the forced completion test compares the
    // sequence and not just the set.
    static std::vector<int> Finished() {
        std::vector<int> ids;
        for (const auto& row : Rows()->Rows())
            ids.push_back(row->guideId);
        return ids;
    }

    GuideSystem& guides = GuideSystem::Instance();
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
};

TEST_F(GuideSystemTest, ForcedCompletionFollowsTheSaveAndCountsARepeatedIdOnce) {
    struct Case {
        const char* name;
        bool isOverride;
        int level;
        std::vector<int> before;
        std::vector<int> after;
    };
    // In the fourth case 601 is already stored, so the list 101|601|101|2201|9 adds only 101 and 9
    // behind it: the repeat is skipped and 2201 is left out. The second case shows that an
    // override install alone does not force anything.
    const Case cases[] = {
        {"no override install", false, 9, {601}, {601}},
        {"level 5, the first guide done", true, 5, {101}, {101}},
        {"level 3, the first guide not done", true, 3, {}, {101, 601, 9}},
        {"the last tutorial guide done", true, 1, {601}, {601, 101, 9}},
        {"nothing left but the enhancing guide", true, 1, {601, 101, 9}, {601, 101, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A restart keeps the stored rows, so the guides finished in the case before have to be
        // deleted by hand.
        for (const auto& row : Rows()->All())
            Rows()->Delete(row);
        for (const int id : c.before)
            Finish(id);
        player.SetLevel(c.level);
        InstallOver(c.isOverride);
        // 101 twice: the routine waits for as many writes as it makes.
        ListGuides("101|601|101|2201|9");

        Testing::GameData::Init(guides);
        EXPECT_THAT(Finished(), testing::ElementsAreArray(c.after));
        // A guide that was not loaded would count as done, so a false answer shows that 2201 is
        // both loaded and unfinished.
        EXPECT_EQ(GuideMgr::IsGuideDone(2201), false) << "the enhancing guide keeps running";
    }
}

TEST_F(GuideSystemTest, TheEngineEventsSetTheFlagsAndReportToAnalytics) {
    InstallOver(false);
    ListGuides("101|601|2201");
    Testing::GameData::Init(guides);

    GuideMgr::onGuidStart.Raise(101);
    EXPECT_TRUE(guides.isStarGuid);
    GuideMgr::onGuidStepStart.Raise("101130", GuideStepType::Custom);
    EXPECT_TRUE(guides.isExcuteGuide);
    GuideMgr::onGuidSetpStop.Raise("101130", GuideStepType::Custom);
    EXPECT_FALSE(guides.isExcuteGuide);
    GuideMgr::onGuidStepStart.Raise("401172", GuideStepType::Custom);
    GuideMgr::onGuidStepStart.Raise("2301000", GuideStepType::Custom);
    EXPECT_TRUE(guides.isDivineSkill);
    GuideMgr::onGuidStepStart.Raise("9999", GuideStepType::Custom);
    GuideMgr::onGuidStop.Raise(101);
    EXPECT_FALSE(guides.isStarGuid);

    GuideMgr::onGuidStart.Raise(2201);
    EXPECT_TRUE(guides.isenhanceFree);
    GuideMgr::onGuidStop.Raise(2201);
    EXPECT_FALSE(guides.isenhanceFree);
    GuideMgr::onGuidStop.Raise(601);

    const auto guideEvent = [](const std::string& value) {
        return "OnEvent(guide, " + GuideSystem::GetStringJson(value) + ", Zembra)";
    };
    // The match is exact in number and order: the ten raises above may cause these six calls and
    // no others.
    const auto calls = device->TakeCalls("OnEvent(");
    EXPECT_THAT(calls, ElementsAre(guideEvent("tutorial_step_1"), guideEvent("tutorial_step_2_6"),
                                   guideEvent("tutorial_step_4_1"), guideEvent("tutorial_step_4_1a"),
                                   "OnEvent(Tutorials, AppsFlyer)", "OnEvent(m5tq8d, Adjust)"));
    // The expected events above are built with GetStringJson itself, so a wrong format would match
    // on both sides. This literal pins the format down.
    EXPECT_EQ(GuideSystem::GetStringJson("x"), R"({"guide_id":"x"})");
}

class BattleGuideSystemTest : public GuideSystemTest {
protected:
    // Guide 777 of row 5 is absent from the list mounted below, so it is never loaded. Step 101121
    // appears in row 3 and in row 4 on purpose.
    BattleGuideSystemTest() {
        data.AddRows<BattleGuideData>(R"(ID,battleGuideId,guide,steps,reward
            3,30,101,101120_101121_101130,1
            4,40,601,101121_2010301,1
            5,50,777,1,1)");
        Restart();
        data.Start<CoroutineManager>();
        InstallOver(false);
        ListGuides("101|601");
        Testing::GameData::Init(guides);
    }

    static std::vector<int> Records() {
        std::vector<int> ids;
        for (const auto& row : DataSystem::GetPlayerTable<PlayerBattleGuideData>()->Rows()) {
            ids.push_back(row->battleGuideId);
        }
        return ids;
    }

    BattleGuideSystem& battleGuides = BattleGuideSystem::Instance();
};

TEST_F(BattleGuideSystemTest, StagesAreRecordedWhenTheirGuideIsDoneAndStepsMatchWholeNames) {
    Testing::GameData::Init(battleGuides);
    EXPECT_THAT(Records(), ElementsAre(50)) << "a guide that is not loaded counts as done";
    // A second Init finds the record of stage 50 and must not add another.
    Testing::GameData::Init(battleGuides);
    EXPECT_THAT(Records(), ElementsAre(50));

    std::vector<std::tuple<int, int, int>> tips;
    battleGuides.onBattleGuideTip.Add(
        Unowned([&tips](int id, int position, int count) { tips.emplace_back(id, position, count); }));
    // Positions count from zero: 101121 is the second of three steps in row 3, which gives (3, 1,
    // 3). It also opens row 4, yet only row 3 answers. 10112 and 201030 are just the beginnings of
    // listed steps and give no tip, while 2010301 gives (4, 1, 2).
    for (const char* step : {"101121", "101130", "10112", "201030", "2010301", "nothing"}) {
        GuideMgr::onGuidSetpStop.Raise(step, GuideStepType::Custom);
    }
    EXPECT_THAT(tips, ElementsAre(std::tuple(3, 1, 3), std::tuple(3, 2, 3), std::tuple(4, 1, 2)));

    // Row 3 names guide 101, so its end records stage 30. No row names 12345, and guide 601 has
    // not ended, so stage 40 stays out.
    GuideMgr::onGuidStop.Raise(101);
    GuideMgr::onGuidStop.Raise(12345);
    EXPECT_THAT(Records(), UnorderedElementsAre(50, 30));
}

}  // namespace
}  // namespace Game
