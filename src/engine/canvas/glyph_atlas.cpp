/*
 * Turns glyphs into signed distance fields and packs them into square pages. PictureOf makes a
 * picture when a glyph is first asked for: Add has it rasterised at twice the final resolution,
 * measures distances on that grid, averages them down to texels and writes these where Reserve
 * finds room. Pictures are keyed by the glyph's address and, like the pages, stay for the life of
 * the process.
 */
#include "engine/canvas/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace Engine::GlyphAtlas {
namespace {

constexpr int kTextTexelsPerEm = 48;
constexpr int kIconTexelsPerEm = 80;
constexpr int kOversampling = 2;
constexpr float kFar = 1e9f;

/// A grid that holds, after `Spread`, each cell's squared distance to the nearest seeded cell.
class SquaredDistances {
public:
    SquaredDistances(int width, int height, float initial)
        : width_(width), height_(height), cells_(static_cast<size_t>(width) * height, initial) {}

    float& At(int x, int y) { return cells_[y * width_ + x]; }

    // Squares of the two directions add up, so two passes give the true distance. For a cell 3
    // across and 4 down from a seed, the columns bring 16 into its row and the rows add 9, which
    // makes 25.
    void Spread() {
        const int longest = std::max(width_, height_);
        values_.resize(longest);
        apexes_.resize(longest);
        starts_.resize(longest + 1);
        for (int x = 0; x < width_; ++x) {
            SpreadLine(&At(x, 0), width_, height_);
        }
        for (int y = 0; y < height_; ++y) {
            SpreadLine(&At(0, y), 1, width_);
        }
    }

private:
    /// Felzenszwalb and Huttenlocher's transform: the lower envelope of the parabolas that stand on the cells.
    void SpreadLine(float* line, int stride, int count) {
        int last = -1;
        for (int i = 0; i < count; ++i) {
            // Copied out, because the second loop overwrites the line while it still needs the old
            // values.
            values_[i] = line[static_cast<std::ptrdiff_t>(i) * stride];
            if (values_[i] >= kFar) continue;
            // An apex whose stretch would begin only after the new parabola has taken over is
            // nowhere the lowest, so it is dropped.
            while (last > 0 && Crossing(apexes_[last], i) <= starts_[last]) {
                --last;
            }
            starts_[last + 1] = last < 0 ? -kFar : Crossing(apexes_[last], i);
            apexes_[++last] = i;
        }
        // Without a seed the line stays far; a column like that is filled by the pass over the
        // rows.
        if (last < 0) return;

        for (int i = 0, current = 0; i < count; ++i) {
            while (current < last && starts_[current + 1] < i) {
                ++current;
            }
            const int apex = apexes_[current];
            line[static_cast<std::ptrdiff_t>(i) * stride] = values_[apex] + static_cast<float>((i - apex) * (i - apex));
        }
    }

    // Where the parabolas on a and b meet; a must lie before b. With value 0 at cell 0 and 8 at
    // cell 4, that is (8 + 16) / 8 = 3.
    float Crossing(int a, int b) const { return (values_[b] - values_[a] + b * b - a * a) / (2.0f * (b - a)); }

    int width_;
    int height_;
    std::vector<float> cells_;
    std::vector<float> values_;
    std::vector<int> apexes_;
    std::vector<float> starts_;
};

/// The signed distance, in pixels and positive inside, around a rasterised glyph. Row 0 is the top.
class DistanceField {
public:
    DistanceField(const GlyphCoverage& coverage, int margin, glm::ivec2 size)
        : toInside_(size.x, size.y, kFar), toOutside_(size.x, size.y, 0) {
        for (int y = 0; y < coverage.height; ++y) {
            for (int x = 0; x < coverage.width; ++x) {
                Seed(x + margin, y + margin, coverage.pixels[y * coverage.width + x] / 255.0f);
            }
        }
        toInside_.Spread();
        toOutside_.Spread();
    }

    /// The mean over the pixels of one texel.
    float AtTexel(int x, int y) {
        float sum = 0;
        for (int row = y * kOversampling; row < (y + 1) * kOversampling; ++row) {
            for (int column = x * kOversampling; column < (x + 1) * kOversampling; ++column) {
                sum += std::sqrt(toOutside_.At(column, row)) - std::sqrt(toInside_.At(column, row));
            }
        }
        return sum / (kOversampling * kOversampling);
    }

private:
    /// The edge runs through a partly covered pixel, off its centre by as much as the coverage is off one half.
    void Seed(int x, int y, float covered) {
        if (covered == 0) return;
        // A pixel covered to 0.75 gets 0.0625 as its squared distance to the outside and 0 to the
        // inside, so it counts as 0.25 in AtTexel; one covered to 0.25 counts as -0.25.
        const float depth = covered - 0.5f;
        toInside_.At(x, y) = depth < 0 ? depth * depth : 0;
        toOutside_.At(x, y) = covered == 1 ? kFar : (depth > 0 ? depth * depth : 0);
    }

    SquaredDistances toInside_;
    SquaredDistances toOutside_;
};

class Atlas {
public:
    const GlyphPicture& PictureOf(const Glyph& glyph) {
        if (auto found = pictures_.find(&glyph); found != pictures_.end()) return found->second;
        // A glyph without pixels, such as a space, is remembered as an empty picture and not
        // rasterised again.
        return pictures_[&glyph] = Add(glyph);
    }

    const Page& PageAt(int index) const { return pages_.at(index); }

private:
    GlyphPicture Add(const Glyph& glyph) {
        const int texelsPerEm = glyph.isIcon ? kIconTexelsPerEm : kTextTexelsPerEm;
        const int pixelsPerEm = texelsPerEm * kOversampling;
        const GlyphCoverage coverage = Fonts::Rasterise(glyph, pixelsPerEm);
        if (coverage.pixels.empty()) return {};

        const float range = kDistanceRange * pixelsPerEm;
        // Distances beyond half the range are clamped below, so a wider margin would add nothing.
        const int margin = static_cast<int>(range / 2);
        // Rounded up to whole texels: 41 pixels with a margin of 6 take (41 + 12 + 1) / 2 = 27.
        const glm::ivec2 texels =
            (glm::ivec2(coverage.width, coverage.height) + 2 * margin + kOversampling - 1) / kOversampling;
        DistanceField field(coverage, margin, texels * kOversampling);

        // Must come before pages_.back(), as it may add a page.
        const glm::ivec2 corner = Reserve(texels);
        Page& page = pages_.back();
        for (int y = 0; y < texels.y; ++y) {
            // The field has its top row first and the page its bottom row, hence the flip; bounds
            // and uv both start at the bottom left.
            std::uint8_t* row = &page.texels[(corner.y + texels.y - 1 - y) * kPageSize + corner.x];
            for (int x = 0; x < texels.x; ++x) {
                row[x] = std::lround(255 * std::clamp(0.5f + field.AtTexel(x, y) / range, 0.0f, 1.0f));
            }
        }
        ++page.revision;

        const Vector2 bottomLeft(coverage.left - margin, coverage.top + margin - texels.y * kOversampling);
        return {
            .page = static_cast<int>(pages_.size()) - 1,
            .bounds = {bottomLeft / static_cast<float>(pixelsPerEm), Vector2(texels) / static_cast<float>(texelsPerEm)},
            .uv = {Vector2(corner) / float{kPageSize}, Vector2(texels) / float{kPageSize}}};
    }

    /// Fills the last page shelf by shelf, with a texel between neighbours.
    glm::ivec2 Reserve(glm::ivec2 size) {
        // Wrapping comes first, so that the height is checked for the new shelf.
        if (cursor_.x + size.x > kPageSize) cursor_ = {0, shelfTop_};
        if (pages_.empty() || cursor_.y + size.y > kPageSize) {
            pages_.push_back({std::vector<std::uint8_t>(static_cast<size_t>(kPageSize) * kPageSize)});
            cursor_ = {0, 0};
            shelfTop_ = 0;
        }
        const glm::ivec2 corner = cursor_;
        cursor_.x += size.x + 1;
        shelfTop_ = std::max(shelfTop_, corner.y + size.y + 1);
        return corner;
    }

    std::unordered_map<const Glyph*, GlyphPicture> pictures_;
    // A deque leaves its elements in place when one is added at the end, so references from PageAt
    // hold.
    std::deque<Page> pages_;
    glm::ivec2 cursor_{0, 0};
    int shelfTop_ = 0;
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

}  // namespace

const GlyphPicture& PictureOf(const Glyph& glyph) {
    return TheAtlas().PictureOf(glyph);
}

const Page& PageAt(int index) {
    return TheAtlas().PageAt(index);
}

}  // namespace Engine::GlyphAtlas
