#include "game/monsters/frame_monster.h"

namespace Game {

void FrameMonster::Allocate(Ptr<FrameMonsterInfo> info, Arrived callback) {}  // PENDING(FrameMonster)
void FrameMonster::ClearCache() {}                                            // PENDING(FrameMonster)
void FrameMonster::Recycle2Cache() {}                                         // PENDING(FrameMonster)
bool FrameMonster::IsLiving() const {
    return false;
}  // PENDING(FrameMonster)
void FrameMonster::SetPVPScoreOnMonsterDie(Ptr<DamageInfo> damage) const {}  // PENDING(FrameMonster)
std::vector<int> FrameMonster::sortBy() const {
    return {};
}  // PENDING(FrameMonster)

}  // namespace Game
