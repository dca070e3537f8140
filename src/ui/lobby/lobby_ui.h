#pragma once

#include <string>
#include <string_view>

#include "framework/ui/overlays/system_notify.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"

namespace Game::UI {

/// What the lobby's screens share: their toasts, their analytics and the way to a screen that may not be built.
namespace LobbyUI {

/// One second in the top strip.
void Toast(std::string_view key, NotifySubType subType = NotifySubType::Red);

/// Sends `eventName` with the single attribute {key: "success"} to analytics, and gives back the attribute's JSON.
std::string SendEvent(std::string_view eventName, std::string_view key);
/// `SendEvent`, logged in the common way: "key2={event}:str={JSON}".
void SendClick(std::string_view eventName, std::string_view key);

/// Whether the package has the screen's or pop-up's template.
bool IsBuilt(EnumValue name);

/// Whether the package has that template; when not, toasts that the way leads nowhere yet.
bool HasTemplateOrToast(std::string_view templateName);

/// Opens the screen when it is built; otherwise toasts and opens nothing.
bool OpenUI(UIName name, Args args = {});
/// Shows the pop-up when it is built; otherwise shows nothing and returns an empty handle, with a toast unless the
/// pop-up was only queued.
Ref<PopPanel> Pop(PopPanelInfo info, PopType popType);

}  // namespace LobbyUI

}  // namespace Game::UI
