/*
 * Clears static data that outlives the objects using it, so that a second session in one process
 * starts as the first did. Control runs from the framework's reset through those of single game
 * classes to plain assignments for the flags and signals left over. Nothing registers itself here,
 * so a new static that must not carry over between sessions has to be added by hand.
 */
#include "game/startup/process_state.h"

#include "framework/core/services/process_state.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/monster_wave.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/modes/battle_mode_count_down.h"
#include "game/modes/battle_mode_main.h"
#include "game/modes/battle_mode_pvp.h"
#include "game/modes/battle_mode_tower.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/skills/asmodeus_skills.h"
#include "game/monsters/skills/belphegor_aerolite.h"
#include "game/monsters/skills/mammon_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/role/entries/entry_logic_survival.h"
#include "game/role/skills/skin_skill_time_pause.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/shop/iap_gift_package.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// The flags and signals that classes keep for the whole process, as a new process has them.
void ForgetClassState() {
    // These belong to classes and not to objects, so the end of a session's scenes leaves them as
    // they were last set.
    RedDotUpGrade1::isWatched = false;
    RedDotUpGrade2::isWatched = false;
    RedDotUpGrade3::isWatched = false;
    RedDotDivineSkill::isFunctionUnlock = false;
    RedDotDivineSkill::isTreeUnlock = false;
    RedDotSavingPot::isUnlockWatch = false;
    RedDotSavingPot::isFullWatch = false;
    RedDotRankList::isPassShow = false;

    MammonWeakPoint::weakTime = 0;
    MammonCore::isTransferIn = false;
    MammonDieTrigger::isDieSkill = false;
    MammonGodTrigger::isInTrigger = false;
    MammonSweepMeleeSkill::isSweep = false;
    AsmodeusFuriousRoar::isBuffState = false;
    // A static signal keeps its listeners when a session ends; without this, the next session's
    // listeners would join the old ones.
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Clear();
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStop.Clear();
    BelphegorAerolite::onBelphegorAeroliteStart.Clear();
    BelphegorAerolite::onBelphegorAeroliteStop.Clear();
    MSE_ShadowFlame::haveHurt = false;
    MonsterWave::isBossStoryTL = false;

    RoleSkill_SkinSkill_TimePause::isTimePause = false;
    EntryLogic_Survival::isEffect = false;
    Iap_BattleResultGiftPack::isPush = false;
    BattleMode_Main::itemid = 0;
}

}  // namespace

void ResetGameState() {
    // The framework goes first, so no step after it may count on framework state from the session
    // that ended.
    Torvex::ResetFrameworkState();
    LevelMgr::Forget();
    BattleMediation::Reset();
    AudioSystem::Reset();
    BattleMode_PVP::ForgetDraws();
    ForgetConquerDraws();
    BattleMode_Tower::ForgetDraws();
    MonsterDropBase::ForgetMaterials();
    FrameMonster::ClearCache();
    ForgetClassState();
}

}  // namespace Game
