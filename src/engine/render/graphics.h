#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace Engine {

class Texture;

/// The quality switches. Bloom and depth of field belong to the `PostEffects` component.
struct GraphicsSettings {
    int qualityLevel = 0;
    /// The world is drawn at this fraction of the screen's size. The overlay is always sharp.
    float renderScale = 1;
    /// Edges are smoothed at two samples or more.
    int antiAliasing = 0;
    /// Textures in the world are seen at full (0), half (1) or quarter (2) size.
    int textureMipLimit = 0;
    /// Frames drawn a second; zero or less for as many as are simulated.
    int targetFrameRate = 60;
    /// Whether the overlay's `Graphics::BlurFrame` takes effect.
    bool blur = false;

    bool operator==(const GraphicsSettings&) const = default;
};

/// How the coming frame differs from the one drawn last.
enum class FrameChange {
    None,    ///< Not at all: the window can go on showing the frame drawn last.
    Canvas,  ///< In what the overlay draws, the screen's size or the settings.
    Stage,   ///< A camera draws into a texture that the frame shows, such as a screen's 3D stage.
    World,   ///< A camera draws on the screen.
};

/// The cost of the frame drawn last.
struct FrameStats {
    int drawCalls = 0;
    int overlayDrawCalls = 0;  ///< The overlay's share of `drawCalls`.
    int triangles = 0;
    int cameras = 0;
    /// The pixels of render textures drawn again, and those of the screen that the overlay painted again.
    int stagePixels = 0;
    int overlayPixels = 0;
};

/// A box of whole pixels, from `x0` and `y0` up to but not including `x1` and `y1`.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    /// The least box round both; an empty box adds nothing.
    PixelBox Union(const PixelBox& other) const;
    PixelBox Intersection(const PixelBox& other) const;
    /// An empty box stays empty.
    PixelBox Grown(int pixels) const {
        return IsEmpty() ? PixelBox{} : PixelBox{x0 - pixels, y0 - pixels, x1 + pixels, y1 + pixels};
    }
    int Area() const { return IsEmpty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

/// The pixels of a render texture, from its top left corner, that its latest drawing changed: all others are as they
/// were at version `before`.
struct TextureChange {
    const Texture* texture = nullptr;
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    /// The size it is drawn at.
    Vector2 size;
    PixelBox pixels;
};

/// What is drawn over the cameras' picture.
class Overlay {
public:
    virtual ~Overlay() = default;

    /// Called before any camera draws: the time to call `MarkShown` on each texture that will be seen. Says whether
    /// `Draw` would now draw anything other than it did the last time.
    virtual bool Prepare() = 0;
    /// Whether what it draws covers the whole screen with opaque paint, so that no camera's picture on the screen
    /// can be seen. Known once it has prepared.
    virtual bool CoversScreen() const { return false; }
    /// Called once the textures are drawn, in a frame whose picture still holds what `Draw` drew last over a clear
    /// screen: the screen pixels that must be painted again for the textures that changed, from the top left. Nothing
    /// when it may be any of them.
    virtual std::optional<PixelBox> ChangedPixels(std::span<const TextureChange> changes) { return std::nullopt; }
    /// Called with the frame bound at the screen's size, premultiplied blending on, and no depth test or culling. The
    /// scissor test may hold it to the pixels that `ChangedPixels` gave.
    virtual void Draw() = 0;
};

/// Draws frames. Nothing touches GL until a frame is asked for, so a run without a window draws only its screenshots.
namespace Graphics {

GraphicsSettings& Settings();
FrameStats& Stats();
/// Frames shown so far, whether drawn or kept.
std::int64_t DrawnFrameCount();

/// The overlay must stay alive until it is replaced. This may be called during static initialisation. Returns the one
/// that it replaces.
Overlay* SetOverlay(Overlay* overlay);
/// For the overlay, in `Draw`: blurs all that has been drawn so far. It must then bind its program, vertex array and
/// textures again, and finds the scissor test off.
void BlurFrame();

/// Readies the coming frame, in which the overlay paints, and says how it differs from the frame drawn last. A frame
/// that shows a camera's picture always differs, for nothing tells whether that has moved.
FrameChange PrepareFrame();
/// The frames a second to draw at most: the lobby's 3D stage animates at `kStageFrameRate`, and everything else at the
/// settings' rate.
int FrameRateFor(FrameChange change);
constexpr int kStageFrameRate = 30;

/// How many pixels beside a pixel edge smoothing reads.
constexpr int kSmoothingReach = 4;

struct PixelColumns {
    int first = 0;
    int count = 0;

    bool operator==(const PixelColumns&) const = default;
};

/// The columns of a render texture `width` pixels wide to draw when only `part` of it (in its pixels) can be seen:
/// those of the part and the ones beside it that edge smoothing reads, within the texture.
PixelColumns SeenColumns(const Rect& part, int width);

/// Draws the shown render textures, the screen's cameras and the overlay: the frame that `PrepareFrame` readied in
/// this step, or a fresh one. Throws DisplayError when there is no GL.
void DrawFrame();
/// Counts the frame drawn last as shown again, in place of drawing an unchanged one.
void KeepFrame();
/// Copies the frame drawn last to the window's back buffer.
void CopyFrameToWindow();
/// Draws a frame and returns it.
Bitmap Screenshot();

}  // namespace Graphics
}  // namespace Engine
