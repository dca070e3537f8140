#pragma once

#include <string>
#include <vector>

#include "game/monsters/game_monster_component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Game {

/// The FoodKing's three coloured parts, one for each of its skills.
enum class SkillColor : std::int32_t { Red = 0, Yellow = 1, Green = 2 };

/// The FoodKing's body: its skills light its coloured parts, and its death hides what it carries.
class FoodKingComponent final : public GameMonsterComponent {
public:
    void Reset() override;
    void BeforeDie() override;
    void OnDie(Ref<DamagePart> damagePart) override;

    void SetLight(SkillColor color);
    void CanelLight(SkillColor color);

    Ref<Renderer> red;
    Ref<Renderer> yellow;
    Ref<Renderer> green;
    Ptr<Material> redNormal;
    Ptr<Material> yellowNormal;
    /// The green part's materials carry the name blue.
    Ptr<Material> blueNormal;
    Ptr<Material> redLight;
    Ptr<Material> yellowLight;
    Ptr<Material> blueLight;
    /// Where the death barrage leaves from.
    Ref<SceneObject> barrageTrans;
    /// Shown while it lives.
    Ref<SceneObject> hideTrans;
    /// The clips of the swallow: the prey shot free, and the boss fed.
    std::string breakAniName;
    std::string laughAniName;

private:
    void Paint(SkillColor color, bool isLit) const;
};

/// The Mount never blocks the role: its collision with the role stays hidden in every life.
class MountComponent final : public GameMonsterComponent {
public:
    void Init(Ref<FrameMonster> monster) override;
    void Reset() override;
};

/// Belphegor's body, with the point where its second idle shows its effect.
class BelphegorComponent final : public GameMonsterComponent {
public:
    void OnIdle2() override;

    Ref<SceneObject> idleEffectTrans;
};

/// Asmodeus's body, which melts away some seconds after its death, and hides its marker points meanwhile.
class AsmodeusComponent final : public GameMonsterComponent {
public:
    void Reset() override;
    void OnRecycle() override;
    void BeforeDie() override;

    /// Every renderer of `meshRenders` on its own material, from 0 (whole) to 1 (gone).
    void SetMeshRender(float alpha);
    void ShowOrHidePoints(bool show);

    std::vector<Ref<Renderer>> meshRenders;
    /// Shown while it lives.
    std::vector<Ref<SceneObject>> points;

private:
    void StopMelting();

    TimerSlot rongjieTT1_;
    TimerSlot rongjieTT2_;
};

}  // namespace Game
