/*
 * Prepares an allied fighter and its pet during loading, then holds them until the level's event
 * calls them in. OnReady creates both, OnInitComplete links them and starts listening once both
 * are initialised, and OnGetEvent leads to StartUp, directly or after a birth effect. Later battle
 * phases are passed on to the two through TellBoth.
 */
#include "game/battle/controllers/battle_npc_ctrl.h"

#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/pets/battle_npc.h"

namespace Game {
namespace {

constexpr float kBirthSeconds = 1.65f;

}  // namespace

// Npc and pet are set and cleared together, so testing npc covers both. The call must accept
// either type, hence the generic lambdas.
template <class Call>
void BattleNpcCtrl::TellBoth(const Call& call) {
    if (!npc) return;
    call(*npc);
    call(*pet);
}

void BattleNpcCtrl::OnReady() {
    BeginReady();
    initCount_ = 0;
    if (!level->battleNpcInfo) {
        ReadyDone(true);
        return LogReadyTime("NPC");
    }

    npc = New<BattleNpc>(level->battleNpcInfo);
    pet = New<BattleNpcPet>(level->battleNpcInfo);
    if (!npc->IsComplete() || !pet->IsComplete()) {
        // The rows were logged as they were missed; the level is fought without its ally.
        npc = nullptr;
        pet = nullptr;
        ReadyDone(true);
        return LogReadyTime("NPC");
    }
    TellBoth([this](auto& ally) { ally.Init(Bind(this, &BattleNpcCtrl::OnInitComplete)); });
}

void BattleNpcCtrl::OnInitComplete() {
    // Runs once per ally: the first call makes the count 1 and returns, the second makes it 2 and
    // finishes the loading.
    if (++initCount_ != 2) return;

    pet->npc = npc;
    if (const std::string& event = level->battleNpcInfo->eventId; !event.empty()) {
        EventCenter::AddListener(EventType::Battle, event, Bind(this, &BattleNpcCtrl::OnGetEvent));
    }
    ReadyDone(true);
    LogReadyTime("NPC");
}

void BattleNpcCtrl::OnGetEvent(Ref<IEventer> sender, const std::string& args) {
    const BattleNpcInfo& info = *level->battleNpcInfo;
    if (!info.isBronEffect) return StartUp();

    SceneEffect::Allocate("Particle_MonsterBron")
        ->SetIgnoreTimeScale(true)
        .Play(CommonSceneObjects::Instance().MEffectTrans(), LevelText::ToPose(info.npcPosition).position, Vector3(0),
              Vector3(1));
    // Effect and timer both ignore the time scale, so slow motion cannot pull the 1.65 second wait
    // away from the effect.
    timeTaskBron_.Start(kBirthSeconds, Bind(this, &BattleNpcCtrl::StartUp)).SetIgnoreTimeScale(true);
}

void BattleNpcCtrl::StartUp() {
    TellBoth([](auto& ally) { ally.StartUp(true); });
}

void BattleNpcCtrl::OnRestart() {
    BattleCtrl::OnRestart();
    // A birth still pending from the previous attempt would otherwise start the allies in the new
    // one.
    timeTaskBron_.Stop();
    TellBoth([](auto& ally) { ally.OnRestart(); });
}

void BattleNpcCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    TellBoth([&](auto& ally) { ally.OnNodeEnter(node); });
}

void BattleNpcCtrl::OnPause() {
    TellBoth([](auto& ally) { ally.OnPause(); });
}

void BattleNpcCtrl::OnUnPause() {
    TellBoth([](auto& ally) { ally.OnUnPause(); });
}

void BattleNpcCtrl::OnRoleDie() {
    TellBoth([](auto& ally) { ally.OnRoleDie(); });
}

void BattleNpcCtrl::OnRoleRevive() {
    TellBoth([](auto& ally) { ally.OnRoleRevive(); });
}

void BattleNpcCtrl::OnExit() {
    BattleCtrl::OnExit();
    if (!npc) return;

    timeTaskBron_.Stop();
    // Must come before the pointers are cleared, as TellBoth does nothing without npc. Win is
    // passed whatever the outcome was.
    TellBoth([](auto& ally) { ally.OnGameEnd(BattleResult::Win); });
    EventCenter::RemoveListener(EventType::Battle, level->battleNpcInfo->eventId,
                                Bind(this, &BattleNpcCtrl::OnGetEvent));
    npc = nullptr;
    pet = nullptr;
}

}  // namespace Game
