#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct VideoFormat {
    int width = 0;
    int height = 0;
    float framesPerSecond = 30;

    /// The size of one picture: rows from the top, four bytes (RGBA) a pixel.
    size_t PictureBytes() const { return static_cast<size_t>(width) * height * 4; }
};

/// Reads the pictures of an MP4 file in order. Throws `std::runtime_error` wherever the file proves damaged.
class Mp4Reader {
public:
    /// `file` must outlive the reader.
    explicit Mp4Reader(std::string_view file);
    ~Mp4Reader();

    const VideoFormat& Format() const;

    /// Moves on to the next picture; false at the end.
    bool Advance();
    /// Writes the current picture into `Format().PictureBytes()` bytes.
    void CopyPicture(std::span<uint8_t> pixels);
    /// Goes back to before the first picture.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Makes a silent MP4 file of `frameCount` pictures, each drawn by `paint`. Width and height must be even.
std::string EncodeMp4(const VideoFormat& format, int frameCount,
                      const std::function<void(int frame, std::span<uint8_t> pixels)>& paint);

}  // namespace Engine
