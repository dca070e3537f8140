/*
 * Holds the names of the layers and converts between names, numbers and masks. Words in either
 * direction of input go through Layers::Find; for an unknown one LayerMask::Of throws, while
 * LayerMask::Parse returns nothing.
 */
#include "engine/scene/layers.h"

#include <fmt/core.h>

#include <array>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    // Built on the first call, so static initialisers elsewhere can use it. The names after the
    // first start out empty.
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    // An index outside 0 to 31 throws std::out_of_range.
    Names().at(layer) = std::move(name);
}

const std::string& Layers::Name(int layer) {
    return Names().at(layer);
}

std::optional<int> Layers::Find(std::string_view name) {
    // An empty name skips the loop, as it would otherwise match the first unnamed layer.
    for (int layer = 0; layer < kCount && !name.empty(); ++layer) {
        if (Names()[layer] == name) return layer;
    }
    // Names win over numbers: "5" finds a layer named "5" before layer 5. "32" is out of range and
    // finds nothing.
    const std::optional<int> number = ParseInt(name);
    return number && *number >= 0 && *number < kCount ? number : std::nullopt;
}

int Layers::IndexOf(std::string_view name) {
    const std::optional<int> layer = Find(name);
    if (!layer) throw std::invalid_argument(fmt::format("there is no layer '{}'", name));
    return *layer;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Only(Layers::IndexOf(name));
    }
    return mask;
}

std::optional<LayerMask> LayerMask::Parse(std::string_view text) {
    LayerMask mask;
    for (const std::string& word : Split(text, ' ')) {
        if (word.empty()) continue;
        if (word == "all") {
            mask = All();
            continue;
        }

        const bool isExcluded = word.starts_with('-');
        const std::optional<int> layer = Layers::Find(word.substr(isExcluded ? 1 : 0));
        if (!layer) return std::nullopt;
        // Words apply from left to right: "all -Default" leaves every bit but bit 0, whereas
        // "-Default all" ends with all of them.
        mask = isExcluded ? mask & ~Only(*layer) : mask | Only(*layer);
    }
    return mask;
}

std::string LayerMask::ToString() const {
    std::vector<std::string> words;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (Contains(layer)) words.push_back(Layers::Name(layer).empty() ? std::to_string(layer) : Layers::Name(layer));
    }
    return Join(words, " ");
}

}  // namespace Engine
