/*
 * Keeps process-wide haptic state in memory: capabilities that callers can edit through the
 * returned reference, and a bounded log of pulses.
 */
#include "engine/host/haptics.h"

namespace Engine::Haptics {
namespace {

constexpr size_t kRememberedPulses = 256;

HapticCapabilities capabilities;
std::deque<HapticPulse> played;

}  // namespace

HapticCapabilities& Capabilities() {
    return capabilities;
}

void Play(const HapticPulse& pulse) {
    // At 256 pulses the oldest makes room.
    if (played.size() == kRememberedPulses) played.pop_front();
    played.push_back(pulse);
}

const std::deque<HapticPulse>& Played() {
    return played;
}

void Reset() {
    capabilities = {};
    played.clear();
}

}  // namespace Engine::Haptics
