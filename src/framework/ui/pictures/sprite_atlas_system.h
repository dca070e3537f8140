#pragma once

#include <optional>
#include <unordered_map>

#include "engine/canvas/sprite.h"
#include "framework/core/services/singleton.h"

namespace Torvex {

/// Finds sprites by name in the atlases of "DynamicSpriteAtlasData.json", loading each atlas when it is first needed.
class SpriteAtlasSystem final : public Singleton<SpriteAtlasSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// A name in no atlas may be a glyph of the icon font. Any other is an error of the content, and gives nothing.
    Ptr<Sprite> GetSprite(const std::string& name);
    /// The first atlas that lists it.
    std::optional<std::string> GetSpriteAtlasKeyBySpriteName(const std::string& spriteName) const;

    void LoadSpriteAtlas(const std::string& key);
    void LoadSpriteFromSpriteAtlas(const std::string& key, const std::string& spriteName);
    void InitAllSpriteAtlas();
    void UnLoadSpriteAtlas(const std::string& key);
    void UnLoadSpriteAtlas();

private:
    /// The sprite names of each atlas.
    OrderedMap<std::string, std::vector<std::string>> dic_;
    std::unordered_map<std::string, Ptr<SpriteAtlas>> spriteAtlasDic_;
    std::unordered_map<std::string, Ptr<Sprite>> spriteDic_;
};

}  // namespace Torvex
