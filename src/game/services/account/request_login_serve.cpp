/*
 * Posts logins, account bindings and token renewals to the game server and keeps what it accepts.
 * LogIn, BindAccount and Renew do the sending; the public functions choose among them, build the
 * body and name the callbacks. An accepted login first stores its secret in the save, then becomes
 * LoginServerInfo::Instance, and is reported last. A binding reports its outcome but leaves the
 * current login alone, unless the account is taken and a login as its owner follows. A renewal
 * replaces the login in one slot and reports to no callback.
 */
#include "game/services/account/request_login_serve.h"

#include "device/receivers.h"
#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/core/format.h"
#include "engine/io/json_binding.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"

namespace Game {

TORVEX_STRUCT(LoginSuccessInfo, code, userId, platform);

// These start empty, and an empty slot means that there is no such login yet. LogIn fills
// Instance, while Renew writes whichever slot it is given.
std::optional<LoginServerInfo> LoginServerInfo::Instance;
std::optional<LoginServerInfo> LoginServerInfo::FBInstance;
std::optional<LoginServerInfo> LoginServerInfo::VisitorInstance;
std::optional<LoginInfo> LoginInfo::Instance;
std::optional<LoginInfo> LoginInfo::FBInstance;

namespace RequestLoginServe {
namespace {

using SDK::LoginUACommunication;
using SDK::Log::D;

constexpr char kVisitor[] = "visitor";
constexpr char kFacebook[] = "facebook";
constexpr int kGameChannel = 1;
/// As much of a text as the server reads.
constexpr std::size_t kMaxSecretBytes = 256;
/// The message with which the server refuses to bind an account that has a user already.
constexpr char kBoundToAnotherUser[] = "3003";

/// What each kind of request writes to the device's log. A line without a slot is not written.
struct RequestLog {
    // Put in front of further details as a value, so it needs no slot of its own, unlike the lines
    // that are passed to Write as formats.
    const char* start;
    const char* msg;
    const char* code;
    const char* successUserId;
    const char* successJson;
    /// Given the reply as well.
    const char* failure;
    const char* error;
};

constexpr RequestLog kVisitorLog{
    "RequestServerLogin --- 账号系统  登录",
    "RequestServerLogin --- 账号系统  登录 msg: {0}",
    "RequestServerLogin --- 账号系统  登录 code: {0}",
    "RequestServerLogin --- 账号系统  登录成功 userId: {0}",
    "RequestServerLogin --- 账号系统  登录成功 strJson: {0}",
    "RequestServerLogin --- 账号系统  登录失败",
    "RequestServerLogin --- 账号系统  登录失败  errorMsg: {0}",
};
constexpr RequestLog kPlatformLog{
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录",
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录  msg: {0}",
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录  code: {0}",
    nullptr,
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录成功  strJson: {0}",
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录失败  msg: {0}",
    "RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录错误  errorMsg: {0}",
};
constexpr RequestLog kChannelLog{
    "RequestServerLoginChannel --- 账号系统  登录",
    "RequestServerLoginChannel --- 账号系统  登录 msg: {0}",
    "RequestServerLoginChannel --- 账号系统  登录 code: {0}",
    "RequestServerLoginChannel --- 账号系统  登录成功 userId: {0}",
    "RequestServerLoginChannel --- 账号系统  登录成功 strJson: {0}",
    "RequestServerLoginChannel --- 账号系统  登录失败",
    "RequestServerLoginChannel --- 账号系统  登录失败  errorMsg: {0}",
};
constexpr RequestLog kBindLog{
    "RequestServerBind --- 账号系统  绑定服务器",
    "RequestServerBind --- 账号系统  绑定服务器  msg: {0}",
    "RequestServerBind --- 账号系统  绑定服务器  code: {0}",
    nullptr,
    "RequestServerBind --- 账号系统  绑定服务器成功  strJson: {0}",
    "RequestServerBind --- 账号系统  绑定服务器失败",
    "RequestServerBind --- 账号系统  绑定服务器错误 {0}",
};
// With these lines empty, a refused renewal leaves just its start and the reply's text in the log.
constexpr RequestLog kRenewalLog{
    "RestartRequestServerLogin --- 重新请求服务器登录获取Token",
    "RestartRequestServerLogin --- 重新请求服务器登录获取Token  msg: {0}",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "RestartRequestServerLogin --- 重新请求服务器登录获取Token错误  errorMsg: {0}",
};

void Write(const char* line, const auto& value) {
    if (line) D(Format(line, value));
}

bool IsGoogleOrApple(const std::string& channel) {
    return channel == "google" || channel == "apple";
}

/// Nothing for a refusal, which therefore never replaces a good token.
std::optional<LoginServerInfo> ReadLogin(const Json& reply) {
    // Missing fields fall back to 0 or "", and the check below then turns a missing token or user
    // id into a refusal even if the code reports success. The expiry is not checked: a reply
    // without one gives a login whose expire is 0.
    LoginServerInfo login{CodeOf(reply), reply["expire"].LongOr(0), reply["token"].StringOr(""),
                          reply["userId"].StringOr("")};
    if (login.code != kServerSuccess || login.token.empty() || login.userId.empty()) return std::nullopt;
    return login;
}

// The functions below read and write the table's first row alone, so the save holds the secret of
// one user at a time.
Ptr<Table<PlayerLoginSecretData>> Secrets() {
    return DataSystem::GetPlayerTable<PlayerLoginSecretData>();
}

/// "" when the save keeps none for the user.
std::string SecretOf(const std::string& userId) {
    const Ptr<PlayerLoginSecretData> kept = Secrets()->First();
    // The secret belongs to the user it was stored with; for another id nothing of it may be sent.
    return kept && kept->userId == userId ? kept->secret : "";
}

/// A login reply carries a secret when the user has to keep a new one. One longer than the server takes is no secret.
void KeepSecret(const Json& reply, const std::string& userId) {
    const std::string secret = reply["secret"].StringOr("");
    // A reply without a usable secret leaves the kept one untouched. A secret of 256 bytes is
    // stored, one of 257 is dropped.
    if (secret.empty() || secret.size() > kMaxSecretBytes) return;

    const Ptr<PlayerLoginSecretData> kept = Secrets()->First();
    // The existing row is reused, so the secret of a new user takes the place of the former user's
    // instead of adding a second row that First might not return.
    const Ptr<PlayerLoginSecretData> row = kept ? kept : New<PlayerLoginSecretData>();
    row->userId = userId;
    row->secret = secret;
    if (kept) {
        Secrets()->Update(row);
    } else {
        Secrets()->Insert(row);
    }
}

// The device's answer goes through the same reader as a server reply. A missing channel becomes 0.
LoginInfo ReadPlatformAnswer(const std::string& result) {
    const Json answer = ReadServerReply(result);
    return {answer["channel"].IntOr(0), answer["type"].ToText(), answer["sdkId"].ToText(), answer["token"].ToText()};
}

/// The secret goes with a login by the stored id, because anybody may know the id.
Json VisitorBody(const std::string& userId) {
    return Json::Object(
        {{"channel", kGameChannel}, {"type", kVisitor}, {"userId", userId}, {"secret", SecretOf(userId)}});
}

Json PlatformBody(const LoginInfo& info) {
    return Json::Object({{"channel", info.channel}, {"type", info.type}, {"sdkId", info.sdkId}, {"token", info.token}});
}

void ReportSuccess(const RequestLog& log, const std::string& userId, const std::string& channel,
                   const ReplyCallBack& suc) {
    // The code is left out here, so it keeps its default, kServerSuccess.
    const std::string info = ToJson(LoginSuccessInfo{.userId = userId, .platform = channel}).Dump();
    Write(log.successUserId, userId);
    Write(log.successJson, info);
    suc(info);
}

ReplyCallBack LoggingError(const RequestLog& log, ReplyCallBack fail) {
    // The log is captured by reference because the callers pass constants that live as long as the
    // program. A local RequestLog would be gone when the error arrives. An empty `fail` is
    // allowed, and the error is then just logged, as in a renewal.
    return Unowned([&log, fail](const std::string& error) {
        Write(log.error, error);
        if (fail) fail(error);
    });
}

Json ReadLogged(const RequestLog& log, const std::string& text) {
    Json reply = ReadServerReply(text);
    Write(log.msg, text);
    Write(log.code, CodeOf(reply));
    return reply;
}

// Shared by visitor, platform and channel logins, which differ in their log lines, body and
// callbacks. A refusal goes to `fail` with the raw reply and leaves the current login as it was.
void LogIn(const RequestLog& log, const Json& body, const std::string& channel, ReplyCallBack suc, ReplyCallBack fail) {
    const auto onReply = Unowned([&log, channel, suc, fail](const std::string& text) {
        const Json reply = ReadLogged(log, text);
        const std::optional<LoginServerInfo> login = ReadLogin(reply);
        if (!login) {
            Write(log.failure, text);
            return fail(text);
        }
        KeepSecret(reply, login->userId);
        // This comes before the report, so whatever the success callback starts already finds the
        // new login and its token here.
        LoginServerInfo::Instance = login;
        ReportSuccess(log, login->userId, channel, suc);
    });
    // The current login goes with it, so that the server knows whose records the platform account may carry over.
    HtmlHelperNew::PostBody(ConstKey::server_login(), onReply, LoggingError(log, fail), HtmlHelper::GetServerHeader(),
                            body, kServerTimeOut);
}

// `onTaken` may be empty. If it is set and the server answers that the account belongs to somebody
// else, it runs instead of the fail callback, so the bridge hears of the outcome from the login
// that follows and not twice.
void BindAccount(const Json& body, const std::string& channel, Action onTaken) {
    const auto onReply = Unowned([=](const std::string& text) {
        const Json reply = ReadLogged(kBindLog, text);
        // A binding names its user `uid` at the top of the reply, whereas a login reply uses
        // `userId`. Without it even a success code counts as a failure, because there would be no
        // user to report.
        const std::string userId = reply["uid"].ToText();
        if (CodeOf(reply) == kServerSuccess && !userId.empty()) {
            return ReportSuccess(kBindLog, userId, channel, LoginUACommunication::LoginBindSuccessCallBack);
        }

        Write(kBindLog.failure, text);
        if (onTaken && reply["msg"].ToText() == kBoundToAnotherUser) return onTaken();
        LoginUACommunication::LoginBindFailCallBack(text);
    });
    HtmlHelperNew::PostBody(ConstKey::server_bind(), onReply,
                            LoggingError(kBindLog, LoginUACommunication::LoginBindFailCallBack),
                            HtmlHelperNew::GetServerHeader(), body, kServerTimeOut);
}

// The slot must outlive the request, as the static members of LoginServerInfo do. A refusal or an
// error leaves the login in it unchanged.
void Renew(const Json& body, std::optional<LoginServerInfo>* slot) {
    const auto onReply = Unowned([slot](const std::string& text) {
        const Json reply = ReadLogged(kRenewalLog, text);
        const std::optional<LoginServerInfo> login = ReadLogin(reply);
        if (!login) return;
        KeepSecret(reply, login->userId);
        *slot = login;
    });
    // No login headers are sent here, unlike in LogIn: the body alone has to prove who asks.
    HtmlHelperNew::PostBody(ConstKey::server_login(), onReply, LoggingError(kRenewalLog, nullptr), {}, body,
                            kServerTimeOut);
}

}  // namespace

void RequestServerLogin(const std::string& userId) {
    D(Format("{0} userId: {1}", kVisitorLog.start, userId));
    // The bridge is looked up when the request starts, so the answer goes to the one that was set
    // then.
    const Ptr<SDK::LoginSDKBase> bridge = SDK::SdkSystem::Instance().MyLoginSDK;
    LogIn(kVisitorLog, VisitorBody(userId), kVisitor, Bind(bridge, &SDK::LoginSDKBase::OnVisitorLoginSuccessCallBack),
          Bind(bridge, &SDK::LoginSDKBase::OnVisitorLoginFailCallBack));
}

void RequestServerLogin(const std::string& result, const std::string& channel) {
    D(Format("{0}  channel: {1},result: {2}", kPlatformLog.start, channel, result));
    // An unknown channel ends here, with nothing but the log line and without a callback.
    if (!IsGoogleOrApple(channel) && channel != kFacebook) return;

    // Kept before the server has answered, so that RestartRequestServerLogin can send it again
    // later.
    const LoginInfo info = ReadPlatformAnswer(result);
    (channel == kFacebook ? LoginInfo::FBInstance : LoginInfo::Instance) = info;
    D(Format("{0}  typeValue: {1},sdkIdValue: {2}", kPlatformLog.start, info.type, info.sdkId));

    // A facebook answer is bound whether or not somebody is logged in. A google answer is bound if
    // LoginServerInfo::Instance is set, and otherwise logs in with the body built from it.
    if (channel == kFacebook || LoginServerInfo::Instance) return RequestServerBind(result);
    RequestServerLoginWith(PlatformBody(info), channel);
}

void RequestServerLoginWith(const Json& loginDic, const std::string& channel) {
    LogIn(kPlatformLog, loginDic, channel, LoginUACommunication::LoginBindSuccessCallBack,
          LoginUACommunication::LoginBindFailCallBack);
}

void RequestServerBind(const std::string& result) {
    const LoginInfo info = ReadPlatformAnswer(result);
    D(Format("{0}  result: {1}", kBindLog.start, result));
    D(Format("{0}  typeStr: {1},sdkIdStr: {2}", kBindLog.start, info.type, info.sdkId));

    // The binding calls the platform account's id `uid`, where a login body calls it `sdkId`, and
    // it carries no channel number.
    const Json body = Json::Object({{"token", info.token}, {"type", info.type}, {"uid", info.sdkId}});
    // The answer is copied into the handler, which may need it after this function has returned.
    // The login that it starts reports through the same two bridge callbacks as the binding would
    // have.
    BindAccount(body, info.type, Unowned([info] {
                    RequestServerLoginChannel(info.sdkId, info.type, info.token,
                                              LoginUACommunication::LoginBindSuccessCallBack,
                                              LoginUACommunication::LoginBindFailCallBack);
                }));
}

void RequestServerBindWith(const Json& bindDic, const std::string& channel) {
    // Without a handler for a taken account, the server's refusal goes to the fail callback and no
    // login as the other user follows.
    BindAccount(bindDic, channel, nullptr);
}

void RequestServerLoginChannel(const std::string& userId, const std::string& channel, const std::string& toekn,
                               ReplyCallBack suc, ReplyCallBack fail) {
    D(Format("{0} userId: {1},channel: {2}", kChannelLog.start, userId, channel));
    // The `userId` is sent as the platform's sdkId. For the id "42", the channel "google" and the
    // token "t", the body has channel 1, type "google", sdkId "42" and token "t".
    LogIn(kChannelLog, PlatformBody({kGameChannel, channel, userId, toekn}), channel, suc, fail);
}

void RestartRequestServerLogin(const std::string& channel) {
    D(Format("{0}  channel: {1}", kRenewalLog.start, channel));
    // A renewal needs what an earlier login left behind; if that is missing, or the channel is
    // unknown, nothing is sent.
    if (IsGoogleOrApple(channel) && LoginInfo::Instance) {
        Renew(PlatformBody(*LoginInfo::Instance), &LoginServerInfo::Instance);
    } else if (channel == kFacebook && LoginInfo::FBInstance) {
        // The result goes to facebook's own slot, so the current login keeps its token.
        Renew(PlatformBody(*LoginInfo::FBInstance), &LoginServerInfo::FBInstance);
    } else if (channel == kVisitor && LoginServerInfo::VisitorInstance) {
        Renew(VisitorBody(LoginServerInfo::VisitorInstance->userId), &LoginServerInfo::VisitorInstance);
    }
}

}  // namespace RequestLoginServe
}  // namespace Game
