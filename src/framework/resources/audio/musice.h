#pragma once

#include "framework/resources/audio/audio.h"

namespace Torvex {

/// A music track, which can fade in and out. Volume and mute hold at once. Once destroyed it ignores every call.
class Musice final : public Audio {
public:
    static Ptr<Musice> Allocate(std::string_view musiceName, bool isLoop);

    using Audio::Play;
    /// Does nothing while it plays. `onPlayEnd` is called one clip length later, also when the music loops.
    void Play(const Action& onPlayEnd) override;
    /// The same, fading in: the volume rises by 1 a second, for `delay` seconds or until it reaches `Volume`.
    void Play(float delay, const Action& onPlayEnd);

    /// The timers run on.
    void Pause() override;
    void UnPause() override;

    /// Returns it to its pool.
    void Stop() override;
    /// Fades out for `delay` seconds first. Unless it is playing, does nothing and never calls back.
    void Stop(float delay, const Action& callBack);

protected:
    Ref<SceneObject> Home() const override;
    void StopTimers() override;
    void OnVolumeChanged(float value) override;
    void OnMuteChanged(bool value) override;

private:
    bool IsUsable() const { return !isDestroy() && audioSource(); }
    void Start(float volume, const Action& onPlayEnd);

    Ptr<TimeTask> delayTimeTask_;
    Ptr<TimeTask> playTimeTask_;
};

}  // namespace Torvex
