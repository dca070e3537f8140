/*
 * Logs the player in and records what the login changes on the device. At the start a routine
 * tries one way after another; later the player can log in by hand. Both paths meet in
 * OnLoginSuccess, which takes over the server's user id and, except for a new visitor, fetches the
 * server's save before the caller's callback runs. Until that fetch has succeeded,
 * hasSeenServerSave_ holds back automatic uploads. Login state, player id and this flag are shared
 * with the cloud save.
 */
#include "game/services/account/account_system.h"

#include "device/sdk_system.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/net/net_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/data/cache_data_mgr.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/progression/player_system.h"
#include "game/services/account/login_process.h"
#include "game/services/account/request_login_serve.h"

namespace Game {
namespace {

using SDK::E_Channel;

constexpr char kBoundGoogleOrAppleFlag[] = "isBindGoogleOrApple";
constexpr char kBoundFacebookFlag[] = "isBindFB";
constexpr int kDeleteTimeOutSeconds = 10;

bool IsGoogleOrApple(E_Channel channel) {
    return channel == E_Channel::google || channel == E_Channel::apple;
}

// Google and Apple share one flag, and every other channel falls to the Facebook one. A visitor
// must therefore be filtered out before a flag is set, as RememberPlatform does.
const char* BindFlagOf(E_Channel channel) {
    return IsGoogleOrApple(channel) ? kBoundGoogleOrAppleFlag : kBoundFacebookFlag;
}

}  // namespace

Ptr<PlayerAccountData> AccountSystem::playerAccountData() {
    return DataSystem::GetPlayerTable<PlayerAccountData>()->First();
}

void AccountSystem::SaveAccountData() {
    DataSystem::GetPlayerTable<PlayerAccountData>()->Update(playerAccountData());
}

Ptr<AsyncProcess> AccountSystem::Init(Ptr<AsyncProcess> process) {
    GameLog::LogFormat("账号系统--->>>本地账号数据--->>>本地存档版本={0}", playerAccountData()->version);
    // Offline the step is complete at once and the game starts without a login; isLoginSuccess
    // stays false, so TryUpdateAccountVersion raises no version.
    process->SetCompelete(!NetUtil::IsNet());
    if (NetUtil::IsNet()) CoroutineMgr::CreatCoroutine(LogInAtStart(process));
    return process;
}

Routine AccountSystem::LogInAtStart(Ptr<AsyncProcess> process) {
    // Each way out of this routine completes `process`, directly or through this callback. A new
    // one must do so too, or the start keeps waiting.
    const Action finish = Bind(this, [this, process] {
        // A new visitor's save is not sent here; the first version rise uploads it.
        if (curLoginState != AccountLoginState::Visitor) InitAccountVersion(GetDeviceChannel());
        process->SetCompelete(true);
    });

    // On a first start the save has no id: this way fails at once, the platform is asked next, and
    // only if that fails too is a visitor created.
    const Ptr<LoginProcess> byUid = New<Login_Uid>();
    co_await Try(byUid);
    if (byUid->result == LoginResult::Success) {
        GameLog::Log("账号系统--->>>登录：uid登录成功");
        co_return OnLoginSuccess(AccountLoginState::UID, loginResultMsg, finish);
    }
    // The platform login uses the device's own channel. For a player bound to Facebook it could
    // bring back a different user id, which OnLoginSuccess would write into the save.
    if (IsBind(E_Channel::facebook)) {
        GameLog::Log("账号系统--->>>已经绑定了FB,跳出登录流程");
        process->SetCompelete(true);
        co_return;
    }

    const Ptr<LoginProcess> byPlatform = New<Login_Platform>();
    co_await Try(byPlatform);
    if (byPlatform->result == LoginResult::Success) {
        GameLog::Log("账号系统--->>>登录：平台登录成功");
        co_return OnLoginSuccess(AccountLoginState::Channel, loginResultMsg, finish);
    }

    // A failed login is no reason for a new account: the save's cloud copy belongs to its id. The game plays on
    // offline, and logs in again at the next start.
    if (!PlayerSystem::Instance().playerId().empty()) {
        GameLog::Log("账号系统--->>>登录：uid登录失败，保留本地uid，离线继续");
        process->SetCompelete(true);
        co_return;
    }

    const Ptr<LoginProcess> asVisitor = New<Login_Visitor>();
    co_await Try(asVisitor);
    if (asVisitor->result == LoginResult::Success) {
        GameLog::Log("账号系统--->>>登录：游客登录成功");
        co_return OnLoginSuccess(AccountLoginState::Visitor, loginResultMsg, finish);
    }
    GameLog::Log("账号系统--->>>登录：全部失败");
    process->SetCompelete(true);
}

Routine AccountSystem::Try(Ptr<LoginProcess> way) {
    co_await way->Run();
    // Set after a failure as well, so it is only good as login data once `result` has been
    // checked.
    loginResultMsg = way->resultMsg;
}

// The flag is reset before the fetch, because what was known of the server may belong to another
// user. The new id is in place before the fetch and before `callBack`, which may upload the save.
void AccountSystem::OnLoginSuccess(AccountLoginState state, const std::string& json, Action callBack) {
    isLoginSuccess = true;
    curLoginState = state;
    // A new visitor has nothing on the server.
    hasSeenServerSave_ = state == AccountLoginState::Visitor;

    const auto info = FromJson<LoginSuccessInfo>(Json::Parse(json));
    GameLog::LogFormat("账号系统--->>>服务器返回的uid = {0},本地uid={1},尝试更新本地的uid={2}", info.userId,
                       PlayerSystem::Instance().playerId(), info.userId);
    UpdatePlayerData(info.userId);

    if (state == AccountLoginState::Channel) RememberPlatform(info.platform);
    if (hasSeenServerSave_) {
        callBack();
    } else {
        FetchServerPlayerInfo(callBack);
    }
    // The fetch may still be running here, so listeners cannot count on defaultPlayerInfo.
    onLoginSuccess.Raise();
}

// Keeps the replaced id for ReportChangedUid, so it must be read before the update. The same id
// changes nothing; a save without an id that receives one counts as changed, with an empty old id.
void AccountSystem::UpdatePlayerData(const std::string& userId) {
    PlayerSystem& player = PlayerSystem::Instance();
    if (userId == player.playerId()) return;

    // Nothing waits for the write, which on a full disk would never report back.
    oldUid_ = player.playerId();
    isUidChanged_ = true;
    player.UpdatePlayerUid(userId);
    GameLog::LogFormat("账号系统--->>>本地uid更新成功 现在的uid= {0}", userId);
}

void AccountSystem::RememberPlatform(const std::string& platform) {
    const std::optional<E_Channel> channel = ParseEnum<E_Channel>(platform);
    // Unknown names, visitors and channels already bound are left alone. After "apple" is stored,
    // IsBind is true for google as well, since they share the flag.
    if (!channel || *channel == E_Channel::visitor || IsBind(*channel)) return;

    CacheDataMgr::SetBool(BindFlagOf(*channel), true);
    SaveAccountData();
    GameLog::Log(IsGoogleOrApple(*channel) ? "账号系统--->>>google or apple登录成功,记录google or apple已经登录过"
                                           : "账号系统--->>>facebook登录成功,记录facebook已经登录过");
}

bool AccountSystem::IsBind(E_Channel channel) {
    return CacheDataMgr::GetBool(BindFlagOf(channel));
}

void AccountSystem::Login(E_Channel channel, AnswerCallBack callBack) {
    if (!NetUtil::IsNet()) return;

    const auto onSuccess = Bind(this, [=, this](const std::string& answer) {
        // `callBack` gets the login's answer only after the fetch has ended, well or badly, and
        // after the comparison panel or upload has been started.
        OnLoginSuccess(AccountLoginState::Channel, answer, Bind(this, [=, this] {
                           GameLog::LogFormat("账号系统--->>>手动登录{0}成功:{1}", channel, answer);
                           TryPopDataDiffPanelOnLoginSuccess();
                           callBack(answer);
                       }));
    });
    const auto onFailure = Unowned([=](const std::string& answer) {
        SDK::SdkSystem::Log(Format("账号系统--->>>手动登录{0}失败:{1}", channel, answer));
        callBack(answer);
    });
    SDK::SdkSystem::Instance().MyLoginSDK->ManualLogin(channel, onSuccess, onFailure);
}

void AccountSystem::Logout(E_Channel channel, const AnswerCallBack& callBack) {
    SDK::SdkSystem::Instance().MyLoginSDK->LoginOut(channel, callBack);
}

void AccountSystem::DeleteAccount(OutcomeCallBack callback) {
    const auto onReply = Bind(this, [this, callback](const std::string& reply) {
        // Any other code leaves the save and the bind flags on the device untouched.
        if (CodeOf(ReadServerReply(reply)) != kServerSuccess) return callback(false);

        // Goes first so that no automatic upload sends the save back to the account just deleted.
        hasSeenServerSave_ = false;
        CacheDataMgr::DeleteKey(kBoundFacebookFlag);
        CacheDataMgr::DeleteKey(kBoundGoogleOrAppleFlag);
        DataSystem::Instance().DeleteSave();
        callback(true);
    });
    HttpHelper::PostAsync(Format("{0}/api/v1/user/unbind", ConstKey::server_address()), "", "application/json",
                          kDeleteTimeOutSeconds, HtmlHelper::GetServerHeader())
        ->Then(onReply);
}

}  // namespace Game
