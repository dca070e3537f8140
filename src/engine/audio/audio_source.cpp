/*
 * Keeps a list of the sources that have been started and moves them on once per frame. Each source
 * counts its own elapsed time, so it runs its course even without a voice; a voice, when there is
 * one, only makes it heard. Fields are turned into voice settings anew each frame, which is how
 * changes reach a sound that is already playing. Enabled listeners form a second list, whose last
 * entry is the point of hearing.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <vector>

#include "engine/audio/voice_internal.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constinit std::vector<Ref<AudioSource>> startedSources;
constinit std::vector<Ref<AudioListener>> listeners;
float listenerVolume = 1;

const FrameTask kUpdateSources(FramePhase::Presentation, AudioSource::UpdateAll);

Vector3 SeenByListener(Vector3 position) {
    if (listeners.empty()) return position;
    const SceneObject& listener = listeners.back()->Owner();
    // The offset is turned into the listener's own axes, as the voice expects.
    return listener.DirectionToLocal(position - listener.Position());
}

}  // namespace

TORVEX_TYPE(AudioSource, Component, clip, loop, mute, volume, playOnShow, positional, minDistance, maxDistance);
TORVEX_TYPE(AudioListener, Component);

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    // Also takes the source off the list, so that it is never there twice.
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;

    // Held apart from `clip`, which may be changed while this one plays on.
    playing_ = clip;
    startedSources.emplace_back(this);
    // With no buffer or no free voice, the source stays on the list and is timed in silence.
    if (std::shared_ptr<SoundBuffer> buffer = clip->Buffer()) voice_ = Voice::Start(std::move(buffer), Settings());
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Resume() {
    SetPaused(false);
}

void AudioSource::SetPaused(bool isPaused) {
    // The flag changes only while something is playing, and the voice hears only of real changes.
    if (!playing_ || std::exchange(isPaused_, isPaused) == isPaused) return;
    if (voice_) voice_->SetPaused(isPaused);
}

void AudioSource::Stop() {
    if (playing_) std::erase(startedSources, this);
    playing_ = nullptr;
    voice_.reset();
    elapsed_ = 0;
    isPaused_ = false;
}

void AudioSource::UpdateAll() {
    // Backwards, since a source that ends leaves the list.
    for (size_t i = startedSources.size(); i-- > 0;)
        startedSources[i]->Update();
}

void AudioSource::Update() {
    if (voice_) voice_->Apply(Settings());
    if (isPaused_) return;

    elapsed_ += Clock::UnscaledDeltaTime();
    if (elapsed_ < playing_->Length()) return;
    if (loop) {
        // Keeps the overshoot: at a length of 2, an elapsed 5.5 becomes 1.5. A clip of no length
        // would make fmod return NaN.
        elapsed_ = playing_->Length() > 0 ? std::fmod(elapsed_, playing_->Length()) : 0;
    } else if (!voice_ || voice_->HasEnded()) {
        // The device runs a little behind the frames, and is left to finish.
        Stop();
    }
}

VoiceSettings AudioSource::Settings() const {
    // Muting only sets the gain to 0; the sound keeps its place.
    return {.gain = mute ? 0 : volume * listenerVolume,
            .loop = loop,
            .positional = positional,
            .position = positional ? SeenByListener(Owner().Position()) : Vector3(),
            .minDistance = minDistance,
            .maxDistance = maxDistance};
}

void AudioSource::OnEnabled() {
    if (playOnShow) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

float AudioListener::Volume() {
    return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    listenerVolume = volume;
}

void AudioListener::OnEnabled() {
    listeners.emplace_back(this);
}

void AudioListener::OnDisabled() {
    std::erase(listeners, this);
}

}  // namespace Engine
