/*
 * Loads level files into checked records and keeps one record per level id. GetLevelInfo goes
 * through the cache and falls back to LoadLevelData, which parses the JSON, validates it and turns
 * any JsonError into a logged error and a null result. Code that receives a record can therefore
 * rely on what Validate demands.
 */
#include "game/battle/level/level_mgr.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/data/config/level_data.h"

namespace Game::LevelMgr {
namespace {

std::map<int, Ptr<LevelInfo>>& Cache() {
    // Allocated and not deleted, so the map is still there while other statics are destroyed at
    // exit.
    static auto& levels = *new std::map<int, Ptr<LevelInfo>>;
    return levels;
}

template <class T>
bool HasGap(const std::vector<Ptr<T>>& records) {
    return std::ranges::any_of(records, [](const Ptr<T>& record) { return !record; });
}

/// Throws for what the flow could not play.
void Validate(const LevelInfo& level, int id) {
    if (level.ID != id) throw JsonError(Format("its ID is {0}", level.ID));
    if (level.nodeDatas.empty()) throw JsonError("it has no nodes");

    for (int index = 0; index < std::ssize(level.nodeDatas); ++index) {
        const Ptr<NodeInfo>& node = level.nodeDatas[index];
        // Nodes are looked up by index elsewhere, so a nodeID of 2 at index 1 would make "the next
        // node" mean the wrong one.
        if (!node || node->nodeID != index) throw JsonError(Format("the node at index {0} needs that nodeID", index));

        const auto isBroken = [](const Ptr<MonsterWaveInfo>& wave) { return !wave || HasGap(wave->monsters); };
        if (std::ranges::any_of(node->monsterWaveDatas, isBroken)) {
            throw JsonError(Format("node {0} has a wave or a monster that is null", index));
        }
    }
}

}  // namespace

Ptr<LevelInfo> GetLevelInfo(int id) {
    // A failed load leaves a null entry, which counts as not loaded: the next ask tries the file
    // again.
    Ptr<LevelInfo>& level = Cache()[id];
    if (!level) level = LoadLevelData(id);
    return level;
}

Ptr<LevelInfo> GetLevelInfo(const LevelData& data) {
    return GetLevelInfo(data.ID);
}

void Forget() {
    Cache().clear();
}

Ptr<LevelInfo> LoadLevelData(int id) {
    const std::string name = Format("level_{0}", id);
    const auto file = ResMgr::Has(name, ResSuffix::json) ? ResMgr::LoadSync<TextAsset>(name, ResSuffix::json) : nullptr;
    if (!file) {
        Log::Error(Format("关卡{0}不存在！", id));
        return nullptr;
    }

    try {
        const auto level = New<LevelInfo>();
        FromJson(Json::Parse(file->text, name), *level, UnknownMembers::Refuse);
        Validate(*level, id);
        return level;
    } catch (const JsonError& error) {
        Log::Error(Format("{0}.json cannot be played: {1}", name, error.what()));
        return nullptr;
    }
}

void SaveLevelData(std::string_view jsonData, int id) {
    // The first digit of the id names the chapter: 110105 goes to Chapter1 as level_110105.json.
    // The cache is not touched, so a level already loaded keeps its old record until Forget.
    const std::string chapter = std::to_string(id).substr(0, 1);
    Files::Write(
        Format("{0}/Bundles/Chapter{1}/GameRes/LevelData/level_{2}.json", Paths::DataDir().string(), chapter, id),
        jsonData);
}

}  // namespace Game::LevelMgr
