#pragma once

#include "game/monsters/monster_component.h"

namespace Engine {
class CapsuleCollider;
}

namespace Game {

class FireArea;
class MonsterShadow;

/// The component on the root of every monster's template.
class GameMonsterComponent : public MonsterComponent {
public:
    void Init(Ref<FrameMonster> monster) override;
    void Reset() override;
    void OnRecycle() override;
    void BeforeDie() override;
    void OnDie(Ref<DamagePart> damagePart) override;

    void Head2Big(float scale);

    /// What the crosshair looks for. It grows with the distance to the role.
    Ref<CapsuleCollider> fireCollider;
    Ref<FireArea> fireArea;
    /// Keeps the role from walking through it.
    Ref<SceneObject> MonstercollisionWithPlayer;
    /// May be empty.
    Ref<SceneObject> headBigTrans;
    Ref<MonsterShadow> monsterShadow;
    /// Seconds between two flinches.
    float hurtTime = 2;
    /// What its own explosion hurts.
    LayerMask explosionHurtLayer;
    /// None, or one that is shown in life and one that is shown in death.
    std::vector<Ref<SceneObject>> effects;
    /// The full name of its birth clip, if it has one.
    std::string aniName;
    /// Within this distance of the role the aim capsule is off.
    float minDis = 5;
    /// At this distance its radius has doubled.
    float maxDis = 100;

protected:
    void OnFrame() override;

private:
    void ShowVolumes(bool isShown);
    void ShowDeathEffect(bool isDead);

    float baseRadius_ = 0.5f;
};

}  // namespace Game
