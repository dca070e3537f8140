/*
 * Drives the manual trial scenes for battle features: each component brings up what it needs when
 * it starts and then mostly waits for keys in its frame method. Scenes that need the scheduler run
 * a start-up routine first, and the interactive one holds its key back until that routine has
 * finished. The button and prompt component works differently: other code calls its show and hide
 * methods, and they share the object remembered in `io`.
 */
#include "devtools/battle_tests.h"

#include "devtools/start_up_chain.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/math.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_task.h"
#include "game/monsters/skill_tips.h"
#include "game/role/controls/touch_pad.h"
#include "game/startup/app_starter.h"
#include "ui/levels/feature_widgets.h"

namespace Game::Devtools {

TORVEX_TYPE(BattleKitTest, Component);
TORVEX_TYPE(RoleTest, Component);
// The names after the base class are fields as the header spells them, so renaming a field means
// changing both places.
TORVEX_TYPE(Battle, Component, joystickleft, touchPad);
TORVEX_TYPE(BattleUI, Component, text, clickBtn);
TORVEX_TYPE(InteractiveTest, Component);
TORVEX_TYPE(SkillTipsTest, Component);
TORVEX_TYPE(JoystickTest, Component);
TORVEX_TYPE(FTPS, Component, FirstCtrl, ThreedCtrl, camera);
TORVEX_TYPE(PhysicsTest, Component, gos, explosition, x, y, z, gravity);
TORVEX_TYPE(ParticleDistanceControllerTest, ParticleRenderCtrl_MaxParticles, target1);
TORVEX_TYPE(AI1, DrawRangeComponent, a, b);
TORVEX_TYPE(AI2, DrawRangeComponent, A, B);

namespace {

/// The keys of the first-person layout that F shows and T hides.
constexpr size_t kFirstPersonSticks = 2;

// Shared by the three scenes that need the configuration besides the scheduler; `JoystickTest`
// gets by with the scheduler alone.
Routine StartBattleKit() {
    return StartUpChain({InitOf<CoroutineManager>, InitOf<APPStarter>});
}

}  // namespace

void BattleKitTest::OnStarted() {
    StartRoutine(StartBattleKit());
}

void BattleKitTest::OnFrame() {
    Input::WasKeyPressed("A");
    Input::WasKeyPressed("B");
}

void Battle::OnStarted() {
    GameLog::SetEnable(true);
}

void Battle::onMoveStart() {
    GameLog::Log("start");
}

void Battle::onMove(Vector2) {
    GameLog::Log("move");
}

void Battle::onMoveEnd() {
    GameLog::Log("结束");
}

void BattleUI::OnStarted() {
    if (clickBtn) clickBtn->onClick.Add(Bind(this, &BattleUI::OnClick));
}

Ref<Graphic> BattleUI::ButtonImage() const {
    // The image sits on the button's own object. An unset button or an object without a graphic
    // gives an empty reference, which the callers test before they fade.
    return clickBtn ? clickBtn->Owner().GetComponent<Graphic>() : nullptr;
}

void BattleUI::OnClick() {
    // Until one of the show methods has set `io`, a click has nothing to act on and does not fade
    // the button either.
    if (!io) return;
    io->TryInteractive();
    // The second argument is the opacity to reach and the third the seconds it takes: here the
    // button vanishes in 0.2 seconds, while `ShowInteractiveButton` brings it back to 1 in the
    // same time.
    if (const Ref<Graphic> image = ButtonImage()) Tweens::Fade(image, 0, 0.2f);
}

void BattleUI::ShowInteractiveButton(Ref<InteractiveObject> object) {
    io = object;
    if (const Ref<Graphic> image = ButtonImage()) Tweens::Fade(image, 1, 0.2f);
}

void BattleUI::HideInteractiveButton() {
    if (const Ref<Graphic> image = ButtonImage()) Tweens::Fade(image, 0, 1);
}

void BattleUI::ShowInteractiveTips(Ref<InteractiveObject> object) {
    io = object;
    if (!text || !object) return;
    // An earlier fade leaves the text at opacity 0, so it must be made opaque again before the new
    // prompt can be seen.
    text->color.a = 1;
    text->SetText(object->interactiveObjectInfo.tipsContent);
    switch (object->interactiveObjectInfo.tipsShowMode) {
        case TipsShowMode::Shake:
            Tweens::ShakePosition(text->Owner(), 1, {.strength = Vector3(5), .vibrato = 10, .randomness = 90});
            break;
        // This prompt starts fading at once and is gone after one second without a call to hide
        // it.
        case TipsShowMode::Fade:
            Tweens::Fade(Ref<Graphic>(text), 0, 1);
            break;
        // The text stays opaque until `HideInteractiveTips` fades it.
        case TipsShowMode::Always:
            break;
    }
}

void BattleUI::HideInteractiveTips(Ref<InteractiveObject>) {
    if (text) Tweens::Fade(Ref<Graphic>(text), 0, 1);
}

void InteractiveTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine InteractiveTest::StartUp() {
    co_await StartBattleKit();
    InteractiveObjectInfo info;
    info.uid = 1;
    info.delay = 1;
    info.isShowTips = true;
    info.tipsContent = "需要金钥匙解锁";
    info.interactiveType = InteractiveType::Trigger;
    info.triggerCount = 2;
    info.position = "5_5_5";
    info.rotation = "90_0_180";
    info.isRecycle = true;
    interactiveObjectInfo = info;
    // Set last, so that `OnFrame` never allocates from a configuration that is only partly filled
    // in.
    isReady_ = true;
}

void InteractiveTest::OnFrame() {
    // A press before the start-up has finished is dropped and not remembered.
    if (!isReady_ || !Input::WasKeyPressed("A")) return;
    InteractiveObject::Allocate(interactiveObjectInfo,
                                Bind(this, [](InteractiveObject&) { GameLog::Log("obj 申请完成"); }));
}

void SkillTipsTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine SkillTipsTest::StartUp() {
    co_await StartBattleKit();
}

void SkillTipsTest::OnFrame() {
    // The timers tick before the key is tested; after the return below they would advance only in
    // frames where A is pressed.
    TimeTask::Update();
    if (!Input::WasKeyPressed("A")) return;
    // Each further press replaces the handle in `tips_` with that of a new warning.
    tips_ = SkillTips::AllocateSkillTips(SkillTipsType::Circle, 5);
    tips_->CreateMesh({10, 60});
    tips_->UpdateMesh();
}

void JoystickTest::OnStarted() {
    GameLog::SetEnable(true);
    StartRoutine(StartUpChain({InitOf<CoroutineManager>}));
}

void FTPS::OnFrame() {
    const auto firstSticks = [this](bool show) {
        // Both bounds apply: a list with one stick switches just that one, and entries from the
        // third on keep their state.
        for (size_t index = 0; index < kFirstPersonSticks && index < FirstCtrl.size(); ++index) {
            if (FirstCtrl[index]) GameObjectEx::ShowIfOrHide(FirstCtrl[index], show);
        }
    };
    if (Input::WasKeyPressed("F")) {
        firstSticks(true);
        if (ThreedCtrl) GameObjectEx::Hide(ThreedCtrl);
        if (camera) camera->SetLocalPosition({0, camera->Position().y, 0});
    }
    // Tested after F, so when both keys are pressed in one frame the third-person layout wins.
    if (Input::WasKeyPressed("T")) {
        firstSticks(false);
        if (ThreedCtrl) GameObjectEx::Show(ThreedCtrl);
    }
}

void PhysicsTest::OnFrame() {
    if (Input::WasKeyPressed("A")) {
        // The world's gravity is turned first and then scaled. With no turn and the default factor
        // of -20, a world gravity of (0, -9.8, 0) becomes (0, 196, 0), so the objects are pulled
        // upwards.
        const Vector3 own = FromEuler({x, y, z}) * Physics::Gravity() * gravity;
        for (const Ref<SceneObject>& go : gos) {
            if (go) GameObjectEx::SetGravity(go, own);
        }
    }
    if (Input::WasKeyPressed("B") && explosition) {
        // Read once before the loop, so all bodies are pushed from the same point even if the
        // blast's own object is among `gos`.
        const Vector3 centre = explosition->Position();
        for (const Ref<SceneObject>& go : gos) {
            if (!go) continue;
            // The bodies are looked up at each press, so those added below an object since the
            // last blast take part too.
            for (const Ref<RigidBody>& body : go->GetComponentsInChildren<RigidBody>()) {
                body->AddExplosionForce(200, centre, 5, 80, ForceMode::Impulse);
            }
        }
    }
}

}  // namespace Game::Devtools
