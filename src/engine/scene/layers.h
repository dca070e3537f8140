#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The names of the 32 layers. Layer 0 is "Default"; the asset "layers.xml" names the rest.
namespace Layers {

inline constexpr int kCount = 32;

void SetName(int layer, std::string name);
const std::string& Name(int layer);
/// By name, or by number written as text.
std::optional<int> Find(std::string_view name);
/// Throws for an unknown name.
int IndexOf(std::string_view name);

}  // namespace Layers

/// A set of layers.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Only(int layer) { return {1u << layer}; }
    /// Throws for an unknown name.
    static LayerMask Of(std::initializer_list<std::string_view> names);
    /// Layers separated by blanks: "Ground Building", "all", "all -UI", or nothing.
    static std::optional<LayerMask> Parse(std::string_view text);

    std::string ToString() const;
    constexpr bool Contains(int layer) const { return bits >> layer & 1; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
