/*
 * Places battle markers on the screen by projecting a world position through the main camera frame
 * by frame. The monster tips are pooled: allocation registers them as listeners and puts them in a
 * shared static list, and leaving undoes both, whether the tip is recycled or removed. Monster and
 * camera states decide when a tip goes back to the pool, while its own frame step only moves or
 * hides it. The other markers are plain components that follow the node's first monster, the
 * nearest of several targets, or one given object, and they wait or hide while the camera or their
 * target is missing.
 */
#include "ui/battle/widgets/screen_markers.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/fire_area.h"
#include "game/role/weapons/weapon4battle.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

TORVEX_TYPE(MonsterTips, IPrefabPoolable, tipIcon, cv, spList);
TORVEX_TYPE(MonsterSelect, Component, shoottips);
TORVEX_TYPE(DistanceItem, Component, disTanceText);
TORVEX_TYPE(InteractiveItemTips, Component);

namespace {

// Null when any link of the chain is missing, so callers need to test only the result.
Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

/// Off screen for a point out of the camera's view.
Vector3 ScreenPoint(Vector3 world) {
    // The camera is dereferenced here, so callers test mainCamera first.
    return CoordinateEx::WorldToScreenPoint(world, *BattleMediation::mainCamera->camera);
}

bool IsBoss(const FrameMonster& monster) {
    return monster.MonsterInfo && monster.MonsterInfo->isBoss;
}

}  // namespace

Ref<MonsterTips> MonsterTips::Allocate(MonsterTipsName name) {
    return PoolableUtil::AllocatePrefab<MonsterTips>(name);
}

// Needs a monster that is not null. The fade starts from the zero alpha set in OnAllocate, so Init
// has to follow an allocation.
void MonsterTips::Init(Ref<FrameMonster> followed, Ref<SceneObject> parent) {
    GameObjectEx::SetParentZero(&Owner(), parent);
    monster = followed;
    // Index into spList. Entry 1 also serves a monster whose run data or base data is missing.
    size_t sprite = 1;
    if (followed->RunData && followed->RunData->monsterBaseData) {
        switch (followed->RunData->monsterBaseData->type) {
            case MonsterType::HellDog:
            case MonsterType::Spider:
            case MonsterType::Tentacle:
                sprite = 0;
                break;
            case MonsterType::NPC_Klok:
                sprite = 2;
                break;
            default:
                break;
        }
    }
    // With a list too short for the index, the icon keeps the sprite it had.
    if (sprite < spList.size()) tipIcon->sprite = UICache::GetSprite(spList[sprite]);
    if (tw) tw->Kill();
    tw = Tweens::Fade(cv, 1, 0.5f);
}

void MonsterTips::OnAllocate() {
    PrefabPoolable::OnAllocate();
    BattleListenerMgr::Instance().RegisteListener(this);
    cv->alpha = 0;
    list.push_back(this);
}

// The counterpart of OnAllocate. The list and the monster field hold references, so both are
// cleared here; a tip left in the list would still be handed out by List() while it lies in the
// pool.
void MonsterTips::Leave() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    Owner().SetActive(false);
    if (tw) tw->Kill();
    tw = nullptr;
    std::erase(list, Ref<MonsterTips>(this));
    monster = nullptr;
}

void MonsterTips::OnRecycled() {
    PrefabPoolable::OnRecycled();
    Leave();
}

void MonsterTips::OnRemoved() {
    PrefabPoolable::OnRemoved();
    Leave();
}

bool MonsterTips::FollowsGoblin() const {
    return monster && monster->RunData && monster->RunData->monsterBaseData &&
           monster->RunData->monsterBaseData->type == MonsterType::NPC_Klok;
}

void MonsterTips::OnMonsterAddState(FrameMonster& hurt, MonsterState state, const Args& args) {
    switch (state) {
        case MonsterState::Hurt: {
            const bool isGoblin = hurt.RunData && hurt.RunData->monsterData &&
                                  hurt.RunData->monsterData->monsterType == MonsterType::NPC_Klok;
            const Ptr<DamageInfo> damage = args.empty() ? nullptr : args[0].As<Ptr<DamageInfo>>();
            // A hurt NPC_Klok, or damage without a maker, leaves the tip up.
            if (isGoblin || !damage || !damage->damageMaker) return;
            const IDamageMaker* maker = damage->damageMaker.Get();
            // Only damage made directly by a weapon or a bullet counts; other makers, such as a
            // fire area, change nothing.
            if (dynamic_cast<const Weapon4Battle*>(maker) || dynamic_cast<const Bullet*>(maker)) {
                PoolableUtil::Recycle(this);
            }
            return;
        }
        case MonsterState::Death:
        case MonsterState::Recycled:
        case MonsterState::SpecialDeath:
            // The end of a boss clears the tips of all monsters, the end of another monster only
            // the tip that follows it.
            if (IsBoss(hurt)) {
                // Works on a copy, because recycling a tip leads to Leave, which erases it from
                // the list and would upset the iteration.
                const auto all = list;
                for (auto tip = all.rbegin(); tip != all.rend(); ++tip)
                    PoolableUtil::Recycle(*tip);
            } else if (monster == &hurt) {
                PoolableUtil::Recycle(this);
            }
            return;
        default:
            return;
    }
}

void MonsterTips::OnMainCameraAddState(MainCameraState state, const Args&) {
    // A tip over an NPC_Klok stays up when the player aims at it, just as it does when one is
    // hurt.
    if (FollowsGoblin()) return;
    if (state != MainCameraState::AimingDamagable && state != MainCameraState::OutIntervalRange &&
        state != MainCameraState::InShootRange) {
        return;
    }
    // The aimed object has to be a fire area whose monster is the followed one; aiming at anything
    // else keeps the tip.
    const auto* area = dynamic_cast<const FireArea*>(BattleMediation::curAimingDamagable.Get());
    if (area && area->monsterComponent && monster && area->monsterComponent->Monster == monster) {
        PoolableUtil::Recycle(this);
    }
}

void MonsterTips::OnFrame() {
    const Ref<MonsterComponent> component = ComponentOf(monster);
    const bool isSeen = component && component->IsInCameraView() && component->tipsTrans && BattleMediation::mainCamera;
    // Only the icon is hidden. The tip's own object stays active, so this step can show the icon
    // again once the monster is back in view.
    GameObjectEx::ShowIfOrHide(tipIcon, isSeen);
    if (isSeen) Owner().SetPosition(ScreenPoint(component->tipsTrans->Position()));
}

void MonsterSelect::OnEnabled() {
    const auto& monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
    if (monsters.empty()) {
        Owner().SetActive(false);
        return;
    }
    // The monster is picked once per enabling; later changes to the node's list are not followed
    // until the marker is enabled again.
    monster = monsters.front();
}

void MonsterSelect::OnFrame() {
    const Ref<MonsterComponent> component = ComponentOf(monster);
    const Ref<BattleRole> role = BattleMediation::role;
    if (!component || !component->IsInCameraView() || !component->headTrans || !BattleMediation::mainCamera) {
        // Hides the child and not the owner, so the marker can reappear when the head comes back
        // into view.
        GameObjectEx::Hide(shoottips);
        return;
    }
    GameObjectEx::Show(shoottips);
    const Vector3 head = component->headTrans->Position();
    Owner().SetPosition(ScreenPoint(head));
    if (role && role->ViewCtrl && role->ViewCtrl->centerTrans) {
        const float distance = glm::distance(head, role->ViewCtrl->centerTrans->Position());
        // Shrinks in a straight line with distance: 25 units give a scale of 0.75, and 100 or more
        // give 0. The min keeps the scale from turning negative.
        Owner().SetLocalScale(Vector3(1 - std::min(distance, 100.0f) / 100));
    }
}

void DistanceItem::OnFrame() {
    if (!isShow) {
        disTanceText->SetText("");
        return;
    }
    const Ref<BattleRole> role = BattleMediation::role;
    // While the role or the camera is missing, the last text and position stay.
    if (!role || !role->ViewCtrl || !BattleMediation::mainCamera) return;
    const Vector3 from = role->ViewCtrl->Owner().Position();
    Ref<SceneObject> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& target : transforms) {
        // Targets that are gone are skipped; if none is left, the marker keeps what it last
        // showed.
        if (!target) continue;
        const float distance = glm::distance(from, target->Position());
        if (distance < best) best = distance, nearest = target;
    }
    if (!nearest) return;
    const Vector3 at =
        CoordinateEx::WorldToScreenPoint(nearest->Position(), *BattleMediation::mainCamera->camera, true);
    Owner().SetPosition(at + Vector3(0, 70, 0));
    // The cast cuts the fraction off, so 12.9 is written as 12.
    disTanceText->SetText(Format("{0}{1}", static_cast<int>(best), ToLocalizationText("exw41")));
}

void InteractiveItemTips::Show(Ref<SceneObject> target) {
    tipsPos = target;
    Owner().SetActive(true);
}

void InteractiveItemTips::Hide() {
    Owner().SetActive(false);
}

void InteractiveItemTips::OnFrame() {
    if (!tipsPos || !BattleMediation::mainCamera) return;
    const float step = Clock::DeltaTime();
    // The ends are tested before the direction flag, so a step that overshoots turns round: at t =
    // 1.01 a step of 0.02 gives 0.99, and the cleared flag keeps it falling until t reaches 0.
    if (t >= 1) {
        isAdd = false;
        t -= step;
    } else if (t <= 0) {
        isAdd = true;
        t += step;
    } else {
        t += isAdd ? step : -step;
    }
    // With t between 0 and 1 the marker rises up to 50 along its own up axis, about one second
    // each way.
    Owner().SetPosition(ScreenPoint(tipsPos->Position()) + Owner().Up() * (t * 50));
}

}  // namespace Game::UI
