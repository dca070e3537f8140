#pragma once

// The game server's HTTP client in callback style. Each request ends in exactly one call of `suc` or `fail`, on the
// main thread. A refusal by the server is a reply like any other. Time-outs are in milliseconds.

#include <string>

#include "device/account_bridges.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "game/namespace.h"

namespace Game {

/// The game server's addresses.
namespace ConstKey {

std::string server_address();
std::string server_login();
std::string server_bind();
std::string server_archives();
std::string server_redeem();
std::string server_mail();
std::string server_push();

}  // namespace ConstKey

using ReplyCallBack = Callback<void(const std::string&)>;
using TextMap = OrderedMap<std::string, std::string>;

inline constexpr int kServerTimeOut = 10'000;
inline constexpr int kServerSuccess = 200;

/// The reply as JSON; null when it is none, so that its "code" is no success.
Json ReadServerReply(std::string_view text);
/// 0 when it has none.
int CodeOf(const Json& reply);

/// Here `fail` gets {"code":408,"msg":408} when the request could not be sent, and {"code":502,"msg":502} when no
/// usable response came, which includes one with an error status.
namespace HtmlHelperNew {

/// Only the whole numbers, texts and truth values of `param` are sent.
void PostBody(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const Json& param,
              int timeOut);
/// With no body.
void Post(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, int timeOut);

void Get(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const TextMap& param,
         int timeOut);
void Get(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, const TextMap& query, int timeOut);
void GetHeader(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, int timeOut);

/// Sends a prepared request.
void GetTask(HttpRequest request, ReplyCallBack suc, ReplyCallBack fail);

/// "Bearer " alone without a login. The channel makes no difference.
HttpHeaders GetServerHeader(SDK::E_Channel channel = SDK::E_Channel::google);

}  // namespace HtmlHelperNew

/// Here `fail` gets a description of what went wrong.
namespace HtmlHelper {

/// The headers that identify the player to the game server; none without a login.
HttpHeaders GetServerHeader();

/// As `HtmlHelperNew::PostBody`, with a time-out of three seconds.
void PostBody(const std::string& url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, const Json& param);
void GetTask(HttpRequest request, ReplyCallBack suc, ReplyCallBack fail);

// These block. The first posts a form, and the second JSON.
void Post(const std::string& url, const TextMap& paramsDic, const ReplyCallBack& succeed, const ReplyCallBack& fail);
void Post(const std::string& url, const Json& paramsDic, HttpHeaders headersDic, const ReplyCallBack& succeed,
          const ReplyCallBack& fail);
void Get(const std::string& url, const TextMap& paramsDic, const ReplyCallBack& succeed, const ReplyCallBack& fail);
void Get(const std::string& url, const TextMap& paramsDic, HttpHeaders headersDic, const ReplyCallBack& succeed,
         const ReplyCallBack& fail);

}  // namespace HtmlHelper
}  // namespace Game
