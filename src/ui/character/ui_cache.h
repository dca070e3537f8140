#pragma once

#include "framework/ui/pictures/sprite_atlas_system.h"
#include "game/namespace.h"

namespace Game::UICache {

/// A sprite of an atlas, or a glyph of the icon font. Empty for an empty name.
inline Ptr<Sprite> GetSprite(const std::string& name) {
    return SpriteAtlasSystem::Instance().GetSprite(name);
}

}  // namespace Game::UICache
