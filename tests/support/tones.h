#pragma once

#include "engine/audio/ogg.h"

namespace Testing {

/// A mono sine wave at half of full scale.
Engine::Waveform Tone(float seconds);

}  // namespace Testing
