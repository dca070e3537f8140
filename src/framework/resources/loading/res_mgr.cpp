/*
 * Resolves resource names to addresses, starts loads through `AssetRes`, and reads the
 * configuration files at start-up. Lookups go through `Table`, which prefers the table that `Init`
 * read and otherwise builds one from the mounted assets. A load with a time-out has two parties,
 * the load itself and a waiting routine, which share one `PendingLoad`.
 */
#include "framework/resources/loading/res_mgr.h"

#include <malloc.h>

#include "engine/assets/assets.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"
#include "engine/io/json_binding.h"
#include "framework/core/config/device.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/game_version.h"
#include "framework/resources/loading/resource_table.h"

namespace Torvex {

TORVEX_STRUCT(GameVersion, version, dataVersion, bundleVersion, isForceUpdate, isOverrideInstall, overrideVersion,
              isForceModify);

namespace ResMgr {
namespace {

std::optional<ResourceTable> resDataDic;
std::optional<ResourceTable> tableOfMounts;

// The comma expression adds the listener while statics are initialised; the bool exists only to
// carry it. A change of mounts merely drops the table, and the next lookup that needs it builds it
// anew.
const bool kFollowsMounts = (Assets::OnMountsChanged().Add([] { tableOfMounts.reset(); }), true);

// The reference must not be kept across `Init`, `Forget` or a change of mounts, each of which can
// replace or destroy the map behind it.
const ResourceTable& Table() {
    if (resDataDic) return *resDataDic;

    if (!tableOfMounts) {
        std::vector<std::string> addresses;
        for (const AssetFile& file : Assets::List()) {
            addresses.push_back(file.address);
        }
        tableOfMounts = BuildResourceTable(addresses);
    }
    return *tableOfMounts;
}

/// A load whose caller is told once, of the asset or of the time-out, whichever comes first.
struct PendingLoad final : Object {
    explicit PendingLoad(Callback<void(Ptr<IRes>)> callBack) : callBack(std::move(callBack)) {}

    void Answer(Ptr<IRes> res) {
        if (isAnswered) return;
        // Set before the call, so that an answer given from inside the callback is dropped as
        // well.
        isAnswered = true;
        callBack(std::move(res));
    }

    Callback<void(Ptr<IRes>)> callBack;
    bool isAnswered = false;
};

Routine TimeOut(Ptr<PendingLoad> load, std::string resName, float seconds) {
    const double end = Clock::RealTime() + seconds;
    // An answer ends the wait early, so the routine does not linger for the full time. Started at
    // 50 s with a limit of 10, it otherwise goes on once the clock reads 60. The lambda may refer
    // to `load` because the parameter lives in the coroutine's frame.
    co_await WaitUntil([&load, end] { return load->isAnswered || Clock::RealTime() >= end; });
    if (load->isAnswered) co_return;
    GameLog::LogWarningFormat("{0} did not load within {1} s, and is done without", resName, seconds);
    load->Answer(nullptr);
}

template <class T>
T ReadConfigFile(const char* name) {
    return FromJson<T>(Json::Load(FilePathUtil::PersistentDataPath4Res() + name));
}

}  // namespace

void Init() {
    // The file is parsed before the assignment, so a throw here leaves the previous table in
    // force.
    resDataDic = ReadConfigFile<ResourceTable>(ResKitConst::ResDataJson);
    GameLog::Log("初始化资源信息成功...");

    Torvex::GameConfig::SetConfig(ReadConfigFile<GameConfigInfo>(ResKitConst::GameConfigJson));
    Device::DeviceConfig() = ReadConfigFile<std::vector<Torvex::DeviceConfig>>(ResKitConst::DeviceDataJson);
    GameLog::Log("初始化游戏配置信息成功...");
}

void Forget() {
    resDataDic.reset();
    tableOfMounts.reset();
    Torvex::GameConfig::Unload();
    Device::DeviceConfig().clear();
}

GameConfigInfo& GameConfig() {
    return Torvex::GameConfig::Config();
}

const std::vector<Torvex::DeviceConfig>& DeviceConfig() {
    return Device::DeviceConfig();
}

std::string GetFullName(const std::string& name) {
    if (const auto found = Table().find(name); found != Table().end()) return found->second;

    // Past the game's log switch, so that no test overlooks a missing asset.
    Log::Error(Format("没有找到名字={0}的资源  请检测资源是否存在  资源数据是否正确", name) + AskedByActing());
    return {};
}

bool Has(const std::string& resName, std::string_view suffix) {
    return Table().contains(resName + std::string(suffix));
}

// Walks the table entry by entry, since the map is ordered by exact spelling, and so costs more
// than `Has`.
std::string NameIgnoringCase(std::string_view resName, std::string_view suffix) {
    const std::string wanted = std::string(resName) + std::string(suffix);
    for (const auto& entry : Table()) {
        const std::string& key = entry.first;
        // The cut leaves the name in the table's spelling: "HERO.prefab" has 11 characters, and
        // less 7 for the suffix that gives "HERO". When several keys match, the first in the map's
        // order wins.
        if (EqualsIgnoreCase(key, wanted)) return key.substr(0, key.size() - suffix.size());
    }
    return {};
}

Ptr<IRes> LoadSync(std::string resName, std::string_view suffix) {
    return AssetRes::Allocate(std::move(resName), suffix)->LoadSycn();
}

void LoadAsync(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>)> callBack) {
    AssetRes::Allocate(std::move(resName), suffix)->LoadAsycn(std::move(callBack));
}

void LoadAsync(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>, const Args&)> callBack,
               Args args) {
    AssetRes::Allocate(std::move(resName), suffix)->LoadAsycn(std::move(callBack), std::move(args));
}

void LoadAsyncWithin(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>)> callBack,
                     float timeOutSeconds) {
    const auto load = New<PendingLoad>(std::move(callBack));
    // The name is copied here because the routine below still needs it for its warning.
    LoadAsync(resName, suffix, Unowned([load](Ptr<IRes> res) { load->Answer(std::move(res)); }));
    // Beside the scheduler's tasks, so that a queue of them cannot hold the time-out back too.
    StartRoutine(TimeOut(load, std::move(resName), timeOutSeconds));
}

void UnloadAsset(const Asset& asset) {
    Assets::Unload(asset);
}

void UnloadUnusedAssets() {
    Assets::UnloadUnused();
}

void UnloadUnusedAssetsAndTryGC() {
    // Unloading comes first, so that the memory it frees can be part of what is handed back.
    UnloadUnusedAssets();
    TryCollect();
}

void TryCollect() {
    malloc_trim(0);
}

}  // namespace ResMgr
}  // namespace Torvex
