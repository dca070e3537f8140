#pragma once

#include <deque>

namespace Engine {

enum class HapticPattern {
    Failure,
    HeavyImpact,
    LightImpact,
    MediumImpact,
    RigidImpact,
    Selection,
    SoftImpact,
    Success,
    Warning,
    Emphasis,  ///< One tap of a given amplitude and frequency.
    Constant,  ///< A steady buzz of a given amplitude, frequency and duration.
};

struct HapticPulse {
    HapticPattern pattern = HapticPattern::Selection;
    float amplitude = 1;
    float frequency = 0;
    float duration = 0;

    bool operator==(const HapticPulse&) const = default;
};

struct HapticCapabilities {
    bool supported = false;
    bool advanced = false;
    bool amplitudeModulation = false;
    bool frequencyModulation = false;
};

/// Vibration. A desktop has no motor, so the pulses are recorded.
namespace Haptics {

HapticCapabilities& Capabilities();
void Play(const HapticPulse& pulse);
/// The latest pulses, oldest first.
const std::deque<HapticPulse>& Played();

/// Forgets the pulses and the capabilities, as a new process has them.
void Reset();

}  // namespace Haptics
}  // namespace Engine
