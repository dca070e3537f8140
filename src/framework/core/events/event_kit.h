#pragma once

// Lets designers wire scene objects together: senders raise configured events when a condition is met, and receivers
// answer them with configured responses. T is the game's enumeration of conditions or of responses.

#include <string>
#include <vector>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"

namespace Torvex {

inline constexpr char kDefaultSceneEventType[] = "EventType_Battle";

/// Whatever sends or receives scene events. They all carry an IEventer and a text.
class IEventer {
public:
    /// Names the object in the log.
    virtual std::string eventKey() const = 0;

protected:
    ~IEventer() = default;
};

struct EventItem {
    std::string eventType = kDefaultSceneEventType;
    std::string eventID;
    std::string eventArgs;
};

template <class T>
struct EventConditionItem {
    T conditionID{};
    std::string conditionArgs;
};

template <class T>
struct EventSenderItem {
    EventConditionItem<T> conditionItem;
    std::vector<EventItem> eventItem;
};

template <class T>
struct EventResponseItem {
    T responseID{};
    std::string args;
};

template <class T>
struct EventReciverItem {
    std::string eventType = kDefaultSceneEventType;
    std::string eventID;
    /// How often it answers; a negative count never runs out.
    int count = 1;
    std::vector<EventResponseItem<T>> eventResponses;
};

template <class T>
class EventReceiver;
template <class T>
class EventSender;

/// The two roles share one IEventer, so that an object can take both.
template <class T>
class IEventReceiver : public virtual IEventer {
public:
    /// Builds `eventReceivers` from the object's configuration.
    virtual void InitEventReceiver() = 0;
    /// `eventArgs` is the response's own argument, not the text that came with the event.
    virtual void ResponseEvent(Ref<IEventer> sender, T responseID, const std::string& eventType,
                               const std::string& eventID, const std::string& eventArgs) = 0;

    std::vector<Ptr<EventReceiver<T>>> eventReceivers;

protected:
    ~IEventReceiver() = default;

    /// Replaces the live receivers with one for each item, in order; each listens at once.
    void BuildEventReceivers(const std::vector<EventReciverItem<T>>& items);
    /// Stops them listening, and forgets them.
    void DisposeEventReceivers();
    /// Gives each its configured count again.
    void ResetEventReceivers();
};

template <class T>
class IEventSender : public virtual IEventer {
public:
    /// Builds `eventSenders` from the object's configuration.
    virtual void InitEventSender() = 0;
    /// Reports a condition to each sender in order.
    virtual void SendEvent(T conditionID, const std::string& args) {
        for (const Ptr<EventSender<T>>& sender : std::vector(eventSenders)) {
            sender->SendEvent(conditionID, args);
        }
    }
    /// The object's veto: `args` comes from the configuration, and `sendArg` with the report.
    virtual bool TryPredicate(T conditionID, const std::string& args, const std::string& sendArg) = 0;

    std::vector<Ptr<EventSender<T>>> eventSenders;

protected:
    ~IEventSender() = default;

    /// Replaces the senders with one for each item, in order.
    void BuildEventSenders(const std::vector<EventSenderItem<T>>& items);
};

/// Listens from its construction until `Dispose`.
template <class T>
class EventReceiver final : public Object {
public:
    EventReceiver(Ref<IEventReceiver<T>> receiver, const EventReciverItem<T>& model)
        : eventType(model.eventType),
          eventID(model.eventID),
          count(model.count),
          eventResponses(model.eventResponses),
          owner_(receiver),
          defaultCount_(model.count) {
        EventCenter::AddListener(eventType, eventID, Bind(this, &EventReceiver::OnReceiveEvent));
    }

    void Reset() { count = defaultCount_; }

    void Dispose() {
        GameLog::Log("EventReceiver dispose " + eventID);
        EventCenter::RemoveListener(eventType, eventID, Bind(this, &EventReceiver::OnReceiveEvent));
        eventResponses.clear();
    }

    std::string eventType;
    std::string eventID;
    /// Answers left.
    int count;
    std::vector<EventResponseItem<T>> eventResponses;

private:
    void OnReceiveEvent(Ref<IEventer> sender, const std::string& text) {
        if (count == 0) return;
        --count;

        // A response may dispose this receiver or destroy its owner.
        for (std::size_t i = 0; owner_ && i < eventResponses.size(); ++i) {
            const EventResponseItem<T> response = eventResponses[i];
            GameLog::LogFormat(
                "交互物品：{0} 接受到来自：{1} 的，类型={2},ID={3} 的事件,执行响应ID={4}的逻辑,响应参数：{5}",
                owner_->eventKey(), sender ? sender->eventKey() : "", eventType, eventID, response.responseID,
                response.args);
            owner_->ResponseEvent(sender, response.responseID, eventType, eventID, response.args);
        }
    }

    Ref<IEventReceiver<T>> owner_;
    int defaultCount_;
};

template <class T>
class EventSender final : public Object {
public:
    EventSender(Ref<IEventSender<T>> eventSender, const EventSenderItem<T>& senderModel)
        : conditionModel(senderModel.conditionItem), eventModel(senderModel.eventItem), owner_(eventSender) {}

    /// Raises the configured events when this is the configured condition and the owner agrees.
    void SendEvent(T conditionID, const std::string& args) {
        if (conditionID != conditionModel.conditionID || !owner_) return;
        IEventSender<T>& owner = *owner_;
        if (!owner.TryPredicate(conditionID, conditionModel.conditionArgs, args)) return;

        for (const EventItem& item : eventModel) {
            GameLog::LogFormat("交互物品：{0} 配置的条件 {1} 达成，发送事件：类型 ={2},ID = {3},参数:{4}",
                               owner.eventKey(), conditionID, item.eventType, item.eventID, args);
            EventCenter::SendEvent(item.eventType, item.eventID, &owner, item.eventArgs);
        }
    }

    /// Leaves the owner's `eventSenders` at once.
    void Dispose() {
        if (owner_) std::erase(owner_->eventSenders, this);
    }

    const EventConditionItem<T> conditionModel;
    const std::vector<EventItem> eventModel;

private:
    Ref<IEventSender<T>> owner_;
};

template <class T>
void IEventReceiver<T>::BuildEventReceivers(const std::vector<EventReciverItem<T>>& items) {
    DisposeEventReceivers();
    for (const EventReciverItem<T>& item : items) {
        eventReceivers.push_back(New<EventReceiver<T>>(Ref<IEventReceiver<T>>(this), item));
    }
}

template <class T>
void IEventReceiver<T>::DisposeEventReceivers() {
    for (const Ptr<EventReceiver<T>>& receiver : std::vector(eventReceivers)) {
        receiver->Dispose();
    }
    eventReceivers.clear();
}

template <class T>
void IEventReceiver<T>::ResetEventReceivers() {
    for (const Ptr<EventReceiver<T>>& receiver : eventReceivers) {
        receiver->Reset();
    }
}

template <class T>
void IEventSender<T>::BuildEventSenders(const std::vector<EventSenderItem<T>>& items) {
    eventSenders.clear();
    for (const EventSenderItem<T>& item : items) {
        eventSenders.push_back(New<EventSender<T>>(Ref<IEventSender<T>>(this), item));
    }
}

}  // namespace Torvex
