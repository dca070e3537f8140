#pragma once

#include <array>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "game/battle/battle_listeners.h"
#include "ui/battle/crosshair.h"

namespace Engine {
class FadeGroup;
class Image;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class DamagePart;
}

namespace Game::UI {

/// A crosshair that stands for a state of the role rather than a weapon.
class IRoleStateCrosshair {
public:
    virtual ~IRoleStateCrosshair() = default;
    virtual RoleState roleState() const = 0;
};

/// A weapon crosshair whose arms ease away from their rest positions with the weapon's inaccuracy.
class SpreadCrosshair : public Crosshair {
protected:
    void OnCreated() override;
    void OnFixedStep() override;
    void OnResetCrosshair(Color color) override;
    /// The arms with the offset each reaches per unit of inaccuracy, and the images coloured.
    virtual std::vector<std::pair<Ref<Image>, Vector2>> Arms() const = 0;
    virtual std::vector<Ref<Image>> Coloured() const = 0;

private:
    struct Arm {
        Ref<Image> image;
        Vector2 perUnit;
        Vector2 rest;
    };

    /// Gathered once, so that a step allocates nothing.
    std::vector<Arm> arms_;
};

class PistolCrosshair final : public SpreadCrosshair {
public:
    WeaponType weaponType() const override { return WeaponType::Pistol; }
    Ref<Image> crossLeftImage, crossRightImage, crossCenter;

protected:
    std::vector<std::pair<Ref<Image>, Vector2>> Arms() const override;
    std::vector<Ref<Image>> Coloured() const override { return {crossLeftImage, crossRightImage, crossCenter}; }
};

class RifleCrosshair final : public SpreadCrosshair {
public:
    WeaponType weaponType() const override { return WeaponType::Rifle; }
    Ref<Image> crossUpImage, crossDownImage, crossLeftImage, crossRightImage, crossCenter;

protected:
    std::vector<std::pair<Ref<Image>, Vector2>> Arms() const override;
    std::vector<Ref<Image>> Coloured() const override {
        return {crossUpImage, crossDownImage, crossLeftImage, crossRightImage, crossCenter};
    }
};

class ShotGunCrosshair final : public SpreadCrosshair {
public:
    WeaponType weaponType() const override { return WeaponType::ShotGun; }
    Ref<Image> crossLeftImage, crossRightImage;

protected:
    std::vector<std::pair<Ref<Image>, Vector2>> Arms() const override;
    std::vector<Ref<Image>> Coloured() const override { return {crossLeftImage, crossRightImage}; }
};

class RPGCrosshair final : public SpreadCrosshair {
public:
    WeaponType weaponType() const override { return WeaponType::RPG; }
    Ref<Image> crossUpImage, crossDownImage, crossLeftImage, crossRightImage;

protected:
    std::vector<std::pair<Ref<Image>, Vector2>> Arms() const override;
    std::vector<Ref<Image>> Coloured() const override {
        return {crossUpImage, crossDownImage, crossLeftImage, crossRightImage};
    }
};

/// Stands in for the weapon crosshair while the role sprints.
class SprintCrossHair final : public Crosshair, public IRoleStateCrosshair {
public:
    RoleState roleState() const override { return RoleState::Sprint; }
    void InitCross() override;

protected:
    void OnResetCrosshair(Color) override {}
};

/// Shows the crosshair of the weapon in hand, or the sprint marker, and fades them for the HUD. While the player
/// stands still with auxiliary targeting on, it turns the view towards the monster under the crosshair.
class CrosshairMgr final : public Component,
                           public IRoleAddStateListener,
                           public IRoleRemoveStateListener,
                           public IMainCameraAddStateListener,
                           public IJoystickAddStateListener {
public:
    void InitCross();
    /// Shows only the crosshair of that weapon kind.
    void OnSwitchWeaponStart(WeaponType type);
    void CrosshairFade(bool isFade);

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    /// On a monster's aim area the arguments are the area and the point aimed at.
    void OnMainCameraAddState(MainCameraState state, const Args& args) override;
    void OnJoystickAddState(JoystickState state, const Args& args) override;

    std::vector<Ref<Crosshair>> allCrosshair;
    Ref<FadeGroup> canvasGroup;
    JoystickState joyStickStare = JoystickState::Stop;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ptr<ValueTween<float>> fade_;
};

/// Four corner marks that flash on a hit and close in on the centre.
class HitEffect final : public Component {
public:
    void Show(Ref<DamagePart> zone);

    Ref<FadeGroup> fadeGroup;
    Ref<Image> crossRightUpImage, crossLeftUpImage, crossLeftDownImage, crossRightDownImage;
    Color weakColor{1, 0.25f, 0.2f, 1};
    float hitDuration = 0.5f;
    float distance = 8;
    float timer = 0.1f;

protected:
    void OnCreated() override;
    void OnFixedStep() override;

private:
    std::array<Ref<Image>, 4> Marks() const {
        return {crossRightUpImage, crossLeftUpImage, crossLeftDownImage, crossRightDownImage};
    }
    void Rest(Color color);

    Ptr<TimeTask> timeTask;
    std::array<Vector2, 4> defPos_{};
};

/// Two lines that flash when a hit kills.
class KillEffect final : public Component {
public:
    void Show();

    Ref<Image> line1, line2;
    Color startColor = kWhite;
    float duration = 0.3f;

private:
    Ptr<ValueTween<float>> tweener1, tweener2;
};

/// Shows the hit and kill markers for the hits of the player's weapon.
class CrosshairEffect final : public Component {
public:
    Ref<KillEffect> killEffect;
    Ref<HitEffect> hitEffect;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnHitSomthing(Ref<IDamagable> target, Ref<Object> shooter);
};

}  // namespace Game::UI
