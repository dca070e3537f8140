#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Engine {

class Texture;
struct Glyph;

/// Takes a widget's own space to screen pixels.
struct ScreenMapping {
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 origin;

    bool operator==(const ScreenMapping&) const = default;

    /// The x and y of a world matrix: under a canvas, the world is the screen.
    static ScreenMapping Of(const Matrix4& world);

    Vector2 ToScreen(Vector2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    /// False for a widget that is scaled to nothing or seen edge-on, which has no way back from the screen.
    bool HasArea() const;
    Vector2 ToLocal(Vector2 screen) const;
    /// The smallest upright screen rectangle around `local`.
    Rect BoundsOf(const Rect& local) const;
};

/// The points p with dot(normal, p) >= offset.
struct HalfPlane {
    Vector2 normal;
    float offset = 0;
};

/// What lies in both half-planes. The default half-plane holds everything.
using Wedge = std::array<HalfPlane, 2>;

/// A rectangle, with or without round corners, a border and a picture.
struct BoxPaint {
    Rect rect;
    Color color;
    float radius = 0;
    float borderWidth = 0;
    Color borderColor = kClear;
    Texture* picture = nullptr;
    Rect uv{{0, 0}, {1, 1}};  ///< From the picture's top-left corner.
    /// Brightens what lies behind instead of covering it.
    bool addsLight = false;
};

struct CanvasVertex {
    Vector2 position;
    Vector2 uv;
    Vector2 fromCenter;  ///< In pixels, along a box's own axes.
    /// A box: half its width and height, its radius and its border. A glyph: the range of its distance field and how
    /// far it is thickened. All in pixels.
    Vector4 shape;
    std::array<std::uint8_t, 4> color{};  ///< Premultiplied.
    std::array<std::uint8_t, 4> borderColor{};
    /// Switches, each 0 or 1.
    float isGlyph = 0;
    float hasPicture = 0;
    float greysPicture = 0;

    bool operator==(const CanvasVertex&) const = default;
};

/// A run of triangles that is drawn with one call.
struct CanvasBatch {
    int firstIndex = 0;
    int indexCount = 0;
    Texture* picture = nullptr;
    int glyphPage = -1;
    /// Whether everything drawn so far is blurred first.
    bool blursBackground = false;

    bool operator==(const CanvasBatch&) const = default;
};

/// A texture that a drawing shows, over this many screen pixels.
struct ShownPicture {
    Texture* texture = nullptr;
    Vector2 pixels;
    /// The part of the texture within the clip, in fractions of it.
    Rect part{{0, 0}, {1, 1}};

    bool operator==(const ShownPicture&) const = default;
};

struct CanvasDrawing {
    std::vector<CanvasVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<CanvasBatch> batches;
    /// The textures of which `Texture::MarkShown` is to be called before the frame is drawn.
    std::vector<ShownPicture> shownPictures;
    /// Whether an opaque box covers the whole screen, so that nothing drawn below the drawing can be seen. What was
    /// painted before that box is left out.
    bool coversScreen = false;

    bool operator==(const CanvasDrawing&) const = default;
};

/// What one widget painted, kept so that it can be put in a later drawing as it was.
struct PaintRecord {
    /// A run of triangles that needs one kind of batch, or a blur of what lies below.
    struct Piece {
        int indexCount = 0;
        Texture* picture = nullptr;
        int glyphPage = -1;
        bool isLarge = false;
        bool blursBackground = false;
    };

    std::vector<CanvasVertex> vertices;
    /// Counted from the record's first vertex.
    std::vector<std::uint32_t> indices;
    std::vector<Piece> pieces;
    std::vector<ShownPicture> shownPictures;
    /// Whether it covers the screen, so that what was painted before it is left out.
    bool coversScreen = false;

    void Clear() {
        vertices.clear();
        indices.clear();
        pieces.clear();
        shownPictures.clear();
        coversScreen = false;
    }
};

/// Turns what the widgets paint into clipped, batched triangles in screen pixels. It needs no graphics device.
class Painter {
public:
    /// What a widget inherits from its place in the canvas.
    struct State {
        ScreenMapping mapping;
        Rect clip;
        float alpha = 1;
        bool grey = false;

        bool operator==(const State&) const = default;
    };

    /// Starts an empty drawing, keeping the memory of the last.
    void Begin(Vector2 screenSize);
    void SetState(const State& state);
    /// Until the state is set again, only what lies in one of these wedges, in the widget's space, is painted.
    void KeepOnly(std::span<const Wedge> wedges);

    void PaintBox(const BoxPaint& box);
    /// `thickening` widens the shape all round, by at most a tenth of `size`: an outline is a thickened glyph below.
    void PaintGlyph(const Glyph& glyph, Vector2 pen, Vector2 size, Color color, float thickening = 0);
    void BlurBackground();
    /// Says that the box just painted shows this texture over so many screen pixels, which it needs to know before
    /// it is drawn, unless a box painted later covers it. `part` is the share of the texture that lies within the clip.
    void MarkShown(Texture& texture, Vector2 pixels, const Rect& part = {{0, 0}, {1, 1}});

    /// What is painted from now until `EndRecord` is also kept in `record`, which is emptied first.
    void BeginRecord(PaintRecord& record);
    void EndRecord();
    /// Paints again what was recorded, as it was, whatever the state.
    void Replay(const PaintRecord& record);

    /// The nearest point that lies on a pixel corner, which keeps an upright widget's edges crisp.
    Vector2 Snap(Vector2 local) const;

    const State& CurrentState() const { return state_; }
    const CanvasDrawing& Drawing() const { return drawing_; }

    /// Which picture of the canvases the drawing holds, as counted by whoever paints them. Begin leaves it alone.
    std::uint64_t picture = ~std::uint64_t{0};

private:
    struct Quad;

    std::array<std::uint8_t, 4> Pack(Color color) const;
    Rect SnapRect(const Rect& rect) const;
    void Emit(const Quad& quad);
    void EmitPolygon(const Quad& quad, std::span<const Vector2> points);
    CanvasBatch& BatchFor(const Quad& quad);
    CanvasBatch& BatchFor(Texture* picture, int glyphPage, bool isLarge);
    bool CoversScreen(const Quad& quad) const;
    /// For a box that covers the screen: nothing painted before it can be seen.
    void LeaveOutWhatLiesBelow();

    CanvasDrawing drawing_;
    Rect screen_;
    State state_;
    Vector2 scale_{1, 1};
    bool isUpright_ = true;
    std::vector<Wedge> wedges_;
    float largeArea_ = 0;
    bool lastQuadWasLarge_ = false;
    PaintRecord* record_ = nullptr;
    std::size_t recordedFromVertex_ = 0;
    std::size_t recordedFromIndex_ = 0;
};

}  // namespace Engine
