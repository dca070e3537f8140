/*
 * Exercises asset loading from lookup to scene: the resource table, synchronous and asynchronous
 * loads, copies made from templates, delayed destruction, stacked scenes and bundle manifests. The
 * fixture mounts one prefab and two scenes and starts the coroutine manager, on which the
 * asynchronous parts depend. The tests queue work, then step or advance the loop by set amounts,
 * so what they check is mostly in which frame or after which time something happens. The name
 * Ghost belongs to no mounted asset and serves as the failing case.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/resources/loading/resource_files.h"
#include "framework/resources/loading/scene_mgr.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Loading : public testing::Test {
protected:
    Loading() {
        Testing::MountContent();
        // Position and scale differ from the defaults of zero and one, so a test can see whether a
        // copy took its placement from the template.
        Testing::MountAssets({{"props/Barrel.xml", "<Object position='1 2 3' scale='2'/>"},
                              {"scenes/Cave.xml", "<Object/>"},
                              {"scenes/Peak.xml", "<Object/>"}});
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    static Ptr<IRes> Barrel() { return ResMgr::LoadSync("Barrel", ResSuffix::prefab); }
};

// The three files must be in the persistent folder before Init reads them. The stored table maps
// Keg to the barrel's file, and the copy is named after the table entry, not after the file.
// Barrel is unknown afterwards because the table is replaced, not merged.
TEST_F(Loading, InitReplacesTheTableWithTheStoredOne) {
    const std::string folder = FilePathUtil::PersistentDataPath4Res();
    ResKitExstensions::WriteToFile(R"({"Keg.prefab": "props/Barrel.xml"})", folder + ResKitConst::ResDataJson);
    ResKitExstensions::WriteToFile(R"({"GameName": "Torvex"})", folder + ResKitConst::GameConfigJson);
    ResKitExstensions::WriteToFile(R"([{"deviceType": 1}])", folder + ResKitConst::DeviceDataJson);
    ResMgr::Init();

    EXPECT_EQ(ResKitExstensions::Instantiate(ResMgr::LoadSync("Keg", ResSuffix::prefab))->Name(), "Keg");
    EXPECT_FALSE(ResMgr::Has("Barrel", ResSuffix::prefab));
    EXPECT_EQ(ResMgr::GameConfig().GameName, "Torvex");
    EXPECT_EQ(ResMgr::DeviceConfig().at(0).deviceType, DeviceType::Mid);
}

TEST_F(Loading, AnAsynchronousLoadCallsBackLaterAndOnlyOnSuccess) {
    Testing::ExpectedErrors errors;
    std::vector<std::string> loaded;
    // The callback uses its argument without a null test, so a call for the failed load would
    // crash the test instead of passing unnoticed.
    const auto note = Unowned([&loaded](Ptr<IRes> res) { loaded.push_back(res->Asset->Name()); });
    ResMgr::LoadAsync("Ghost", ResSuffix::prefab, note);
    ResMgr::LoadAsync("Barrel", ResSuffix::prefab, note);
    // Nothing has been called yet, even for the asset that exists: a caller can finish its own
    // setup before the callback comes.
    EXPECT_THAT(loaded, ElementsAre());

    Loop::Advance(0.2f);
    EXPECT_THAT(loaded, ElementsAre("Barrel"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Ghost.prefab")));
}

TEST_F(Loading, ALoadWithinATimeOutCallsBackOnceWithTheAssetOrWithNoneWhenTheTimeIsUp) {
    Testing::ExpectedErrors errors;
    std::vector<std::string> heard;
    const auto note = Unowned([&heard](Ptr<IRes> res) { heard.push_back(res ? res->Asset->Name() : "(none)"); });
    ResMgr::LoadAsyncWithin("Ghost", ResSuffix::prefab, note, 1);
    ResMgr::LoadAsyncWithin("Barrel", ResSuffix::prefab, note, 1);
    // At 0.9 seconds the failure of Ghost is already logged, but its callback is held until the
    // full second is over. The next 0.2 seconds pass that mark and bring the null result. Barrel
    // was heard at once and must not be heard again when its own time is up.
    Loop::Advance(0.9f);
    EXPECT_THAT(heard, ElementsAre("Barrel"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Ghost.prefab")));

    Loop::Advance(0.2f);
    EXPECT_THAT(heard, ElementsAre("Barrel", "(none)"));
    // Paused game time holds no time-out back.
    Clock::SetTimeScale(0);
    ResMgr::LoadAsyncWithin("Ghost", ResSuffix::prefab, note, 1);
    Loop::Advance(3);
    EXPECT_THAT(heard, ElementsAre("Barrel", "(none)", "(none)"));
    // The time scale is shared by the whole process, so it is put back before the test ends.
    Clock::SetTimeScale(1);
    errors.Take();
}

// The template stands at (1, 2, 3) with scale 2. The untyped copy under a parent is moved to the
// parent's origin, the typed one keeps (1, 2, 3), and the copy made at a given position has its
// scale set to 1.
TEST_F(Loading, OnlyTheTypedCopyUnderAParentKeepsTheTemplatesPlacement) {
    const Ref<SceneObject> parent = SceneObject::Create("parent");
    EXPECT_EQ(ResKitExstensions::Instantiate(Barrel(), parent)->LocalPosition(), Vector3());
    EXPECT_EQ(ResKitExstensions::Instantiate<SceneObject>(Barrel(), parent)->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(ResKitExstensions::Instantiate(Barrel(), Vector3(4, 0, 0))->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(Loading, QueuedCopiesComeInOrderAndAMissingAssetDoesNotStopThem) {
    Testing::ExpectedErrors errors;
    std::vector<float> xs;
    // A missing copy is noted as -1, which keeps its place in the order visible.
    const auto note = Unowned([&xs](Ref<SceneObject> copy) { xs.push_back(copy ? copy->Position().x : -1); });
    ResKitExstensions::InstantiateAsync(Barrel(), Vector3(5, 0, 0), note);
    ResKitExstensions::InstantiateAsync(ResMgr::LoadSync("Ghost", ResSuffix::prefab), Vector3(6, 0, 0), note);
    ResKitExstensions::InstantiateAsync(Barrel(), Vector3(7, 0, 0), note);

    Loop::Step();
    // Fewer than three copies after one frame shows that the queue is spread over frames; the
    // second frame must finish it, with the failed entry still in its turn.
    EXPECT_LT(xs.size(), 3u);
    Loop::Step();
    EXPECT_THAT(xs, ElementsAre(5, -1, 7));
}

TEST_F(Loading, DroppedObjectsAreDestroyedOneAFrame) {
    const Ref<SceneObject> holder = CommonSceneObjects::Instance().MTempMemoryTrans();
    for (int i = 0; i < 3; ++i) {
        ObjectMgr::Instance().Add2WaitDestroy(SceneObject::Create("dropped", holder));
    }
    // One queued object is destroyed behind the queue's back. Of the two left, the first frame
    // takes one, and the dead entry must neither upset the queue nor stop the last one from going.
    holder->Child(1).DestroyNow();
    Loop::Step();
    EXPECT_EQ(holder->ChildCount(), 1);
    Loop::Advance(0.1f);
    EXPECT_EQ(holder->ChildCount(), 0);
}

// The trace records the order across both scenes: the stacked scene reports its unloading before
// the new one starts, and the new scene is current by the time its completion is told. The stack
// is empty afterwards, so popping returns false.
TEST_F(Loading, AnAdditiveSceneWaitsForTheStackedOneToUnload) {
    std::string trace;
    const Ptr<SceneRes> cave = SceneMgr::LoadScene("Cave");
    cave->SetUnloadComplete(Unowned([&trace](SceneRes&) { trace += "unloaded "; })).StartLoad();
    Loop::Advance(0.2f);
    SceneMgr::PushScene2Stack(cave);

    SceneMgr::LoadScene("Peak")
        ->SetLoadMode(LoadSceneMode::Additive)
        .SetStart(Unowned([&trace] { trace += "start "; }))
        .SetComeplete(Unowned([&trace](SceneRes&) { trace += Scene::Current()->Name(); }))
        .StartLoad();
    Loop::Advance(0.2f);
    EXPECT_EQ(trace, "unloaded start Peak");
    EXPECT_FALSE(SceneMgr::PopScene());
}

TEST_F(Loading, AManifestListsItsAssetsAndDependencies) {
    const std::string file = FilePathUtil::PersistentDataPath4Res() + "ui.manifest";
    Files::Write(file, "CRC: 1\nAssets:\n- ui/Main.xml\nDependencies:\n- out/fonts.bundle\n");
    const ResInfoInAssetBundleManifest manifest = AssetBundleManifestHelper::GetAllRes(file);
    // An asset loses folder and extension, so "ui/Main.xml" becomes "Main", while a dependency
    // loses just its folder: "out/fonts.bundle" becomes "fonts.bundle".
    EXPECT_EQ(manifest.assetsInfoInManifests.at(0).resName, "Main");
    EXPECT_THAT(manifest.dependencies, ElementsAre("fonts.bundle"));
}

}  // namespace
}  // namespace Torvex
