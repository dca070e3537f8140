#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::UI {

TORVEX_ENUM(WeaponSelectDir, Up = 0, LeftUp = 1, LeftDown = 2, Down = 3);

/// One weapon on the wheel.
class WeaponSelectItem final : public Component {
public:
    void Init(int id);
    void Normal();
    void HighLight();

    WeaponSelectDir dir = WeaponSelectDir::Up;
    Ref<SceneObject> lightGo;
    Ref<Image> icon;
    Ref<SceneObject> equipTip;
    Ref<Text> weaponName;
    int weaponId = 0;
    /// For a weapon that the item table knows, and for one it does not.
    std::vector<std::string> spriteList;
    Color noBullutColor{0.58f, 0.63f, 0.70f, 0.6f};
};

/// The wheel that a long press of the switch button opens: a drag to its left half picks a weapon, and the release
/// takes it in hand.
class WeaponSelect final : public Component {
public:
    /// The entry that a tutorial step points at is named so.
    static constexpr char kLeftUpName[] = "leftUp";

    void Init(Vector2 start) { startPoint = start; }
    /// A position of the drag, in screen units.
    void OnDrag(Vector2 position);
    /// The release.
    void SwitchWeapon();
    bool HasHighLight() const;

    /// Rifle, shotgun, RPG and pistol.
    std::vector<Ref<WeaponSelectItem>> items;
    Ref<SceneObject> bulletTip;
    Ref<Text> bulletText;
    Vector2 startPoint{0};
    int curID = 0;
    /// 1 left and up, 2 up, 3 left and down, 4 down; 0 before any drag.
    int index = 0;
    int temIndex = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void HighLightDir(WeaponSelectDir direction);
    void ShowNoAmmunition(const std::string& text);
};

}  // namespace Game::UI
