/*
 * Gives the lobby's screens one common way to show a toast and to send analytics events.
 */
#include "ui/lobby/lobby_ui.h"

#include "device/sdk_system.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "ui/character/wz_message.h"

namespace Game::UI::LobbyUI {

void Toast(std::string_view key, NotifySubType subType) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, subType);
}

std::string SendEvent(std::string_view eventName, std::string_view key) {
    std::string json = DictionaryUtil::AppendPairJson({{key, "success"}});
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(eventName, json, SDK::E_AnalyticsType::Zembra);
    return json;
}

void SendClick(std::string_view eventName, std::string_view key) {
    // The event is sent while the log's arguments are evaluated, so dropping this line would stop
    // the event as well as the log.
    GameLog::LogFormat("key2={0}:str={1}", eventName, SendEvent(eventName, key));
}

}  // namespace Game::UI::LobbyUI
