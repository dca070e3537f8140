#include "engine/render/texture.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/render/gl_internal.h"

namespace Engine {
namespace {

Pixel Premultiplied(Pixel pixel) {
    const auto scale = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

Ptr<Asset> LoadImage(const AssetFile& file) {
    const std::string bytes = file.ReadBytes();
    try {
        return New<ImageTexture>(Bitmap::Decode(bytes), true);
    } catch (const std::runtime_error& error) {
        throw IoError(fmt::format("{}: {}", file.address, error.what()));
    }
}

/// Textures are made on worker threads too.
std::atomic<std::uint64_t> lastTextureVersion = 0;

const AssetFormat kPngFormat(".png", typeid(ImageTexture), LoadImage);
const AssetFormat kSvgFormat(".svg", typeid(ImageTexture), LoadImage);

}  // namespace

TORVEX_TYPE(Texture, Asset);
TORVEX_TYPE(ImageTexture, Texture);
TORVEX_TYPE(RenderTexture, Texture);

Texture::Texture() {
    MarkChanged();
}

void Texture::MarkChanged() {
    version_ = ++lastTextureVersion;
}

ImageTexture::ImageTexture(Bitmap bitmap, bool mipmaps) : mipmaps_(mipmaps) {
    SetPixels(std::move(bitmap));
}

ImageTexture::~ImageTexture() = default;

void ImageTexture::SetPixels(Bitmap bitmap) {
    if (bitmap.width != Width() || bitmap.height != Height()) handle_.reset();
    bitmap_ = std::move(bitmap);
    MarkChanged();
    firstChangedRow_ = 0;
    endOfChangedRows_ = Height();
}

void ImageTexture::SetPixels(int x, int y, const Bitmap& part) {
    if (x < 0 || y < 0 || x + part.width > Width() || y + part.height > Height()) {
        throw std::out_of_range("The pixels do not fit the texture");
    }
    if (part.pixels.empty()) return;
    for (int row = 0; row < part.height; ++row) {
        std::copy_n(&part.At(0, row), part.width, &bitmap_.At(x, y + row));
    }
    MarkChanged();
    firstChangedRow_ = std::min(firstChangedRow_, y);
    endOfChangedRows_ = std::max(endOfChangedRows_, y + part.height);
}

void ImageTexture::Bind(int unit) {
    const bool isNew = !handle_;
    if (isNew) handle_ = std::make_unique<Gl::Handle>(Gl::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, *handle_);
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        Gl::SetDefaultSampling();
        if (mipmaps_) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    if (firstChangedRow_ < endOfChangedRows_) UploadChangedRows();
}

void ImageTexture::UploadChangedRows() {
    const int rowCount = endOfChangedRows_ - firstChangedRow_;
    const auto changed = std::span(bitmap_.pixels).subspan(firstChangedRow_ * Width(), rowCount * Width());
    std::vector<Pixel> rows(changed.size());
    std::ranges::transform(changed, rows.begin(), Premultiplied);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstChangedRow_, Width(), rowCount, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    firstChangedRow_ = Height();
    endOfChangedRows_ = 0;
}

RenderTexture::RenderTexture(int width, int height) {
    Resize(width, height);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderTexture::MarkShown(Vector2 pixels) {
    shown_ = glm::max(shown_, glm::abs(pixels));
}

Vector2 RenderTexture::TakeShownSize() {
    const Vector2 size = glm::min(glm::round(std::exchange(shown_, {})), Size());
    if (size.x >= 1 && size.y >= 1) MarkChanged();
    return size;
}

void RenderTexture::Bind(int unit) {
    // Until a camera has drawn there is nothing to see.
    static ImageTexture blank(Bitmap(1, 1));
    target_ ? target_->BindTexture(unit) : blank.Bind(unit);
}

Gl::Target& RenderTexture::Target() {
    if (!target_) target_ = std::make_unique<Gl::Target>();
    return *target_;
}

}  // namespace Engine
