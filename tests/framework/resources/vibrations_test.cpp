/*
 * Sends four vibration requests through the shared system and its receiver and compares the pulses
 * that reached the device layer.
 */
#include "framework/resources/vibrations.h"

#include <gmock/gmock.h>

#include "engine/host/haptics.h"
#include "support/scenery.h"

namespace Torvex {
namespace {

TEST(Vibrations, PlayTheirPresetOnlyWhileSwitchedOn) {
    VibrationsSystem::Instance().Init(New<AsyncProcess>());
    const Ref<VibrationsEventReceiver> receiver = Testing::Spawn<VibrationsEventReceiver>({});
    receiver->Vibrations(1);

    VibrationsSystem::Instance().On(true);
    receiver->Vibrations(0);
    // Preset 7 is unknown and plays nothing; with the request made before switching on, that
    // leaves two pulses of four requests.
    VibrationsSystem::Instance().OnVibrations(static_cast<VibrationsType>(7));
    receiver->Vibrations(1);
    EXPECT_THAT(Haptics::Played(),
                testing::ElementsAre(HapticPulse{HapticPattern::LightImpact}, HapticPulse{HapticPattern::RigidImpact}));
}

}  // namespace
}  // namespace Torvex
