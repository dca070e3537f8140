#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/equipment_enums.h"
#include "game/namespace.h"

namespace Game {
class IDamagable;
}

namespace Game::UI {

/// The base of the crosshairs of the weapon kinds: it turns to the hit colour while the view is on something that
/// can be hurt.
class Crosshair : public Component {
public:
    virtual WeaponType weaponType() const { return WeaponType::Rifle; }
    /// Applies the colour unless it is the one shown.
    void ResetCrosshair(Color color);
    /// Back to the normal colour.
    virtual void InitCross() { ResetCrosshair(normal); }

    Color hit{1, 0, 0, 1};
    Color normal = kWhite;
    Color curColor = kClear;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// The kind recolours its images.
    virtual void OnResetCrosshair(Color color) = 0;
    /// A shot of the player's side has hit something.
    virtual void OnHitSomthing(Ref<IDamagable> target, Ref<Object> shooter) {}
    void OnFrame() override;
};

/// A marker that follows a tracking missile on the screen.
class ShootTips final : public PrefabPoolable<ShootTips> {
public:
    static Ref<ShootTips> Allocate(const std::string& name);
    /// The tips placed, by the name of their target's object; they stay listed once recycled.
    static std::map<std::string, std::vector<Ref<ShootTips>>>& shootDic();

    void ShowTips(Ref<SceneObject> parent, Ref<SceneObject> target, bool bigToSmall);
    bool DoRecycle() override;
    bool IsInPool() const { return !isShow; }

    bool isShow = false;
    Ref<SceneObject> trans;
    bool isBigToSmall = false;

private:
    void OnFrame() override;
    void MoveToTarget();
};

}  // namespace Game::UI
