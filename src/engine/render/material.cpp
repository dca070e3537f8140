/*
 * Works out how a surface looks from a material's fields and its named values. `LoadMaterial`
 * fills the fields from XML, the setters keep named values in a small list, and `ApplyTo` lays
 * both over a base look by way of `Look::Under`. Names without a meaning here are stored and read
 * back, but change no look.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/core/reflection.h"
#include "engine/io/xml.h"

namespace Engine {
namespace {

constexpr std::string_view kTint = "_TintColor";
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kFlash = "_Fresnel_togle";
constexpr std::string_view kSpeed = "_Speed";
constexpr std::string_view kGradient = "_Gradient";
constexpr float kFullShadowAlpha = 2;

const std::pair<std::string_view, Vector3> kGlows[] = {
    {"_In", {0.60f, 0.18f, 0.02f}},
    {"_Fire_Alpha", {0.50f, 0.16f, 0.00f}},
    {"_Venom_Alpha", {0.06f, 0.40f, 0.03f}},
    {"_Ice_Alpha", {0.02f, 0.30f, 0.50f}},
    {"_Lightning_Alpha", {0.28f, 0.16f, 0.55f}},
};

Ptr<Asset> LoadMaterial(const AssetFile& file) {
    const XmlNode element = file.ReadXml();
    if (element.tag != "Material") element.Fail("<Material> is expected");
    const Ptr<Material> material = New<Material>();
    ReadFields(element, TypeOf<Material>(), material.GetObject());
    return material;
}

const AssetFormat kMaterialFormat(".mat", typeid(Material), LoadMaterial);

}  // namespace

TORVEX_TYPE(Material, Asset, shading, color, emission, speed);

Look Look::Under(const Look& other) const {
    // `Lit` counts as no choice of its own, so it never replaces another shading. Dissolve and
    // flash take the stronger of the two, so two halves stay a half, while emission, glow and
    // pattern add up.
    return {.shading = other.shading == Shading::Lit ? shading : other.shading,
            .color = color * other.color,
            .emission = emission + other.emission,
            .glow = glow + other.glow,
            .dissolve = std::max(dissolve, other.dissolve),
            .flash = std::max(flash, other.flash),
            .pattern = pattern + other.pattern};
}

bool Look::IsOpaque() const {
    return color.a >= 1 && (shading == Shading::Lit || shading == Shading::Unlit || shading == Shading::Stripes);
}

void Material::SetVector(std::string_view valueName, Vector4 value) {
    // One entry for each name, so a second call replaces the first value.
    const auto entry = std::ranges::find_if(values_, [&](const auto& named) { return named.first == valueName; });
    if (entry == values_.end()) {
        values_.emplace_back(valueName, value);
    } else {
        entry->second = value;
    }
}

void Material::SetFloat(std::string_view valueName, float value) {
    SetVector(valueName, {value, 0, 0, 0});
}

void Material::SetInt(std::string_view valueName, int value) {
    SetFloat(valueName, static_cast<float>(value));
}

void Material::SetColor(std::string_view valueName, Color value) {
    SetVector(valueName, {value.r, value.g, value.b, value.a});
}

Vector4 Material::GetVector(std::string_view valueName) const {
    if (const Vector4* value = Find(valueName)) return *value;
    // The field answers only until "_Speed" is set by name; from then on the named value hides it.
    if (valueName == kSpeed) return {speed, 0, 0, 0};
    return Vector4(valueName == kTint ? 1 : 0);
}

float Material::GetFloat(std::string_view valueName) const {
    return GetVector(valueName).x;
}

int Material::GetInt(std::string_view valueName) const {
    // Cuts the fraction off: 2.9 is read as 2.
    return static_cast<int>(GetFloat(valueName));
}

Color Material::GetColor(std::string_view valueName) const {
    const Vector4 value = GetVector(valueName);
    return {value.x, value.y, value.z, value.w};
}

Look Material::ApplyTo(Look base) const {
    Look look = base.Under({.shading = shading, .color = color * GetColor(kTint), .emission = emission});
    // Ahead of the early return, since the `speed` field scrolls the stripes even when no value
    // was named.
    if (look.shading == Shading::Stripes) look.pattern = GetFloat(kSpeed);
    if (values_.empty()) return look;

    if (look.shading == Shading::Warning) look.pattern = GetFloat(kGradient);
    // "_Alpha" has two opposite senses. For a shadow it is strength, where 0 hides it, 1 halves
    // its alpha and 2 or more leaves it full; elsewhere it dissolves, and 0 leaves the surface
    // whole. `Find` tells an unset value from zero, so a shadow without one keeps its full alpha.
    if (const Vector4* alpha = Find(kAlpha); alpha && look.shading == Shading::Shadow) {
        look.color.a *= Clamp01(alpha->x / kFullShadowAlpha);
    } else if (alpha) {
        look.dissolve = Clamp01(alpha->x);
    }
    look.flash = Clamp01(GetFloat(kFlash));
    for (const auto& [valueName, glow] : kGlows) {
        look.glow += glow * Clamp01(GetFloat(valueName));
    }
    return look;
}

// The pointer is into `values_`, so it holds only until a value is next set.
const Vector4* Material::Find(std::string_view valueName) const {
    const auto entry = std::ranges::find_if(values_, [&](const auto& named) { return named.first == valueName; });
    return entry == values_.end() ? nullptr : &entry->second;
}

}  // namespace Engine
