#include "engine/core/reflection.h"
#include "game/monsters/frame_monster.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/startup/audio_system.h"

namespace Game {

/// A cover that bursts when it is shot off, and hurts a zone of its own monster with a share of its health.
class DetonableDamagePart final : public DamagePart, public IDamageMaker {
public:
    Ref<SceneObject> location() const override { return Trans(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

    /// The share of its monster's health that the burst deals.
    float damage = 0;
    Ref<DamagePart> damagePart;

protected:
    void OnCoverDie() override {
        if (damagePart && monster) {
            const float value = damage * monster->RunData->maxHp;
            damagePart->OnExplosionHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
                this, damagePart, DamageType::Explosion, EnumName(ExplosionDamage::Mechanisms), value, Vector3(0), 0));
        }
        AudioSystem::PlayAudio("bs_explosion_rouzha", Owner().Position());
    }
};

TORVEX_TYPE(DetonableDamagePart, DamagePart, damage, damagePart);

}  // namespace Game
