#pragma once

#include "engine/render/bitmap.h"

namespace Engine {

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
};

/// The cost of the frame drawn last.
struct FrameStats {
    int drawCalls = 0;
    int overlayDrawCalls = 0;  ///< The overlay's share of `drawCalls`.
    int triangles = 0;
    int cameras = 0;
};

/// What is drawn over the cameras' picture.
class Overlay {
public:
    virtual ~Overlay() = default;

    /// Called before any camera draws: the time to call `MarkShown` on each texture that will be seen.
    virtual void Prepare() = 0;
    /// Called with the frame bound at the screen's size, premultiplied blending on, and no depth test or culling.
    virtual void Draw() = 0;
};

/// Draws frames. Nothing touches GL until a frame is asked for, so a run without a window draws only its screenshots.
namespace Graphics {

GraphicsSettings& Settings();
FrameStats& Stats();
std::int64_t DrawnFrameCount();

/// The overlay must stay alive until it is replaced. This may be called during static initialisation.
void SetOverlay(Overlay* overlay);
/// For the overlay, in `Draw`: blurs all that has been drawn so far. It must then bind its program, vertex array and
/// textures again, and finds the scissor test off.
void BlurFrame();

/// Draws the shown render textures, the screen's cameras and the overlay. Throws DisplayError when there is no GL.
void DrawFrame();
/// Copies the frame drawn last to the window's back buffer.
void CopyFrameToWindow();
/// Draws a frame and returns it.
Bitmap Screenshot();

}  // namespace Graphics
}  // namespace Engine
