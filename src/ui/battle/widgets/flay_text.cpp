#include "ui/battle/widgets/flay_text.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/perception.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/pets/battle_npc_weapon.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/setting_system.h"

namespace Game::UI {

TORVEX_TYPE(FlayText, IPrefabPoolable, icon, bloodText, cv, iconCv, textCv, bigSize, smallSize, normalColor, critColor,
            weakColor, petColor, npcColor, normalDuration, specialDuration, normalDistance, specialDistance,
            normalFlyProcess, specialFlyProcess);

namespace {

Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

}  // namespace

Ref<FlayText> FlayText::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<FlayText>(name);
}

std::string FlayText::TextOf(const DamageInfo& damageInfo, DeadMode deadMode) {
    if (deadMode == DeadMode::YJBS) return ToLocalizationText("uit26");
    return IntEx::ToFastString(static_cast<std::int64_t>(std::lround(damageInfo.damageValue)));
}

void FlayText::SetEffectData(bool isNormal) {
    duration = isNormal ? normalDuration : specialDuration;
    const int base = isNormal ? normalDistance : specialDistance;
    flyProcess = isNormal ? normalFlyProcess : specialFlyProcess;
    switch (SettingSystem::Instance().settingData.resolution) {
        case 1080:
            distance = static_cast<float>(base);
            break;
        case 480:
            distance = static_cast<float>(base) * 0.44f;
            break;
        default:
            distance = static_cast<float>(base) * 0.66f;
            break;
    }
}

void FlayText::Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode) {
    monster = hit;
    const Ref<MonsterComponent> component = ComponentOf(hit);
    if (!damageInfo || !hit || !tran || !component || !component->bloodLineTrans) return;

    icon->color = normalColor;
    bloodText->color = normalColor;
    SetEffectData(true);
    bloodText->SetText(TextOf(*damageInfo, deadMode));
    if (const auto* weaponHit = dynamic_cast<const DamageInfo_RoleWeapon*>(damageInfo.Get())) {
        const DamageMode mode = weaponHit->damageMode;
        const bool isCrit = mode == (DamageMode::Crit | DamageMode::Weak) || mode == DamageMode::Crit;
        if (mode == DamageMode::Normal) {
            bloodText->color = normalColor;
            bloodText->SetFontSize(static_cast<float>(smallSize));
            iconCv->alpha = 0;
            SetEffectData(true);
        } else if (mode == DamageMode::Crit || mode == DamageMode::Weak ||
                   mode == (DamageMode::Crit | DamageMode::Weak)) {
            const Color color = mode == DamageMode::Crit ? critColor : weakColor;
            bloodText->color = color;
            icon->color = color;
            bloodText->SetFontSize(static_cast<float>(isCrit ? bigSize : smallSize));
            iconCv->alpha = 1;
            SetEffectData(false);
        }
    }
    if (dynamic_cast<const BattleNpcWeapon*>(damageInfo->damageMaker.Get())) {
        icon->color = npcColor;
        bloodText->color = npcColor;
        iconCv->alpha = 0;
        SetEffectData(true);
    }

    GameObjectEx::SetParentZero(&Owner(), tran);
    if (BattleMediation::mainCamera) {
        Owner().SetPosition(CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(),
                                                             *BattleMediation::mainCamera->camera));
    }
    offsetX = Random::Shared().Range(-0.8f * distance, 0.8f * distance);
    offsetY = std::sqrt(distance * distance - offsetX * offsetX);
    cv->alpha = 1;
    if (fade_) fade_->Kill();
    fade_ = Tweens::Fade(cv, 0, duration);
    fade_->OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
}

void FlayText::OnRecycled() {
    PrefabPoolable::OnRecycled();
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    cv->alpha = 1;
    monster = nullptr;
}

void FlayText::OnLateFrame() {
    if (TimeUtil::TimeScale() == 0) return;
    const Ref<MonsterComponent> component = ComponentOf(monster);
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    if (!camera) return;
    textCv->alpha =
        component && component->headTrans && TransformEx::IsInCameraView(component->headTrans, *camera->camera, 0)
            ? 1.0f
            : 0.0f;
    if (!monster || !component || !component->bloodLineTrans) return;
    const Vector3 anchor = CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(), *camera->camera);
    const Vector3 at = Owner().Position();
    const float x = at.x + (anchor.x + offsetX - at.x) * 0.5f;
    const float y = at.y + (anchor.y + offsetY - at.y) * std::clamp(flyProcess, 0.0f, 1.0f);
    Owner().SetPosition({x, y, 0});
}

}  // namespace Game::UI
