#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "framework/core/events/event_kit.h"
#include "game/namespace.h"

namespace Game {

/// When a sender fires.
TORVEX_ENUM(ConditionID, None = 0, Interactive = 1, AddStation = 2, RemoveStation = 3);

/// What a receiver is asked to do.
TORVEX_ENUM(ResponseID, None = 0, Show = 1, Hide = 2, Destroy = 3, On = 4, Off = 5, Lock = 6, UnLock = 7, StartMove = 8,
            StopMove = 9, StartRotation = 10, StopRotation = 11, ShowDefaultEffect = 12, Shoot = 13, StopShoot = 14,
            AllocateSceneEffect = 15, PlayAudio = 16, TextTips = 17);

/// The sender of the events that level and monster data name and that have no sender of their own.
class DefaultEventSender final : public Object, public IEventer {
public:
    static Ref<DefaultEventSender> defaultSender();
    /// On the battle's channel; does nothing for an empty id.
    static void Send(const std::string& eventId, const std::string& args = {});

    std::string eventKey() const override { return "DefaultEventSender"; }
};

}  // namespace Game
