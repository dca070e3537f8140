#pragma once

#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/core/services/singleton.h"

namespace Torvex {

TORVEX_ENUM(VibrationsType, Light = 0, Heavy = 1);

/// Turns the event `MEventID::Vibrations` into a pulse of the device, while the player's setting allows it.
class VibrationsSystem : public Singleton<VibrationsSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    void On(bool value) { isOn = value; }
    void OnVibrations(VibrationsType obj);

    // What the device reports. A pulse is played whatever they say.
    bool basicHapticCapabilities = false;
    bool advancedHapticCapabilities = false;
    bool realtimeHapticCapabilities = false;

    bool isOn = false;
};

/// Lets an animation event ask for a vibration.
class VibrationsEventReceiver : public Component {
public:
    /// `args` is a `VibrationsType`.
    void Vibrations(int args);
};

}  // namespace Torvex
