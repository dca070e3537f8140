#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"

namespace Engine {

/// What the cameras of a render texture drew, kept so that the next drawing can tell in which pixels it differs. A
/// pixel that no changed mesh or quad covers, before or after, comes out the same, so only the others are drawn again.
class DrawnStage {
public:
    /// Starts the record of a drawing of this many pixels.
    void Begin(int width, int height);
    /// Adds what one camera draws, in the order they draw, from its sorted list.
    void AddCamera(const DrawList& list, CameraClear clear, const Color& background, const Atmosphere& atmosphere,
                   const Sunlight& sun);

    /// The pixels, from the bottom left, in which this drawing may differ from `before`: none when they are alike, and
    /// nothing at all when they may differ anywhere.
    std::optional<PixelBox> ChangedSince(const DrawnStage& before) const;

private:
    struct CameraPart {
        Matrix4 viewProjection;
        Vector3 eye;
        CameraClear clear;
        Color background;
        Atmosphere atmosphere;
        Sunlight sun;
        bool isEmpty;

        bool operator==(const CameraPart&) const = default;
    };

    /// A mesh or a group of quads, in the order drawn.
    struct Piece {
        int camera;
        /// Of a mesh: its serial, placement and look. Meshes never change, and serials are never reused.
        int meshSerial;
        Matrix4 placement;
        Look look;
        bool isMirrored;
        /// Of quads: the texture's version, which no two textures share, and the corners.
        std::uint64_t textureVersion;
        int order;
        size_t firstCorner;
        size_t cornerCount;
        /// Whether it looks different at every moment even when nothing of it changes.
        bool changesWithTime;
        /// Where it can be seen; nothing when that cannot be told, as for a piece that reaches behind the camera.
        std::optional<PixelBox> pixels;
    };

    bool AreAlike(const Piece& piece, const DrawnStage& before, const Piece& old) const;

    std::optional<PixelBox> PixelsOf(const Matrix4& viewProjection, std::span<const Vector3> points) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<CameraPart> cameras_;
    std::vector<Piece> pieces_;
    std::vector<QuadCorner> corners_;
};

}  // namespace Engine
