#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/video/mp4.h"

namespace Engine {

class ImageTexture;
class Texture;

/// The asset of an ".mp4" file. It stays compressed, and each player decodes it as it plays.
class VideoClip : public Asset {
public:
    /// Throws `std::runtime_error` when the file is no video.
    explicit VideoClip(std::string file);

    std::string_view File() const { return file_; }

private:
    std::string file_;
};

/// Plays the pictures of a clip into a texture, whatever the time scale, and shows it in the `RawImage` of its object
/// if there is one. Hiding it stops it. A clip that proves damaged logs an error and stops.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    bool loop = true;
    /// Plays whenever it is shown or given a clip.
    bool autoPlay = true;

    const Ptr<VideoClip>& Clip() const { return clip_; }
    void SetClip(Ptr<VideoClip> clip);

    /// The same texture for the player's whole life: black, or the latest picture.
    Ptr<Texture> Output() const;
    void ClearOutput();

    /// Shows the first picture and waits there.
    void Prepare();
    /// Does nothing without a clip or while hidden.
    void Play();
    /// The next `Play` starts from the beginning.
    void Stop();
    bool IsPlaying() const { return isPlaying_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    TORVEX_PRIVATE_FIELDS(VideoPlayer);

    void OnFrame() override;

    void Advance(float seconds);
    bool NextPicture();
    void ShowPicture();

    Ptr<VideoClip> clip_;
    Ptr<ImageTexture> output_;
    std::unique_ptr<Mp4Reader> reader_;
    float pictureAge_ = 0;
    bool isPlaying_ = false;
};

}  // namespace Engine
