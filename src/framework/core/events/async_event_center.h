#pragma once

#include <functional>
#include <memory>
#include <tuple>

#include "framework/core/events/event_payload.h"

namespace Torvex {

/// A function or method that is called on a worker thread. Like all work there, it must not copy a Ptr, Ref or
/// Callback; it takes objects by plain pointer, and gets back to the main thread with `MainThread::Run`.
class AsyncListener {
public:
    template <class... Parameters>
    AsyncListener(void (*function)(Parameters...))
        : key_(Engine::Detail::KeyOf(function)),
          signature_(Events::SignatureOf<Parameters...>()),
          call_([function](Events::Payloads payloads) { Events::Deliver<Parameters...>(function, payloads); }) {}

    template <class Owner, class... Parameters>
    AsyncListener(std::type_identity_t<Owner>* owner, void (Owner::*method)(Parameters...))
        : owner_(owner),
          key_(Engine::Detail::KeyOf(method)),
          signature_(Events::SignatureOf<Parameters...>()),
          call_([owner, method](Events::Payloads payloads) {
              Events::Deliver<Parameters...>(std::bind_front(method, owner), payloads);
          }) {}

    bool IsAlive() const { return !owner_.WasSet() || owner_; }
    bool operator==(const AsyncListener& other) const { return owner_ == other.owner_ && key_ == other.key_; }
    const Events::Signature& signature() const { return signature_; }

    /// Hands one call to the workers. `storage` holds what the payloads view.
    void Post(const std::vector<Events::Payload>& payloads, std::shared_ptr<const void> storage) const;

private:
    Ref<Object> owner_;
    Engine::Detail::FunctionKey key_;
    Events::Signature signature_;
    std::function<void(Events::Payloads)> call_;
};

/// The twin of EventCenter whose listeners run on the worker pool, in any order, while the sender goes on. It is
/// itself used only from the main thread.
namespace AsyncEventCenter {

/// Throws when the event has listeners of another signature.
void AddListener(const EventKey& type, const EventKey& id, const AsyncListener& callBack);
/// Removes the first occurrence. Throws for an unknown channel or event, and for another signature.
void RemoveListener(const EventKey& type, const EventKey& id, const AsyncListener& callBack);
/// Forgets every listener of every channel, as at the start of the process.
void RemoveAllListeners();

bool SendPayloads(const EventKey& type, const EventKey& id, const std::vector<Events::Payload>& payloads,
                  const std::shared_ptr<const void>& storage);

/// The values are copied. True when a call was handed to the workers.
template <class... Values>
bool SendEvent(const EventKey& type, const EventKey& id, const Values&... values) {
    using Copies = std::tuple<std::conditional_t<Events::AnyText<Values>, std::string, Values>...>;
    const auto copies = std::make_shared<const Copies>(values...);
    const auto view = [](const auto&... copy) { return std::vector<Events::Payload>{Events::Payload::Of(copy)...}; };
    return SendPayloads(type, id, std::apply(view, *copies), copies);
}

}  // namespace AsyncEventCenter
}  // namespace Torvex
