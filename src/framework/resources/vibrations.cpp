/*
 * Passes vibration requests from animation events to the device's haptics.
 * `VibrationsEventReceiver` sends an event, and `VibrationsSystem`, which listens from `Init` on,
 * plays the pulse; neither refers to the other. A request that arrives while `isOn` is false, as
 * it is until `On(true)`, is dropped and not made up for later.
 */
#include "framework/resources/vibrations.h"

#include "engine/core/reflection.h"
#include "engine/host/haptics.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {

TORVEX_TYPE(VibrationsEventReceiver, Component);
TORVEX_METHODS(VibrationsEventReceiver, Vibrations);

Ptr<AsyncProcess> VibrationsSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    const HapticCapabilities& device = Haptics::Capabilities();
    basicHapticCapabilities = device.supported;
    advancedHapticCapabilities = device.advanced;
    realtimeHapticCapabilities = device.amplitudeModulation || device.frequencyModulation;
    GameLog::LogFormat("基础震动支持：{0}，高级震动支持：{1}，实时震动支持：{2}", basicHapticCapabilities,
                       advancedHapticCapabilities, realtimeHapticCapabilities);

    EventCenter::AddListener(MEventType::Common, MEventID::Vibrations, Bind(this, &VibrationsSystem::OnVibrations));
    process->SetCompelete(true);
    return process;
}

void VibrationsSystem::OnVibrations(VibrationsType obj) {
    // Read at each event, so a change of the setting takes effect at the next request.
    if (!isOn) return;
    if (obj == VibrationsType::Light) Haptics::Play({HapticPattern::LightImpact});
    if (obj == VibrationsType::Heavy) Haptics::Play({HapticPattern::RigidImpact});
    // A value that is neither of the two plays nothing but is still logged.
    GameLog::LogFormat("震动：{0}", obj);
}

void VibrationsEventReceiver::Vibrations(int args) {
    EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, ToEnum<VibrationsType>(args));
}

}  // namespace Torvex
