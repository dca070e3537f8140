/*
 * Turns key presses into damage on whatever the main camera looks at. Both attacks begin with the
 * same aiming step and end quietly when it finds no camera or no collider. The shot then hurts the
 * one object that was struck, while the explosion uses the struck point as its centre and hurts
 * the targets around it.
 */
#include "devtools/fire_test_range.h"

#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/role/damage/damage_info.h"

namespace Game::Devtools {

TORVEX_TYPE(FireTestRange, Component, damage, force, explosionRadius);

namespace {

constexpr char kExplosionEffect[] = "Particle_RPGExplosion";

/// The line from the main camera through the middle of the screen, and where it first meets a collider.
std::optional<std::pair<Ray, RaycastHit>> Aim() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    // Viewport coordinates run from 0 to 1 across the screen, so 0.5 and 0.5 give the middle at
    // any resolution.
    const Ray ray = camera->ViewportPointToRay({0.5F, 0.5F});
    const std::optional<RaycastHit> hit = Physics::Raycast(ray.origin, ray.direction);
    if (!hit) return std::nullopt;
    return std::pair{ray, *hit};
}

}  // namespace

void FireTestRange::OnFrame() {
    if (Input::WasKeyPressed(Input::kMouseLeft)) Fire();
    if (Input::WasKeyPressed("E")) Explode();
}

void FireTestRange::Fire() const {
    const auto aim = Aim();
    if (!aim) return;
    const auto& [ray, hit] = *aim;
    // Only the first collider on the line counts, and only its own object is searched: a wall in
    // front of a target takes the shot.
    const Ref<IDamagable> target = hit.collider->Owner().GetComponent<IDamagable>();
    if (!target || !target->canHurt()) return;
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
        const_cast<FireTestRange*>(this), target, DamageType::Weapon, "", damage, ray.direction, force));
}

void FireTestRange::Explode() const {
    const auto aim = Aim();
    if (!aim) return;
    const Vector3 centre = aim->second.point;
    // The effect is only for show; without one the damage is still dealt.
    if (const Ref<SceneEffect> effect = SceneEffect::Allocate(kExplosionEffect)) {
        effect->Play(centre, Vector3(0), Vector3(1));
    }
    for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, explosionRadius)) {
        const Ref<IDamagable> target = collider->Owner().GetComponent<IDamagable>();
        if (!target || !target->canHurt()) continue;
        // The push points from the blast to the object's position, at length 1: with the centre at
        // the origin, an object at (0, 1.2, 1.6) gets (0, 0.6, 0.8).
        const Vector3 away = Normalized(collider->Owner().Position() - centre);
        target->OnExplosionHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
            const_cast<FireTestRange*>(this), target, DamageType::Explosion, "", damage, away, force, explosionRadius,
            0, centre));
    }
}

}  // namespace Game::Devtools
