#include "game/monsters/monster_component.h"

namespace Game {

void MonsterComponent::Init(Ref<FrameMonster> monster) {
    Monster = monster;
}  // PENDING(MonsterComponent)
void MonsterComponent::StartUp() {}                          // PENDING(MonsterComponent)
void MonsterComponent::Reset() {}                            // PENDING(MonsterComponent)
void MonsterComponent::OnRecycle() {}                        // PENDING(MonsterComponent)
void MonsterComponent::OnDie(Ref<DamagePart> damagePart) {}  // PENDING(MonsterComponent)
void MonsterComponent::OnCreated() {}                        // PENDING(MonsterComponent)
void MonsterComponent::OnFrame() {}                          // PENDING(MonsterComponent)
void MonsterComponent::StopTimers() {}                       // PENDING(MonsterComponent)
Ref<DamagePart> MonsterComponent::GetDamagePart(MonsterPart partType) const {
    return {};
}  // PENDING(MonsterComponent)
bool MonsterComponent::IsInCameraView() const {
    return false;
}  // PENDING(MonsterComponent)
bool MonsterComponent::isInExecuteRange() const {
    return false;
}  // PENDING(MonsterComponent)

}  // namespace Game
