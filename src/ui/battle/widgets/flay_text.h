#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/battle_states.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
class Tween;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Game {
class DamageInfo;
class FrameMonster;
}  // namespace Game

namespace Game::UI {

/// A hit's number on a monster, which flies and fades by one of the template's two sets: the normal one, or the
/// special one of critical and weak hits.
template <class T>
class MonsterHitNumber : public PrefabPoolable<T> {
public:
    /// Takes the normal or the special set, scaled to the player's resolution.
    void SetEffectData(bool isNormal);

    Ref<Image> icon;
    Ref<Text> bloodText;
    Ref<FadeGroup> cv;
    int bigSize;
    int smallSize;
    Color normalColor = kWhite;
    Color critColor{1, 0.77f, 0.32f, 1};
    Color weakColor{0.9f, 0.28f, 0.3f, 1};
    Color petColor{0.49f, 0.61f, 1, 1};
    float normalDuration = 0.8f;
    float specialDuration = 1.1f;
    int normalDistance;
    int specialDistance;
    Curve normalCurve = Ease::InQuad;
    Curve specialCurve = Ease::InCubic;
    float normalFlyProcess = 0.12f;
    float specialFlyProcess = 0.08f;

    float duration = 0;
    float distance = 0;
    Curve fadeCureve = Ease::InQuad;
    float flyProcess = 0;
    Ref<FrameMonster> monster;
    float offsetX = 0;
    float offsetY = 0;

protected:
    MonsterHitNumber(int bigSize, int smallSize, int normalDistance, int specialDistance)
        : bigSize(bigSize), smallSize(smallSize), normalDistance(normalDistance), specialDistance(specialDistance) {}

    Ptr<ValueTween<float>> fade_;
};

/// The number of a hit on an ordinary monster, which drifts off the monster's bar anchor and fades.
class FlayText final : public MonsterHitNumber<FlayText> {
public:
    FlayText() : MonsterHitNumber(48, 36, 120, 170) {}

    static Ref<FlayText> Allocate(const std::string& name);

    void Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode);
    void OnRecycled() override;

    Ref<FadeGroup> iconCv;
    Ref<FadeGroup> textCv;
    Color npcColor{0.3f, 0.76f, 0.54f, 1};

    /// The widgets that every number stays below while they show; the battle HUD sets them.
    static inline std::vector<Ref<SceneObject>> keepUnder;

    /// Where the number stood on the screen at the last frame.
    float posX = 0;
    float posY = 0;

    /// What a hit shows: the value, or a word for some kinds of damage and death.
    static std::string TextOf(const DamageInfo& damageInfo, DeadMode deadMode);
    /// The hit's value, without decimals.
    static std::string ValueOf(const DamageInfo& damageInfo);

private:
    void OnLateFrame() override;
};

/// The number of a hit on the boss Mammon: it rises from the damage-number layer instead of following the boss.
class FlyText final : public MonsterHitNumber<FlyText> {
public:
    FlyText();

    static Ref<FlyText> Allocate(const std::string& name);

    void Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode);
    void OnRecycled() override;

private:
    Ptr<Tween> move_;
};

/// A plain number over a damageable object, which follows it while it fades.
class ObjFlyText final : public PrefabPoolable<ObjFlyText> {
public:
    static Ref<ObjFlyText> Allocate(const std::string& name);
    /// The layer that all object numbers go under; the battle HUD sets it.
    static inline Ref<SceneObject> showParent;

    void Init(Ptr<DamageInfo> damageInfo, Ref<SceneObject> followed, Ref<SceneObject> tran);
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    Ref<Text> bloodText;
    float duration = 0.8f;
    int distance = 80;
    Curve fadeCureve = Ease::OutQuad;
    float flyProcess = 0.12f;
    Ref<SceneObject> obj;
    float offsetX = 0;
    float offsetY = 0;

private:
    void OnFrame() override;
    void StopFade();

    Ptr<ValueTween<Color>> tweener;
};

/// A short word that rises from the damage-number layer: an immunity, or a weapon's buff taking hold.
class ObjFlyTextImmunity final : public PrefabPoolable<ObjFlyTextImmunity> {
public:
    static Ref<ObjFlyTextImmunity> Allocate(const std::string& name);

    /// `str` is a text key.
    void Init(Ref<SceneObject> tran, const std::string& str);
    void OnRecycled() override;

    Ref<Text> showText;
    Curve fadeCureve = Ease::OutQuad;
    int distance = 150;
    float offsetX = 0;
    float offsetY = 0;
    float duration = 1.5f;
    Ref<FadeGroup> cv;

private:
    Ptr<ValueTween<float>> fade_;
    Ptr<Tween> move_;
};

}  // namespace Game::UI
