/*
 * Decodes a clip picture by picture and copies the latest one into a single texture. The reader
 * exists from preparing until stopping, and playing needs it, so `Play` prepares first and `Stop`
 * clears both. Each frame adds unscaled time to the age of the shown picture, and every whole
 * interval in it costs one decoded picture.
 */
#include "engine/video/video_player.h"

#include <stdexcept>

#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

Bitmap Black() {
    return Bitmap(1, 1, {.a = 255});
}

Ptr<Asset> LoadClip(const AssetFile& file) {
    return New<VideoClip>(file.ReadBytes());
}

const AssetFormat kMp4Format(".mp4", typeid(VideoClip), LoadClip);

}  // namespace

TORVEX_TYPE(VideoPlayer, Component, clip_, loop, autoPlay);

VideoClip::VideoClip(std::string file) : file_(std::move(file)) {
    // Decodes one picture with a throwaway reader, so a file without pictures fails on loading and
    // not on playing.
    if (!Mp4Reader(file_).Advance()) throw std::runtime_error("the video has no pictures");
}

VideoPlayer::VideoPlayer() : output_(New<ImageTexture>(Black())) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(Ptr<VideoClip> clip) {
    // Must come before the swap: `Prepare` returns early while a reader exists and would keep the
    // old clip's.
    Stop();
    clip_ = std::move(clip);
    if (autoPlay) Play();
}

Ptr<Texture> VideoPlayer::Output() const {
    return output_;
}

void VideoPlayer::ClearOutput() {
    output_->SetPixels(Black());
}

void VideoPlayer::Prepare() {
    if (!clip_ || reader_) return;
    reader_ = std::make_unique<Mp4Reader>(clip_->File());
    reader_->Advance();
    ShowPicture();
}

void VideoPlayer::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    Prepare();
    isPlaying_ = true;
}

void VideoPlayer::Stop() {
    // The texture is left alone, so the last picture stays until `ClearOutput` or a new one.
    reader_.reset();
    pictureAge_ = 0;
    isPlaying_ = false;
}

void VideoPlayer::OnEnabled() {
    if (const Ref<RawImage> screen = Owner().GetComponent<RawImage>()) screen->texture = Output();
    if (autoPlay) Play();
}

void VideoPlayer::OnDisabled() {
    Stop();
}

void VideoPlayer::OnFrame() {
    if (isPlaying_ && !RunGuarded(this, [this] { Advance(Clock::UnscaledDeltaTime()); })) Stop();
}

void VideoPlayer::Advance(float seconds) {
    const float interval = 1 / reader_->Format().framesPerSecond;
    pictureAge_ += seconds;
    if (pictureAge_ < interval) return;

    // At 25 pictures per second an age of 0.10 decodes two pictures, shows only the second and
    // carries 0.02 over.
    for (; pictureAge_ >= interval; pictureAge_ -= interval) {
        if (!NextPicture()) return Stop();
    }
    ShowPicture();
}

bool VideoPlayer::NextPicture() {
    if (reader_->Advance()) return true;
    if (!loop) return false;
    reader_->Rewind();
    // A second failure right after rewinding ends playback even with `loop`.
    return reader_->Advance();
}

void VideoPlayer::ShowPicture() {
    const VideoFormat& format = reader_->Format();
    Bitmap picture(format.width, format.height);
    reader_->CopyPicture({reinterpret_cast<uint8_t*>(picture.pixels.data()), format.PictureBytes()});
    output_->SetPixels(std::move(picture));
}

}  // namespace Engine
