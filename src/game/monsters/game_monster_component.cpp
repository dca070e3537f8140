#include "game/monsters/game_monster_component.h"

namespace Game {

void GameMonsterComponent::Init(Ref<FrameMonster> monster) {
    MonsterComponent::Init(monster);
}  // PENDING(GameMonsterComponent)
void GameMonsterComponent::Reset() {}                            // PENDING(GameMonsterComponent)
void GameMonsterComponent::OnRecycle() {}                        // PENDING(GameMonsterComponent)
void GameMonsterComponent::BeforeDie() {}                        // PENDING(GameMonsterComponent)
void GameMonsterComponent::OnDie(Ref<DamagePart> damagePart) {}  // PENDING(GameMonsterComponent)
void GameMonsterComponent::OnFrame() {}                          // PENDING(GameMonsterComponent)

}  // namespace Game
