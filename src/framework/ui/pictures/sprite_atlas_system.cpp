/*
 * Finds sprites by name and caches them together with the atlases they come from. `Init` reads the
 * table `dic_`, from atlas key to sprite names, and the lookups depend on it. `GetSprite` then
 * loads an atlas the first time one of its sprites is asked for. Unloading empties the caches but
 * keeps the table, so the sprites can be loaded again on demand.
 */
#include "framework/ui/pictures/sprite_atlas_system.h"

#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_mgr.h"

namespace Torvex {

Ptr<AsyncProcess> SpriteAtlasSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    const std::string file = FilePathUtil::PersistentDataPath4Res() + ResKitConst::DynamicSpriteAtlasJson;
    RunGuarded(this, [&] { dic_ = FromJson<decltype(dic_)>(Json::Load(file)); });
    process->SetCompelete(true);
    return process;
}

Ptr<Sprite> SpriteAtlasSystem::GetSprite(const std::string& name) {
    if (name.empty()) {
        GameLog::LogError("不能从图集中获取sprite name 为null的图片，检查数据配置或者其他配置是否正确！！！");
        return nullptr;
    }
    if (const auto cached = spriteDic_.find(name); cached != spriteDic_.end()) return cached->second;

    // A name listed in the table is looked for only in its atlas; the icon is tried only for names
    // that no atlas lists.
    if (const std::optional<std::string> key = GetSpriteAtlasKeyBySpriteName(name)) {
        LoadSpriteAtlas(*key);
        LoadSpriteFromSpriteAtlas(*key, name);
    } else if (const Ptr<Sprite> glyph = Sprite::FromIcon(name)) {
        spriteDic_[name] = glyph;
    }
    // Both branches report success through the cache. A miss is not stored, so asking again
    // repeats the search and the error.
    if (spriteDic_.contains(name)) return spriteDic_.at(name);

    Log::Error(Format("图集中没有找到图片：{0}", name) + AskedByActing());
    return nullptr;
}

std::optional<std::string> SpriteAtlasSystem::GetSpriteAtlasKeyBySpriteName(const std::string& spriteName) const {
    for (const auto& [key, spriteNames] : dic_) {
        // If several atlases list the name, the first in the table's order wins.
        if (std::ranges::find(spriteNames, spriteName) != spriteNames.end()) return key;
    }
    return std::nullopt;
}

void SpriteAtlasSystem::LoadSpriteAtlas(const std::string& key) {
    if (spriteAtlasDic_.contains(key)) return;

    const auto atlas = ResMgr::LoadSync<SpriteAtlas>(key, ResSuffix::spriteatlas);
    if (!atlas) return GameLog::LogErrorFormat("没有找到 {0} 图集文件", key);

    spriteAtlasDic_[key] = atlas;
    GameLog::LogFormat("加载图集：{0} 成功", key);
}

void SpriteAtlasSystem::LoadSpriteFromSpriteAtlas(const std::string& key, const std::string& spriteName) {
    // The atlas is absent when its load failed; nothing is cached then, and `GetSprite` reports
    // the miss.
    if (spriteDic_.contains(spriteName) || !spriteAtlasDic_.contains(key)) return;
    if (const Ptr<Sprite> sprite = spriteAtlasDic_.at(key)->GetSprite(spriteName)) spriteDic_[spriteName] = sprite;
}

void SpriteAtlasSystem::InitAllSpriteAtlas() {
    for (const auto& [key, spriteNames] : dic_) {
        LoadSpriteAtlas(key);
        for (const std::string& spriteName : spriteNames) {
            LoadSpriteFromSpriteAtlas(key, spriteName);
        }
    }
}

void SpriteAtlasSystem::UnLoadSpriteAtlas(const std::string& key) {
    if (!dic_.contains(key)) return;

    // Cached sprites go along with their atlas, since they would otherwise still be handed out.
    // Icon sprites that no atlas lists stay.
    for (const std::string& spriteName : dic_.at(key)) {
        spriteDic_.erase(spriteName);
    }
    spriteAtlasDic_.erase(key);
    ResMgr::UnloadUnusedAssetsAndTryGC();
}

void SpriteAtlasSystem::UnLoadSpriteAtlas() {
    // This also drops the cached icons. Both caches are emptied before the unload, so that they no
    // longer hold on to the assets.
    spriteDic_.clear();
    spriteAtlasDic_.clear();
    ResMgr::UnloadUnusedAssetsAndTryGC();
}

}  // namespace Torvex
