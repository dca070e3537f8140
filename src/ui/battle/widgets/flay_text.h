#pragma once

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/battle_states.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
class Image;
class Text;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Game {
class DamageInfo;
class FrameMonster;
}  // namespace Game

namespace Game::UI {

/// The number of a hit on an ordinary monster, which drifts off the monster's bar anchor and fades.
class FlayText final : public PrefabPoolable<FlayText> {
public:
    static Ref<FlayText> Allocate(const std::string& name);

    void Init(Ptr<DamageInfo> damageInfo, Ref<FrameMonster> hit, Ref<SceneObject> tran, DeadMode deadMode);
    /// Takes the normal or the special set, scaled to the player's resolution.
    void SetEffectData(bool isNormal);
    void OnRecycled() override;

    Ref<Image> icon;
    Ref<Text> bloodText;
    Ref<FadeGroup> cv;
    Ref<FadeGroup> iconCv;
    Ref<FadeGroup> textCv;
    int bigSize = 48;
    int smallSize = 36;
    Color normalColor = kWhite;
    Color critColor{1, 0.77f, 0.32f, 1};
    Color weakColor{0.9f, 0.28f, 0.3f, 1};
    Color petColor{0.49f, 0.61f, 1, 1};
    Color npcColor{0.3f, 0.76f, 0.54f, 1};
    float normalDuration = 0.8f;
    float specialDuration = 1.1f;
    int normalDistance = 120;
    int specialDistance = 170;
    float normalFlyProcess = 0.12f;
    float specialFlyProcess = 0.08f;

    float duration = 0;
    float distance = 0;
    float flyProcess = 0;
    Ref<FrameMonster> monster;
    float offsetX = 0;
    float offsetY = 0;

    /// What a hit shows: the value, or a word for some kinds of damage and death.
    static std::string TextOf(const DamageInfo& damageInfo, DeadMode deadMode);

private:
    void OnLateFrame() override;

    Ptr<ValueTween<float>> fade_;
};

}  // namespace Game::UI
