/*
 * Registers the three text fields of EventItem with reflection.
 */
#include "framework/core/events/event_kit.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_STRUCT(EventItem, eventType, eventID, eventArgs);

}  // namespace Torvex
