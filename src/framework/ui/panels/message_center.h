#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/core/value.h"
#include "framework/core/events/event_payload.h"

namespace Torvex {

struct Message {
    std::string Key;
    Args Value;
};

using DelMsg = Callback<void(const Message&)>;

/// Carries messages between screens, by type. A send calls its listeners before it returns.
namespace MessageCenter {

void AddMsgListener(const EventKey& messageType, const DelMsg& handler);
void RemoveMsgListener(const EventKey& messageType, const DelMsg& handler);
void SendMessage(const EventKey& messageType, const Message& msg);
void ClearALLMsgListener();

}  // namespace MessageCenter
}  // namespace Torvex
