#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// The containers under which a battle puts what it creates, so that it can all be destroyed together.
class GameSceneObjects final : public MonoSingleton<GameSceneObjects> {
public:
    Ref<SceneObject> MMonsterTrans() const { return mMonsterTrans_; }
    Ref<SceneObject> MPropTrans() const { return mPropTrans_; }
    Ref<SceneObject> MRoleTrans() const { return mRoleTrans_; }
    Ref<SceneObject> MBattleWeaponTrans() const { return mBattleWeaponTrans_; }
    Ref<SceneObject> MBulletHoleTrans() const { return mBulletHoleTrans_; }
    Ref<SceneObject> MMeleeWeaponTrans() const { return mMeleeWeaponTrans_; }

    /// Destroys every child of a container at the end of the frame.
    void DeleteGameObject(Ref<SceneObject> container);
    void DeleteAllGameObject();

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    TORVEX_PRIVATE_FIELDS(GameSceneObjects);

    Ref<SceneObject> mMonsterTrans_;
    Ref<SceneObject> mPropTrans_;
    Ref<SceneObject> mRoleTrans_;
    Ref<SceneObject> mBattleWeaponTrans_;
    Ref<SceneObject> mBulletHoleTrans_;
    Ref<SceneObject> mMeleeWeaponTrans_;
};

}  // namespace Game
