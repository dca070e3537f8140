#pragma once

#include <string>
#include <string_view>

#include "framework/ui/overlays/system_notify.h"
#include "game/namespace.h"

/// The short on-screen messages of the game, each with its sound. A condition that is false suppresses both.
namespace Game::WzMessage {

void ShowMsg(const std::string& msg, float duration = 1, NotifyType notifyType = NotifyType::Top,
             NotifySubType subType = NotifySubType::Red, const Predicate& condition = nullptr);
/// Shows the text of a key.
void ShowMsgById(std::string_view id, float duration = 1, NotifyType notifyType = NotifyType::Top,
                 NotifySubType subType = NotifySubType::Red, const Predicate& condition = nullptr);

}  // namespace Game::WzMessage
