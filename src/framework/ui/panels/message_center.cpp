/*
 * Keeps one signal for each message type in a table that the whole program shares, and passes over
 * a type that nobody has listened to.
 */
#include "framework/ui/panels/message_center.h"

#include <map>

#include "engine/core/signal.h"

namespace Torvex::MessageCenter {
namespace {

// `std::less<>` lets `find` take the key's text without making a string of it.
std::map<std::string, Signal<const Message&>, std::less<>> msgDic;

}  // namespace

void AddMsgListener(const EventKey& messageType, const DelMsg& handler) {
    msgDic[std::string(messageType.Text())].Add(handler);
}

void RemoveMsgListener(const EventKey& messageType, const DelMsg& handler) {
    // The entry stays in the table even when its last handler goes.
    if (const auto entry = msgDic.find(messageType.Text()); entry != msgDic.end()) entry->second.Remove(handler);
}

void SendMessage(const EventKey& messageType, const Message& msg) {
    if (const auto entry = msgDic.find(messageType.Text()); entry != msgDic.end()) entry->second.Raise(msg);
}

void ClearALLMsgListener() {
    msgDic.clear();
}

}  // namespace Torvex::MessageCenter
