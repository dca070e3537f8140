/*
 * Owns the one OpenAL device and context, and the buffers and voices that live in them. Opening
 * either kind of output closes the previous one first. Each close advances a counter, and a buffer
 * remembers the count at its upload; a voice relies on its buffer for the same check. Objects that
 * outlive their device therefore turn into harmless shells that make no more calls with their old
 * ids.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/voice_internal.h"

namespace Engine {
namespace {

constexpr int kRecordingRate = 44100;

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool isRecorder = false;

// Counts the times a device was closed, so that the ids of an earlier one are never used with the next.
int opening = 0;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card the sound libraries would fill the terminal while they look for one; the game says it once,
/// in its own words. A level that the user set for them is kept.
void SilenceSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaMessage);
}

// Takes ownership of the opened device. The device is stored before the context is made, so that
// Close can release it when that fails.
bool Adopt(ALCdevice* opened, const ALCint* attributes) {
    if (!opened) return false;
    device = opened;
    context = alcCreateContext(device, attributes);
    if (!context) {
        AudioDevice::Close();
        return false;
    }
    alcMakeContextCurrent(context);
    // Full gain up to the reference distance, then a straight fall to silence at the maximum: with
    // 1 and 51, a sound 26 away plays at half gain.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return true;
}

}  // namespace

bool AudioDevice::Open() {
    Close();
    SilenceSoundLibraries();
    return Adopt(alcOpenDevice(nullptr), nullptr);
}

bool AudioDevice::OpenRecorder() {
    Close();
    // Six entries are given for seven places; the last is zero, which ends the attribute list.
    constexpr std::array<ALCint, 7> kAttributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                                ALC_SHORT_SOFT,           ALC_FREQUENCY,   kRecordingRate};
    isRecorder = Adopt(alcLoopbackOpenDeviceSOFT(nullptr), kAttributes.data());
    return isRecorder;
}

Waveform AudioDevice::Record(float seconds) {
    if (!isRecorder) throw std::logic_error("the sound device is not a recorder");
    Waveform sound{.sampleRate = kRecordingRate, .channels = 2};
    // Half a second makes 22050 frames and so 44100 samples. The render call below counts in
    // frames, not samples.
    sound.samples.resize(static_cast<size_t>(seconds * kRecordingRate) * sound.channels);
    alcRenderSamplesSOFT(device, sound.samples.data(), sound.FrameCount());
    return sound;
}

void AudioDevice::Close() {
    if (!device) return;
    // A context must not be current when it is destroyed, and it has to go before its device.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(std::exchange(context, nullptr));
    alcCloseDevice(std::exchange(device, nullptr));
    isRecorder = false;
    ++opening;
}

std::shared_ptr<SoundBuffer> SoundBuffer::Upload(const Waveform& sound) {
    if (!context) return nullptr;
    auto buffer = std::make_shared<SoundBuffer>();
    buffer->opening_ = opening;
    alGenBuffers(1, &buffer->id_);
    alBufferData(buffer->id_, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 sound.samples.size() * sizeof(int16_t), sound.sampleRate);
    return buffer;
}

SoundBuffer::~SoundBuffer() {
    if (IsValid()) alDeleteBuffers(1, &id_);
}

bool SoundBuffer::IsValid() const {
    return opening_ == opening;
}

// Needs a buffer that is not null and belongs to the open device.
std::unique_ptr<Voice> Voice::Start(std::shared_ptr<SoundBuffer> buffer, const VoiceSettings& settings) {
    ALuint id = 0;
    alGenSources(1, &id);
    // The id stays 0 when no source could be made.
    if (id == 0) return nullptr;

    auto voice = std::make_unique<Voice>();
    voice->id_ = id;
    voice->buffer_ = std::move(buffer);
    alSourcei(id, AL_BUFFER, voice->buffer_->id_);
    // The listener stays at the origin, and positions arrive already converted to its view.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    voice->Apply(settings);
    alSourcePlay(id);
    return voice;
}

Voice::~Voice() {
    // The source goes first and the buffer's reference is released after this body, since OpenAL
    // refuses to delete a buffer that a source still uses.
    if (buffer_->IsValid()) alDeleteSources(1, &id_);
}

void Voice::Apply(const VoiceSettings& settings) {
    if (!buffer_->IsValid()) return;
    alSourcef(id_, AL_GAIN, std::clamp(settings.gain, 0.f, 1.f));
    alSourcei(id_, AL_LOOPING, settings.loop);
    alSourcei(id_, AL_SOURCE_SPATIALIZE_SOFT, settings.positional);
    if (!settings.positional) return;

    // OpenAL is right-handed: its listener looks along -z.
    alSource3f(id_, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
    alSourcef(id_, AL_REFERENCE_DISTANCE, std::max(settings.minDistance, 0.f));
    // Keeps the maximum from falling below the minimum.
    alSourcef(id_, AL_MAX_DISTANCE, std::max(settings.maxDistance, settings.minDistance));
}

void Voice::SetPaused(bool paused) {
    // Playing a stopped source would start it again from the beginning.
    if (HasEnded()) return;
    paused ? alSourcePause(id_) : alSourcePlay(id_);
}

bool Voice::HasEnded() const {
    if (!buffer_->IsValid()) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

}  // namespace Engine
