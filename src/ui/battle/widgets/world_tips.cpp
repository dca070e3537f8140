/*
 * Places four battle overlays on screen from world positions: a countdown over a staggered
 * monster, a distance marker for a node, a speech bubble and an arrow toward a monster. Three are
 * pooled: a static `Allocate` hands one out, a timer or a monster's state ends it through
 * `DoRecycle`, and `OnRecycled` drops its timers and references so that the next user starts
 * clean. The marker is a plain component that is set up by `Init` and switched by `DoFade`. Camera
 * and role are read afresh from `BattleMediation` at each update, and either may be absent.
 */
#include "ui/battle/widgets/world_tips.h"

#include <array>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/pets/battle_pet_view.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

// Null when the monster or its view is missing, so callers test this one result instead of the
// whole chain.
Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

// The pointer is borrowed from the camera component: fetch it again for each use rather than
// storing it. Null while no battle camera is set.
Camera* MainCamera() {
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    return camera && camera->camera ? camera->camera.Get() : nullptr;
}

// A null monster counts as not alive; a caller that must tell "none" from "dead" has to test the
// reference first.
bool IsAlive(const Ref<FrameMonster>& monster) {
    return monster && monster->RunData && monster->RunData->IsAlive();
}

// Height is left out: from (3, 10, 4) to the origin the result is 5.
float HorizontalDistance(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

/// The corners of the HUD that the node marker keeps clear of, in canvas units from that corner: the role's bars, buffs
/// and task top left; pause and the buffs top right; the fire, skill, sprint and switch buttons, the ammunition and
/// the weapon bar bottom right; the movement hint bottom left. Each is widened by half the marker.
struct HudCorner {
    bool isRight;
    bool isTop;
    Vector2 size;
};

// `Place` walks these in order and tests a point moved out of one corner only against the later
// ones, so a change of order or size must not let a point pushed out of a later corner land in an
// earlier one.
constexpr std::array<HudCorner, 4> kHudCorners{{
    {false, true, {660, 360}},
    {true, true, {480, 250}},
    {true, false, {820, 670}},
    {false, false, {420, 120}},
}};
constexpr Vector2 kMarkerHalf{80, 60};
/// How far past the middle a target behind must go before the marker changes sides.
constexpr float kSideHysteresis = 0.1f;

// Pixels per canvas unit, or 1 when no scaler stands above the object.
float Scale(const SceneObject& object) {
    const Ref<CanvasScaler> scaler = object.GetComponentInParent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1;
}

// The states after which a tip must let go of its monster. The execute ring and the speech bubble
// both rely on this list.
bool IsEnd(MonsterState state) {
    return state == MonsterState::Death || state == MonsterState::Recycled || state == MonsterState::SpecialDeath;
}

}  // namespace

TORVEX_TYPE(ExecuteTip, IPrefabPoolable, icon, cdIcon);
TORVEX_TYPE(SceneTip, Component, disText, cv);
TORVEX_TYPE(TalkUITip, IPrefabPoolable, contentText);
TORVEX_TYPE(MonsterUITip, IPrefabPoolable, icon, startRadius, reduceSpeed, showTipTime, startScale, fadeInTime,
            defaultColor);

// The execute ring

Ref<ExecuteTip> ExecuteTip::Allocate(const Ref<FrameMonster>& monster, float duration, const Ref<SceneObject>& parent) {
    const Ref<ExecuteTip> tip = PoolableUtil::AllocatePrefab<ExecuteTip>(GameConst::ExecuteTip);
    tip->monster = monster;
    tip->duration = duration;
    GameObjectEx::SetParentZero(&tip->Owner(), parent);
    tip->Owner().SetLocalScale(Vector3(1));
    // Comes last, because the timer is started with the `duration` set above.
    tip->Run();
    return tip;
}

void ExecuteTip::OnAllocate() {
    PrefabPoolable::OnAllocate();
    Show(icon);
    AudioSystem::PlayAudio("us_zhongshang");
    BattleListenerMgr::Instance().RegisteListener(this);
}

void ExecuteTip::Run() {
    TimeTask& timer = timeTask_.Start(duration, Bind(this, [this] { DoRecycle(); }));
    // The fill grows as time passes: with `LeftPercent()` at 0.25 the ring is filled to 0.75.
    timer.AddRunningListener(Bind(this, [this](TimeTask& running) { cdIcon->fillAmount = 1 - running.LeftPercent(); }));
}

void ExecuteTip::OnLateFrame() {
    if (!monster) return;
    const Ref<MonsterComponent> component = ComponentOf(monster);
    Camera* camera = MainCamera();
    // Out of view the icon is only hidden. The countdown goes on, and the icon returns with the
    // right fill if the monster comes back into view in time.
    if (!component || !camera || !component->IsInCameraView()) {
        Hide(icon);
        return;
    }
    Show(icon);
    Owner().SetPosition(CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(), *camera));
}

void ExecuteTip::OnMonsterAddState(FrameMonster& shown, MonsterState state, const Args&) {
    // The listener hears of other monsters too, so the one shown is told by its address.
    if (&shown != monster.Get()) return;
    if (state == MonsterState::Executed || IsEnd(state)) End();
}

void ExecuteTip::OnMonsterRemoveState(FrameMonster& shown, MonsterState state, const Args&) {
    // Losing `Stiff` closes the chance to execute, even with time left on the ring.
    if (&shown == monster.Get() && state == MonsterState::Stiff) End();
}

void ExecuteTip::End() {
    timeTask_.Stop();
    DoRecycle();
}

// Once `monster` is cleared, `OnLateFrame` returns at once and the state callbacks match nothing.
void ExecuteTip::OnRecycled() {
    timeTask_.Stop();
    Hide(icon);
    BattleListenerMgr::Instance().UnRegisteListener(this);
    monster = nullptr;
    PrefabPoolable::OnRecycled();
}

// The timer callback and the listener registration both refer to this object, so they are dropped
// on removal as well as on recycling.
void ExecuteTip::OnRemoved() {
    timeTask_.Stop();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    PrefabPoolable::OnRemoved();
}

// The node marker

void SceneTip::Init(const std::string& posString, const Ref<SceneObject>& tran) {
    ddd_ = 0;
    pos = LevelText::ToVector(posString);
    GameObjectEx::SetParentZero(&Owner(), tran);
    if (Camera* camera = MainCamera()) Owner().SetPosition(CoordinateEx::WorldToScreenPoint(pos, *camera));
    // Must precede `WriteDistance`, which appends this text to the number.
    m_ = ToLocalizationText("exw41");
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->ViewCtrl) {
        WriteDistance(HorizontalDistance(role->ViewCtrl->Owner().Position(), pos));
    }
}

// The running fade is killed first so that two tweens never pull at the same alpha. `isUpdate`
// changes at once, so a marker that fades out stays where it was, and one that has only been
// through `Init` does not move until `DoFade(true)`.
void SceneTip::DoFade(bool isShow) {
    Tweens::Kill(fade_);
    fade_ = Tweens::Fade(cv, isShow ? 1.0f : 0.0f, kFadeTime);
    isUpdate = isShow;
}

void SceneTip::WriteDistance(float distance) {
    // Rounded down: 12.9 is shown as 12. The unrounded value is kept for the comparison in
    // `OnLateFrame`.
    disText->SetText(Format("{0}{1}", static_cast<int>(std::floor(distance)), m_));
    ddd_ = distance;
}

void SceneTip::OnLateFrame() {
    const Ref<BattleRole> role = BattleMediation::role;
    Camera* camera = MainCamera();
    if (!isUpdate || !role || !role->ViewCtrl || !camera) return;

    const Vector3 s = camera->WorldToScreenPoint(pos);
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const Vector2 place = Place(s, screen, Scale(Owner()), isRight_);
    Owner().SetPosition(Vector3(place, s.z));

    const float distance = HorizontalDistance(role->ViewCtrl->Owner().Position(), pos);
    if (distance != ddd_) WriteDistance(distance);
}

// On a 1920 by 1080 screen at scale 1, a target at (1800, 900) falls in the top right area, which
// starts at (1360, 770) once widened by the marker's half. It is 440 from the left side and 130
// from the bottom one, so it moves down to (1800, 770).
Vector2 SceneTip::Place(Vector3 s, Vector2 screen, float scale, bool& wasRight) {
    // `kEdge` is in pixels and does not follow `scale`. On a screen narrower than 200 pixels half
    // the width is used, so the lower bound cannot pass the upper one.
    const float low = std::min(kEdge, screen.x * 0.5f);
    Vector2 point;
    if (s.z > 0) {
        point = Vector2(s.x, s.y);
    } else {
        // Behind the camera the projection is mirrored.
        const float x = screen.x - s.x;
        // On a width of 1920 the side changes only beyond 192 pixels from the middle: `s.x` of 700
        // mirrors to 1220 and picks the right, while 900 mirrors to 1020 and keeps the last side.
        // Without this band a target straight behind would make the marker jump from edge to edge.
        if (std::abs(x - screen.x * 0.5f) > screen.x * kSideHysteresis) wasRight = x > screen.x * 0.5f;
        point = Vector2(wasRight ? screen.x : 0, screen.y * 0.5f);
    }
    // The outer `max` does for a very low screen what `low` does for a narrow one: it keeps the
    // upper bound from falling below the lower.
    point = glm::clamp(point, Vector2(low), glm::max(screen - low, Vector2(low)));

    for (const HudCorner& corner : kHudCorners) {
        const Vector2 size = (corner.size + kMarkerHalf) * scale;
        const Vector2 min(corner.isRight ? screen.x - size.x : 0, corner.isTop ? screen.y - size.y : 0);
        const Rect area{min, size};
        if (!area.Contains(point)) continue;
        // Out of the corner by the shorter way: across to the middle, or up or down.
        const float acrossBy = corner.isRight ? point.x - min.x : area.Max().x - point.x;
        const float alongBy = corner.isTop ? point.y - min.y : area.Max().y - point.y;
        if (acrossBy < alongBy) {
            point.x = corner.isRight ? min.x : area.Max().x;
        } else {
            point.y = corner.isTop ? min.y : area.Max().y;
        }
    }
    return point;
}

void SceneTip::OnDestroyed() {
    Tweens::Kill(fade_);
}

// The speech bubble

Ref<TalkUITip> TalkUITip::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<TalkUITip>(name);
}

void TalkUITip::OnAllocate() {
    PrefabPoolable::OnAllocate();
    BattleListenerMgr::Instance().RegisteListener(this);
}

// "key_3.5" shows the text of `key` for 3.5 seconds. Only the first two parts are read, so the key
// itself must hold no '_'.
void TalkUITip::ShowTalk(const Ref<SceneObject>& parentTrans, const Ref<Object>& speaker,
                         const std::string& talkContent) {
    const std::vector<std::string> parts = Split(talkContent, '_');
    frameMonster = speaker.As<FrameMonster>();
    // At most one of the two speaker references is set; a monster without a view therefore ends up
    // with no anchor.
    battlePetView = frameMonster ? nullptr : speaker.As<BattlePetView>();
    const Ref<MonsterComponent> component = ComponentOf(frameMonster);
    const Ref<SceneObject> anchor = component       ? component->bloodLineTrans
                                    : battlePetView ? battlePetView->talkerTrans
                                                    : nullptr;
    // A line without its seconds, or a speaker with no anchor, shows nothing.
    if (parts.size() < 2 || !anchor) {
        DoRecycle();
        return;
    }
    content = parts[0];
    showTime = TypeCastEx::ToFloat(parts[1]);
    trans = anchor;
    contentText->SetText(ToLocalizationText(content));
    GameObjectEx::SetParentZero(&Owner(), parentTrans);
    // Places the bubble at once rather than waiting for the next late frame.
    Follow();
    showTT_.Start(showTime, Bind(this, [this] { DoRecycle(); }));
}

void TalkUITip::Follow() {
    Camera* camera = MainCamera();
    if (trans && camera) Owner().SetPosition(CoordinateEx::WorldToScreenPoint(trans->Position(), *camera));
}

void TalkUITip::OnLateFrame() {
    Follow();
}

void TalkUITip::OnMonsterAddState(FrameMonster& dead, MonsterState state, const Args&) {
    if (!IsEnd(state)) return;
    const bool isBoss = dead.MonsterInfo && dead.MonsterInfo->isBoss;
    // The end of a boss closes the bubble whoever is speaking. For a pet's bubble `frameMonster`
    // is null, so nothing but a boss's end or the timer closes it.
    if (isBoss || &dead == frameMonster.Get()) DoRecycle();
}

void TalkUITip::OnRecycled() {
    showTT_.Stop();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    frameMonster = nullptr;
    battlePetView = nullptr;
    trans = nullptr;
    PrefabPoolable::OnRecycled();
}

void TalkUITip::OnRemoved() {
    showTT_.Stop();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    PrefabPoolable::OnRemoved();
}

// The arrow toward a monster

Ref<MonsterUITip> MonsterUITip::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<MonsterUITip>(name);
}

void MonsterUITip::OnCreate() {
    PrefabPoolable::OnCreate();
    Hide(icon);
}

void MonsterUITip::OnAllocate() {
    PrefabPoolable::OnAllocate();
    // A former use leaves the scale and alpha where its tweens stopped, so both go back to their
    // starting values here.
    icon->Owner().SetLocalScale(Vector3(startScale));
    icon->color = defaultColor;
    Hide(icon);
}

void MonsterUITip::Init(const Ref<FrameMonster>& shown, const Ref<SceneObject>& centre) {
    monster = shown;
    GameObjectEx::SetParentZero(&Owner(), centre);
    float delay = kStartDelay;
    // The monster's own delay is added to the fixed one: "2" gives 3.5 seconds before the arrow
    // appears.
    if (shown->MonsterInfo && !shown->MonsterInfo->delayBron.empty()) {
        delay += TypeCastEx::ToFloat(shown->MonsterInfo->delayBron);
    }
    delayTT_.Start(delay, Bind(this, &MonsterUITip::ShowTip));
}

// With the default values the radius shrinks from 400 by 40 a second, to about 280 after the 3
// seconds, while the icon scales from 1.5 to 1.
void MonsterUITip::ShowTip() {
    radius = startRadius;
    Show(icon);
    TimeTask& timer = showTipTT_.Start(showTipTime, Bind(this, [this] { DoRecycle(); }));
    timer.AddRunningListener(Bind(this, [this](TimeTask&) { OnTick(); }));
    Tweens::Kill(fadeTW_);
    fadeTW_ = Tweens::Fade(icon, 1, fadeInTime);
    Tweens::Kill(scaleTW_);
    scaleTW_ = Tweens::Scale(icon->Owner(), 1.0f, showTipTime);
}

void MonsterUITip::OnTick() {
    if (!IsAlive(monster)) DoRecycle();
    radius -= Clock::DeltaTime() * reduceSpeed;

    const Ref<MonsterComponent> component = ComponentOf(monster);
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    const Ref<BattleRole> role = BattleMediation::role;
    if (component && camera && role && role->ViewCtrl && role->ViewCtrl->centerTrans) {
        SceneObject& eye = camera->Owner();
        const Vector3 target = component->Owner().Position();
        // The monster's position in the camera's own space; x and y give the direction on screen.
        Vector3 v = Vector3(glm::inverse(eye.WorldMatrix()) * Vector4(target, 1));
        const Vector3 toMonster = target - role->ViewCtrl->centerTrans->Position();
        // The zero test avoids normalizing a null vector, and the clamp keeps rounding from
        // pushing the dot product outside the range of `acos`. Either would give NaN.
        const float angle = glm::length(toMonster) > 0
                                ? glm::degrees(std::acos(std::clamp(
                                      glm::dot(glm::normalize(eye.Forward()), glm::normalize(toMonster)), -1.0f, 1.0f)))
                                : 0.0f;
        // The sign of y comes from the angle alone: up when the monster lies within 90 degrees of
        // the camera's forward direction as seen from the role, down when it lies behind.
        v.y = angle <= 90 ? std::abs(v.y) : -std::abs(v.y);
        const Vector2 up(v.x, v.y);
        const float length = glm::length(up);
        // A direction of (3, 4) at radius 400 gives (240, 320) and a turn of about -37 degrees.
        // Straight up is a turn of 0, so the arrow's picture has to point up.
        Owner().SetLocalPosition(Vector3(length > 0.00001f ? up / length * radius : Vector2(0), 0));
        Owner().SetLocalEulerAngles(Vector3(0, 0, glm::degrees(std::atan2(-up.x, up.y))));
    }

    const bool isOffScreen = component && !component->IsInCameraView();
    // The step is per tick, not per second: from 0 to 1 takes about 50 ticks. A monster without a
    // component counts as not off screen, so its arrow fades out.
    if (isOffScreen && icon->color.a < 1) icon->color.a += kAlphaStep;
    if (!isOffScreen && icon->color.a > 0) icon->color.a -= kAlphaStep;
}

void MonsterUITip::OnFrame() {
    // Also covers the start delay, when `OnTick` is not running yet. The null test keeps a tip
    // without a monster from being recycled.
    if (monster && !IsAlive(monster)) DoRecycle();
}

// Shared by recycling, removal and clearing, so a new timer or tween of this class has to be
// stopped here.
void MonsterUITip::Halt() {
    Hide(icon);
    delayTT_.Stop();
    showTipTT_.Stop();
    Tweens::Kill(fadeTW_);
    Tweens::Kill(scaleTW_);
}

void MonsterUITip::OnRecycled() {
    Halt();
    monster = nullptr;
    PrefabPoolable::OnRecycled();
}

void MonsterUITip::OnRemoved() {
    Halt();
    PrefabPoolable::OnRemoved();
}

void MonsterUITip::OnClear() {
    Halt();
    PrefabPoolable::OnClear();
}

}  // namespace Game::UI
