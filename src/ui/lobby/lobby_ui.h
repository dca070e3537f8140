#pragma once

#include <string>
#include <string_view>

#include "framework/ui/overlays/system_notify.h"
#include "game/namespace.h"

namespace Game::UI {

/// What the lobby's screens share: their toasts and their analytics.
namespace LobbyUI {

/// One second in the top strip.
void Toast(std::string_view key, NotifySubType subType = NotifySubType::Red);

/// Sends `eventName` with the single attribute {key: "success"} to analytics, and gives back the attribute's JSON.
std::string SendEvent(std::string_view eventName, std::string_view key);
/// `SendEvent`, logged in the common way: "key2={event}:str={JSON}".
void SendClick(std::string_view eventName, std::string_view key);

}  // namespace LobbyUI

}  // namespace Game::UI
