#pragma once

#include "framework/resources/loading/res.h"
#include "game/pets/pet.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Game {

class BattlePetView;
class FrameMonster;
class PetSkill;
struct LevelInfo;

/// The pet that fights beside its owner: its rows, its one skill and the monster it aims at. Its scene object is the
/// view; a pet whose look or skill cannot be made fights without it.
class BattlePet : public Object, public IDamageMaker {
public:
    /// Calls back once the view stands, with its tree running; at once without a pet, and without its view when that
    /// does not load in time.
    void Init(Ref<IBattlePetOwner> petOwner, Ptr<Pet> pet, Ptr<LevelInfo> level, const Action& callback);
    void ReInit(Ptr<LevelInfo> level);
    void SetVisible(bool isVisible);
    void Pause();
    void UnPause();
    void Dispose();
    Ref<SceneObject> nameTrans() const;

    /// The monster of the node nearest the owner, when it is alive.
    Ptr<FrameMonster> GetNearnest(const Ref<IBattlePetOwner>& from) const;
    void SetTargetMonster();

    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override { return nullptr; }

    Ptr<Pet> curBattlePet;
    Ref<BattlePetView> petView;
    Ptr<PetInfo> petInfo;
    Ptr<PetSkill> petSkill;
    Ptr<FrameMonster> targetMonster;
    Ref<IBattlePetOwner> owner;

private:
    void OnViewLoaded(const Ptr<LevelInfo>& level, const Action& callback, Ptr<IRes> res);

    bool isDisposed_ = false;
};

}  // namespace Game
