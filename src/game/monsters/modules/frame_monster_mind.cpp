/*
 * Gives a monster its target, its senses and its behaviour tree. The senses pass the module's own
 * radii and angles, with the body's place, to shared geometry helpers. The tree module builds a
 * tree from the record's name, shows it to the body and starts it only at `StartUp`; stopping
 * undoes both links, so each life begins with a new tree.
 */
#include "game/monsters/modules/frame_monster_mind.h"

#include "framework/core/log/game_log.h"
#include "framework/core/scene/perception.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/monster_bt_nodes.h"
#include "game/monsters/skills/skill.h"
#include "game/role/damage/damagable.h"

namespace Game {

Ref<SceneObject> FrameMonsterBattle::TargetTrans() const {
    return targetDamagable ? targetDamagable->Trans() : nullptr;
}

void FrameMonsterPerceive::Init() {
    GameLog::Log("初始化Perceive");
}

bool FrameMonsterPerceive::IsSeeTarget(Ref<SceneObject> target, Ref<SceneObject> targetPoint,
                                       const std::string& targetPointTag) const {
    return TransformEx::IsSeeTarget(Monster->View->Transform(), target, viewDistance, viewAngle, eyeRayPoint,
                                    targetPoint, targetPointTag, ignoreLayer, false);
}

bool FrameMonsterPerceive::IsHeardSound(Ref<SceneObject> sound, float soundRadius) const {
    return TransformEx::IsHeardSound(Monster->View->Transform(), hearRadius, sound, soundRadius);
}

bool FrameMonsterPerceive::IsTouchSomeThing(Ref<SceneObject> target) const {
    return TransformEx::IsTouchSomeThing(Monster->View->Transform(), target, touchRadius);
}

void FrameMonsterBehaviourTree::Init() {
    AddBT(Monster->MonsterInfo->defaultBT);
    SetComplete();
}

void FrameMonsterBehaviourTree::ReInit() {
    // `AddBT` overwrites `btTree` without stopping it, so the old tree must be stopped and taken
    // off the body first.
    StopBT();
    AddBT(Monster->MonsterInfo->defaultBT);
}

void FrameMonsterBehaviourTree::StartUp() {
    if (btTree) btTree->Start();
}

void FrameMonsterBehaviourTree::AddBT(const std::string& btName) {
    const Ref<MonsterComponent> body = Monster->View->MonoComponent;
    try {
        btTree = New<MonsterBTTree>(btName, body ? &body->Owner() : nullptr);
    } catch (const std::exception& error) {
        Log::Error(Format("怪物{0}没有行为树{1}：{2}", Monster->MonsterInfo->dataId, btName, error.what()));
        // With no tree, `StartUp`, `Pause` and `UnPause` do nothing, so the monster stays idle
        // without further checks.
        btTree = nullptr;
        return;
    }
    if (body) body->SetBTTree(btTree);
    // The tasks receive the monster itself, even when there is no body to own the tree.
    btTree->Init({Monster});
}

void FrameMonsterBehaviourTree::StopBT() {
    if (btTree) btTree->Stop();
    btTree = nullptr;

    const Ref<MonsterComponent> body = Monster->View ? Monster->View->MonoComponent : nullptr;
    if (!body) return;
    body->SetBTTree(nullptr);
    // The owner component goes as well, so that a body used again does not keep the one from its
    // last life.
    if (const Ref<BTOwner> owner = body->Owner().GetComponent<BTOwner>()) body->Owner().RemoveComponent(*owner);
}

void FrameMonsterBehaviourTree::Pause() {
    if (btTree) btTree->Pause();
}

void FrameMonsterBehaviourTree::UnPause() {
    if (btTree) btTree->UnPause();
}

bool FrameMonsterSkill::IsUsingUnbreakableSkill() const {
    // `curSkill` stays set after use, so it counts only while `isUsingSkill` is on.
    return isUsingSkill && curSkill && !curSkill->canBreak;
}

}  // namespace Game
