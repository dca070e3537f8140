#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One pixel, with straight (not premultiplied) alpha.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// Reads the bytes of a PNG or SVG file. Throws std::runtime_error when they are neither.
    static Bitmap Decode(std::string_view bytes);
    /// Draws an SVG as large as fits the given size.
    static Bitmap DecodeSvg(std::string_view text, int width, int height);

    /// Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;

    Pixel& At(int x, int y) { return pixels.at(static_cast<size_t>(y) * width + x); }
    const Pixel& At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

}  // namespace Engine
