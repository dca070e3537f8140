/*
 * Calls listeners directly, before the send returns. SendPayloads looks up the event, then calls
 * in turn the listeners that are alive and accept the payloads; an exception from one keeps the
 * rest from being called. Adding, removing and sending share one table, built on first use and
 * never deleted.
 */
#include "framework/core/events/event_center.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/type.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/events/event_table.h"

namespace Torvex {
namespace {

Events::EventTable<EventListener>& Table() {
    static auto& table = *new Events::EventTable<EventListener>;
    return table;
}

}  // namespace

void Events::ThrowAddConflict(std::string_view type, std::string_view id, const Signature& stored,
                              const Signature& refused) {
    throw std::logic_error(fmt::format("事件类型={0},事件ID={1}，委托类型={2}，不能添加类型为 {3}的委托", type, id,
                                       Type::Of(*stored.type).FullName(), Type::Of(*refused.type).FullName()));
}

void EventCenter::AddListener(const EventKey& type, const EventKey& id, const EventListener& callBack) {
    Table().Add(type.Text(), id.Text(), callBack);
}

void EventCenter::RemoveListener(const EventKey& type, const EventKey& id, const EventListener& callBack) {
    std::vector<EventListener> listeners = Table().Living(type.Text(), id.Text());
    // An event without listeners has no signature to compare with, so removing from it passes this
    // check.
    if (!listeners.empty() && listeners.front().signature() != callBack.signature()) {
        throw std::logic_error("注销监听异常：注册和注销的委托类型不匹配！！！检查参数是否匹配！！！");
    }
    ListEx::RemoveBack(listeners, callBack);
    Table().Store(type.Text(), id.Text(), std::move(listeners));
}

bool EventCenter::SendPayloads(const EventKey& type, const EventKey& id, Events::Payloads payloads) {
    const auto listeners = Table().Find(type.Text(), id.Text());
    if (!listeners) return false;

    bool wasHeard = false;
    for (const EventListener& listener : *listeners) {
        // Asked right before each call, because a listener called earlier in this loop may have
        // destroyed this one's owner.
        if (!listener.IsAlive() || !listener.signature().accepts(payloads)) continue;
        wasHeard = true;
        listener(payloads);
    }
    return wasHeard;
}

void EventCenter::RemoveAllListeners() {
    Table().Clear();
}

}  // namespace Torvex
