#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "framework/core/pools/poolable.h"

namespace Torvex {

class TimeTask;

class IAudio {
public:
    virtual void Play() = 0;
    /// From a place in the world. It is at full volume within `minDis` and silent beyond `maxDis`.
    virtual void Play(Vector3 pos, float minDis, float maxDis) = 0;
    /// The same, moving with `parent` from there on; `pos` is still a world position.
    virtual void Play(Ref<SceneObject> parent, Vector3 pos, float minDis, float maxDis) = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;

protected:
    ~IAudio() = default;
};

/// A pooled player of one clip, whose name is its key in the pool. Volume, mute and loop outlast a loan.
class Audio : public NormalPoolable<Audio>, public IAudio {
public:
    const std::string& name() const { return key; }
    Ref<SceneObject> gameObject() const { return gameObject_; }
    Ref<AudioSource> audioSource() const { return audioSource_; }
    /// Null when there is no such clip; the player is then silent.
    const Ptr<AudioClip>& clip() const { return clip_; }

    bool IsLoop() const { return isLoop_; }
    /// 0 until it is set.
    float Volume() const { return volume_.value_or(0); }
    bool Mute() const { return mute_; }
    /// Only music keeps this.
    bool isPlaying() const { return isPlaying_; }
    bool isDestroy() const { return isDestroy_; }

    /// Decodes the clip of `key` ahead of its first player, so that the frame that first plays it does not wait for it.
    /// Quiet for an empty key or one that the package lacks: the player that asks for it reports that.
    static void Preload(const std::string& key);

    Audio& SetVolume(float value);
    Audio& SetMute(bool value);
    void SetLoop(bool isLoop) { isLoop_ = isLoop; }

    void Play() override {}
    virtual void Play(const Action& onPlayEnd) {}
    void Play(Vector3 pos, float minDis, float maxDis) override {}
    void Play(Ref<SceneObject> parent, Vector3 pos, float minDis, float maxDis) override {}

    void OnCreate() override;
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

protected:
    static Ptr<AudioClip> GetClip(const std::string& key);
    /// A timer that ends even when `seconds` is 0, as the length of a missing clip is.
    static Ptr<TimeTask> AllocateTimer(float seconds);
    static void StopTimer(Ptr<TimeTask>& timer);

    /// Where its object rests.
    virtual Ref<SceneObject> Home() const = 0;
    virtual void StopTimers() = 0;
    virtual void OnVolumeChanged(float value) {}
    virtual void OnMuteChanged(bool value) {}

    bool HasVolume() const { return volume_.has_value(); }
    /// Plays the clip from its beginning, with the stored loop and mute flags.
    void StartSource();

    bool isPlaying_ = false;

private:
    void ReturnHome();
    void Discard();

    Ref<SceneObject> gameObject_;
    Ref<AudioSource> audioSource_;
    Ptr<AudioClip> clip_;
    std::optional<float> volume_;
    bool isLoop_ = false;
    bool mute_ = false;
    bool isDestroy_ = false;
};

}  // namespace Torvex
