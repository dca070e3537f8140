/*
 * Checks how object pools hand out, take back and drop objects, both plain ones and components on
 * scene instances. An object moves between being handed out and resting under its type and key,
 * until a full pool drops it or ClearPools empties the temporary pools. Shell writes a letter for
 * each hook it receives, so a test can read back what the pool did and in which order. Tests that
 * skip InitPool rely on the default of two resting places in temporary memory.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/resources/loading/object_mgr.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

using PoolableUtil::AllocateObject;
using PoolableUtil::GetPoolList;
using testing::ElementsAre;
using testing::IsEmpty;

// The recycle hook calls RecycleSelf again, so the pool must already count the object as resting
// when the hook runs; otherwise hook and pool would call each other without end.
struct Shell : NormalPoolable<Shell> {
    void OnRecycled() override {
        NormalPoolable::OnRecycled();
        hooks += 'r';
        // Tidying up often leads back to the call that began it.
        RecycleSelf();
    }
    void OnRemoved() override { hooks += 'x'; }
    void OnClear() override { hooks += 'c'; }

    std::string hooks;
};

struct Voice : NormalPoolable<Voice> {};

TEST(Pools, KeepTheirCapacityAndReuseTheOldestFirst) {
    const Ptr<Shell> a = AllocateObject<Shell>(), b = AllocateObject<Shell>(), c = AllocateObject<Shell>();
    const std::uint64_t firstLoan = b->Loan();
    EXPECT_TRUE(b->RecycleSelf());
    EXPECT_TRUE(PoolableUtil::Recycle(a));
    // b and a have filled both places, so c is refused and gets the removal hook instead of the
    // recycle hook.
    EXPECT_FALSE(c->RecycleSelf());
    EXPECT_EQ(c->hooks, "x");
    // The list covers objects in use, so two at rest and one dropped leave it empty.
    EXPECT_THAT(GetPoolList<Shell>(), IsEmpty());

    EXPECT_NE(AllocateObject<Shell>("other key"), b);
    EXPECT_EQ(AllocateObject<Shell>(), b);
    EXPECT_EQ(AllocateObject<Shell>(), a);
    // The test still holds c, so a new object cannot share its address and the comparison really
    // shows that the pool let it go.
    EXPECT_NE(AllocateObject<Shell>(), c);
    EXPECT_FALSE(b->IsRecycled);
    EXPECT_NE(b->Loan(), firstLoan);
}

TEST(Pools, AnObjectThatRestsAlreadyIsNeitherEnteredTwiceNorRemoved) {
    const Ptr<Shell> a = AllocateObject<Shell>(), b = AllocateObject<Shell>();
    a->RecycleSelf();
    EXPECT_FALSE(a->RecycleSelf());
    // b takes the last place, so the next call on a meets a full pool and must still not remove
    // it.
    b->RecycleSelf();
    EXPECT_FALSE(a->RecycleSelf());
    EXPECT_EQ(a->hooks, "r");
    EXPECT_EQ(AllocateObject<Shell>(), a);
    EXPECT_EQ(AllocateObject<Shell>(), b);
}

TEST(Pools, TheFirstCapacityStaysWhileASecondInitMakesMoreObjects) {
    PoolableUtil::InitPool<Voice>(AllocateMode::Object, MemoryMode::Temp, 1, 0, {"music"});
    // A capacity of zero sets no limit. If the one given here replaced it, four of the five
    // objects below would be dropped. The live count is four, not the five that one plus four
    // would give.
    PoolableUtil::InitPool<Voice>(AllocateMode::Object, MemoryMode::Temp, 4, 1, {"music"});
    EXPECT_EQ(CountLiveObjects()["Torvex.Voice"], 4);

    for (int i = 0; i < 5; ++i) {
        // The results are not kept, yet all five can be listed afterwards: the pool itself holds
        // what it hands out.
        AllocateObject<Voice>("music");
    }
    const std::vector<Ref<Voice>> handedOut = GetPoolList<Voice>("music");
    IPoolableExtension::RecycleAllItem(handedOut);
    EXPECT_EQ(std::ranges::count_if(handedOut, [](const Ref<Voice>& voice) { return voice->IsRecycled; }), 5);
    // The longest at rest is handed out first, so getting the last of the list shows that
    // RecycleAllItem works from the back.
    EXPECT_EQ(AllocateObject<Voice>("music"), handedOut.back());
}

TEST(Pools, ClearingForgetsTemporaryObjectsAndSparesResidentOnes) {
    PoolableUtil::InitPool<Voice>(AllocateMode::Object, MemoryMode::Resident, 0, 2, {"music"});
    const Ptr<Voice> voice = AllocateObject<Voice>("music");
    const Ptr<Shell> inUse = AllocateObject<Shell>(), resting = AllocateObject<Shell>();
    resting->RecycleSelf();

    PoolableUtil::ClearPools();
    // The clear has cut the tie to the pool, so coming back adds neither an r nor an x to the
    // hooks.
    EXPECT_FALSE(inUse->RecycleSelf());
    EXPECT_EQ(inUse->hooks, "c");
    EXPECT_EQ(resting->hooks, "rc");
    EXPECT_NE(AllocateObject<Shell>(), resting);
    // Asking without a key also finds the object that was allocated under "music".
    EXPECT_THAT(GetPoolList<Voice>(), ElementsAre(voice));
}

struct Spark : PrefabPoolable<Spark> {};
TORVEX_TYPE(Spark, Component);

class PrefabPools : public testing::Test {
protected:
    PrefabPools() {
        Testing::MountContent();
        // The second template carries no Spark, which is what makes allocating from it throw.
        Testing::MountAssets({{"TestSpark.xml", "<Spark/>"}, {"TestEmpty.xml", "<Box/>"}});
    }

    static Ref<Spark> Allocate() { return PoolableUtil::AllocatePrefab<Spark>("TestSpark"); }
};

TEST_F(PrefabPools, InstancesRestHiddenAndThoseBeyondTheCapacityAreDestroyed) {
    PoolableUtil::InitPool<Spark>(AllocateMode::Prefab, MemoryMode::Resident, 1, 1, {"TestSpark"});
    const Ref<Spark> premade = CommonSceneObjects::Instance().MResidentMemoryTrans()->Child(0).GetComponent<Spark>();
    EXPECT_FALSE(premade->Owner().IsActive());
    EXPECT_FALSE(premade->RecycleSelf());

    EXPECT_EQ(Allocate(), premade);
    EXPECT_TRUE(premade->Owner().IsActive());
    const Ref<Spark> extra = Allocate();
    EXPECT_TRUE(premade->RecycleSelf());
    // The single place went to premade a line earlier. Swapping the two calls would destroy
    // premade instead.
    EXPECT_FALSE(extra->RecycleSelf());
    Loop::Advance(0.1f);
    EXPECT_FALSE(premade->Owner().IsActive());
    EXPECT_FALSE(extra);
    EXPECT_THROW(PoolableUtil::AllocatePrefab<Spark>("TestEmpty"), std::runtime_error);
}

TEST_F(PrefabPools, ADestroyedInstanceIsNeverHandedOutOrListed) {
    const Ref<Spark> resting = Allocate(), inUse = Allocate();
    resting->RecycleSelf();
    resting->Owner().DestroyNow();
    inUse->Owner().DestroyNow();
    Loop::Step();

    EXPECT_FALSE(PoolableUtil::Recycle(inUse));
    const Ref<Spark> fresh = Allocate();
    EXPECT_TRUE(fresh);
    EXPECT_THAT(GetPoolList<Spark>(), ElementsAre(fresh));
    // Nothing is expected of this clear but to get through after two of the pool's instances were
    // destroyed from outside.
    PoolableUtil::ClearPools();
}

TEST_F(PrefabPools, AClearLetsGoTheInstancesOutsideTheTempContainerAsTheyRestOrComeBack) {
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    const Ref<Spark> resting = Allocate(), inUse = Allocate();
    PoolableUtil::InitPool<Spark>(AllocateMode::Prefab, MemoryMode::Temp, 1, 0, {"TestSpark"});
    const Ref<Spark> inTheContainer = CommonSceneObjects::Instance().MTempMemoryTrans()->Child(0).GetComponent<Spark>();
    // Both move under a parent that the clear does not own, so what happens to them depends on
    // whether they rest or are in use.
    inUse->Owner().SetParent(panel);
    resting->Owner().SetParent(panel);
    resting->RecycleSelf();

    PoolableUtil::ClearPools();
    Loop::Step();
    EXPECT_FALSE(resting) << "a resting instance under a lasting parent goes with the clear";
    EXPECT_TRUE(inTheContainer) << "the container's own are left to it";
    ASSERT_TRUE(inUse) << "one handed out is still its holder's";
    EXPECT_TRUE(inUse->Owner().IsActive());

    // This allocation sets the key up anew with free places, so the refusal that follows cannot
    // come from a full pool.
    EXPECT_FALSE(Allocate() == inUse);
    EXPECT_FALSE(inUse->RecycleSelf()) << "the pool knows its key again, but not the instance";
    Loop::Step();
    EXPECT_FALSE(inUse);
    PoolableUtil::ClearPools();
    panel->DestroyNow();
}

}  // namespace
}  // namespace Torvex
