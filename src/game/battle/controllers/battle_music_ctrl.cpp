/*
 * Drives background music, scene ambience and listener volume through a battle. OnEnter registers
 * the listeners and silences whatever was playing, OnReady starts the ambience and prepares a pool
 * for the nodes' tracks, and OnNodeEnter then starts, resumes or pauses the battle track. Both
 * timers postpone work on that track, so OnRestart, OnGameEnd and OnExit stop them. Cut scenes can
 * pause the music, and through isPlayingTL_ they also silence the landing sound.
 */
#include "game/battle/controllers/battle_music_ctrl.h"

#include "engine/audio/audio_source.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/musice.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"
#include "game/startup/setting_system.h"

namespace Game {
namespace {

constexpr float kHardLandingHeight = 3;
/// How long the music plays on after the last node.
constexpr float kClosingSeconds = 2;

/// The music waits for the announcement of the modes that have one.
float MusicDelay(const NodeInfo& node) {
    // Lord battles wait 3 seconds at every node, while Conquer and Tower wait 2 seconds at node 0
    // and not at all from node 1 on.
    switch (BattleModeSystem::Instance().curBattleMode->battleMode()) {
        case BattleMode::BattleMode_Lord:
            return 3;
        case BattleMode::BattleMode_Conquer:
        case BattleMode::BattleMode_Tower:
            return node.nodeID == 0 ? 2 : 0;
        default:
            return 0;
    }
}

std::string CurrentTrack() {
    const Ptr<Musice> music = AudioSystem::bgMusice;
    return music ? music->name() : "";
}

// Acts only when the current track's name parses as a ZhanDou value, so background music of
// another kind plays on.
void PauseBattleMusic() {
    if (ParseEnum<ZhanDou>(CurrentTrack())) AudioSystem::PauseMusic(MusicType::BG, true);
}

void ChangeAudio() {
    const GameSettingData& settings = SettingSystem::Instance().settingData;
    if (!settings.isMainVoiceOpen) {
        AudioListener::SetVolume(0);
    } else if (settings.isBattleVoiceOpen) {
        AudioListener::SetVolume(ToFloat(settings.battleVoiceValue));
    }
}

float RoleHeight() {
    return BattleMediation::role->ViewCtrl->Owner().Position().y;
}

}  // namespace

void BattleMusicCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                             Bind(this, &BattleMusicCtrl::OnTimeLinePlayBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &BattleMusicCtrl::OnTimeLinePlayComplete));
    BattleListenerMgr::Instance().RegisteListener(this);
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &BattleMusicCtrl::OnSetChanged));
    isPlayingTL_ = false;
    AudioSystem::StopMusic(MusicType::ALL);
    // CurrentTrack reads this pointer, so clearing it keeps the first node from taking an earlier
    // track for its own and merely unpausing it.
    AudioSystem::bgMusice = nullptr;
    AudioSystem::sceneMusice = nullptr;
    ChangeAudio();
}

void BattleMusicCtrl::OnReady() {
    BattleCtrl::OnReady();
    AudioSystem::PlayMusic(MusicType::Scene, "bg_huanjing");
    for (const Ptr<NodeInfo>& node : level->nodeDatas) {
        PoolableUtil::InitPool<Musice>(AllocateMode::Object, MemoryMode::Temp, 1, 1, {EnumName(node->zhandouBGM)});
    }
}

void BattleMusicCtrl::OnRestart() {
    BattleCtrl::OnRestart();
    StopTimers();
}

void BattleMusicCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    if (node->isStopBGMusic) return AudioSystem::PauseMusic(MusicType::BG, true);

    const std::string track = EnumName(node->zhandouBGM);
    // Captures the name by value because firstTT_ can run this after OnNodeEnter has returned.
    const Action play = Unowned([track] { AudioSystem::PlayMusic(MusicType::BG, track); });
    if (const float delay = MusicDelay(*node); delay > 0) {
        firstTT_.Start(delay, play);
    } else if (CurrentTrack() == track) {
        AudioSystem::PauseMusic(MusicType::BG, false);
    } else {
        play();
    }
}

void BattleMusicCtrl::OnNodeExit(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeExit(node);
    if (node->isLastNode) lastTT_.Start(kClosingSeconds, PauseBattleMusic);
}

void BattleMusicCtrl::OnGameEnd(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    AudioSystem::StopMusic(MusicType::ALL);
    AudioSystem::StopAllSound();
    // A pending firstTT_ would otherwise start the node's music again after everything was
    // stopped.
    StopTimers();
}

void BattleMusicCtrl::OnExit() {
    BattleCtrl::OnExit();
    // Mirrors the registrations in OnEnter one for one; a listener added there needs its removal
    // here.
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &BattleMusicCtrl::OnTimeLinePlayBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &BattleMusicCtrl::OnTimeLinePlayComplete));
    SettingSystem::Instance().onSetChanged.Remove(Bind(this, &BattleMusicCtrl::OnSetChanged));
    BattleListenerMgr::Instance().UnRegisteListener(this);
    StopTimers();

    // The battle's volume must not go on to govern the lobby.
    AudioListener::SetVolume(1);
}

void BattleMusicCtrl::StopTimers() {
    firstTT_.Stop();
    lastTT_.Stop();
}

void BattleMusicCtrl::OnSetChanged(SettingItem tab) {
    if (tab == SettingItem::Audio) ChangeAudio();
}

void BattleMusicCtrl::OnRoleAddState(RoleState state, const Args& args) {
    // RoleHeight dereferences the role, so states that arrive without one are dropped.
    if (!BattleMediation::role) return;

    if (state == RoleState::Falling) height_ = RoleHeight();
    // Falling from a height of 10 to 6.5 is a drop of 3.5 and sounds; a drop of exactly 3 does
    // not. Nothing sounds while a timeline plays.
    if (state == RoleState::FallLand && height_ - RoleHeight() > kHardLandingHeight && !isPlayingTL_) {
        AudioSystem::PlayAudio("bs_r_luodi", false);
    }
}

void BattleMusicCtrl::OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine) {
    isPlayingTL_ = true;
    // The cast is empty for another kind of timeline, which still sets isPlayingTL_ but leaves the
    // music alone.
    const Ref<WzTimeLine> cutScene = timeLine.As<WzTimeLine>();
    if (cutScene && cutScene->isStopBGMusice) AudioSystem::PauseMusic(MusicType::BG, true);
    if (cutScene && cutScene->isStopSceneMusice) AudioSystem::PauseMusic(MusicType::Scene, true);
}

/// The battle music stays paused until the next node.
void BattleMusicCtrl::OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine) {
    isPlayingTL_ = false;
    const Ref<WzTimeLine> cutScene = timeLine.As<WzTimeLine>();
    if (cutScene && cutScene->isStopSceneMusice) AudioSystem::PauseMusic(MusicType::Scene, false);
}

}  // namespace Game
