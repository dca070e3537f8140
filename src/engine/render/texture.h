#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace Engine {

namespace Gl {
class Handle;
class Target;
}  // namespace Gl

/// The whole of a texture, in fractions of its size.
inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

/// A picture that can be drawn with. (0, 0) is its top left corner, and a shader sees it with premultiplied alpha.
class Texture : public Asset {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    Vector2 Size() const { return {Width(), Height()}; }

    /// Says that the coming frame shows the whole texture over this many screen pixels, of which only `part` (in
    /// fractions of the texture, from its top left) lies within the screen.
    virtual void MarkShown(Vector2 pixels, const Rect& part = kWholeTexture) {}
    /// Needs a GL context.
    virtual void Bind(int unit = 0) = 0;
    /// Whether every pixel is known to be wholly opaque.
    virtual bool IsOpaque() const { return false; }

    /// Changes whenever its pixels may have. No two textures share one, so a frame that shows the same textures at
    /// the same versions shows the same pixels.
    std::uint64_t Version() const { return version_; }

protected:
    Texture();
    void MarkChanged();

private:
    std::uint64_t version_ = 0;
};

/// A texture whose pixels are in main memory, such as a ".png" or ".svg" asset. They reach GL when it is first bound,
/// so it can be used without any.
class ImageTexture : public Texture {
public:
    /// Mipmaps suit a picture that is shown at many sizes and seldom changes.
    explicit ImageTexture(Bitmap bitmap, bool mipmaps = false);
    /// A picture of this size that `decode` gives when its pixels are first needed, which for a large picture that is
    /// seldom shown saves the time of decoding it.
    ImageTexture(int width, int height, std::function<Bitmap()> decode, bool mipmaps = false);
    ~ImageTexture() override;

    int Width() const override { return decode_ ? width_ : bitmap_.width; }
    int Height() const override { return decode_ ? height_ : bitmap_.height; }
    const Bitmap& Pixels() const;

    void SetPixels(Bitmap bitmap);
    /// Overwrites the part whose top left corner is (x, y). Throws std::out_of_range unless it fits.
    void SetPixels(int x, int y, const Bitmap& part);

    void Bind(int unit = 0) override;

private:
    void UploadChangedRows();

    mutable Bitmap bitmap_;
    /// Until the pixels are decoded: what decodes them, and their size.
    mutable std::function<Bitmap()> decode_;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_;
    std::unique_ptr<Gl::Handle> handle_;
    int firstChangedRow_ = 0;
    int endOfChangedRows_ = 0;
};

/// A texture that cameras draw into. It is drawn only in frames that show it, and no larger than it is shown.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    /// The size asked for, which gives its cameras their shape.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height);

    void MarkShown(Vector2 pixels, const Rect& part = kWholeTexture) override;
    void Bind(int unit = 0) override;
    bool IsOpaque() const override { return isOpaque_; }
    /// For the renderer, once the cameras have drawn into it.
    void SetOpaque(bool isOpaque) { isOpaque_ = isOpaque; }

    /// For the renderer: the size to draw at, which is zero unless it was marked as shown since the last call. A size
    /// above zero means that it is drawn again, and changes its version.
    Vector2 TakeShownSize();
    /// For the renderer, with `TakeShownSize`: the part of it that can be seen, in pixels of that size from its top
    /// left corner. Nothing outside it need be drawn.
    Rect TakeShownPart(Vector2 size);
    Gl::Target& Target();
    /// For the renderer: the version that the texture had when its cameras last drew into it, or zero.
    std::uint64_t DrawnVersion() const { return drawnVersion_; }
    void MarkDrawn() { drawnVersion_ = Version(); }

private:
    int width_ = 1;
    int height_ = 1;
    Vector2 shown_;
    /// The union of the parts marked as seen since the renderer last took it.
    std::optional<Rect> shownPart_;
    bool isOpaque_ = false;
    std::uint64_t drawnVersion_ = 0;
    std::unique_ptr<Gl::Target> target_;
};

}  // namespace Engine
