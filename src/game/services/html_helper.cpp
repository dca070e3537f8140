/*
 * Builds GET and POST requests for the game server, sends them and turns each outcome into one
 * call of a success or failure callback. The helpers at the top prepare requests and share no
 * state, while the login token is read from the current login whenever headers are built. Two
 * paths lead out: the `GetTask` functions send and answer later through `Then`, and the plain
 * `Post` and `Get` of `HtmlHelper` wait in `SendHttp` and answer before they return. The two
 * namespaces also differ in what a failure hands over: fixed JSON in `HtmlHelperNew`, the error's
 * text in `HtmlHelper`.
 */
#include "game/services/html_helper.h"

#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/io/encoding.h"
#include "engine/io/web_request.h"
#include "framework/core/config/game_config.h"
#include "game/services/account/request_login_serve.h"

namespace Game {
namespace {

constexpr char kJsonType[] = "application/json";
constexpr char kFormType[] = "application/x-www-form-urlencoded";
constexpr char kAuthorization[] = "Authorization";
// Shaped like a server reply, so a failure callback can pass it to `ReadServerReply` and `CodeOf`
// and get 408.
constexpr char kNotSentReply[] = R"({"code":408,"msg":408})";
constexpr char kNoResponseReply[] = R"({"code":502,"msg":502})";
constexpr int kShortTimeOut = 3000;

// Names and values are encoded before joining, so an "&" or "=" inside a value can't split a pair.
// The fields a=1 and b=2 give "a=1&b=2", and no fields give an empty text.
std::string FormText(const TextMap& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) {
        pairs.push_back(PercentEncode(name) + "=" + PercentEncode(value));
    }
    return Join(pairs, "&");
}

HttpRequest GetRequest(const std::string& url, HttpHeaders headers, const TextMap& query, int timeOut) {
    // The "?" is added here, so `url` must not carry a query of its own. Dividing by 1000.0 keeps
    // fractions: 2500 ms becomes 2.5 seconds.
    return {.url = query.empty() ? url : url + "?" + FormText(query),
            .headers = std::move(headers),
            .timeoutSeconds = timeOut / 1000.0};
}

HttpRequest PostRequest(const std::string& url, HttpHeaders headers, const char* type, std::string body, int timeOut) {
    // Replaces any content type the caller put in the headers, so that it matches the body.
    headers["Content-Type"] = type;
    return {url, "POST", std::move(headers), std::move(body), timeOut / 1000.0};
}

HttpRequest LoggedJsonPost(const std::string& url, HttpHeaders headers, const Json& param, int timeOut) {
    SDK::Log::D("---- HtmHelper PostBody " + url);
    for (const auto& [name, value] : headers) {
        // The authorization value is left blank, which keeps the login token out of this log line.
        SDK::Log::D("---- HtmHelper PostBody Header " + name + "=" + (name == kAuthorization ? "" : value));
    }

    Json body = Json::Object();
    for (const auto& [name, value] : param.Members()) {
        // Fractions, nulls, arrays and nested objects are dropped without notice:
        // {"id":7,"rate":0.5,"ok":true} is sent as {"id":7,"ok":true}.
        if (value.IsInteger() || value.IsString() || value.IsBool()) body[name] = value;
    }
    std::string text = body.Dump();
    SDK::Log::D("---- HtmHelper PostBody param " + text);
    return PostRequest(url, std::move(headers), kJsonType, std::move(text), timeOut);
}

void Deliver(const HttpResponse& response, const ReplyCallBack& succeed, const ReplyCallBack& fail) {
    if (response.Succeeded()) {
        succeed(response.body);
    } else {
        fail(response.error);
    }
}

}  // namespace

namespace ConstKey {

std::string server_address() {
    // Asked for on each call, so the addresses below follow the configuration. They append a path
    // that begins with "/", so the configured address should not end in one.
    return GameConfig::ServerAdress();
}

std::string server_login() {
    return server_address() + "/api/v1/user/login";
}

std::string server_bind() {
    return server_address() + "/api/v1/user/bind";
}

std::string server_archives() {
    return server_address() + "/api/v1/user/archives";
}

std::string server_redeem() {
    return server_address() + "/api/v1/activity/redeem";
}

std::string server_mail() {
    return server_address() + "/api/v1/ope/mail";
}

std::string server_push() {
    return server_address() + "/api/v1/user/firebase";
}

}  // namespace ConstKey

Json ReadServerReply(std::string_view text) {
    std::optional<Json> reply = Json::TryParse(text);
    // Valid JSON that is no object, such as [1], also gives null.
    return reply && reply->IsObject() ? std::move(*reply) : Json();
}

int CodeOf(const Json& reply) {
    // A missing code, or one that does not parse as a whole number, ends as 0, which differs from
    // `kServerSuccess`.
    return ParseInt(reply["code"].ToText()).value_or(0);
}

namespace HtmlHelperNew {

void PostBody(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const Json& param,
              int timeOut) {
    GetTask(LoggedJsonPost(url, std::move(header), param, timeOut), suc, fail);
}

void Post(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, int timeOut) {
    GetTask(PostRequest(url, std::move(header), kFormType, "", timeOut), suc, fail);
}

void Get(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const TextMap& param,
         int timeOut) {
    // Logs the address without its query, which is only added when the request is built.
    SDK::Log::D("---- Get:" + url);
    GetTask(GetRequest(url, std::move(header), param, timeOut), suc, fail);
}

void Get(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, const TextMap& query, int timeOut) {
    Get(url, suc, fail, {}, query, timeOut);
}

void GetHeader(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, int timeOut) {
    Get(url, suc, fail, std::move(header), {}, timeOut);
}

void GetTask(HttpRequest request, ReplyCallBack suc, ReplyCallBack fail) {
    // The address is copied into the callback here, before `request` is moved into `Send` below;
    // afterwards it could no longer be relied on.
    const auto onResponse = Unowned([url = request.url, suc, fail](const HttpResponse& response) {
        if (response.Succeeded()) {
            SDK::Log::D(Format("-----------HtmHelper Response {0} response:{1}", url, response.body));
            // Any successful response lands here, even if the "code" in its body is a refusal;
            // callers must check that themselves.
            suc(response.body);
        } else if (response.failure == HttpFailure::NotSent) {
            SDK::Log::D("---- HtmHelper PostBody ex " + response.error);
            SDK::Log::D(std::string("---- HtmHelper PostBody exJson ") + kNotSentReply);
            fail(kNotSentReply);
        } else {
            SDK::Log::Error("-----------HtmHelper Response " + response.error);
            fail(kNoResponseReply);
        }
    });
    WebRequest::Send(std::move(request))->Then(onResponse);
}

HttpHeaders GetServerHeader(SDK::E_Channel) {
    // Without a login a default `LoginServerInfo` stands in. The token is copied into the header,
    // so headers built before a new login keep the old one.
    return {{kAuthorization, "Bearer " + LoginServerInfo::Instance.value_or(LoginServerInfo()).token}};
}

}  // namespace HtmlHelperNew

namespace HtmlHelper {

HttpHeaders GetServerHeader() {
    // An empty token counts as no login, so the request then goes out with no authorization header
    // at all, not with a bare "Bearer ".
    const bool hasToken = LoginServerInfo::Instance && !LoginServerInfo::Instance->token.empty();
    return hasToken ? HtmlHelperNew::GetServerHeader() : HttpHeaders();
}

void PostBody(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const Json& param) {
    // This `GetTask` is the one of this namespace, so `fail` gets the error text and not the 408
    // or 502 JSON.
    GetTask(LoggedJsonPost(url, std::move(header), param, kShortTimeOut), suc, fail);
}

void GetTask(HttpRequest request, ReplyCallBack suc, ReplyCallBack fail) {
    const auto onResponse = Unowned([url = request.url, suc, fail](const HttpResponse& response) {
        if (!response.Succeeded()) SDK::SdkSystem::Log(Format("-----------HtmHelper Exception:{0}", url));
        Deliver(response, suc, fail);
    });
    WebRequest::Send(std::move(request))->Then(onResponse);
}

void Post(const std::string& url, const TextMap& paramsDic, const ReplyCallBack& succeed, const ReplyCallBack& fail) {
    // Sends the fields as the body, encoded as a query would be, and waits up to `kServerTimeOut`,
    // ten seconds, on the calling thread.
    Deliver(SendHttp(PostRequest(url, {}, kFormType, FormText(paramsDic), kServerTimeOut)), succeed, fail);
}

void Post(const std::string& url, const Json& paramsDic, HttpHeaders headersDic, const ReplyCallBack& succeed,
          const ReplyCallBack& fail) {
    // The JSON goes out whole, with nested values and fractions, unlike in `PostBody`.
    Deliver(SendHttp(PostRequest(url, std::move(headersDic), kJsonType, paramsDic.Dump(), kServerTimeOut)), succeed,
            fail);
}

void Get(const std::string& url, const TextMap& paramsDic, const ReplyCallBack& succeed, const ReplyCallBack& fail) {
    Get(url, paramsDic, {}, succeed, fail);
}

void Get(const std::string& url, const TextMap& paramsDic, HttpHeaders headersDic, const ReplyCallBack& succeed,
         const ReplyCallBack& fail) {
    Deliver(SendHttp(GetRequest(url, std::move(headersDic), paramsDic, kServerTimeOut)), succeed, fail);
}

}  // namespace HtmlHelper
}  // namespace Game
