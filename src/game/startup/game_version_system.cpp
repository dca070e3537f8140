/*
 * Compares the stored version record with the server's and, for the same app version, downloads
 * newer configuration databases next to the ones in use. They replace the old files only once
 * every database has arrived and passed its check. Adopted data is then on trial: preferences hold
 * its version, a count of unended starts and a failure mark, and these outlive a killed process.
 * ForgoUnprovenData reads them at the next start, before the databases are opened, while
 * ConfirmData clears them once a start has reached its end. InitFinally deals with the other case,
 * an app that is itself out of date.
 */
#include "game/startup/game_version_system.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/io/json_binding.h"
#include "engine/io/web_request.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/string_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player_tag_system.h"
#include "game/startup/version_file.h"

namespace Game {
namespace {

constexpr double kTimeOutSeconds = 3;
// Failures are counted over the whole download, not per database. If three databases each fail
// once, the third failure ends the loop with only two fetched, and nothing is adopted.
constexpr int kMaxDownloadPasses = 3;

/// Preferences: the data version that was adopted and has not yet brought a start to its end, the starts on it that
/// began and have not ended, and whether one of them stopped on an error.
constexpr char kDataVersionOnTrial[] = "dataVersionOnTrial";
constexpr char kUnendedTrialStarts[] = "unendedTrialStarts";
constexpr char kTrialStartFailed[] = "trialStartFailed";
/// Preferences: the data versions given up, separated by commas. Earlier builds kept only the last one.
constexpr char kForgoneDataVersion[] = "forgoneDataVersion";

/// The starts in a row on data on trial that never got to their end, as after a kill or a closed window, at which the
/// data is given up. A single failed start gives it up at once.
constexpr int kMostUnendedTrialStarts = 2;

/// A trial stored by an earlier build has no count; it stands for the one start that adopted the data.
int UnendedTrialStarts() {
    return std::max(1, CacheDataMgr::GetInt(kUnendedTrialStarts, 1));
}

std::vector<std::string> ForgoneDataVersions() {
    // A value without a comma, as an earlier build stored it, reads as a list of one.
    const std::string stored = CacheDataMgr::GetString(kForgoneDataVersion);
    return stored.empty() ? std::vector<std::string>() : Split(stored, ',');
}

bool IsForgone(const std::string& dataVersion) {
    const std::vector<std::string> forgone = ForgoneDataVersions();
    return std::ranges::find(forgone, dataVersion) != forgone.end();
}

// Keeps the list free of duplicates. The caller has to save the preferences.
void AddForgone(const std::string& dataVersion) {
    if (IsForgone(dataVersion)) return;
    std::vector<std::string> forgone = ForgoneDataVersions();
    forgone.push_back(dataVersion);
    CacheDataMgr::SetString(kForgoneDataVersion, Join(forgone, ","));
}

// The three keys go together, so that an old count or failure mark cannot weigh on the next data
// that is adopted. The caller has to save.
void EndTrial() {
    CacheDataMgr::DeleteKey(kDataVersionOnTrial);
    CacheDataMgr::DeleteKey(kUnendedTrialStarts);
    CacheDataMgr::DeleteKey(kTrialStartFailed);
}

// Several tags may share one database, so each name is taken once, in the order of first
// appearance.
std::vector<std::string> DatabaseNames() {
    std::vector<std::string> names;
    for (const auto& [tag, dbName] : PlayerTagSystem::Instance().TagDataDic()) {
        if (std::ranges::find(names, dbName) == names.end()) names.push_back(dbName);
    }
    return names;
}

std::string AsideFileOf(const std::string& dbName) {
    // Only a suffix is added, so the download lies in the database's own folder and the later
    // rename stays within it.
    return DataSystem::FileOf(dbName) + ".download";
}

/// Keeps a download beside the database that it is to replace. False unless the game can use it in the database's
/// place; such a download is thrown away.
bool StoreAside(const std::string& dbName, const HttpResponse& response) {
    if (!response.Succeeded()) return false;
    try {
        Files::Write(AsideFileOf(dbName), response.body);
    } catch (const IoError& error) {
        Log::Warning(std::string("The newer game data cannot be stored: ") + error.what());
        // Counts as a failed download. Whatever a broken write leaves behind is removed by the
        // last loop of StartUpdateDB.
        return false;
    }
    const std::string fault = DataSystem::FindConfigFault(AsideFileOf(dbName), dbName);
    if (fault.empty()) return true;
    Log::Warning(fmt::format("The newer game data {} is thrown away: {}", dbName, fault));
    Files::Remove(AsideFileOf(dbName));
    return false;
}

// Gives nothing both for a failed request and for a reply that cannot be parsed. HasNewerData and
// InitFinally then act as if there were no update.
std::optional<GameVersion> ReadServerVersion(const HttpResponse& response) {
    if (!response.Succeeded()) {
        GameLog::LogError(response.failure == HttpFailure::TimedOut ? "游戏版本系统--->>>获取服务器版本失败:超时3秒"
                                                                    : "游戏版本系统--->>>获取服务器版本失败");
        return std::nullopt;
    }
    std::optional<GameVersion> version = VersionFile::Parse(response.body);
    if (version) {
        GameLog::LogFormat("获取服务器版本成功:{0}", response.body);
    } else {
        GameLog::LogError("游戏版本系统--->>>获取服务器版本失败 serviceVersion is null");
    }
    return version;
}

}  // namespace

Ptr<AsyncProcess> GameVersionSystem::Init(Ptr<AsyncProcess> process) {
    isDataHotupdate = false;
    const std::optional<GameVersion> stored = VersionFile::ReadLocal();
    localVersion = stored ? *stored : VersionFile::ReadPackaged();

    process->SetCompelete(!NetUtil::IsNet());
    // Init returns while the request is still running. The databases must stay closed until the
    // process is complete, because the coroutine may rename files over them.
    if (NetUtil::IsNet()) CoroutineMgr::CreatCoroutine(CheckVersion(process));
    GameLog::LogFormat("资源地址：{0},逻辑地址：{1}, 游戏版本服务器地址:{2}", GameConfig::HotUpdateServerUrl(),
                       GameConfig::ServerAdress(), GameConfig::GameVersionURL());
    return process;
}

Routine GameVersionSystem::CheckVersion(Ptr<AsyncProcess> process) {
    const HttpResponse response =
        co_await WebRequest::Send({.url = GameConfig::GameVersionURL(), .timeoutSeconds = kTimeOutSeconds});
    serviceVersion = ReadServerVersion(response);
    if (HasNewerData()) {
        GameLog::Log("游戏版本系统--->>>本地数据版本和服务器数据版本不一致开始热更新数据");
        // A storage error ends only the update. It is caught here so that the line that completes
        // the process is still reached and the start goes on.
        try {
            co_await StartUpdateDB();
        } catch (const IoError& error) {
            Log::Warning(std::string("The newer game data cannot be stored: ") + error.what());
        }
    }
    process->SetCompelete(true);
}

// The app versions must be equal, as newer data for another app version is left to the app update.
// Data versions compare as numbers, so 9 is older than 10, and text that is no number counts as 0.
bool GameVersionSystem::HasNewerData() const {
    return serviceVersion && serviceVersion->version == localVersion.version &&
           ParseInt(localVersion.dataVersion).value_or(0) < ParseInt(serviceVersion->dataVersion).value_or(0) &&
           !IsForgone(serviceVersion->dataVersion);
}

Routine GameVersionSystem::StartUpdateDB() {
    const std::vector<std::string> names = DatabaseNames();
    std::size_t fetched = 0;
    // The index moves on only after a success, so a failed database is tried again at once and
    // those already fetched are kept.
    for (int failures = 0; fetched < names.size() && failures < kMaxDownloadPasses;) {
        const std::string url = DownloadUrl(names[fetched]);
        GameLog::LogFormat("游戏版本系统--->>>开始下载数据：{0}", url);
        const HttpResponse response = co_await WebRequest::Send({.url = url, .timeoutSeconds = kTimeOutSeconds});
        if (StoreAside(names[fetched], response)) {
            ++fetched;
        } else {
            ++failures;
            GameLog::LogWarningFormat("游戏版本系统--->>>下载数据异常：{0}", url);
            GameLog::Log("游戏版本系统--->>>数据热更异常，重新下载");
        }
    }

    // All or nothing: the databases belong to one data version, and a partial set would mix two.
    if (fetched == names.size()) AdoptDownloads();
    // After an adoption the downloads have already been renamed away, so this clears what an
    // abandoned update left.
    for (const std::string& name : names) {
        Files::Remove(AsideFileOf(name));
    }
}

std::string GameVersionSystem::DownloadUrl(const std::string& dbName) const {
    const GameConfigInfo& config = GameConfig::Config();
    // The empty last part gives the path a closing separator, which parent_path then drops. Both
    // "a/b" and "a/b/" therefore yield "b".
    const std::string rootFolder = (Files::Path(config.dbRootFolder) / "").parent_path().filename();
    return Format("{0}/Wz/{1}/{2}/{3}/{4}/{5}/{6}/{7}.db", GameConfig::HotUpdateServerUrl(), config.packType,
                  config.dbServerFolder, config.packPlateform, config.version, serviceVersion->dataVersion, rootFolder,
                  dbName);
}

// Needs a checked download beside every database, and a serviceVersion that is set.
void GameVersionSystem::AdoptDownloads() {
    // Stored first: this start is the first on the new data, and the trial counts it even if it never ends.
    EndTrial();
    CacheDataMgr::SetString(kDataVersionOnTrial, serviceVersion->dataVersion);
    CacheDataMgr::SetInt(kUnendedTrialStarts, 1);
    CacheDataMgr::Save();
    for (const std::string& name : DatabaseNames()) {
        Files::Rename(AsideFileOf(name), DataSystem::FileOf(name));
    }
    isDataHotupdate = true;
    // Written after the renames: if they break off, the local record still holds the old number
    // and HasNewerData still sees the server's data as newer.
    StoreDataVersion(serviceVersion->dataVersion);
    GameLog::Log("游戏版本系统--->>>所有数据全部热更完成");
}

void GameVersionSystem::StoreDataVersion(const std::string& dataVersion) {
    localVersion.dataVersion = dataVersion;
    VersionFile::WriteLocal(localVersion);
    GameConfig::Config().dataVersion = dataVersion;
    // The file is rewritten whole, so every value that the configuration holds in memory at this
    // moment goes to disk, not just the data version.
    Files::Write(FilePathUtil::PersistentDataPath4Res() + ResKitConst::GameConfigJson,
                 ToJson(GameConfig::Config()).Dump());
}

void GameVersionSystem::ForgoUnprovenData() {
    const std::string onTrial = CacheDataMgr::GetString(kDataVersionOnTrial);
    if (onTrial.empty()) return;

    // The adopting start stores 1. The next start finds 1, which is below the limit of 2, and
    // stores 2. If that one is killed too, the start after it finds 2 and gives the data up.
    const int unended = UnendedTrialStarts();
    if (CacheDataMgr::GetBool(kTrialStartFailed)) {
        ForgoDataOnTrial(onTrial, fmt::format("A start on the game data {} failed", onTrial));
    } else if (unended >= kMostUnendedTrialStarts) {
        ForgoDataOnTrial(onTrial,
                         fmt::format("{} starts in a row on the game data {} did not finish", unended, onTrial));
    } else {
        CacheDataMgr::SetInt(kUnendedTrialStarts, unended + 1);
        // Saved now, because a start that is killed later gets no chance to record itself.
        CacheDataMgr::Save();
    }
}

void GameVersionSystem::ForgoDataOnTrial(const std::string& onTrial, const std::string& cause) {
    // StoreDataVersion writes the whole record, so it is loaded here, whether or not Init has run.
    // Only the data version is replaced; other fields, such as isForceModify, survive.
    const std::optional<GameVersion> stored = VersionFile::ReadLocal();
    localVersion = stored ? *stored : VersionFile::ReadPackaged();
    const std::string packaged = VersionFile::ReadPackaged().dataVersion;
    Log::Warning(fmt::format("{}, so the package's data {} is used again", cause, packaged));
    DataSystem::Instance().DeleteAllGameDB();
    StoreDataVersion(packaged);
    AddForgone(onTrial);
    EndTrial();
    // Saved last: if the app is killed earlier, the trial is still on record and the next start
    // repeats these steps.
    CacheDataMgr::Save();
}

// Only leaves a mark and touches no database file.
void GameVersionSystem::MarkFailedStart() {
    if (!CacheDataMgr::HasKey(kDataVersionOnTrial)) return;
    CacheDataMgr::SetBool(kTrialStartFailed, true);
    CacheDataMgr::Save();
}

// From here on, a failed or killed start no longer counts against this data.
void GameVersionSystem::ConfirmData() {
    if (!CacheDataMgr::HasKey(kDataVersionOnTrial)) return;
    EndTrial();
    CacheDataMgr::Save();
}

Ptr<AsyncProcess> GameVersionSystem::InitFinally(Ptr<AsyncProcess> process) {
    // With 1.4.0 on both sides, only isForceUpdate holds the start; a server at 1.4.1 holds it
    // either way.
    const bool mustUpdate = NetUtil::IsNet() && serviceVersion && (serviceVersion->isForceUpdate || !IsLatestVersion());
    process->SetCompelete(!mustUpdate);
    if (!mustUpdate) return process;

    GameLog::Log("游戏版本系统--->>>本地版本和服务器版本不一致 跳转到商城");
    UIMgr::UILoading().Close(0, 0);
    DataSystem::Instance().DeleteAllGameDB();
    // The process is captured by value, so it stays alive until the player confirms; nothing else
    // here completes it.
    const Action onConfirmed = Unowned([process] { process->SetCompelete(true); });
    UIMgr::Pop(PopPanel::Create(PopName::PopAnnouncement).AddListener(onConfirmed), PopType::Now);
    return process;
}

// A local version above the server's also counts as the latest.
bool GameVersionSystem::IsLatestVersion() const {
    return !serviceVersion || !StringEx::IsVersionLessThan(localVersion.version, serviceVersion->version);
}

}  // namespace Game
