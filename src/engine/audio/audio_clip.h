#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/ogg.h"

namespace Engine {

class SoundBuffer;

/// A sound that sources play: the asset of an ".ogg" file.
class AudioClip : public Asset {
public:
    explicit AudioClip(Waveform sound) : sound_(std::move(sound)) {}

    /// In seconds.
    float Length() const { return sound_.Seconds(); }

    /// For a source: the device's copy of the sound, or null while no device is open.
    std::shared_ptr<SoundBuffer> Buffer();

private:
    Waveform sound_;
    std::shared_ptr<SoundBuffer> buffer_;
};

}  // namespace Engine
