/*
 * Packs a save and posts it to the archive address, and fetches the stored one back and unpacks
 * it. An upload runs in three steps: a worker compresses the text, a continuation builds the body,
 * and a coroutine posts it. A download is a single request whose reply is unpacked before it is
 * reported. Replies and connection errors alike end in a success or a fail callback of
 * ArchivedUACommunication. Both directions name the user by the login held in
 * LoginServerInfo::Instance.
 */
#include "game/services/account/request_archived_server.h"

#include "device/receivers.h"
#include "device/sdk_log.h"
#include "engine/core/background.h"
#include "engine/core/format.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "game/services/account/request_login_serve.h"

namespace Game {

TORVEX_STRUCT(UploadSuccessInfo, msg, userId, channel);
TORVEX_STRUCT(ServerPlayerDataInfo, uid, content, channel);

namespace RequestArchivedServer {
namespace {

using SDK::ArchivedUACommunication;
using SDK::Log::D;

/// The failure of an upload whose save could not be packed, which only a lack of memory can bring about.
constexpr char kUnpackedSave[] = "the save could not be packed for the upload";

// Without a current login this is the empty id of a default LoginServerInfo, and the requests
// still go out with it.
std::string UserId() {
    return LoginServerInfo::Instance.value_or(LoginServerInfo()).userId;
}

void OnUploadReply(const std::string& text, const std::string& channel) {
    const Json reply = ReadServerReply(text);
    D("RequestUploadData --- 请求服务器上传数据  msg: " + text);
    D(Format("RequestUploadData --- 请求服务器上传数据  code: {0}", CodeOf(reply)));
    if (CodeOf(reply) != kServerSuccess) {
        D("RequestUploadData --- 请求服务器上传数据失败  msg: " + text);
        return ArchivedUACommunication::UploadDataFailCallBack(text);
    }

    D("RequestUploadData --- 请求服务器上传数据成功");
    const std::string info =
        ToJson(UploadSuccessInfo{reply["msg"].ToText(), reply["data"]["userId"].ToText(), channel}).Dump();
    D("RequestUploadData --- 请求服务器上传数据成功  succeedJson: " + info);
    ArchivedUACommunication::UploadDataSuccessCallBack(info);
}

void OnUploadError(const std::string& error) {
    D("ConnectUploadData --- 连接服务器上传数据错误  errorMsg: " + error);
    ArchivedUACommunication::UploadDataFailCallBack(error);
}

// The parameters are taken by value because a coroutine's frame keeps copies of them; references
// to the caller's temporaries could dangle by the time the body runs.
Routine SetRDLoader(std::string url, ReplyCallBack suc, ReplyCallBack fail, HttpHeaders header, Json param) {
    HtmlHelperNew::PostBody(url, suc, fail, header, param, kServerTimeOut);
    co_return;
}

void SendUpload(const Json& body, const std::string& channel) {
    // The channel is captured by value, since the reply arrives after SendUpload has returned.
    const auto onReply = Unowned([channel](const std::string& text) { OnUploadReply(text, channel); });
    CoroutineMgr::CreatCoroutine(
        SetRDLoader(ConstKey::server_archives(), onReply, OnUploadError, HtmlHelperNew::GetServerHeader(), body));
}

/// Nothing for a refusal or a damaged archive. Only a reply that says so means that there is no archive.
std::optional<std::string> ReadContent(const Json& reply) {
    const Json& content = reply["data"]["content"];
    // A reply with the success code but without a text as content is treated like a refusal.
    if (CodeOf(reply) != kServerSuccess || !content.IsString()) return std::nullopt;
    try {
        return CompressTools::DecompressString(content.AsString());
    } catch (const IoError&) {
        return std::nullopt;
    }
}

void OnDownloadReply(const std::string& text, const std::string& channel) {
    const Json reply = ReadServerReply(text);
    D("RequestGetAllData --- 请求服务器全部数据 msg: " + text);
    D(Format("RequestGetAllData --- 请求服务器全部数据 code: {0}", CodeOf(reply)));

    const std::optional<std::string> content = ReadContent(reply);
    if (!content) {
        D("RequestGetAllData --- 请求服务器全部数据失败 msg: " + text);
        // A refusal and a damaged archive both hand over the server's raw reply, so the bridge
        // cannot tell them apart by the callback alone.
        return ArchivedUACommunication::GetAllDataFailCallBack(text);
    }

    // The content passed on is the unpacked save, and the uid is the one in the reply, not the id
    // that was asked for.
    const std::string info = ToJson(ServerPlayerDataInfo{reply["data"]["uid"].ToText(), *content, channel}).Dump();
    D("RequestGetAllData --- 请求服务器全部数据成功  content: " + *content);
    D("RequestGetAllData --- 请求服务器全部数据成功  strJson: " + info);
    ArchivedUACommunication::GetAllDataSuccessCallBack(info);
}

void OnDownloadError(const std::string& error) {
    D("RequestGetAllData --- 请求服务器全部数据错误 errorMsg: " + error);
    ArchivedUACommunication::GetAllDataFailCallBack(error);
}

}  // namespace

void RequestUploadData(const std::string& data, const std::string& channel) {
    D("RequestUploadData --- 请求服务器上传数据  data: " + data + ", channel:" + channel);
    // Packing a large save takes milliseconds that the frame cannot spare.
    ComputeOnWorker([data]() -> std::optional<std::string> {
        return CompressTools::CompressString(data);
    })->Then(Unowned([userId = UserId(), channel](const std::optional<std::string>& content) {
        // A failed packing takes the path of a connection error, so the bridge still hears of the
        // upload's end. The user id was captured when the upload was requested, so a login that
        // changes during the packing does not change whose save this is.
        if (!content) return OnUploadError(kUnpackedSave);
        SendUpload(Json::Object({{"id", userId}, {"content", *content}}), channel);
    }));
}

void RequestGetAllData(const std::string& channel) {
    D("RequestGetAllData --- 请求服务器全部数据 channel: " + channel);
    D("RequestGetAllData --- 请求服务器全部数据 userId: " + UserId());
    const auto onReply = Unowned([channel](const std::string& text) { OnDownloadReply(text, channel); });
    HtmlHelperNew::Get(ConstKey::server_archives(), onReply, OnDownloadError, HtmlHelperNew::GetServerHeader(),
                       {{"id", UserId()}}, kServerTimeOut);
}

}  // namespace RequestArchivedServer
}  // namespace Game
