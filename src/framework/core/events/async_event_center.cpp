/*
 * Keeps listeners by channel and event, and hands their calls to worker threads. SendPayloads
 * picks the listeners on the calling thread; Post then queues one job for each and does not wait
 * for it. Nothing here locks the table, so these functions must stay on the main thread.
 */
#include "framework/core/events/async_event_center.h"

#include <stdexcept>

#include "engine/core/background.h"
#include "engine/core/format.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/events/event_table.h"

namespace Torvex {
namespace {

Events::EventTable<AsyncListener>& Table() {
    // Never deleted, so it can still be used while other statics are being destroyed.
    static auto& table = *new Events::EventTable<AsyncListener>;
    return table;
}

void CheckRemoval(std::string_view type, std::string_view id, const AsyncListener& callBack) {
    if (!Table().HasChannel(type))
        throw std::logic_error(Format("注销监听异常：没有注册事件类型为{0}的事件！！！", type));
    const auto listeners = Table().Find(type, id);
    if (!listeners)
        throw std::logic_error(Format("注销监听异常：事件类型为{0} 没有注册事件ID为{1}的事件！！！", type, id));
    // The first listener speaks for all, since an event takes listeners of one signature only.
    if (listeners->front().signature() != callBack.signature()) {
        throw std::logic_error("注销监听异常：注册和注销的委托类型不匹配！！！");
    }
}

}  // namespace

void AsyncListener::Post(const std::vector<Events::Payload>& payloads, std::shared_ptr<const void> storage) const {
    // The main thread keeps all that the call needs, and lets go of it when the worker is done.
    std::vector<Ptr<Object>> objects{owner_};
    for (const Events::Payload& payload : payloads) {
        objects.push_back(payload.object);
    }
    // The job has its own copies of the call and the payloads, as the listener may be removed
    // before it runs. The second function does nothing; its captures keep the objects and the
    // storage alive.
    RunOnWorker([call = call_, payloads] { call(payloads); }, Unowned([objects, storage] {}));
}

void AsyncEventCenter::AddListener(const EventKey& type, const EventKey& id, const AsyncListener& callBack) {
    Table().Add(type.Text(), id.Text(), callBack);
}

void AsyncEventCenter::RemoveListener(const EventKey& type, const EventKey& id, const AsyncListener& callBack) {
    CheckRemoval(type.Text(), id.Text(), callBack);
    std::vector<AsyncListener> listeners = Table().Living(type.Text(), id.Text());
    ListEx::RemoveFirst(listeners, callBack);
    Table().Store(type.Text(), id.Text(), std::move(listeners));
}

bool AsyncEventCenter::SendPayloads(const EventKey& type, const EventKey& id,
                                    const std::vector<Events::Payload>& payloads,
                                    const std::shared_ptr<const void>& storage) {
    bool wasPosted = false;
    for (const AsyncListener& listener : Table().Living(type.Text(), id.Text())) {
        // Listeners that cannot take these payloads are passed over without an error.
        if (!listener.signature().accepts(payloads)) continue;
        listener.Post(payloads, storage);
        wasPosted = true;
    }
    return wasPosted;
}

void AsyncEventCenter::RemoveAllListeners() {
    Table().Clear();
}

}  // namespace Torvex
