#pragma once

#include "engine/audio/ogg.h"

namespace Engine {

/// Where sound goes. Until it is opened, sources keep time and play in silence.
namespace AudioDevice {

/// Opens the machine's default output. False when there is none.
bool Open();

/// Opens an output that is heard only through `Record`.
bool OpenRecorder();
/// Mixes the next stretch of sound, in stereo.
Waveform Record(float seconds);

/// What is playing falls silent and plays on.
void Close();

}  // namespace AudioDevice
}  // namespace Engine
