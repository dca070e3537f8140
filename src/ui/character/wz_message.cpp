/*
 * Passes short messages to UIMgr and follows each with a sound chosen by its subtype, Red having
 * its own and the others sharing one.
 */
#include "ui/character/wz_message.h"

#include "framework/ui/panels/ui_mgr.h"
#include "game/startup/audio_system.h"

namespace Game::WzMessage {
namespace {

void PlaySound(NotifySubType subType) {
    AudioSystem::PlayAudio(subType == NotifySubType::Red ? "us_jingshi" : "us_tishi", false);
}

}  // namespace

void ShowMsg(const std::string& msg, float duration, NotifyType notifyType, NotifySubType subType,
             const Predicate& condition) {
    // An empty condition counts as consent; a given one is asked once, before anything is shown.
    if (condition && !condition()) return;

    UIMgr::ShowMsg(msg, duration, notifyType, subType);
    PlaySound(subType);
}

void ShowMsgById(std::string_view id, float duration, NotifyType notifyType, NotifySubType subType,
                 const Predicate& condition) {
    if (condition && !condition()) return;

    // The key goes on unresolved, so the text lookup is left to UIMgr.
    UIMgr::ShowMsgById(id, duration, notifyType, subType);
    PlaySound(subType);
}

}  // namespace Game::WzMessage
