#include "engine/render/texture.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/io/xml.h"
#include "engine/render/gl_internal.h"

namespace Engine {
namespace {

Pixel Premultiplied(Pixel pixel) {
    const auto scale = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

/// The size that an SVG's root gives in plain pixels, if it does.
std::optional<glm::ivec2> SvgSize(const std::string& text, const std::string& address) {
    if (text.find("<svg") == std::string::npos) return std::nullopt;
    try {
        const XmlNode root = XmlNode::Parse(text, address);
        const std::string* width = root.Find("width");
        const std::string* height = root.Find("height");
        if (root.tag != "svg" || !width || !height) return std::nullopt;
        const auto pixels = [](const std::string& value) -> int {
            int number = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            const std::string_view unit(end, value.data() + value.size());
            return error == std::errc() && (unit.empty() || unit == "px") ? number : 0;
        };
        glm::ivec2 size(pixels(*width), pixels(*height));
        if (size.x > 0 && size.y > 0) return size;
    } catch (const IoError&) {  // NOLINT(bugprone-empty-catch)
        // Decoding it says what is wrong.
    }
    return std::nullopt;
}

Bitmap DecodeImage(std::string_view bytes, const std::string& address, std::optional<glm::ivec2> size = {}) {
    try {
        return size ? Bitmap::DecodeSvg(bytes, size->x, size->y) : Bitmap::Decode(bytes);
    } catch (const std::runtime_error& error) {
        throw IoError(fmt::format("{}: {}", address, error.what()));
    }
}

/// An SVG is drawn when it is first shown: the large ones are pictures of screens that a run may never show.
Ptr<Asset> LoadImage(const AssetFile& file) {
    std::string bytes = file.ReadBytes();
    if (const std::optional<glm::ivec2> size = SvgSize(bytes, file.address)) {
        return New<ImageTexture>(
            size->x, size->y,
            [bytes = std::move(bytes), address = file.address, size] { return DecodeImage(bytes, address, size); },
            true);
    }
    return New<ImageTexture>(DecodeImage(bytes, file.address), true);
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

ImageTexture::ImageTexture(int width, int height, std::function<Bitmap()> decode, bool mipmaps)
    : decode_(std::move(decode)), width_(width), height_(height), mipmaps_(mipmaps) {
    firstChangedRow_ = 0;
    endOfChangedRows_ = height;
}

ImageTexture::~ImageTexture() = default;

const Bitmap& ImageTexture::Pixels() const {
    if (decode_) {
        const std::function<Bitmap()> decode = std::exchange(decode_, nullptr);
        // Blank, at the size promised, if it cannot be decoded.
        bitmap_ = Bitmap(width_, height_);
        Bitmap decoded = decode();
        if (decoded.width != width_ || decoded.height != height_) {
            throw std::runtime_error(fmt::format("The picture is {} x {} pixels, not {} x {} as its header says",
                                                 decoded.width, decoded.height, width_, height_));
        }
        bitmap_ = std::move(decoded);
    }
    return bitmap_;
}

void ImageTexture::SetPixels(Bitmap bitmap) {
    if (bitmap.width != Width() || bitmap.height != Height()) handle_.reset();
    decode_ = nullptr;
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
    Pixels();
    for (int row = 0; row < part.height; ++row) {
        std::copy_n(&part.At(0, row), part.width, &bitmap_.At(x, y + row));
    }
    MarkChanged();
    firstChangedRow_ = std::min(firstChangedRow_, y);
    endOfChangedRows_ = std::max(endOfChangedRows_, y + part.height);
}

void ImageTexture::Bind(int unit) {
    Pixels();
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
    const auto width = static_cast<size_t>(Width());
    const auto changed =
        std::span(bitmap_.pixels)
            .subspan(static_cast<size_t>(firstChangedRow_) * width, static_cast<size_t>(rowCount) * width);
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

void RenderTexture::MarkShown(Vector2 pixels, const Rect& part) {
    shown_ = glm::max(shown_, glm::abs(pixels));
    const Rect seen = part.Intersection(kWholeTexture);
    if (seen.size.x <= 0 || seen.size.y <= 0) return;
    if (!shownPart_) {
        shownPart_ = seen;
        return;
    }
    const Vector2 min = glm::min(shownPart_->Min(), seen.Min());
    shownPart_ = Rect{min, glm::max(shownPart_->Max(), seen.Max()) - min};
}

Vector2 RenderTexture::TakeShownSize() {
    const Vector2 size = glm::min(glm::round(std::exchange(shown_, {})), Size());
    if (size.x >= 1 && size.y >= 1) MarkChanged();
    return size;
}

Rect RenderTexture::TakeShownPart(Vector2 size) {
    const Rect part = std::exchange(shownPart_, std::nullopt).value_or(kWholeTexture);
    return {part.position * size, part.size * size};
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
