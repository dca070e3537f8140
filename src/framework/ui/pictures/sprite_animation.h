#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Sprite;
}

namespace Torvex {

/// Shows sprites one after another, at their own size, in the image of its object.
class SpriteAnimation final : public Component {
public:
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    // These go back to the first frame.
    void Stop();
    void Rewind();

    std::vector<Ptr<Sprite>> SpriteFrames;
    float FPS = 5;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;
    void ShowFrame(int frame);

    int curFrame_ = 0;
    float delta_ = 0;
};

}  // namespace Torvex
