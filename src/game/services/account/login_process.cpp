/*
 * Turns the callback-style login calls of the device bridge into steps that a routine can await.
 * Run starts one way's TryLogin and waits for an answer or the deadline, while Finishing makes the
 * callbacks that store outcome and message. Both share isResult, which lets only the first end of
 * a login count.
 */
#include "game/services/account/login_process.h"

#include "device/sdk_system.h"
#include "engine/core/clock.h"
#include "framework/core/log/game_log.h"
#include "game/progression/player_system.h"
#include "game/services/account/account_system.h"

namespace Game {
namespace {

/// Longer than the requests that a way makes, so that only a silent device runs into it.
constexpr double kPatienceSeconds = 25;

SDK::LoginSDKBase& Bridge() {
    return *SDK::SdkSystem::Instance().MyLoginSDK;
}

}  // namespace

Routine LoginProcess::Run() {
    const double deadline = Clock::RealTime() + kPatienceSeconds;
    TryLogin();
    co_await WaitUntil([&] { return isResult || Clock::RealTime() >= deadline; });
    // After a timeout this closes the login: an answer at second 26 finds the flag set and changes
    // nothing, so the next way is not disturbed.
    isResult = true;
}

ReplyCallBack LoginProcess::Finishing(LoginResult outcome, const char* logFormat) {
    return Bind(this, [this, outcome, logFormat](const std::string& answer) {
        if (std::exchange(isResult, true)) return;
        result = outcome;
        resultMsg = answer;
        SDK::SdkSystem::Log(Format(logFormat, answer));
    });
}

void Login_Uid::TryLogin() {
    const std::string uid = PlayerSystem::Instance().playerId();
    // Calls the failure callback directly, so Run's wait is over at its first check and no request
    // is made.
    if (uid.empty()) return Finishing(LoginResult::Failed, "玩家uid登录失败：没有uid")("");

    GameLog::LogFormat("尝试玩家uid登录 uid={0}", uid);
    Bridge().VisitorLogin(uid, Finishing(LoginResult::Success, "玩家uid登录成功：{0}"),
                          Finishing(LoginResult::Failed, "玩家uid登录失败：{0}"));
}

void Login_Platform::TryLogin() {
    Bridge().SilentLogin(AccountSystem::GetDeviceChannel(), Finishing(LoginResult::Success, "chanel静默登录成功：{0}"),
                         Finishing(LoginResult::Failed, "chanel静默登录失败：{0}"));
}

void Login_Visitor::TryLogin() {
    // The empty id sets this apart from Login_Uid, which sends the save's own id through the same
    // call.
    Bridge().VisitorLogin("", Finishing(LoginResult::Success, "游客登录成功：{0}"),
                          Finishing(LoginResult::Failed, "游客登录失败：{0}"));
}

}  // namespace Game
