/*
 * Steps through the sprites on each frame update while `IsPlaying` is set, moving by one in the
 * direction of `Foward`. Play and pause only change flags, so playback goes on from the current
 * frame; `Stop` and `Rewind` show frame 0 first.
 */
#include "framework/ui/pictures/sprite_animation.h"

#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(SpriteAnimation, Component, SpriteFrames, FPS, Foward, AutoPlay, Loop);

void SpriteAnimation::Play() {
    IsPlaying = true;
    Foward = true;
}

void SpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void SpriteAnimation::Stop() {
    ShowFrame(0);
    Pause();
}

void SpriteAnimation::Rewind() {
    ShowFrame(0);
    Play();
}

void SpriteAnimation::OnStarted() {
    AutoPlay ? Play() : Pause();
}

void SpriteAnimation::OnFrame() {
    if (!IsPlaying || SpriteFrames.empty()) return;
    delta_ += Clock::DeltaTime();
    // At 5 FPS a sprite stays for more than 0.2 seconds.
    if (delta_ <= 1 / FPS) return;

    delta_ = 0;
    const int next = curFrame_ + (Foward ? 1 : -1);
    // Without `Loop` the last sprite reached stays visible.
    if (!Loop && (next < 0 || next >= FrameCount())) return Pause();
    // Adding the count keeps the remainder positive: with 4 frames, -1 becomes 3 and 4 becomes 0.
    ShowFrame((next + FrameCount()) % FrameCount());
}

void SpriteAnimation::ShowFrame(int frame) {
    curFrame_ = frame;
    if (SpriteFrames.empty()) return;

    const Ref<Image> image = Owner().GetComponent<Image>();
    image->sprite = SpriteFrames.at(frame);
    image->SetNativeSize();
}

}  // namespace Torvex
