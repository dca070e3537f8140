/*
 * Runs custom guide steps against player data, timelines, pets and battles, and checks that each
 * does its work or at least lets the guide go on. PlayGuide mounts guide 5 with the steps under
 * test and starts it; steps that wait are then released by events sent through EventCenter or by
 * time. GuideStepsTest gathers the names of stopped steps, whose order shows how far the guide has
 * come. The tests that enter a battle mount guide 1101 instead.
 */
#include <gmock/gmock.h>

#include "engine/animation/timeline.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/guides/custom_guide_steps.h"
#include "game/items/equipment/equipment_info.h"
#include "game/pets/pet_world.h"
#include "game/progression/level_system.h"
#include "game/progression/role/role_system.h"
#include "game/screens/top_menu.h"
#include "game/support/battle_world.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fires in Init. Guides find a trigger by the name in TriggerPredicate, and this name differs from
// those of the like triggers in the other tests, so the lookup cannot meet two.
struct StartAtOnce final : GuideTrigger {
    void Init(const std::string&) override { IsTrigger = true; }
    void Dispose() override {}
};
TORVEX_TYPE(StartAtOnce, GuideTrigger);

/// Loads one guide of the given steps that starts at once, and lets it run for a moment.
void PlayGuide(const std::string& steps) {
    Testing::MountAssets(
        {{"guides/GuideList.txt", "5"},
         {"5.json", R"({"ID": 5, "TriggerPredicate": "StartAtOnce", "GuideSteps": [)" + steps + "]}"}});
    GuideMgr::Init(New<AsyncProcess>());
    GuideMgr::StartUp();
    Loop::Advance(0.1f);
}

/// A new player, and one guide of the given steps that starts at once.
class GuideStepsTest : public Testing::PlayerWorld {
protected:
    GuideStepsTest() {
        Start();
        data.Start<CoroutineManager>();
        ui.emplace();
        // Listens to the stop of a step, not its start: a name in ended means that the step is
        // over, and a step still waiting does not appear.
        GuideMgr::onGuidSetpStop.Add(
            Unowned([this](const std::string& name, GuideStepType) { ended.push_back(name); }));
    }

    static void Play(const std::string& steps) { PlayGuide(steps); }

    // Gives the row in the player's table, while Worn gives the live weapon that the role system
    // holds. Each has its own enhanceLevel, so a test that changes the level sets both.
    static Ptr<PlayerEquippedData> WornRow(const std::string& subType) {
        return DataSystem::GetPlayerTable<PlayerEquippedData>()->Where(
            [&](const PlayerEquippedData& row) { return row.subType == subType; });
    }

    static Ptr<WeaponInfo> Worn(const std::string& subType) {
        for (const Ptr<WeaponInfo>& weapon : RoleSystem::Instance().GetEquippedWeapon()) {
            if (weapon->subTypeString() == subType) return weapon;
        }
        // No worn weapon has this subtype; the caller checks for null before using the result.
        return nullptr;
    }

    std::optional<Testing::GameUi> ui;
    std::vector<std::string> ended;
};

// Nothing has created a trigger item 9 and no shotgun is worn, yet the three steps end one after
// another within the first moment.
TEST_F(GuideStepsTest, StepsWithoutTheirItemOrWeaponLogAndLetTheGuideGoOn) {
    Testing::ExpectedErrors errors;
    Play(
        R"({"GuideStepType": "Custom", "StepName": "pick", "customScript": "CustomGuide_PickUpItem", "customArgs": "9"},
            {"GuideStepType": "Custom", "StepName": "show", "customScript": "CustomGuide_ShowTriggerItem",
             "customArgs": "9"},
            {"GuideStepType": "Custom", "StepName": "reset", "customScript": "CustomGuide_ResetEntryLevel",
             "customArgs": "ShotGun"})");

    EXPECT_THAT(ended, ElementsAre("pick", "show", "reset"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
    // What the steps log about this is not an error, so none is collected.
    EXPECT_THAT(errors.Take(), IsEmpty());
}

// The first step waits for an item that cannot be loaded. Its 9 comes back in the error as
// "SceneTriggerItem_9".
TEST_F(GuideStepsTest, AStepWhoseTriggerItemDoesNotLoadLetsTheGuideGoOnOnceItsTimeIsUp) {
    Testing::ExpectedErrors errors;
    Play(R"({"GuideStepType": "Custom", "StepName": "create", "customScript": "CustomGuide_CreateTriggerItem",
             "customArgs": "9@0_0_0@1"},
            {"GuideStepType": "Custom", "StepName": "show", "customScript": "CustomGuide_ShowTriggerItem",
             "customArgs": "9"})");
    EXPECT_THAT(ended, IsEmpty()) << "it waits for its item";

    // Takes the loader's own limit, so the test still fits if that changes. The second step finds
    // no item either and ends at once, like the one in the test above.
    Loop::Advance(ResMgr::kLoadTimeOutSeconds);
    EXPECT_THAT(ended, ElementsAre("create", "show"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("SceneTriggerItem_9")));
}

TEST_F(GuideStepsTest, ResettingTheEntryLevelRewritesTheWornWeaponAtEveryLoad) {
    const Ptr<PlayerEquippedData> row = WornRow("Rifle");
    ASSERT_TRUE(row && Worn("Rifle"));
    // Level 4 goes into both the stored row and the live weapon. Otherwise one of them might read
    // 0 from the start, and its check below would prove nothing.
    row->enhanceLevel = 4;
    DataSystem::GetPlayerTable<PlayerEquippedData>()->Update(row);
    Worn("Rifle")->enhanceLevel = 4;

    // The guide waits on its second step, so that it stays unfinished.
    Play(R"({"GuideStepType": "Custom", "StepName": "reset", "customScript": "CustomGuide_ResetEntryLevel",
             "customArgs": "Rifle"},
            {"GuideStepType": "Custom", "StepName": "wait", "customScript": "CustomGuide_WaitSwitchWeapon"})");
    EXPECT_EQ(Worn("Rifle")->enhanceLevel, 0);
    Restart();
    // The table was given level 4 above, so a 0 after the restart shows that the reset reaches the
    // loaded row and not just the live weapon.
    EXPECT_EQ(WornRow("Rifle")->enhanceLevel, 0);
    EXPECT_EQ(WornRow("Pistol")->enhanceLevel, 0);
    // The second step is still waiting for a weapon switch, which is what keeps the guide
    // unfinished.
    EXPECT_THAT(ended, ElementsAre("reset"));
    EXPECT_FALSE(GuideMgr::IsGuideDone(5));
}

// The step must outlast a lost battle: the battle listeners are cleared in between, and it still
// has to hear the next one end. The defeat after re-entry shows that an end alone is not enough;
// it takes a win.
TEST_F(GuideStepsTest, AStepWaitingForAWinHearsTheWinOfALaterBattleAfterADefeat) {
    Play(R"({"GuideStepType": "Custom", "StepName": "win", "customScript": "CustomGuide_WaitGameWin"})");
    const auto end = [](BattleResult result) {
        EventCenter::SendEvent(EventType::Battle, EventID::BattleFlowGameEnd, result);
        Loop::Advance(0.1f);
    };
    end(BattleResult::Defeat);
    // The lost battle is left, and the level entered again.
    BattleListenerMgr::Instance().Clear();
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 110101);
    end(BattleResult::Defeat);
    EXPECT_THAT(ended, IsEmpty());

    end(BattleResult::Win);
    EXPECT_THAT(ended, ElementsAre("win"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
}

TEST_F(GuideStepsTest, TimelineStepsHearTheTimelinesThatTheBattlePanelHearsToo) {
    // The battle panel listens to both events before any guide step does.
    const Ref<SceneObject> listener = SceneObject::Create("Panel");
    for (const char* event : {EventID::TimeLinePlayBegan, EventID::TimeLinePlayComplete}) {
        // The handler is empty. It is there so that both events already have a listener taking
        // Ref<TimeLineObject> when the guide steps add theirs.
        EventCenter::AddListener(EventType::Battle, event, Bind(listener, [](Ref<TimeLineObject>) {}));
    }
    Play(R"({"GuideStepType": "Custom", "StepName": "began", "customScript": "CustomGuide_WaitTimeLineStart",
             "customArgs": "TL_Gate"},
            {"GuideStepType": "Custom", "StepName": "ended", "customScript": "CustomGuide_WaitTimeLineEnd",
             "customArgs": "TL_Gate"},
            {"GuideStepType": "Custom", "StepName": "part", "customScript": "CustomGuide_WaitExecuteTLEnd",
             "customArgs": "Gate"})");
    // The steps compare the name of the timeline's object with their customArgs, so each event
    // gets a new object of the wanted name. The moment afterwards lets the following step begin to
    // listen; an event sent before that would pass it by.
    const auto send = [](const char* event, const std::string& name) {
        const Ref<SceneObject> timeline = SceneObject::Create(name);
        timeline->AddComponent<TimelineDirector>();
        EventCenter::SendEvent(EventType::Battle, event, timeline->AddComponent<WzTimeLine>());
        Loop::Advance(0.1f);
    };

    // Contains "TL_Gate" without being equal to it, so the first step must let it pass.
    send(EventID::TimeLinePlayBegan, "TL_Gate_Long");
    send(EventID::TimeLinePlayBegan, "TL_Gate");
    EXPECT_THAT(ended, ElementsAre("began"));
    // Only the exact name ends the step of the timeline's end; the next one takes a part of the name.
    send(EventID::TimeLinePlayComplete, "TL_Gate_Long");
    EXPECT_THAT(ended, ElementsAre("began"));
    send(EventID::TimeLinePlayComplete, "TL_Gate");
    send(EventID::TimeLinePlayComplete, "TL_Gate_Long");
    EXPECT_THAT(ended, ElementsAre("began", "ended", "part"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
}

/// The pet player of `PetWorld`, with the guide machinery of `GuideStepsTest`.
class PetGuideStepTest : public PetWorld {
protected:
    PetGuideStepTest() {
        StartPets();
        data.Start<CoroutineManager>();
        ui.emplace();
    }

    // Builds the JSON of one step, with the pet's id as both its name and its argument. There is
    // no comma at the end, so callers join several steps themselves.
    static std::string SetPetStatus(int petId) {
        return R"({"GuideStepType": "Custom", "StepName": ")" + std::to_string(petId) +
               R"(", "customScript": "CustomGuide_SetPetStatus", "customArgs": ")" + std::to_string(petId) + R"("})";
    }

    std::optional<Testing::GameUi> ui;
};

// None of the three pets is free to fight: one is an untouched egg, one is hatching, one is on
// patrol. Their steps end all the same, leave each state as it was and put no pet into battle.
TEST_F(PetGuideStepTest, SettingThePetsStatusLeavesAnEggItsHatchingAndAPatrolItsCourse) {
    const Ptr<Pet> egg = Add(kGreenEgg);
    // The second argument sets the egg hatching, which gives it the countdown checked below.
    const Ptr<Pet> hatching = Add(kBlueEgg, true);
    const Ptr<Pet> patrolling = Hatched(kPinkEgg);
    patrolling->Seek(pets.petSeekDatas.at(0));

    // The steps take the ids of the pets, such as kGreen, not those of the eggs that they come
    // from, such as kGreenEgg.
    PlayGuide(SetPetStatus(kGreen) + "," + SetPetStatus(kBlue) + "," + SetPetStatus(kPink));

    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
    EXPECT_EQ(egg->curState(), PetState::Egg);
    EXPECT_EQ(hatching->curState(), PetState::Incubating);
    EXPECT_TRUE(hatching->countDown);
    EXPECT_EQ(patrolling->curState(), PetState::Seeking);
    EXPECT_FALSE(pets.curBattlePet);
}

// Only one pet fights at a time: sending the green one in must bring the blue one back to Idle,
// not leave two in battle.
TEST_F(PetGuideStepTest, SettingThePetsStatusSendsARestingPetIntoBattleInPlaceOfTheOneThere) {
    const Ptr<Pet> fighting = Hatched(kBlueEgg);
    fighting->Battle();
    const Ptr<Pet> resting = Hatched(kGreenEgg);

    PlayGuide(SetPetStatus(kGreen));

    EXPECT_TRUE(GuideMgr::IsGuideDone(5));
    EXPECT_EQ(resting->curState(), PetState::Battle);
    EXPECT_EQ(fighting->curState(), PetState::Idle);
    // Compares the pointers, so it must be the very same pet and not another with equal data.
    EXPECT_EQ(pets.curBattlePet.Get(), resting.Get());
}

/// Counts what the game asks of the top menu while it lives.
class CountingTopMenu final : public TopMenuService {
public:
    // SetService hands back the service that it replaces. The destructor puts that one back, so
    // whatever runs afterwards meets the former menu again.
    CountingTopMenu() : previous_(TopMenu::SetService(this)) {}
    ~CountingTopMenu() { TopMenu::SetService(previous_); }
    // The registered service is this object's address, and the destructor undoes that
    // registration; a copy would undo it a second time.
    CountingTopMenu(const CountingTopMenu&) = delete;
    CountingTopMenu& operator=(const CountingTopMenu&) = delete;

    // Counts without passing the call on to previous_, so no panel is closed while this object is
    // in place.
    void CloseTopPanel() override { ++closed; }

    int closed = 0;

private:
    TopMenuService* previous_;
};

// The guide asks for two battles: level 999999 is refused and the guide goes on to a level that
// exists. A count of 1 then means that the refused start left the menu alone.
TEST(GuideLeavesForBattleTest, AStartedBattleClosesTheTopMenusPanelAndARefusedOneLeavesIt) {
    Testing::BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    // Declared after world and so destroyed first: the former menu service is back before the
    // battle world is taken down.
    CountingTopMenu topMenu;
    // The packed game finds only the files that it ships: the guide takes the place of a shipped one.
    Testing::MountAssets({{"guides/GuideList.txt", "1101"},
                          {"guides/1101.json", R"({"ID": 1101, "TriggerPredicate": "StartAtOnce", "GuideSteps": [
            {"GuideStepType": "Custom", "StepName": "refused", "customScript": "CustomGuide_EnterLevel",
             "customArgs": "BattleMode_Main@999999"},
            {"GuideStepType": "Custom", "StepName": "enter", "customScript": "CustomGuide_EnterLevel",
             "customArgs": "BattleMode_Main@)" + std::to_string(Testing::BattleWorld::kLevel) +
                                                   R"("}]})"}});
    GuideMgr::Init(New<AsyncProcess>());
    GuideMgr::StartUp();

    // Reaching the first node proves that the second step really started its battle, so the count
    // is read after the start has gone through.
    world.WaitForPhase("OnNodeEnter 0");
    EXPECT_TRUE(GuideMgr::IsGuideDone(1101));
    EXPECT_EQ(topMenu.closed, 1);
    world.Leave();
}

TEST(GuideLeavesForBattleTest, TheNextMissionDialogClosesTheTopMenusPanelWhenItStartsTheSecondLevel) {
    Testing::BattleWorld world;
    CountingTopMenu topMenu;
    const Ptr<PlayerLevelData> second = LevelSystem::Instance().GetPlayerLevelData(KnownLevel::kTutorial + 1);
    // A precondition of the test: without an open level that is not yet passed, the dialog would
    // have none to start.
    ASSERT_TRUE(second && !second->isPass);
    Testing::MountAssets({{"guides/GuideList.txt", "1101"},
                          {"guides/1101.json", R"({"ID": 1101, "TriggerPredicate": "StartAtOnce", "GuideSteps": [
            {"GuideStepType": "PopWin", "StepName": "201010", "PanelName": "GuidePanelCommon",
             "Title": "guide_next_mission_title", "Describe": "guide_next_mission"}]})"}});
    GuideMgr::Init(New<AsyncProcess>());
    GuideMgr::StartUp();
    // The dialog's button comes up after a second, so the tap has to wait a little longer than
    // that.
    Loop::Advance(1.1f);
    Testing::Tap("sureBtn");

    // The guide is done once its only dialog has closed, so waiting for it makes sure that the
    // whole closing has run before the count is read.
    world.WaitUntil([] { return GuideMgr::IsGuideDone(1101); }, "the dialog's close");
    EXPECT_EQ(topMenu.closed, 1);
    world.Leave();
}

}  // namespace
}  // namespace Game
