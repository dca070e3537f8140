/*
 * Turns the colliders inside a sphere into a list of targets, so that an agent with several hit
 * zones is struck once.
 */
#include "game/role/damage/explosion.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace Game {

std::vector<ExplosionTarget> IExplosiveEx::GetIdamagables(Vector3 position, float damageRange, LayerMask layerMask,
                                                          Ref<IAgent> selfRoot) {
    std::vector<ExplosionTarget> targets;
    // Seeding the list with selfRoot excludes it like an agent already found. A null selfRoot
    // changes nothing, since targets without an agent are skipped first.
    std::vector<Ref<IAgent>> taken{selfRoot};
    for (const Ref<Collider>& collider : Physics::OverlapSphere(position, damageRange, layerMask)) {
        const Ref<IDamagable> target = collider->Owner().GetComponent<IDamagable>();
        const Ref<IAgent> agent = target ? target->agent() : nullptr;
        if (!agent || std::ranges::count(taken, agent) > 0) continue;

        taken.push_back(agent);
        // Measured to the position of the collider's owner, not to the nearest point of its
        // surface.
        targets.push_back({target, collider->Owner().Position() - position});
    }
    return targets;
}

}  // namespace Game
