/*
 * Makes the numbers and words that fly up from something hit and fade out. Each kind is taken from
 * a pool, set up by Init with a random offset on the upper half of a circle, and given back by the
 * completion of its own fade, so a number whose fade is stopped has to be returned in another way.
 * FlayText and ObjFlyText chase a world position, projected to the screen anew each frame, while
 * FlyText and ObjFlyTextImmunity tween to a fixed offset under their parent. FlayText also
 * supplies the damage texts that the other damage numbers use.
 */
#include "ui/battle/widgets/flay_text.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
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
#include "game/pets/battle_pet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/setting_system.h"
#include "ui/battle/widgets/object_bars.h"

namespace Game::UI {

TORVEX_TYPE(FlayText, IPrefabPoolable, icon, bloodText, cv, iconCv, textCv, bigSize, smallSize, normalColor, critColor,
            weakColor, petColor, npcColor, normalDuration, specialDuration, normalDistance, specialDistance,
            normalCurve, specialCurve, normalFlyProcess, specialFlyProcess);

TORVEX_TYPE(FlyText, IPrefabPoolable, icon, bloodText, cv, bigSize, smallSize, normalColor, critColor, weakColor,
            petColor, normalDuration, specialDuration, normalDistance, specialDistance, normalCurve, specialCurve,
            normalFlyProcess, specialFlyProcess);
TORVEX_TYPE(ObjFlyText, IPrefabPoolable, bloodText, duration, distance, fadeCureve, flyProcess);
TORVEX_TYPE(ObjFlyTextImmunity, IPrefabPoolable, showText, fadeCureve, distance, duration, cv);

namespace {

/// Whether the maker is of the class of that full name or of one derived from it; a class that the build lacks
/// matches nothing.
bool IsMakerOf(const Ref<IDamageMaker>& maker, std::string_view fullName) {
    const Object* object = maker.GetObject();
    const Type* type = Type::Find(fullName);
    // The null tests come first because typeid throws on a dereferenced null pointer.
    // Dereferencing gives the maker's actual class, so derived classes match too.
    return object && type && Type::Of(typeid(*object)).IsA(*type);
}

bool IsPet(const Ref<IDamageMaker>& maker) {
    return dynamic_cast<const BattlePet*>(maker.GetObject()) != nullptr;
}

/// A point on the upper half of a circle of that radius, at a random height.
void DrawOffset(float distance, float spread, float& offsetX, float& offsetY) {
    // The spread keeps x away from the ends of the arc, where y would be 0. With distance 100 and
    // spread 0.8, x stays within 80 either way, and x = 80 gives y = 60, the lowest point
    // possible. The clamp to 0 keeps the square root valid for a spread above 1.
    offsetX = Random::Shared().Range(-spread * distance, spread * distance);
    offsetY = std::sqrt(std::max(distance * distance - offsetX * offsetX, 0.0f));
}

/// The distance of a template, as the player's resolution shows it: a whole number of screen units.
float ScaledDistance(int base) {
    // A base of 140 gives 140 at 1080, 61 at 480 (61.6 cut off) and 92 at any other setting (92.4
    // cut off).
    switch (SettingSystem::Instance().settingData.resolution) {
        case 1080:
            return static_cast<float>(base);
        case 480:
            return std::trunc(static_cast<float>(base) * 0.44f);
        default:
            return std::trunc(static_cast<float>(base) * 0.66f);
    }
}

// Null when the monster, its view or the component is absent; callers test the result before they
// use it.
Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

}  // namespace

// Duration, fade curve, follow speed and distance change together as one set. Init has to make its
// last call to this before it draws the offset and starts the fade, since those read distance and
// duration.
template <class T>
void MonsterHitNumber<T>::SetEffectData(bool isNormal) {
    duration = isNormal ? normalDuration : specialDuration;
    fadeCureve = isNormal ? normalCurve : specialCurve;
    flyProcess = isNormal ? normalFlyProcess : specialFlyProcess;
    distance = ScaledDistance(isNormal ? normalDistance : specialDistance);
}

// The body of SetEffectData is in this source file, so these lines provide it for the two classes
// to code elsewhere. Another class built on the template needs a line of its own.
template class MonsterHitNumber<FlayText>;
template class MonsterHitNumber<FlyText>;

Ref<FlayText> FlayText::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<FlayText>(name);
}

// The order decides which text wins: a DamageObject maker comes before the dead mode, and either
// one replaces the number with a localized word.
std::string FlayText::TextOf(const DamageInfo& damageInfo, DeadMode deadMode) {
    if (IsMakerOf(damageInfo.damageMaker, "Game.DamageObject")) return ToLocalizationText("uit17");
    if (deadMode == DeadMode::YJBS) return ToLocalizationText("uit26");
    return ValueOf(damageInfo);
}

std::string FlayText::ValueOf(const DamageInfo& damageInfo) {
    // Halves round away from zero, so 12.5 shows as 13, and damage below 0.5 shows as 0.
    return IntEx::ToFastString(static_cast<std::int64_t>(std::lround(damageInfo.damageValue)));
}

void FlayText::Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode) {
    monster = hit;
    const Ref<MonsterComponent> component = ComponentOf(hit);
    if (!damageInfo || !hit || !tran || !component || !component->bloodLineTrans) return;

    // Starting values for damage that is not DamageInfo_RoleWeapon; a reused number would
    // otherwise keep the colours of its last hit. The blocks below override them in turn, and the
    // later ones win.
    icon->color = normalColor;
    bloodText->color = normalColor;
    SetEffectData(true);
    bloodText->SetText(TextOf(*damageInfo, deadMode));
    if (const auto* weaponHit = dynamic_cast<const DamageInfo_RoleWeapon*>(damageInfo.Get())) {
        const DamageMode mode = weaponHit->damageMode;
        // The mode is compared as a whole, not bit by bit. Crit alone is big in critColor, Weak
        // alone small in weakColor, and both together big in weakColor. A mode outside these and
        // Normal leaves the starting values as they are.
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
    const Ref<IDamageMaker>& maker = damageInfo->damageMaker;
    // The maker outranks the damage mode: a pet's hit loses the icon and takes the normal set even
    // if it was a crit. Only the font size chosen above remains.
    if (IsPet(maker)) {
        icon->color = petColor;
        bloodText->color = petColor;
        iconCv->alpha = 0;
        SetEffectData(true);
    }
    if (dynamic_cast<const BattleNpcWeapon*>(maker.Get())) {
        icon->color = npcColor;
        bloodText->color = npcColor;
        iconCv->alpha = 0;
        SetEffectData(true);
    }
    // These two makers replace the whole text and build it from ValueOf, so the number shows even
    // where TextOf had chosen a word.
    if (IsMakerOf(maker, "Game.RoleSkill_SkinSkill_Reassembly")) {
        bloodText->SetText(ToLocalizationTextFormat("REFLECT", ValueOf(*damageInfo)));
    }
    if (IsMakerOf(maker, "Game.RoleSkill_SkinSkill_Fatty")) {
        bloodText->SetText(ToLocalizationText("GLUTTONY") + ValueOf(*damageInfo));
    }

    // The number starts right at the monster's anchor on the screen, and OnLateFrame then carries
    // it out to the offset. Without a main camera it starts at the parent's origin.
    GameObjectEx::SetParentZero(&Owner(), tran);
    if (BattleMediation::mainCamera) {
        Owner().SetPosition(CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(),
                                                             *BattleMediation::mainCamera->camera));
    }
    // Drawn only now, because each SetEffectData call above may have changed the distance.
    DrawOffset(distance, 0.8f, offsetX, offsetY);
    cv->alpha = 1;
    // An earlier fade left running would work on the same alpha, and its completion would recycle
    // the number in the middle of the new flight.
    if (fade_) fade_->Kill();
    fade_ = Tweens::Fade(cv, 0, duration);
    fade_->SetEase(fadeCureve).OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
}

void FlayText::OnRecycled() {
    PrefabPoolable::OnRecycled();
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    cv->alpha = 1;
    // Without a monster OnLateFrame has nothing to follow: it sets the text's alpha to 0 and
    // leaves the position alone.
    monster = nullptr;
}

void FlayText::OnLateFrame() {
    // The step below is taken per frame and not per second, so without this test the number would
    // go on moving while the game is paused.
    if (TimeUtil::TimeScale() == 0) return;
    const Ref<MonsterComponent> component = ComponentOf(monster);
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    if (!camera) return;
    // Uses a group of its own, since the fade drives the alpha of cv. The text is hidden while the
    // monster's head is out of view and comes back with it, at whatever point the fade has
    // reached.
    textCv->alpha =
        component && component->headTrans && TransformEx::IsInCameraView(component->headTrans, *camera->camera, 0)
            ? 1.0f
            : 0.0f;
    if (!monster || !component || !component->bloodLineTrans) return;
    const Vector3 anchor = CoordinateEx::WorldToScreenPoint(component->bloodLineTrans->Position(), *camera->camera);
    const Vector3 at = Owner().Position();
    // Each frame closes half of the horizontal gap, so 80 units become 40, then 20. The vertical
    // gap closes by flyProcess: at 0.1, a gap of 100 leaves 90. The clamp prevents overshooting.
    // As the anchor is projected anew every time, the number follows both monster and camera.
    const float x = at.x + (anchor.x + offsetX - at.x) * 0.5f;
    const float y = at.y + (anchor.y + offsetY - at.y) * std::clamp(flyProcess, 0.0f, 1.0f);
    Owner().SetPosition({x, y, 0});
    KeepUnder(Owner(), keepUnder);
    // Read back after KeepUnder, so that the stored values are those of the final position.
    posX = Owner().Position().x;
    posY = Owner().Position().y;
}

FlyText::FlyText() : MonsterHitNumber(56, 40, 140, 200) {
    // Until a hit picks a set, the number flies by the normal one at full resolution.
    duration = normalDuration;
    distance = static_cast<float>(normalDistance);
    flyProcess = normalFlyProcess;
}

Ref<FlyText> FlyText::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<FlyText>(name);
}

void FlyText::Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode) {
    monster = hit;
    // OnRecycled leaves the alpha at 0, so a reused number would stay invisible without this.
    cv->alpha = 1;
    if (!damageInfo || !tran) return;
    bloodText->SetText(FlayText::TextOf(*damageInfo, deadMode));
    // The icon is shown first and hidden again only for a Normal weapon hit, because the last use
    // may have left it hidden.
    GameObjectEx::Show(icon);
    if (const auto* weaponHit = dynamic_cast<const DamageInfo_RoleWeapon*>(damageInfo.Get())) {
        const DamageMode mode = weaponHit->damageMode;
        if (mode == DamageMode::Normal) {
            GameObjectEx::Hide(icon);
            bloodText->color = normalColor;
            bloodText->SetFontSize(static_cast<float>(smallSize));
            SetEffectData(true);
        } else if (mode == DamageMode::Crit) {
            bloodText->color = critColor;
            icon->color = critColor;
            bloodText->SetFontSize(static_cast<float>(bigSize));
            SetEffectData(false);
        } else if (mode == DamageMode::Weak || mode == (DamageMode::Crit | DamageMode::Weak)) {
            // Weak decides the colour even when the hit is a crit as well; the crit part then
            // shows only in the bigger font.
            bloodText->color = weakColor;
            icon->color = weakColor;
            bloodText->SetFontSize(static_cast<float>(mode == DamageMode::Weak ? smallSize : bigSize));
            SetEffectData(false);
        }
    }
    // A pet's hit takes its own colour and the normal set, but unlike in FlayText the icon stays
    // as the damage mode left it.
    if (IsPet(damageInfo->damageMaker)) {
        bloodText->color = petColor;
        icon->color = petColor;
        SetEffectData(true);
    }
    // Puts the number at the parent's origin, from where the local move below carries it to the
    // offset. It does not follow the monster afterwards.
    GameObjectEx::SetParentZero(&Owner(), tran);
    DrawOffset(distance, 0.8f, offsetX, offsetY);
    if (fade_) fade_->Kill();
    if (move_) move_->Kill();
    fade_ = Tweens::Fade(cv, 0, duration);
    fade_->SetEase(fadeCureve).OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
    // Lasts as long as the fade, so the number reaches its offset as it vanishes. Only the fade
    // uses the configured curve.
    move_ = Tweens::LocalMove(&Owner(), {offsetX, offsetY, 0}, duration);
}

void FlyText::OnRecycled() {
    PrefabPoolable::OnRecycled();
    if (fade_) fade_->Kill();
    if (move_) move_->Kill();
    fade_ = nullptr;
    move_ = nullptr;
    // Leaves the number invisible while it waits in the pool.
    cv->alpha = 0;
    monster = nullptr;
}

Ref<ObjFlyText> ObjFlyText::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<ObjFlyText>(name);
}

void ObjFlyText::OnAllocate() {
    PrefabPoolable::OnAllocate();
    // The fade tints the text's own colour down to alpha 0, so a reused number has to get its
    // opaque colour back. This must precede Init, which takes the fade's target from the current
    // colour.
    bloodText->color = kWhite;
}

void ObjFlyText::Init(Ptr<DamageInfo> damageInfo, Ref<SceneObject> followed, Ref<SceneObject> tran) {
    obj = followed;
    // Without damage info the text stays as it was.
    if (damageInfo) bloodText->SetText(FlayText::ValueOf(*damageInfo));
    GameObjectEx::SetParentZero(&Owner(), tran);
    // Here x spans the full radius, with no spread to narrow it, so the number can end almost
    // level with its anchor: distance 100 and x = -96 give y = 28.
    offsetX = static_cast<float>(Random::Shared().Range(-distance, distance));
    offsetY = std::sqrt(std::max(static_cast<float>(distance * distance) - offsetX * offsetX, 0.0f));
    StopFade();
    tweener = Tweens::Tint(bloodText, bloodText->color.WithAlpha(0), duration);
    tweener->SetEase(fadeCureve).OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
}

void ObjFlyText::OnFrame() {
    if (!obj || !BattleMediation::mainCamera) return;
    const Vector3 anchor = CoordinateEx::WorldToScreenPoint(obj->Position(), *BattleMediation::mainCamera->camera);
    const Vector3 at = Owner().Position();
    // The step is a fraction of the remaining way: at a flyProcess of 0.25, a gap of 80 leaves 60
    // after one frame. The -at.z part eases the depth to 0 along with it.
    const Vector3 toward(anchor.x + offsetX - at.x, anchor.y + offsetY - at.y, -at.z);
    Owner().SetPosition(at + toward * std::clamp(flyProcess, 0.0f, 1.0f));
}

// Clears the handle as well, so Init and the pool callbacks can call this in any order and more
// than once.
void ObjFlyText::StopFade() {
    if (tweener) tweener->Kill();
    tweener = nullptr;
}

void ObjFlyText::OnRecycled() {
    PrefabPoolable::OnRecycled();
    StopFade();
    obj = nullptr;
}

void ObjFlyText::OnRemoved() {
    PrefabPoolable::OnRemoved();
    // Keeps the fade's completion from recycling the number after its removal.
    StopFade();
}

void ObjFlyText::OnClear() {
    PrefabPoolable::OnClear();
    StopFade();
    // Without its fade nothing gives the number back, so the pool that forgets it cannot let it go either.
    Owner().Destroy();
}

Ref<ObjFlyTextImmunity> ObjFlyTextImmunity::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<ObjFlyTextImmunity>(name);
}

// The string is a localization key, not the text to show. As with FlyText, the flight is relative
// to the parent and follows nothing.
void ObjFlyTextImmunity::Init(Ref<SceneObject> tran, const std::string& str) {
    GameObjectEx::SetParentZero(&Owner(), tran);
    showText->SetText(ToLocalizationText(str));
    offsetX = static_cast<float>(Random::Shared().Range(-distance, distance));
    offsetY = std::sqrt(std::max(static_cast<float>(distance * distance) - offsetX * offsetX, 0.0f));
    cv->alpha = 1;
    if (fade_) fade_->Kill();
    if (move_) move_->Kill();
    fade_ = Tweens::Fade(cv, 0, duration);
    fade_->SetEase(fadeCureve).OnComplete(Bind(this, [this] { PoolableUtil::Recycle(this); }));
    move_ = Tweens::LocalMove(&Owner(), {offsetX, offsetY, 0}, duration);
}

void ObjFlyTextImmunity::OnRecycled() {
    PrefabPoolable::OnRecycled();
    // The number may be given back before its tweens end; left running, they would go on fading
    // and moving it after its next Init.
    if (fade_) fade_->Kill();
    if (move_) move_->Kill();
    fade_ = nullptr;
    move_ = nullptr;
    cv->alpha = 1;
}

}  // namespace Game::UI
