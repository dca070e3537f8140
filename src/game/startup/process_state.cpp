#include "game/startup/process_state.h"

#include "framework/core/services/process_state.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_mgr.h"
#include "game/modes/battle_mode_count_down.h"
#include "game/modes/battle_mode_pvp.h"
#include "game/modes/battle_mode_tower.h"
#include "game/monsters/frame_monster.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/startup/audio_system.h"

namespace Game {

void ResetGameState() {
    Torvex::ResetFrameworkState();
    LevelMgr::Forget();
    BattleMediation::Reset();
    AudioSystem::Reset();
    BattleMode_PVP::ForgetDraws();
    ForgetConquerDraws();
    BattleMode_Tower::ForgetDraws();
    MonsterDropBase::ForgetMaterials();
    FrameMonster::ClearCache();
}

}  // namespace Game
