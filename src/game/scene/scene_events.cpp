/*
 * Describes the event, condition, sender, response and receiver structs to reflection, and sends
 * events on the battle channel in the name of one shared sender.
 */
#include "game/scene/scene_events.h"

#include "engine/core/reflection.h"
#include "game/data/event_id.h"

namespace Game {

TORVEX_STRUCT(EventItem, eventType, eventID, eventArgs);
TORVEX_STRUCT(EventConditionItem<ConditionID>, conditionID, conditionArgs);
TORVEX_STRUCT(EventSenderItem<ConditionID>, conditionItem, eventItem);
TORVEX_STRUCT(EventResponseItem<ResponseID>, responseID, args);
TORVEX_STRUCT(EventReciverItem<ResponseID>, eventType, eventID, count, eventResponses);

Ref<DefaultEventSender> DefaultEventSender::defaultSender() {
    // Allocated on first use and never deleted, so the sender stays valid while other statics are
    // destroyed at exit.
    static const Ptr<DefaultEventSender>& sender = *new Ptr(New<DefaultEventSender>());
    return sender;
}

void DefaultEventSender::Send(const std::string& eventId, const std::string& args) {
    if (!eventId.empty()) EventCenter::SendEvent(EventType::Battle, eventId, defaultSender(), args);
}

}  // namespace Game
