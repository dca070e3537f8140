/*
 * Recolours a crosshair each frame from a shared battle flag and keeps pooled tips over the screen
 * position of a scene object. The frame step polls the flag, and ResetCrosshair passes a colour on
 * to the derived class just when it differs from the last one applied. A tip is listed under its
 * target's name when shown and hides itself once the target is gone; recycling clears isShow,
 * which IsInPool reads.
 */
#include "ui/battle/crosshair.h"

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/event_id.h"
#include "game/role/damage/damagable.h"

namespace Game::UI {

TORVEX_TYPE(Crosshair, Component, hit, normal);
TORVEX_TYPE(ShootTips, IPrefabPoolable);

namespace {

/// Below this the two colours count as one.
constexpr float kSameColour = 9.9999994e-11f;

// Left squared to spare a root: white against the default red differs by 1 in green and in blue,
// which gives 2.
float SquaredDistance(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void Crosshair::ResetCrosshair(Color color) {
    // curColor starts clear, so the first request gets through; later frames with an unchanged
    // colour stop here and leave the images alone.
    if (SquaredDistance(color, curColor) < kSameColour) return;
    OnResetCrosshair(color);
    curColor = color;
}

void Crosshair::OnEnabled() {
    EventCenter::AddListener(EventType::Battle, EventID::HitSomthing, Bind(this, &Crosshair::OnHitSomthing));
}

void Crosshair::OnDisabled() {
    EventCenter::RemoveListener(EventType::Battle, EventID::HitSomthing, Bind(this, &Crosshair::OnHitSomthing));
}

void Crosshair::OnFrame() {
    ResetCrosshair(BattleMediation::isAimingDamagable ? hit : normal);
}

Ref<ShootTips> ShootTips::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<ShootTips>(name);
}

std::map<std::string, std::vector<Ref<ShootTips>>>& ShootTips::shootDic() {
    static std::map<std::string, std::vector<Ref<ShootTips>>> tips;
    return tips;
}

// The target must not be null, since its name is the key of the listing below.
void ShootTips::ShowTips(Ref<SceneObject> parent, Ref<SceneObject> target, bool bigToSmall) {
    trans = target;
    isBigToSmall = bigToSmall;
    GameObjectEx::SetParentZero(&Owner(), parent);
    isShow = true;
    Owner().SetActive(true);
    // Placed at once, as the tip would otherwise wait for its next OnFrame to reach the target.
    MoveToTarget();
    shootDic()[target->Name()].push_back(this);
}

void ShootTips::MoveToTarget() {
    if (!trans || !BattleMediation::mainCamera) return;
    Owner().SetPosition(CoordinateEx::WorldToScreenPoint(trans->Position(), *BattleMediation::mainCamera->camera));
}

void ShootTips::OnFrame() {
    if (trans) {
        MoveToTarget();
    } else if (isShow) {
        // The missile is gone; the tip waits hidden for the next clearing.
        Owner().SetActive(false);
    }
}

bool ShootTips::DoRecycle() {
    Owner().SetActive(false);
    isShow = false;
    return PrefabPoolable::DoRecycle();
}

}  // namespace Game::UI
