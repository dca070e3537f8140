/*
 * Hands each behaviour tree node its monster and that monster's body when the tree initialises it.
 */
#include "game/monsters/modules/monster_bt_nodes.h"

#include "game/monsters/frame_monster.h"

namespace Game {
namespace {

void BindMonster(const Args& args, Ref<FrameMonster>& monster, Ref<MonsterComponent>& component) {
    monster = args.empty() ? nullptr : args[0].As<Ref<FrameMonster>>();
    // The body is captured once, so a view must exist before the tree is initialised or the node
    // keeps null.
    component = monster && monster->View ? monster->View->MonoComponent : nullptr;
}

}  // namespace

void MonsterBTAction::Init(const Args& args) {
    BindMonster(args, Monster, MonsterComponent);
}

void MonsterBTCondition::Init(const Args& args) {
    BindMonster(args, Monster, MonsterComponent);
}

}  // namespace Game
