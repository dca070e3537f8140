/*
 * Turns level events into reactions of a scene object. Reset puts the object in its starting state
 * and rebuilds its receivers from eventReceiverItems; ResponseEvent then picks the reaction by
 * ResponseID. Show and Hide act on the owner itself, while effects, sounds and tips take their
 * name or id from eventArgs.
 */
#include "game/scene/machines/show_on_event_obj.h"

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(ShowOnEventObj, Component, defaultOn, eventReceiverItems);

namespace {

/// What plays for a name that names no effect.
constexpr char kFallbackEffect[] = "Particle_RPGExplosion";

}  // namespace

void ShowOnEventObj::OnCreated() {
    // This can hide the owner but does not show it: with defaultOn set, the active state stays as
    // it was.
    if (!defaultOn) Owner().SetActive(false);
}

void ShowOnEventObj::Reset() {
    Owner().SetActive(defaultOn);
    // The old receivers are disposed of before new ones are built, so that a second Reset does not
    // stack a new set on the first.
    Dispose();
    InitEventReceiver();
}

void ShowOnEventObj::InitEventReceiver() {
    BuildEventReceivers(eventReceiverItems);
}

void ShowOnEventObj::Dispose() {
    DisposeEventReceivers();
}

void ShowOnEventObj::ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                   const std::string& eventID, const std::string& eventArgs) {
    switch (responseID) {
        case ResponseID::Show:
            Owner().SetActive(true);
            break;
        case ResponseID::Hide:
            Owner().SetActive(false);
            break;
        case ResponseID::AllocateSceneEffect:
            AllocateSceneEffect(eventArgs);
            break;
        case ResponseID::PlayAudio:
            PlayAudio(eventArgs);
            break;
        case ResponseID::TextTips:
            Toast::ShowMsgById(eventArgs, 1, NotifyType::Top, NotifySubType::Blue);
            break;
        default:
            break;
    }
}

void ShowOnEventObj::AllocateSceneEffect(const std::string& eventArgs) {
    // An event without arguments plays nothing; the fallback effect is for a name that was given
    // but could not be found.
    if (eventArgs.empty()) return;

    // Levels name the effect in any letter case.
    std::string name = ResMgr::NameIgnoringCase(eventArgs, ResSuffix::prefab);
    if (name.empty()) {
        GameLog::LogFormat("{0} 转枚举失败！", eventArgs);
        name = kFallbackEffect;
    }
    SceneEffect::Allocate(name)->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0),
                                      Vector3(0), Vector3(1));
}

void ShowOnEventObj::PlayAudio(const std::string& eventArgs) {
    // An empty name is silent, and the sound comes from where the owner stands.
    if (!eventArgs.empty()) AudioSystem::PlayAudio(eventArgs, Owner().Position());
}

}  // namespace Game
