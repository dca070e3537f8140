#include "game/monsters/modules/frame_monster_anim.h"

namespace Game {

void FrameMonsterAnim::Init() {}              // PENDING(FrameMonsterAnim)
void FrameMonsterAnim::Recycle() {}           // PENDING(FrameMonsterAnim)
void FrameMonsterAnim::Enable(bool value) {}  // PENDING(FrameMonsterAnim)

float FrameMonsterAnim::Play(const std::string& fullName, float speed) {
    return 0;
}  // PENDING(FrameMonsterAnim)
float FrameMonsterAnim::GetLengthByName(const std::string& fullName) const {
    return 0;
}  // PENDING(FrameMonsterAnim)

}  // namespace Game
