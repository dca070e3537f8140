/*
 * Walks a body into and out of trigger volumes and checks what they do to events, fog, rewards,
 * eggs and the sound of steps. The fixture starts a game without its tutorial and adds a walker; a
 * test mounts a small template for its volume, then moves the walker and lets the loop run so that
 * the physics notices the touch. The reward tests also read the save's file at each change of the
 * bag, to show that an item and the record of its taking are written as one. The last tests use
 * the role's own template, and the shipped levels, in place of the walker and the mounted box.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/render/lighting.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/known_levels.h"
#include "game/data/config/battle_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/rewards/reward.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/scene/triggers/fog_zone.h"
#include "game/scene/triggers/trigger_item.h"
#include "game/support/game_data.h"
#include "game/support/started_game.h"
#include "game/support/walker.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

// The centre of the test volumes. A box of size 4 there spans z from 8 to 12, so `kOutside` at z =
// 0 is 8 units clear of it.
constexpr Vector3 kInside(0, 0, 10);
constexpr Vector3 kOutside(0, 0, 0);

class TriggerTest : public testing::Test {
protected:
    // The tutorial has to be skipped before the game starts, and the walker needs the started
    // game's scene to stand in.
    TriggerTest() {
        game_.SkipTutorial();
        game_.Start();
        walker = Testing::AddWalker();
    }

    /// A trigger volume around `kInside`, with the component that the attributes describe.
    static Ref<SceneObject> Place(const std::string& attributes) {
        // The attributes are spliced into the element as they are, so they must be well-formed
        // XML; `script` in them names the component that the caller then asks for.
        Testing::MountAssets(
            {{"Zone.xml",
              R"(<BoxCollider layer="Trigger" isTrigger="true" size="4" position="0 0 10" )" + attributes + "/>"}});
        return Assets::Load<Template>("Zone")->Instantiate();
    }

    // The walker jumps rather than walks. The touch or the leaving is noticed only while the loop
    // advances, so `seconds` is also the time that a volume has to act before the next check.
    void WalkTo(Vector3 position, float seconds = 0.1f) {
        walker->SetPosition(position);
        Loop::Advance(seconds);
    }

    Ref<SceneObject> walker;

private:
    Testing::StartedGame game_;
};

TEST_F(TriggerTest, ANodesTriggerFiresOnceAndOnlyForTheRole) {
    // Static because the listener captures nothing and is not removed here: it must not point at a
    // local that is gone when the event is sent again. It is cleared for the case that the test
    // runs more than once in a process.
    static std::vector<std::string> heard;
    heard.clear();
    EventCenter::AddListener(EventType::Battle, "Open",
                             [](Ref<IEventer>, const std::string& text) { heard.push_back(text); });
    TriggerItem::Allocate(TriggerType::SendEvnet, "Open", "wide", kInside, Vector3(0), Vector3(0), Vector3(4));

    // The pet goes first, to show both that it sets off nothing and that its visit does not use up
    // the one firing.
    walker->SetTag("Pet");
    WalkTo(kInside);
    WalkTo(kOutside);
    EXPECT_TRUE(heard.empty());

    walker->SetTag("Player");
    // Two entries with a leaving between them, of which only the first may be heard.
    WalkTo(kInside);
    WalkTo(kOutside);
    WalkTo(kInside);
    EXPECT_THAT(heard, testing::ElementsAre("wide"));
}

TEST_F(TriggerTest, AFogZoneBlendsInAndBackAndIgnoresTheDead) {
    const auto zone = Place(R"(script="SceneTriggerItem_FogEffect" end="10" duration="1")")
                          ->GetComponent<SceneTriggerItem_FogEffect>();
    // Sets what the fog returns to outside the zone: its end lies at 50, against the zone's 10.
    zone->ModifyDefaultConfig(Color(), 10, 50);

    // Half of the one-second blend leads from 50 towards 10, which is 30. Leaving then starts from
    // there, and half a second covers half of the way back to 50, which is 40. The tolerance of 2
    // allows for the length of the loop's steps.
    WalkTo(kInside, 0.5f);
    EXPECT_NEAR(Atmosphere::Current().fogEnd, 30, 2);
    WalkTo(kOutside, 0.5f);
    EXPECT_NEAR(Atmosphere::Current().fogEnd, 40, 2);

    // From here the role counts as dead, so the entry starts no new blend. In 1.2 seconds, longer
    // than a whole blend, the fog finishes its way back to 50 instead of reaching 10.
    EventCenter::SendEvent(EventType::Battle, EventID::RoleAddState, RoleState::Death, Args());
    WalkTo(kInside, 1.2f);
    EXPECT_FLOAT_EQ(Atmosphere::Current().fogEnd, 50);
}

/// What the save's file holds of an item and of the record that its reward was taken, each time the bag changes: what
/// a kill at that moment would leave.
class FileAsTheBagChanges {
public:
    // The handler captures `this`, so the object must stay where it was made while the bag can
    // still change. It is bound to `listener_`, which the member's initializer has created before
    // this body runs.
    FileAsTheBagChanges(int itemId, std::string recordCount) {
        BackPackSystem::Instance().onBackpackChanged.Add(
            Bind(listener_, [this, itemId, recordCount](BackpackType, BackpackChange, const Ptr<IItemInfo>&, int) {
                itemsAndRecords.emplace_back(
                    Testing::SavedNumber(
                        Format("SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = {0}", itemId)),
                    Testing::SavedNumber(recordCount));
            }));
    }

    // One pair for each change, in order: the item's count in the file, and then the count of
    // records.
    std::vector<std::pair<long, long>> itemsAndRecords;

private:
    Ptr<Object> listener_ = New<Object>();
};

TEST_F(TriggerTest, AOneTimeRewardIsGoneTheNextTime) {
    const auto play = New<BattleValueData>(KnownLevel::kTutorial);
    BattleValueCtrl::Instance().data = play;
    const std::string attributes =
        Format(R"(script="SceneTriggerItem_GetReward" rewardId="{0}")", play->levelReward->rewardId);
    const auto& items = play->levelReward->itemReward->items;
    const int owned = BackPackSystem::Instance().GetItemCountById(items.at(0)->id);

    // Watching starts after `owned` is read and before the volume exists, so the pairs noted
    // belong to this reward.
    const FileAsTheBagChanges file(items[0]->id, "SELECT count(*) FROM PlayerOneTimeRewardData");

    Place(attributes);
    WalkTo(kInside);
    // At each change the file must still hold the old state, for example (0, 0) for an item not
    // owned before. A pair such as (1, 0) would mean that a kill there leaves the item without its
    // record, and the reward could be taken again. An empty list would satisfy `Each`, hence the
    // check that something was noted.
    EXPECT_THAT(file.itemsAndRecords,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::pair<long, long>(owned, 0))))
        << "the reward and its record reach the file together";
    // The reward is on record by now, so a second volume with the same reward switches itself off
    // as it is made.
    EXPECT_FALSE(Place(attributes)->IsActive());
    Loop::Advance(0.1f);
    // The sum holds because each entry of this reward's list adds one of the first entry's item. A
    // tutorial reward with different items or larger counts would need another sum.
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(items[0]->id), owned + std::ssize(items));
    EXPECT_EQ(play->pickUpEggsItems.size(), 1u);
}

/// A hidden egg around `kInside`, shown whatever the mode, as the battle that holds it shows it.
Ref<SceneObject> PlaceEgg(int gameEggId) {
    Testing::MountAssets({{"Egg.xml", Format(R"(<BoxCollider layer="Trigger" isTrigger="true" size="4" position="0 0 10"
        script="SceneTriggerItem_ItemReward" gameEggId="{0}" closedObj="closed" openedObj="opened">
          <Object id="closed"/><Object id="opened"/>
        </BoxCollider>)",
                                             gameEggId)}});
    const Ref<SceneObject> egg = Assets::Load<Template>("Egg")->Instantiate();
    // The egg may have hidden itself when it was made, and a hidden volume would not notice the
    // walker.
    egg->SetActive(true);
    return egg;
}

TEST_F(TriggerTest, AnEggAndTheRecordThatItWasFoundReachTheFileTogether) {
    constexpr int kEgg = 41;
    const auto play = New<BattleValueData>(KnownLevel::kTutorial);
    BattleValueCtrl::Instance().data = play;
    // The row borrows the tutorial level's reward, whose item is known, so that the bag can be
    // checked without a reward table of the test's own. It has to be in the table before the
    // walker reaches the egg.
    const auto row = New<GameEggData>();
    row->gameEggId = kEgg;
    row->rewardId = play->levelReward->rewardId;
    row->chapter = 1;
    DataSystem::GetConfigTable<GameEggData>()->AddRow(row);
    const int itemId = play->levelReward->itemReward->items.at(0)->id;
    const int owned = BackPackSystem::Instance().GetItemCountById(itemId);

    const FileAsTheBagChanges file(itemId,
                                   Format("SELECT count(*) FROM PlayerGameEggData WHERE gameEggId = {0}", kEgg));

    const Ref<SceneObject> egg = PlaceEgg(kEgg);
    WalkTo(kInside);
    EXPECT_THAT(file.itemsAndRecords,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::pair<long, long>(owned, 0))))
        << "the egg's reward and its record reach the file together";
    // Once the touch is dealt with, the file holds the record, while the pairs noted on the way
    // still showed neither half.
    EXPECT_EQ(Testing::SavedNumber(Format("SELECT count(*) FROM PlayerGameEggData WHERE gameEggId = {0}", kEgg)), 1);
    EXPECT_GT(BackPackSystem::Instance().GetItemCountById(itemId), owned);
    EXPECT_TRUE(egg->Find("opened")->IsActive());
}

TEST_F(TriggerTest, AnEggWithoutItsRowSaysSoAndPaysNothing) {
    constexpr int kMissingEgg = 999'999;
    const auto play = New<BattleValueData>(KnownLevel::kTutorial);
    BattleValueCtrl::Instance().data = play;
    const int items = BackPackSystem::Instance().GetAllItem().size();

    const Ref<SceneObject> egg = PlaceEgg(kMissingEgg);
    // The game's log is switched on just around the walk, so that the one expected error comes
    // from the touch and not from the setup.
    Testing::ExpectedErrors errors;
    GameLog::SetEnable(true);
    WalkTo(kInside);
    GameLog::SetEnable(false);
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("no GameEggData row 999999")));
    EXPECT_EQ(BackPackSystem::Instance().GetAllItem().size(), items);
    EXPECT_TRUE(play->pickUpEggsItems.empty());
    EXPECT_EQ(Testing::SavedNumber("SELECT count(*) FROM PlayerGameEggData"), 0)
        << "the egg can be found once its row comes";
    EXPECT_TRUE(egg->Find("closed")->IsActive());
}

TEST_F(TriggerTest, AFloorGivesItsStepsToTheRoleThatStandsOnItEvenBeforeTheBattleKnowsTheRole) {
    // The test rests on the battle not knowing a role yet; with one already set it would prove
    // nothing about this case.
    ASSERT_FALSE(BattleMediation::role);
    Place(R"(script="StepSoundTrigger" gameTag="Metal")");
    const Ref<BattleRoleViewCtrl> role =
        Assets::Load<Template>("role/PlayerFirstCtrl")->Instantiate()->GetComponent<BattleRoleViewCtrl>();
    // The walker, which is not the role, enters the floor first while the battle has no role. The
    // role placed next must still get its metal steps.
    WalkTo(kInside);

    role->Owner().SetPosition(kInside);
    Loop::Advance(0.1f);
    EXPECT_EQ(role->StepSound(), role->metalStep);
    role->Owner().SetPosition(kOutside);
    Loop::Advance(0.1f);
    EXPECT_EQ(role->StepSound(), role->defaultStep);
}

/// A place in a level, and the role's sound of steps there.
struct Footing {
    std::string_view why;
    Vector3 place;
    // A pointer to the member that holds the sound, so the expectation follows the role's own
    // value and not a copy of its text.
    std::string BattleRoleViewCtrl::* sound;
};

TEST_F(TriggerTest, TheRoleHearsTheFloorUnderItsFeetAndNotTheRaisedFloorAboveItsHead) {
    const Ref<BattleRoleViewCtrl> role =
        Assets::Load<Template>("role/PlayerFirstCtrl")->Instantiate()->GetComponent<BattleRoleViewCtrl>();
    const auto expectSteps = [&](std::string_view scene, std::initializer_list<Footing> footings) {
        const Ref<SceneObject> level = Assets::Load<Template>(scene)->Instantiate();
        for (const Footing& footing : footings) {
            // Between two places the role is put 100 units under the level, out of its volumes.
            // Otherwise a sound left over from the last floor could pass for the one expected at
            // the next.
            role->Owner().SetPosition(Vector3(0, -100, 0));
            Loop::Advance(0.1f);
            role->Owner().SetPosition(footing.place);
            Loop::Advance(0.1f);
            const BattleRoleViewCtrl& view = *role;
            EXPECT_EQ(view.StepSound(), view.*footing.sound) << scene << ": " << footing.why;
        }
        // The level goes before the next one is made, as the volumes of two levels in one scene
        // would overlap and mix their sounds.
        level->Destroy();
    };

    expectSteps("Scenes1_00", {
                                  {"on the runner", {0, 0, 10}, &BattleRoleViewCtrl::dirtStep},
                                  {"beside it", {-3, 0, 10}, &BattleRoleViewCtrl::defaultStep},
                                  {"on a crate", {14.5f, 1.4f, 57}, &BattleRoleViewCtrl::woodStep},
                                  {"beside the crate", {14.5f, 0, 55}, &BattleRoleViewCtrl::defaultStep},
                              });
    expectSteps("Scenes1_01",
                {
                    {"on a catwalk", {-14, 2, 44}, &BattleRoleViewCtrl::metalStep},
                    {"up its ramp", {-14, 1.4f, 31}, &BattleRoleViewCtrl::metalStep},
                    {"beside the ramp, under the catwalk's volume", {-11, 0, 30}, &BattleRoleViewCtrl::defaultStep},
                });
}

}  // namespace
}  // namespace Game
