/*
 * Empties the battle's containers, singly or all together, by passing each one to
 * CommonSceneObjects.
 */
#include "game/battle/game_scene_objects.h"

#include "engine/core/reflection.h"
#include "framework/resources/loading/object_mgr.h"

namespace Game {

TORVEX_TYPE(GameSceneObjects, Component, mMonsterTrans_, mPropTrans_, mRoleTrans_, mBattleWeaponTrans_,
            mBulletHoleTrans_, mMeleeWeaponTrans_);

void GameSceneObjects::DeleteGameObject(Ref<SceneObject> container) {
    CommonSceneObjects::Instance().DeleteGameObject(container);
}

void GameSceneObjects::DeleteAllGameObject() {
    // A container added to the class must be listed here too, or a full clearing leaves its
    // children standing.
    for (const Ref<SceneObject>& container :
         {mMonsterTrans_, mPropTrans_, mRoleTrans_, mBattleWeaponTrans_, mBulletHoleTrans_, mMeleeWeaponTrans_}) {
        DeleteGameObject(container);
    }
}

}  // namespace Game
