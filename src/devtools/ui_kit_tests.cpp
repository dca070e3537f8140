/*
 * Scene components that each try one part of the UI kit by hand: some set it up once in
 * `OnStarted`, others answer keys in `OnFrame`. Those that need running systems start a routine
 * that awaits `StartUpChain`. Where screens follow, the routine makes the process itself, so that
 * it can pass the same one on to `UIMgr::Init` after the chain. Scenes that wipe the player's data
 * ask `MayWipeData` first, and without its consent they start nothing.
 */
#include "devtools/ui_kit_tests.h"

#include <stdexcept>

#include "devtools/dev_mode.h"
#include "devtools/start_up_chain.h"
#include "engine/animation/tween_animation.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/async.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/effects/ui_effect.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/ui_util.h"
#include "framework/ui/widgets/frame_rate_displays.h"
#include "framework/ui/widgets/m_button.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "game/data/data_system.h"
#include "game/data/enums/enum_mgr.h"
#include "game/data/player_tag_system.h"
#include "game/startup/app_starter.h"
#include "game/startup/gm.h"
#include "ui/settings/pop_setting.h"

namespace Game::Devtools {
namespace {

constexpr float kHeroSpeed = 5;
constexpr char kEffectName[] = "EFF1";
// A path from the root object down to the button, as `Scene::Find` takes it; renaming an object
// along it breaks the look-up.
constexpr char kEffectParent[] = "UIRoot/Normal/Panel/Button";
constexpr float kSlowTimeScale = 0.2F;
constexpr float kFastTween = 5;
constexpr char kRenderTextureKey[] = "MemoryTest";
constexpr int kRenderTextureSize = 2048;
constexpr int kRenderTextureDepth = 24;

}  // namespace

TORVEX_TYPE(AfterConfigFiles, Component, scene, openSave, wipesData);
TORVEX_TYPE(MButtonExample, Component, mButton);
TORVEX_TYPE(MCtrlExample, Component, ctrl, hero);
TORVEX_TYPE(MDragExample, Component, mDrag);
TORVEX_TYPE(MFPSExample, Component);
TORVEX_TYPE(UIBlurTest, Component, camera, image, blurUI);
TORVEX_TYPE(UICustomLayoutTest, Component);
TORVEX_TYPE(CT, CustomTransition);
TORVEX_TYPE(UICustomTransitionTest, Component);
TORVEX_TYPE(UIEffectTest, Component);
TORVEX_TYPE(UIGreyTest, Component, go);
TORVEX_TYPE(UITest, Component);
TORVEX_TYPE(PopUITest, Component);
TORVEX_TYPE(ToggleTest, Component, toggleGroup);
TORVEX_TYPE(TweenerTest, Component, tweenAnimations);
TORVEX_TYPE(LocalizationTest, Component, text, text1, text2);
TORVEX_TYPE(GuideTest, Component);
TORVEX_TYPE(GuideTriggerTest, GuideTrigger);
TORVEX_TYPE(MemoryTest, Component, camera, rawImage);

void AfterConfigFiles::OnStarted() {
    // The short circuit consults `MayWipeData` only for scenes that delete data. After a refusal
    // no start-up step runs and `scene` is not activated.
    if (!wipesData || MayWipeData(scene->Name())) StartRoutine(StartUp());
}

Routine AfterConfigFiles::StartUp() {
    std::vector<StartStep> steps = {InitOf<APPStarter>};
    // The chain runs its steps in list order, so appending these two keeps them behind the
    // configuration files, with the tag system ahead of the data system.
    if (openSave) steps.insert(steps.end(), {InitOf<PlayerTagSystem>, InitOf<DataSystem>});
    co_await StartUpChain(std::move(steps));
    scene->SetActive(true);
}

void MButtonExample::OnStarted() {
    // The handlers below write through `GameLog`, so it is switched on before an event can reach
    // them.
    GameLog::SetEnable(true);
}

void MButtonExample::CallBack1() {
    GameLog::Log<MButton>("Button LongClick Start");
}
void MButtonExample::CallBack2() {
    GameLog::Log<MButton>("Button LongClick Update");
}
void MButtonExample::CallBack3() {
    GameLog::Log<MButton>("Button Click");
}
void MButtonExample::CallBack4() {
    GameLog::Log<MButton>("Button Down");
}
void MButtonExample::CallBack5() {
    GameLog::Log<MButton>("Button Enter");
}
void MButtonExample::CallBack6() {
    GameLog::Log<MButton>("Button Exit");
}
void MButtonExample::CallBack7() {
    GameLog::Log<MButton>("Button Up");
}

void MCtrlExample::OnStarted() {
    ctrl->SetOnControlStartCallBack(Bind(this, [] { GameLog::Log("开始控制"); }));
    ctrl->SetOnControlStopCallBack(Bind(this, [] { GameLog::Log("停止控制"); }));
    ctrl->SetOnControllingCallBack(Bind(this, [this](float x, float y, bool isFinish) {
        GameLog::LogFormat("arg0={0},arg1={1},arg2={2}", x, y, isFinish);
        const Vector3 position = hero->Position();
        // The stick's two axes are laid on the ground plane: a report of (0, 1) turns the hero
        // towards +z. The turn has to come before the move, which follows the new `Forward()`.
        hero->LookAt(position + Vector3(x, 0, y));
        // Scaling by the frame time makes the speed independent of the frame rate: a frame of 0.02
        // seconds moves the hero 5 * 0.02 = 0.1 units. The stick's deflection gives only the
        // direction, not the speed.
        hero->SetPosition(position + hero->Forward() * kHeroSpeed * Clock::DeltaTime());
    }));
}

void MDragExample::OnStarted() {
    mDrag->SetOnBeginDragCallBack(Bind(this, [](Vector2 position) { GameLog::LogFormat("begin:{0}", position); }));
    mDrag->SetOnDraggingCallBack(Bind(this, [](Vector2 position) { GameLog::LogFormat("dragging:{0}", position); }));
    mDrag->SetOnEndDragCallBack(Bind(this, [](Vector2 position) { GameLog::LogFormat("end:{0}", position); }));
}

void MFPSExample::OnStarted() {
    MFPS::Instance().Owner().SetActive(true);
}

void UIBlurTest::OnStarted() {
    BlurUIManager::Instance().SetRenderCamera(camera);
}

void UIBlurTest::OnFrame() {
    // The whole object is switched off and on, not the blur component alone, so whatever else sits
    // on it goes and returns with it.
    if (Input::WasKeyPressed("A")) blurUI->Owner().SetActive(false);
    if (Input::WasKeyPressed("B")) blurUI->Owner().SetActive(true);
}

void UICustomLayoutTest::OnStarted() {
    // The answer is kept because `OnFrame` needs it too: after a refusal neither the start-up nor
    // the A key may touch the data.
    isRefused_ = !MayWipeData("UICustomLayoutTest");
    if (isRefused_) return;
    GameLog::SetEnable(true);
    StartRoutine(StartUp());
}

Routine UICustomLayoutTest::StartUp() {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    // The process is made here and not by the chain, because `UIMgr::Init` takes it once the three
    // systems are up.
    co_await StartUpChain(process, {InitOf<CoroutineManager>, InitOf<APPStarter>, InitOf<GM>});
    EnumMgr::InitEnum();
    UIMgr::Init(process);
    UIMgr::UILoading().Close(0, 0);
}

void UICustomLayoutTest::OnFrame() {
    // The refusal is tested first, so `DeleteAll` cannot be reached in a run that was turned down.
    if (!isRefused_ && Input::WasKeyPressed("A")) CacheDataMgr::DeleteAll();
}

void UICustomTransitionTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine UICustomTransitionTest::StartUp() {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    co_await StartUpChain(process, {InitOf<CoroutineManager>});
    UIMgr::Init(process);
}

void UIEffectTest::OnStarted() {
    // The overload that makes its own process is enough here, since nothing after the chain takes
    // it over.
    StartRoutine(StartUpChain({InitOf<CoroutineManager>}));
}

void UIEffectTest::OnFrame() {
    Async::Update();
    if (Input::WasKeyPressed("A")) {
        // A null effect drops the key press. The parent is looked up anew at each press, so no
        // reference to the button is held between frames.
        if (const Ptr<UIEffect> effect = UIEffect::Allocate(kEffectName))
            effect->Play(Scene::Find(kEffectParent), true);
    }
    // The time scale belongs to the clock, not to the effect, and lasts until it is set again:
    // after B it stays 0 until C makes it 0.2.
    if (Input::WasKeyPressed("B")) Clock::SetTimeScale(0);
    if (Input::WasKeyPressed("C")) Clock::SetTimeScale(kSlowTimeScale);
}

void UIGreyTest::OnStarted() {
    UIUtil::SetUIDrey(go, true);
}

void UIGreyTest::OnFrame() {
    // Both keys are tested on their own, so when A and B fall in one frame the call for B comes
    // last and `go` ends up grey.
    if (Input::WasKeyPressed("A")) UIUtil::SetUIDrey(go, false);
    if (Input::WasKeyPressed("B")) UIUtil::SetUIDrey(go, true);
}

void UITest::OnStarted() {
    StartRoutine(StartUp());
}

Routine UITest::StartUp() {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    // The wait matters: `UIMgr::Init` below is called only after the scheduler's start has
    // finished.
    co_await StartUpChain(process, {InitOf<CoroutineManager>});
    UIMgr::Init(process);
}

void PopUITest::OnStarted() {
    StartRoutine(StartUp());
}

Routine PopUITest::StartUp() {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    co_await StartUpChain(process, {InitOf<CoroutineManager>, InitOf<APPStarter>});
    UIMgr::Init(process);
}

void ToggleTest::OnFrame() {
    // The names must match those of the group's toggles. With several keys in one frame the last
    // call decides, so C wins over A and B.
    if (Input::WasKeyPressed("A")) toggleGroup->OnToggle("On");
    if (Input::WasKeyPressed("B")) toggleGroup->OnToggle("Off");
    if (Input::WasKeyPressed("C")) toggleGroup->OnToggle("Low");
}

void ToggleTest::Test(const std::string& name) {
    Log::Info(Format("{0}中的{1}打开了", EnumName(toggleGroup->groupType), name));
}

void TweenerTest::OnFrame() {
    // The scale is set, not multiplied, so a second press leaves it at 5.
    if (Input::WasKeyPressed("A")) tweenAnimations->GetTween().SetTimeScale(kFastTween);
}

void LocalizationTest::OnCreated() {
    // Done at creation because `OnStarted` already asks for texts by their keys.
    LocalizationMgr::Init();
}

void LocalizationTest::OnStarted() {
    LocalizationExtension::SetContent(text, "01");
    LocalizationExtension::SetContent(text1, "02");
    LocalizationExtension::SetContent(text2, "03");
}

void LocalizationTest::OnFrame() {
    if (Input::WasKeyPressed("B")) LocalizationMgr::ChangeLanguage(LanguageType::English);
    if (Input::WasKeyPressed("C")) Owner().AddComponent<Localization>("01");
}

void GuideTest::OnStarted() {
    // This is the only check: `StartUp` deletes the preferences without asking again.
    if (MayWipeData("GuideTest")) StartRoutine(StartUp());
}

Routine GuideTest::StartUp() {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    co_await StartUpChain(process, {InitOf<CoroutineManager>});
    UIMgr::Init(process);
    // The wipe has to come before `GuideMgr::Init`; the other way round, the guides would be
    // loaded with the old preferences still in place.
    Preferences::DeleteAll();
    co_await GuideMgr::Init(process);
}

void GuideTriggerTest::Init(const std::string& args) {
    throw std::logic_error("GuideTriggerTest.Init is not implemented");
}

void GuideTriggerTest::Dispose() {
    throw std::logic_error("GuideTriggerTest.Dispose is not implemented");
}

void MemoryTest::OnStarted() {
    RenderTextureMgr::AllocateRenderTexture(kRenderTextureKey, camera, kRenderTextureSize, kRenderTextureSize,
                                            kRenderTextureDepth, {rawImage});
}

}  // namespace Game::Devtools
