/*
 * Checks that pickable objects fly to a collector, report to the battle once and are recycled or
 * hidden afterwards, on prefabs and table rows that the fixture writes itself. A pick-up starts in
 * one of two ways: the running loop finds a collector in BattleMediation::collectors, or a test
 * calls TryFly2Target directly. The GetProp events that follow are gathered in keys.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/battle_data.h"
#include "game/data/config/item_data.h"
#include "game/data/event_id.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/pickables/item_collector.h"
#include "game/scene/pickables/prop_object.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

// Has a fixed reach of 2 and a type chosen by the test. No position is given to its point, so a
// test sets the distance by where it puts the prop.
class Collector final : public Object, public IItemCollector {
public:
    explicit Collector(CollectorType type) : type_(type), point_(SceneObject::Create("Collector")) {}

    Ref<SceneObject> collectPoint() const override { return point_; }
    float collectDistance() const override { return 2; }
    CollectorType collectorType() const override { return type_; }
    bool isAutoCollector() const override { return true; }

private:
    CollectorType type_;
    Ref<SceneObject> point_;
};

class PickableTest : public testing::Test {
protected:
    PickableTest() {
        Testing::MountAssets(
            {{"UnlockBag.xml", "<Object script='PropObject'/>"}, {"Bullet_Box.xml", "<Object script='BulletBox'/>"}});
        // A row's id leads to a prefab name, and that name to a mounted asset: 7 gives UnlockBag
        // and then UnlockBag.xml. Rows are added before Start.
        data_.AddRows<PropData>("ID,type\n7,UnlockBag");
        data_.AddRows<BattleSupplyData>("ID,prefabName,args\n3,Bullet_Box,30");
        data_.Start();
        GameUpdater::Instance();
        // One entry per event, so the size of keys counts the reports and the values show which
        // flag each prop carried.
        EventCenter::AddListener(EventType::Battle, EventID::GetProp,
                                 Bind(listener_, [this](Ref<PropObject> prop) { keys.push_back(prop->isKey); }));
    }
    // The collector list is static and outlives the fixture, so a collector left in it would reach
    // into the next test.
    ~PickableTest() override { BattleMediation::collectors.clear(); }

    void Collect(CollectorType type) {
        collector_ = New<Collector>(type);
        BattleMediation::collectors = {collector_};
    }

    std::vector<bool> keys;

private:
    Testing::GameData data_;
    const Ptr<Object> listener_ = New<Object>();
    Ptr<Collector> collector_;
};

TEST_F(PickableTest, APropFliesToACollectorExactlyAtItsReachAndTellsTheBattleOnce) {
    const Ref<PropObject> prop = PropObject::Allocate(PropType::UnlockBag, 7, true, Vector3(0, 0, 2), Vector3(0));
    ASSERT_TRUE(prop);
    EXPECT_TRUE(prop->canPick());

    // At the same distance but of a type that does not take props, so the prop staying put is down
    // to the type alone.
    Collect(CollectorType::BattleSupply);
    Loop::Advance(0.5f);
    EXPECT_TRUE(keys.empty());

    Collect(CollectorType::ALL);
    Loop::Advance(0.5f);
    EXPECT_THAT(keys, testing::ElementsAre(true));
    EXPECT_TRUE(prop->IsRecycled);
    EXPECT_FALSE(prop->TryFly2Target(nullptr));
}

// The prop lies 9 units off, far beyond the reach of 2: a direct call does not check the distance.
// The second call is refused while the first flight is under way, which leaves one report.
TEST_F(PickableTest, APickUpStartsOnce) {
    const Ref<PropObject> prop = PropObject::Allocate(PropType::UnlockBag, 7, false, Vector3(0, 0, 9), Vector3(0));
    const Ptr<Collector> far = New<Collector>(CollectorType::ALL);
    EXPECT_TRUE(prop->TryFly2Target(far));
    EXPECT_FALSE(prop->TryFly2Target(far));
    Loop::Advance(2);
    EXPECT_THAT(keys, testing::ElementsAre(false));
}

TEST_F(PickableTest, ASceneSupplyServesItsUnitsAndHidesBetweenThem) {
    const Ref<SceneConfigBattleSupply> box = SceneConfigBattleSupply::Allocate(3, Vector3(0), Vector3(0), 3, 10);
    ASSERT_TRUE(box);
    const Ptr<Collector> role = New<Collector>(CollectorType::ALL);
    for (int use = 1; use <= 2; ++use) {
        ASSERT_TRUE(box->canPick()) << use;
        EXPECT_TRUE(box->TryFly2Target(role));
        EXPECT_FALSE(box->canPick());
        EXPECT_FALSE(box->IsRecycled);
        // With a pause of 10 seconds the box is still hidden at 9.5 and back at 10.5.
        Loop::Advance(9.5f);
        EXPECT_FALSE(box->canPick());
        Loop::Advance(1);
    }
    EXPECT_TRUE(box->TryFly2Target(role));
    EXPECT_TRUE(box->IsRecycled);
}

// A count of 0 means no limit, so after four uses, each followed by 1.2 seconds against a pause of
// 1, the box is still there.
TEST_F(PickableTest, ASceneSupplyWithoutUnitsNeverRunsOut) {
    const Ref<SceneConfigBattleSupply> box = SceneConfigBattleSupply::Allocate(3, Vector3(0), Vector3(0), 0, 1);
    const Ptr<Collector> role = New<Collector>(CollectorType::ALL);
    for (int use = 0; use < 4; ++use) {
        EXPECT_TRUE(box->TryFly2Target(role));
        Loop::Advance(1.2f);
    }
    EXPECT_FALSE(box->IsRecycled);
    EXPECT_TRUE(box->canPick());
}

TEST_F(PickableTest, TheFactoryRefusesWhatHasNoKind) {
    const Testing::ExpectedErrors errors;
    for (const DropType type : {DropType::Currency, DropType::EXP}) {
        EXPECT_FALSE(PickableObjFactory::Allocate(type, 1, Vector3(0), Vector3(0), {1}));
    }
    // The fixture adds no row 404, so the lookup fails although the type itself has a kind.
    EXPECT_FALSE(PickableObjFactory::Allocate(DropType::Item, 404, Vector3(0), Vector3(0), {1}));
}

}  // namespace
}  // namespace Game
