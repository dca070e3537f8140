#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class Voice;
struct VoiceSettings;

/// Plays a clip, flat or from its object's place, whatever the time scale. Hiding or disabling it stops it. The fields
/// may be changed while it plays; another clip is heard from the next `Play`.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    Ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playOnShow = false;

    /// A positional sound is at full volume within `minDistance` of the listener, and fades out towards `maxDistance`.
    bool positional = false;
    float minDistance = 1;
    float maxDistance = 50;

    /// From the beginning. Does nothing without a clip or while hidden.
    void Play();
    void Pause();
    void Resume();
    void Stop();

    /// False while paused.
    bool IsPlaying() const { return playing_ && !isPaused_; }

    /// Moves every playing source on by one frame.
    static void UpdateAll();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetPaused(bool isPaused);
    void Update();
    VoiceSettings Settings() const;

    Ptr<AudioClip> playing_;
    std::unique_ptr<Voice> voice_;
    float elapsed_ = 0;
    bool isPaused_ = false;
};

/// Where positional sounds are heard from. The one that was shown last counts; with none, the world's origin.
class AudioListener : public Component {
public:
    /// Scales all sound, from 0 to 1, whichever listener counts.
    static float Volume();
    static void SetVolume(float volume);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
