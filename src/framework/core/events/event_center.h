#pragma once

#include "framework/core/events/event_payload.h"

namespace Torvex {

/// A callback of any signature, as the event centre keeps it. Callbacks and plain functions convert by themselves.
class EventListener {
public:
    template <class... Parameters>
    EventListener(const Callback<void(Parameters...)>& callback)
        : callback_(callback), signature_(Events::SignatureOf<Parameters...>()), call_(Call<Parameters...>) {}

    template <class... Parameters>
    EventListener(void (*function)(Parameters...)) : EventListener(Callback<void(Parameters...)>(function)) {}

    template <class Closure>
        requires std::is_empty_v<Closure>
    EventListener(Closure closure) : EventListener(Callback<Engine::Detail::ClosureSignature<Closure>>(closure)) {}

    bool IsAlive() const { return static_cast<bool>(callback_); }
    bool operator==(const EventListener& other) const { return callback_ == other.callback_; }
    const Events::Signature& signature() const { return signature_; }
    void operator()(Events::Payloads payloads) const { call_(callback_, payloads); }

private:
    template <class... Parameters>
    static void Call(const CallbackBase& callback, Events::Payloads payloads) {
        Events::Deliver<Parameters...>(
            [&](const auto&... arguments) { Callback<void(Parameters...)>::Call(callback, arguments...); }, payloads);
    }

    CallbackBase callback_;
    Events::Signature signature_;
    void (*call_)(const CallbackBase&, Events::Payloads);
};

/// The synchronous event bus. Senders and listeners share only a channel, an event and the types of the payload.
///
///     EventCenter::AddListener(EventType::Battle, EventID::RoleHurt, Bind(this, &Hud::OnRoleHurt));
///     EventCenter::SendEvent(EventType::Battle, EventID::RoleHurt, this, damage);
///
/// An object sent by pointer, Ptr or Ref reaches a listener that takes any of the three, to any class or interface
/// that the object has. Any text reaches any text. Every other value must have exactly the listener's type: an int
/// does not reach a float. A listener whose owner has died is as good as removed.
namespace EventCenter {

/// Throws when the event has listeners of another signature.
void AddListener(const EventKey& type, const EventKey& id, const EventListener& callBack);

/// Removes the last occurrence, if any. Throws when the event has listeners of another signature.
void RemoveListener(const EventKey& type, const EventKey& id, const EventListener& callBack);

bool SendPayloads(const EventKey& type, const EventKey& id, Events::Payloads payloads);

/// Forgets every listener of every channel, as at the start of the process.
void RemoveAllListeners();

/// Calls, in order, the listeners that the event has now; false when none takes this payload. An exception from one
/// of them reaches the caller.
template <class... Values>
bool SendEvent(const EventKey& type, const EventKey& id, const Values&... values) {
    const std::array<Events::Payload, sizeof...(Values)> payloads{Events::Payload::Of(values)...};
    return SendPayloads(type, id, payloads);
}

}  // namespace EventCenter

/// The framework's own channel.
namespace MEventType {
inline constexpr char Common[] = "EventType_Common";
}

namespace MEventID {
/// Carries a VibrationsType.
inline constexpr char Vibrations[] = "EventID_Vibrations";
inline constexpr char GuidePause[] = "EventID_GuidePause";
inline constexpr char GuideUnPause[] = "EventID_GuideUnPause";
}  // namespace MEventID

}  // namespace Torvex
