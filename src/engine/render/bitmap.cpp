/*
 * Turns PNG and SVG bytes into RGBA pixels through SDL_image, and writes pixels back as PNG. Both
 * decoders wrap the caller's bytes in a stream and hand the loaded surface to `Adopt`, which
 * copies its pixels out. Smart pointers hold the SDL objects, so an exception frees them too.
 */
#include "engine/render/bitmap.h"

#include <fmt/core.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/host/sdl_internal.h"

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The stream reads the caller's memory without copying it, so `bytes` must outlive it.
Stream OpenStream(std::string_view bytes) {
    if (bytes.empty()) throw std::runtime_error("The image is empty");
    return {Sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), Sdl().SDL_RWclose};
}

// Takes over `loaded`, which is null after a failed load; that null passes through to the one
// throw below.
Bitmap Adopt(SDL_Surface* loaded) {
    const Surface source(loaded, Sdl().SDL_FreeSurface);
    const Surface rgba(loaded ? Sdl().SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       Sdl().SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(fmt::format("The image cannot be read: {}", Sdl().SDL_GetError()));

    Bitmap bitmap(rgba->w, rgba->h);
    // Goes row by row because `pitch` may exceed the width in bytes. With a width of 0, `At(0, y)`
    // would throw.
    for (int y = 0; y < bitmap.height && bitmap.width > 0; ++y) {
        const char* row = static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&bitmap.At(0, y), row, bitmap.width * sizeof(Pixel));
    }
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Bitmap Bitmap::Decode(std::string_view bytes) {
    const Stream stream = OpenStream(bytes);
    // The format tests put the stream back where it was, so the loader starts at the first byte.
    if (Sdl().IMG_isPNG(stream.get())) return Adopt(Sdl().IMG_LoadPNG_RW(stream.get()));
    if (Sdl().IMG_isSVG(stream.get())) return Adopt(Sdl().IMG_LoadSVG_RW(stream.get()));
    throw std::runtime_error("The image is neither PNG nor SVG");
}

Bitmap Bitmap::DecodeSvg(std::string_view text, int width, int height) {
    return Adopt(Sdl().IMG_LoadSizedSVG_RW(OpenStream(text).get(), width, height));
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
    const int pitch = width * static_cast<int>(sizeof(Pixel));
    // The surface borrows `pixels` rather than copying them, and saving only reads them, hence the
    // cast.
    const Surface surface(Sdl().SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                                   pitch, SDL_PIXELFORMAT_RGBA32),
                          Sdl().SDL_FreeSurface);
    if (!surface || Sdl().IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error(fmt::format("{} cannot be written: {}", path.string(), Sdl().SDL_GetError()));
    }
}

}  // namespace Engine
