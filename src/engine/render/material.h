#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/core/enumeration.h"

namespace Engine {

/// How a surface is coloured.
///   Lit       by the sun and the ambient light
///   Unlit     in its own colour
///   Additive  adds its colour to what lies behind
///   Stripes   lit, with bands across its z axis that scroll by "_Speed"
///   Shadow    fades from the middle of its uv square outwards, and is as dark as half of "_Alpha"
///   Warning   is strongest at the rim of its uv square, and wiped out from the middle by "_Gradient"
TORVEX_ENUM(Shading, Lit, Unlit, Additive, Stripes, Shadow, Warning);

/// All that the shader is told about one drawn shape.
struct Look {
    Shading shading = Shading::Lit;
    Color color;
    /// At 1 the surface shows its full colour whatever the light; beyond that it burns out.
    float emission = 0;
    Vector3 glow;
    float dissolve = 0;
    float flash = 0;
    /// The scroll speed of `Stripes`, or the wipe of `Warning`.
    float pattern = 0;

    /// This look with another's colour and effects laid over it.
    Look Under(const Look& other) const;
    bool IsOpaque() const;
    bool operator==(const Look&) const = default;
};

/// A look, and named values that change it. A ".mat" file holds one, as `<Material color="#E5484D" emission="1"/>`.
/// Any name can be set and read back; these are seen:
///   "_TintColor"      multiplies the colour
///   "_Alpha"          dissolves the surface, from 0 (whole) to 1 (gone)
///   "_Fresnel_togle"  makes it flash white, most of all at its edges
///   "_In"             makes it glow with heat, and "_Fire_Alpha", "_Venom_Alpha", "_Ice_Alpha" and "_Lightning_Alpha"
///                     in the colours of those elements
///   "_Speed", "_Gradient"  see `Shading`
class Material : public Asset {
public:
    Shading shading = Shading::Lit;
    Color color;
    float emission = 0;
    /// The first value of "_Speed".
    float speed = 0;

    void SetVector(std::string_view valueName, Vector4 value);
    void SetFloat(std::string_view valueName, float value);
    void SetInt(std::string_view valueName, int value);
    void SetColor(std::string_view valueName, Color value);

    // A value that was never set is zero, but for "_TintColor", which is white.
    Vector4 GetVector(std::string_view valueName) const;
    float GetFloat(std::string_view valueName) const;
    int GetInt(std::string_view valueName) const;
    Color GetColor(std::string_view valueName) const;

    /// `base` in this material. Its shading holds unless the material has another than `Lit`.
    Look ApplyTo(Look base) const;

private:
    const Vector4* Find(std::string_view valueName) const;

    std::vector<std::pair<std::string, Vector4>> values_;
};

}  // namespace Engine
