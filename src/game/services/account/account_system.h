#pragma once

#include <optional>
#include <string>

#include "device/account_bridges.h"
#include "engine/core/routine.h"
#include "framework/core/services/singleton.h"
#include "game/services/account/server_player_info.h"

namespace Game {

class LoginProcess;
struct PlayerAccountData;

TORVEX_ENUM(AccountLoginState, UID = 0, Channel = 1, Visitor = 2);

/// The player's account: logs in at the start, and keeps the save and its copy on the server in step. It never uploads
/// by itself over a copy that it has not seen.
class AccountSystem final : public Singleton<AccountSystem> {
public:
    using AnswerCallBack = Callback<void(const std::string&)>;
    using OutcomeCallBack = Callback<void(bool succeeded)>;

    /// Logs in by the first way that works: the save's player id, the platform account, and only for a save that has
    /// no id yet a new visitor.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Compares the two saves. When the server's is newer, the start waits for the player's choice.
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;

    // The account (account_system.cpp).

    /// `callBack` gets the answer, of a success or a failure. Offline nothing happens.
    void Login(SDK::E_Channel channel, AnswerCallBack callBack);
    /// Only the platform's login ends.
    void Logout(SDK::E_Channel channel, const AnswerCallBack& callBack);
    /// On the server and on the device. After a success nothing more is saved, and the caller quits the game.
    void DeleteAccount(OutcomeCallBack callback);
    static bool IsBind(SDK::E_Channel channel);
    static SDK::E_Channel GetDeviceChannel() { return SDK::E_Channel::google; }

    // The cloud save (account_cloud_save.cpp).

    /// Reports that the save has changed. The version rises at most twice a run, and only the first rise uploads.
    void TryUpdateAccountVersion();
    void AutoUploadPlayerData(SDK::E_Channel channel = GetDeviceChannel());
    /// Sends the save as its file holds it once the writes queued so far are in it; asked for while a write group is
    /// open, it waits for the group's end. It fails when one of those writes failed, or when the save was closed or
    /// the network lost meanwhile.
    void UploadPlayerData(SDK::E_Channel channel, OutcomeCallBack callBack = nullptr);
    /// After a success nothing more is saved, and the caller quits the game. After a failure nothing has changed.
    void DownloadPlayerData(SDK::E_Channel channel, OutcomeCallBack callBack);

    /// Stays true for the rest of the run.
    bool isLoginSuccess = false;
    AccountLoginState curLoginState = AccountLoginState::UID;
    std::string loginResultMsg;
    /// The server's save as last known; none until a fetch has found one.
    std::optional<ServerPlayerInfo> defaultPlayerInfo;
    bool isUploading = false;

    Signal<> onLoginSuccess;
    Signal<> onGetServerDataSuccess;
    /// The player kept the local save over the server's.
    Signal<> onUseLocalDataSuccess;

private:
    static Ptr<PlayerAccountData> playerAccountData();
    static void SaveAccountData();

    Routine LogInAtStart(Ptr<AsyncProcess> process);
    Routine Try(Ptr<LoginProcess> way);
    void OnLoginSuccess(AccountLoginState state, const std::string& json, Action callBack);
    void UpdatePlayerData(const std::string& userId);
    void RememberPlatform(const std::string& platform);

    void FetchServerPlayerInfo(Action callBack);
    void UpdateServerPlayerInfo(const std::string& data);
    void InitAccountVersion(SDK::E_Channel channel);
    bool CheckAccountVersion();
    void TryPopDataDiffPanelOnLoginSuccess();
    void DoPopDataDiffPanel(SDK::E_Channel channel);
    void KeepServerSave(SDK::E_Channel channel);
    void KeepLocalSave();
    void ReportChangedUid();
    void FailOffline(const OutcomeCallBack& callBack);
    void SendPlayerData(const std::string& data, SDK::E_Channel channel, OutcomeCallBack callBack);

    /// The step of the start that waits for the player's choice.
    Ptr<AsyncProcess> process_;
    /// What the server holds for this user is known: a readable save, or none.
    bool hasSeenServerSave_ = false;
    bool isChoosing_ = false;
    int updatedAccountVersionCount_ = 0;
    bool isUidChanged_ = false;
    std::string oldUid_;
};

}  // namespace Game
