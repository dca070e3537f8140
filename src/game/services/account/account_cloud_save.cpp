// The account's cloud save: its version, uploads and downloads, and the choice between two saves.

#include "device/sdk_system.h"
#include "engine/io/json_binding.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/text/localized_text.h"
#include "framework/data/table_handler.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/data/player_tag_system.h"
#include "game/screens/toast.h"
#include "game/services/account/account_system.h"
#include "game/services/account/request_archived_server.h"
#include "game/services/activity_manager.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

using SDK::E_Channel;

// The second rise is saved but not uploaded. With both sides at 5, the first rise makes 6 and
// uploads it, the second makes 7 on the device alone, and the next online start finds 6 < 7 and
// uploads then.
constexpr int kMaxVersionRisesInARun = 2;

SDK::ArchivedSDKBase& Bridge() {
    return *SDK::SdkSystem::Instance().MyArchivedSDK;
}

ServerPlayerDataInfo ReadArchive(const std::string& answer) {
    return FromJson<ServerPlayerDataInfo>(Json::Parse(answer));
}

// Restore calls this only after the archive's rows have been written, so a failed import leaves
// the local tag as it was.
void AdoptTag(DataTag archiveTag) {
    PlayerTagSystem& tags = PlayerTagSystem::Instance();
    const DataTag localTag = tags.CurTagJsonObject().value().tag;
    if (localTag == archiveTag) return;

    GameLog::LogFormat(
        "玩家Tag系统--->>>玩家下载了云端存档，本地的玩家Tag不匹配云端Tag，本地的玩家Tag={0},云端的玩家Tag={1}"
        "，开始更新本地tag",
        localTag, archiveTag);
    tags.UpdateTag(EnumName(archiveTag));
}

/// False, with nothing changed, when the archive is no sound save.
bool Restore(const ServerPlayerDataInfo& archive) {
    // The summary is read before the first write, so an unreadable archive is turned away while
    // the player's tables are still untouched.
    const std::optional<ServerPlayerInfo> summary = ServerPlayerInfo::OfArchive(archive);
    if (!summary) return false;

    try {
        DataSystem::Instance().Json2DB(archive.content, GameConfig::Config().PlayerDataSql);
    } catch (const std::runtime_error& error) {
        // A runtime_error from the import becomes a plain false, which the player sees as a failed
        // download. Other exception types pass through.
        GameLog::LogWarning(error.what());
        return false;
    }

    // The systems still hold the old rows, and must not write them over the new.
    TableHandler::Dispose();
    AdoptTag(summary->playerTag);
    return true;
}

/// A message with no button, which the caller closes.
Ref<PopPanel> ShowWaitingTip(const char* textKey) {
    return UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText(textKey), Hint::Setting}).SetBack(false),
                      PopType::Now);
}

void ShowToast(const char* textKey, NotifySubType color) {
    Toast::ShowMsgById(textKey, 1, NotifyType::Top, color);
}

}  // namespace

// `callBack` runs after a success and after a failure, because the start step and the manual login
// both wait for it. A failure leaves hasSeenServerSave_ false, as OnLoginSuccess set it, and that
// keeps automatic uploads off.
void AccountSystem::FetchServerPlayerInfo(Action callBack) {
    const auto onSuccess = Bind(this, [this, callBack](const std::string& answer) {
        GameLog::LogFormat("账号系统--->>>获取服务器数据成功：{0}", answer);
        // Must come before `callBack`, which decides about uploads and the comparison panel from
        // the members set here.
        UpdateServerPlayerInfo(answer);
        callBack();
    });
    const auto onFailure = Unowned([callBack](const std::string& answer) {
        GameLog::LogErrorFormat("账号系统--->>>获取服务器数据失败：{0}", answer);
        callBack();
    });
    Bridge().GetAllData(GetDeviceChannel(), onSuccess, onFailure);
}

void AccountSystem::UpdateServerPlayerInfo(const std::string& data) {
    const ServerPlayerDataInfo archive = ReadArchive(data);
    defaultPlayerInfo = ServerPlayerInfo::OfArchive(archive);
    // Three cases: empty content counts as seen, a readable save counts as seen, and content that
    // gives no summary does not. In the last case AutoUploadPlayerData returns without sending.
    hasSeenServerSave_ = archive.content.empty() || defaultPlayerInfo;
    // An empty archive is a user who has uploaded nothing yet, as after a first run that changed nothing: the upload
    // decision that follows sends the save. An archive that is no save is a fault, which no automatic upload hides.
    if (archive.content.empty()) return GameLog::LogFormat("账号系统--->>>服务器上没有玩家的服务器数据：{0}", data);
    if (!defaultPlayerInfo) {
        return GameLog::LogErrorFormat("账号系统--->>>服务器上没有玩家的服务器数据：{0}", GameLog::Excerpt(data));
    }

    // Raised only for a readable save, and after defaultPlayerInfo is set, so listeners can read
    // it.
    onGetServerDataSuccess.Raise();
    GameLog::LogFormat("账号系统--->>>服务器上有玩家的服务器数据--->>>服务器存档版本={0},本地存档版本={1}",
                       defaultPlayerInfo->accountVersion, playerAccountData()->version);
}

// Uploads when the server has no known save, when its version is 0, or when it is behind. Server 6
// and local 6 stay as they are; server 4 and local 6 upload. A fetch that failed also lands in the
// first branch, but AutoUploadPlayerData then stops it.
void AccountSystem::InitAccountVersion(E_Channel channel) {
    const int localVersion = playerAccountData()->version;
    if (!defaultPlayerInfo) {
        GameLog::Log("账号系统--->>>检测到服务器上没有存档,尝试请求自动上传存档");
    } else if (const int version = defaultPlayerInfo->accountVersion; version != 0 && version >= localVersion) {
        return GameLog::LogFormat("账号系统--->>>不需要自动上传存档,服务器存档版本={0},本地存档版本={1}", version,
                                  localVersion);
    } else {
        GameLog::Log("账号系统--->>>检测到服务器存档版本小于本地存档版本,尝试请求自动上传存档");
    }
    AutoUploadPlayerData(channel);
}

void AccountSystem::TryUpdateAccountVersion() {
    GameLog::Log("账号系统--->>>本地存档版本有变化,开始尝试请求自动上传存档");
    if (!NetUtil::IsNet()) return GameLog::LogWarning("账号系统--->>>检测到网络链接异常, 停止自动上传存档请求");
    if (!isLoginSuccess) return GameLog::LogWarning("账号系统--->>>检测到账号没有登录, 停止自动上传存档请求");
    // A change reported while an upload runs raises no version and does not count towards the
    // limit.
    if (isUploading) return GameLog::LogWarning("账号系统--->>>正在自动上传,停止本次的自动上传存档请求");
    if (updatedAccountVersionCount_ >= kMaxVersionRisesInARun) {
        return GameLog::Log("账号系统--->>>本地存档版本已经发生了2次变化,并已经上传了1次存档，这里不再进行多次上传");
    }
    // A change made while the game starts must not let this save overtake a newer one that the player has yet to see.
    if (defaultPlayerInfo && defaultPlayerInfo->accountVersion > playerAccountData()->version) return;

    // Raised and saved before the upload, which sends the stored save, so that the copy on the
    // server carries the new version.
    const int version = ++playerAccountData()->version;
    SaveAccountData();
    // The old count decides: 0 uploads, 1 only raises the version, and 2 has already returned
    // above. The check before the rise left the server's version at or below the old local one, so
    // InitAccountVersion now always goes on to AutoUploadPlayerData.
    if (updatedAccountVersionCount_++ == 0) {
        GameLog::LogFormat("账号系统--->>>本地存档版本有变化,本地存档版本={0},开始尝试请求自动上传存档", version);
        InitAccountVersion(GetDeviceChannel());
    }
}

void AccountSystem::AutoUploadPlayerData(E_Channel channel) {
    // An upload that nobody asked for must not replace a server save that is still unknown, nor
    // one that the player is just weighing against the local save. UploadPlayerData itself has no
    // such check, so its callers answer for that.
    if (!hasSeenServerSave_ || isChoosing_) return;

    UploadPlayerData(channel, [](bool succeeded) {
        if (succeeded) return GameLog::Log("账号系统--->>>尝试自动上传存档成功");
        GameLog::LogError("账号系统--->>>尝试自动上传存档失败");
    });
    ReportChangedUid();
}

// Does nothing unless UpdatePlayerData has replaced the id in this run; it then passes on the id
// from before the change.
void AccountSystem::ReportChangedUid() {
    if (isUidChanged_) ActivityManager::Instance().TryResetZBReward(oldUid_, ServerPlayerInfo::OfLocalSave().curLevel);
}

void AccountSystem::UploadPlayerData(E_Channel channel, OutcomeCallBack callBack) {
    // The flag goes up before the wait for the file, so that TryUpdateAccountVersion and
    // CheckAccountVersion start no second upload meanwhile. Each way out from here has to clear
    // it: no network, no stored data, and both answers in SendPlayerData.
    isUploading = NetUtil::IsNet();
    if (!isUploading) return FailOffline(callBack);

    // The cloud must never hold a state that the device's file did not hold first.
    DataSystem::Instance().TakeStoredPlayerDB2Json(
        Bind(this, [this, channel, callBack](const std::optional<std::string>& data) {
            if (!data) {
                isUploading = false;
                GameLog::LogWarning("账号系统--->>>上传存档数据失败：本地存档没有完整写入");
                return callBack(false);
            }
            // Asked again because the network may have gone while the queued writes were being
            // finished.
            if (!NetUtil::IsNet()) return FailOffline(callBack);
            SendPlayerData(*data, channel, callBack);
        }));
}

void AccountSystem::FailOffline(const OutcomeCallBack& callBack) {
    // Cleared before the callback, so that a callback which starts a new upload does not have its
    // flag wiped afterwards.
    isUploading = false;
    GameLog::LogError("账号系统--->>>上传存档数据失败：没有网络");
    callBack(false);
}

void AccountSystem::SendPlayerData(const std::string& data, E_Channel channel, OutcomeCallBack callBack) {
    GameLog::LogFormat("账号系统--->>>准备上传本地数据,data={0}", data);
    const auto onSuccess = Bind(this, [this, callBack](const std::string& answer) {
        isUploading = false;
        // The server now holds a save that this device sent, so it counts as seen. The summary
        // must follow: if the player kept local version 5 over a server version 7, the old summary
        // would make TryUpdateAccountVersion return early on 7 > 5.
        hasSeenServerSave_ = true;
        defaultPlayerInfo = ServerPlayerInfo::OfLocalSave();
        GameLog::LogFormat("账号系统--->>>上传存档数据成功：{0}", answer);
        callBack(true);
    });
    const auto onFailure = Bind(this, [this, callBack](const std::string& answer) {
        // The summary and hasSeenServerSave_ keep their values, since the server's copy as last
        // known has not changed.
        isUploading = false;
        GameLog::LogFormat("账号系统--->>>上传存档数据失败：{0}", answer);
        callBack(false);
    });
    Bridge().UploadData(data, channel, onSuccess, onFailure);
}

void AccountSystem::DownloadPlayerData(E_Channel channel, OutcomeCallBack callBack) {
    const auto onSuccess = Bind(this, [this, callBack](const std::string& answer) {
        const bool isRestored = Restore(ReadArchive(answer));
        // What is in memory is now older than the server's save.
        if (isRestored) hasSeenServerSave_ = false;
        // False stands for a failed request as well as for an archive that could not be restored;
        // the caller cannot tell them apart.
        callBack(isRestored);
    });
    Bridge().GetAllData(channel, onSuccess, Unowned([callBack](const std::string&) { callBack(false); }));
}

Ptr<AsyncProcess> AccountSystem::InitFinally(Ptr<AsyncProcess> process) {
    // Offline there is no comparison at all. Online the call may also start an upload when the
    // local save is ahead, and the start does not wait for that.
    const bool mustAsk = NetUtil::IsNet() && CheckAccountVersion();
    process->SetCompelete(!mustAsk);
    if (mustAsk) {
        // Kept before the panel opens, since KeepLocalSave completes this step when its upload has
        // answered. Choosing the server's save never completes it, because that way ends in
        // quitting the game.
        process_ = process;
        DoPopDataDiffPanel(GetDeviceChannel());
    }
    return process;
}

/// True when the server's save is the newer.
bool AccountSystem::CheckAccountVersion() {
    if (!defaultPlayerInfo) {
        GameLog::Log("账号系统--->>>服务器的存档数据为null,不弹数据对比弹窗");
        return false;
    }

    const int server = defaultPlayerInfo->accountVersion;
    const int local = playerAccountData()->version;
    // Server 7 and local 5 return true and lead to the panel; server 5 and local 7 upload and
    // return false; equal versions do neither.
    const char* verdict = server < local   ? "版本不一致 尝试上传存档"
                          : server > local ? "服务器版本大于本地版本,尝试弹数据对比弹窗"
                                           : "服务器版本等于本地版本,不弹数据对比弹窗";
    GameLog::LogFormat("账号系统--->>>服务器的存档版本={0}，本地的存档版本={1}，{2}", server, local, verdict);
    // The login may already have started this upload through InitAccountVersion; the flag prevents
    // a second one.
    if (server < local && !isUploading) UploadPlayerData(GetDeviceChannel());
    return server > local;
}

// Used after a manual login, where the account may hold another game's progress. It therefore
// compares progress, not versions, and asks even when the local version is the higher one.
void AccountSystem::TryPopDataDiffPanelOnLoginSuccess() {
    // The fetch failed or the archive was unreadable, so there is nothing to compare and nothing
    // may be uploaded.
    if (!hasSeenServerSave_) return;

    if (defaultPlayerInfo && !defaultPlayerInfo->HasSameProgress(ServerPlayerInfo::OfLocalSave())) {
        GameLog::Log("账号系统--->>>本地数据和服务器数据不一致，弹数据对比弹窗");
        return DoPopDataDiffPanel(GetDeviceChannel());
    }
    if (defaultPlayerInfo) GameLog::Log("账号系统--->>>本地数据和服务器数据一致，不需要弹数据对比弹窗");
    // Reached with equal progress or with no save on the server; the versions alone then decide
    // about an upload.
    InitAccountVersion(GetDeviceChannel());
}

void AccountSystem::DoPopDataDiffPanel(E_Channel channel) {
    // Blocks automatic uploads until KeepLocalSave's upload has answered. A failed download
    // reopens the panel and leaves the flag set.
    isChoosing_ = true;
    UIMgr::UILoading().Close(0);
    UIMgr::Pop(PopPanel::Create(PopName::PopAccountContrast, {ToLocalizationText("extips68"), channel, true})
                   .AddListener(Bind(this, [this, channel] { KeepServerSave(channel); }))
                   .AddListener(Bind(this, &AccountSystem::KeepLocalSave))
                   .SetBlur(true)
                   .SetBack(false),
               PopType::Now);
}

void AccountSystem::KeepServerSave(E_Channel channel) {
    const Ref<PopPanel> tip = ShowWaitingTip("updatetips02");
    DownloadPlayerData(
        channel, Bind(this, [this, tip, channel](bool succeeded) {
            tip->Close();
            if (!succeeded) {
                ShowToast("uiaccount10", NotifySubType::Red);
                // A failed download changed nothing on the device, so the same choice is still
                // open and is offered again.
                return DoPopDataDiffPanel(channel);
            }
            ShowToast("uiaccount23", NotifySubType::Blue);
            // The tables in memory were dropped for the restored rows, so the one way on from here
            // is to quit and start again.
            UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uiaccount28")}).AddListener(Action([] {
                GM::Instance().QuitGame();
            })),
                       PopType::Now);
        }));
}

void AccountSystem::KeepLocalSave() {
    const Ref<PopPanel> tip = ShowWaitingTip("uiaccount30");
    GameLog::Log("账号系统--->>>玩家使用了本地存档，尝试将本地uid改为服务器uid，并上传本地存档到服务器");
    // The local save takes the server's player id before it is stored and sent. value() throws on
    // an empty summary, so the panel may only be opened while defaultPlayerInfo is set, as both of
    // its openers check.
    UpdatePlayerData(defaultPlayerInfo.value().playerId);
    UploadPlayerData(GetDeviceChannel(), Bind(this, [this, tip](bool succeeded) {
                         // Cleared after a failure too: the game then goes on with the local save,
                         // and the start is not held up.
                         isChoosing_ = false;
                         tip->Close();
                         ShowToast(succeeded ? "uiaccount21" : "uiaccount10",
                                   succeeded ? NotifySubType::Blue : NotifySubType::Red);
                         if (succeeded) onUseLocalDataSuccess.Raise();
                         // Taken out of the member so that it completes once. After a manual login
                         // no start step is waiting, and the pointer is null.
                         if (const Ptr<AsyncProcess> process = std::exchange(process_, nullptr))
                             process->SetCompelete(true);
                     }));
    ReportChangedUid();
}

}  // namespace Game
