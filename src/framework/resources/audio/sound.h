#pragma once

#include "engine/core/enumeration.h"
#include "framework/resources/audio/audio.h"

namespace Torvex {

/// A sound effect. Unless it loops, it returns to its pool when its clip has ended. Volume and mute hold from the next
/// `Play`.
class Sound final : public Audio {
public:
    static Ptr<Sound> Allocate(std::string_view name, bool loop);
    static Ptr<Sound> Allocate(EnumValue name, bool loop);

    using Audio::Play;
    /// Flat. With no volume set it plays at full volume.
    void Play() override;
    void Play(Vector3 pos, float minDis, float maxDis) override;
    void Play(Ref<SceneObject> parent, Vector3 pos, float minDis, float maxDis) override;
    void Pause() override;
    void UnPause() override;
    /// Returns it to its pool.
    void Stop() override;

protected:
    Ref<SceneObject> Home() const override;
    void StopTimers() override { StopTimer(timeTask_); }

private:
    void Start(float volume, bool positional);
    void StartTime(float time);

    Ptr<TimeTask> timeTask_;
};

}  // namespace Torvex
