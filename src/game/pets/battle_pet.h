#pragma once

#include "game/pets/pet.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Game {

/// The pet that fights beside its owner.
class BattlePet : public Object, public IDamageMaker {
public:
    Ptr<Pet> curBattlePet;  // PENDING(BattlePet)
    void Init(Ref<IBattlePetOwner>, Ptr<Pet>, Ptr<LevelInfo>, const Action& callback) {
        callback();
    }  // PENDING(BattlePet)
    void ReInit(Ptr<LevelInfo> level) {}                            // PENDING(BattlePet)
    void SetVisible(bool isVisible) {}                              // PENDING(BattlePet)
    void Pause() {}                                                 // PENDING(BattlePet)
    void UnPause() {}                                               // PENDING(BattlePet)
    void Dispose() {}                                               // PENDING(BattlePet)
    Ref<SceneObject> nameTrans() const { return nullptr; }          // PENDING(BattlePet)
    Ref<SceneObject> location() const override { return nullptr; }  // PENDING(BattlePet)
    const IDamageBoost* damageBoost() const override { return nullptr; }
};

}  // namespace Game
