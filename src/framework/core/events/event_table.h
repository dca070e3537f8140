#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/events/event_payload.h"

namespace Torvex::Events {

/// Listeners by channel and event. A stored list never changes, so a send can walk it whatever its listeners do.
/// An event exists only while it has a listener, and a channel while it has an event.
template <class Listener>
class EventTable {
public:
    using Listeners = std::vector<Listener>;

    bool HasChannel(std::string_view type) const { return channels_.contains(type); }

    std::shared_ptr<const Listeners> Find(std::string_view type, std::string_view id) const {
        const auto channel = channels_.find(type);
        if (channel == channels_.end()) return nullptr;
        const auto event = channel->second.find(id);
        return event == channel->second.end() ? nullptr : event->second;
    }

    /// A copy to change and store again, without the listeners whose owners have died.
    Listeners Living(std::string_view type, std::string_view id) const {
        const auto stored = Find(type, id);
        Listeners living = stored ? *stored : Listeners();
        std::erase_if(living, [](const Listener& listener) { return !listener.IsAlive(); });
        return living;
    }

    /// Throws when the event has listeners of another signature.
    void Add(std::string_view type, std::string_view id, const Listener& listener) {
        Listeners listeners = Living(type, id);
        if (!listeners.empty() && listeners.front().signature() != listener.signature()) {
            ThrowAddConflict(type, id, listeners.front().signature(), listener.signature());
        }
        listeners.push_back(listener);
        Store(type, id, std::move(listeners));
    }

    void Store(std::string_view type, std::string_view id, Listeners listeners) {
        auto& channel = channels_[std::string(type)];
        if (listeners.empty()) {
            channel.erase(std::string(id));
        } else {
            channel[std::string(id)] = std::make_shared<const Listeners>(std::move(listeners));
        }
        if (channel.empty()) channels_.erase(std::string(type));
    }

    void Clear() { channels_.clear(); }

private:
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    template <class Value>
    using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    ByText<ByText<std::shared_ptr<const Listeners>>> channels_;
};

}  // namespace Torvex::Events
