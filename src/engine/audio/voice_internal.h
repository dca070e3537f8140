#pragma once

#include <AL/al.h>

#include <memory>

#include "engine/audio/ogg.h"
#include "engine/base/math.h"

namespace Engine {

/// A waveform that the open device holds.
class SoundBuffer {
public:
    /// Null while no device is open.
    static std::shared_ptr<SoundBuffer> Upload(const Waveform& sound);

    SoundBuffer() = default;
    SoundBuffer(const SoundBuffer&) = delete;
    ~SoundBuffer();

    /// False once its device has been closed.
    bool IsValid() const;

private:
    friend class Voice;

    ALuint id_ = 0;
    int opening_ = 0;
};

struct VoiceSettings {
    float gain = 1;
    bool loop = false;
    bool positional = false;
    Vector3 position;  ///< As the listener sees it.
    float minDistance = 1;
    float maxDistance = 1;
};

/// One sound being mixed by the device, for as long as this object lives.
class Voice {
public:
    /// Null when the device has no voice to spare.
    static std::unique_ptr<Voice> Start(std::shared_ptr<SoundBuffer> buffer, const VoiceSettings& settings);

    Voice() = default;
    Voice(const Voice&) = delete;
    ~Voice();

    void Apply(const VoiceSettings& settings);
    void SetPaused(bool paused);
    bool HasEnded() const;

private:
    std::shared_ptr<SoundBuffer> buffer_;
    ALuint id_ = 0;
};

}  // namespace Engine
