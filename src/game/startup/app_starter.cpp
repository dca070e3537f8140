/*
 * Brings the packaged configuration files into the persistent folder at start, replaces the
 * databases when the version has changed, and then starts `ResMgr`. `WaitInit` does this in a
 * fixed order and completes the process one frame later. An exception on the way is logged and
 * raised through `onFailed`, and whoever awaits the process goes no further.
 */
#include "game/startup/app_starter.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/data/enums/player_enums.h"
#include "game/startup/version_file.h"

namespace Game {
namespace {

// Each name is appended to both the package folder and the persistent folder, so a file keeps its
// name in the copy.
constexpr const char* kCopiedFiles[] = {
    ResKitConst::ResDataJson,
    ResKitConst::DynamicSpriteAtlasJson,
    ResKitConst::GameConfigJson,
    ResKitConst::LocalizationJson,
    ResKitConst::AudioDataJson,
    ResKitConst::UIDataJson,
    ResKitConst::ShieldWordsJson,
    ResKitConst::SoundPlayConfigJson,
    ResKitConst::DeviceDataJson,
    ResKitConst::PlayerTagDataConfigJson,
    ResKitConst::UnlockFunctionConfigJson,
    ResKitConst::GiftPackPushConfigJson,
    ResKitConst::NormalGiftPackPushConfigJson,
};

/// Writes nothing when the copy is up to date, so that an ordinary start needs no free space.
void CopyConfigFile(const std::string& name) {
    const std::string from = FilePathUtil::StreamingAssetsPath() + name;
    const std::string to = FilePathUtil::PersistentDataPath4Res() + name;
    // Compares whole contents and not versions, so a copy that was changed or damaged is replaced
    // even when the version is the same.
    const std::string content = Files::Read(from);
    if (!Files::Exists(to) || Files::Read(to) != content) Files::Write(to, content);
    GameLog::LogFormat("jsonFrom={0},jsonTo={1}", from, to);
}

// Overwrites one database file per `DataTag`. `oldVersion` serves the log alone.
void CopyDatabases(const std::string& newVersion, const std::string& oldVersion) {
    for (const DataTag tag : EnumValues<DataTag>()) {
        GameLog::LogFormat("版本：{0} 覆盖安装了版本：{1},拷贝数据库：Game{2}到本地", newVersion, oldVersion, tag);
        const std::string file = Format("GameDB/Game{0}.db", tag);
        Files::Copy(FilePathUtil::StreamingAssetsPath() + file, FilePathUtil::PersistentDataPath() + file);
    }
}

// There are four cases. The same version returns at once. No local file means a first install,
// which only writes the version. Another version, say 1.1 over 1.0, records 1.0 as overridden and
// copies the databases. A file that exists but gives no version copies them as well.
void UpdateVersionFile() {
    GameVersion packaged = VersionFile::ReadPackaged();
    const std::optional<GameVersion> local = VersionFile::ReadLocal();
    if (local && local->version == packaged.version) return;

    if (local) {
        GameLog::LogFormat("版本：{0} 覆盖安装了版本：{1}", packaged.version, local->version);
        // Set on the packaged record because that is the one written as the local file at the end.
        packaged.isOverrideInstall = true;
        packaged.overrideVersion = local->version;
    }
    // A damaged file no longer tells which data the databases hold, so they are replaced then too.
    if (Files::Exists(VersionFile::LocalPath())) CopyDatabases(packaged.version, packaged.overrideVersion);
    // Last, so that a start which fails on the way does it all again.
    VersionFile::WriteLocal(packaged);
}

}  // namespace

Ptr<AsyncProcess> APPStarter::Init(Ptr<AsyncProcess> process) {
    // The caller may pass a process that an earlier step left complete, so it is reopened before
    // the coroutine starts.
    process->SetCompelete(false);
    CoroutineMgr::CreatCoroutine(WaitInit(process));
    return process;
}

Routine APPStarter::WaitInit(Ptr<AsyncProcess> process) {
    try {
        for (const char* name : kCopiedFiles) {
            CopyConfigFile(name);
        }
        UpdateVersionFile();
        // Stays inside the `try`, so a failure here is reported like a failed copy.
        ResMgr::Init();
    } catch (const std::exception& error) {
        Log::Error(std::string("The game cannot start: ") + error.what());
        onFailed.Raise(error.what());
        co_return;
    }
    GameLog::Log("copy streaming2persistent complete...");
    co_await NextFrame();
    process->SetCompelete(true);
}

}  // namespace Game
