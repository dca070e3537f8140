/*
 * Builds GET and POST requests for text and sends them in one of three ways: blocking, with a
 * reply to wait for, or with the outcome ignored. Each public function logs the address first, so
 * the line is there even when the request then fails. GetRequest and PostRequest do the building;
 * SendNow turns a failed transfer into an exception, whereas SendLater turns it into a warning and
 * an empty text.
 */
#include "framework/core/net/http_helper.h"

#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

// A header that is already set under the same name is replaced.
void AddHeaders(HttpRequest& request, const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        request.headers[name] = value;
    }
}

HttpRequest GetRequest(std::string_view url, std::string_view contentType, int timeOut, const HttpHeaders& headers) {
    HttpRequest request{.url = std::string(url), .timeoutSeconds = static_cast<double>(timeOut)};
    // Without a hyphen: that is the name which the servers have always been sent.
    if (!contentType.empty()) request.headers["ContentType"] = contentType;
    // The caller's headers come last, so they can override the content type set above.
    AddHeaders(request, headers);
    return request;
}

HttpRequest PostRequest(std::string_view url, std::string_view postData, std::string_view contentType, int timeOut,
                        const HttpHeaders& headers) {
    // The content type is withheld here, because GetRequest would send it under its own header
    // name.
    HttpRequest request = GetRequest(url, {}, timeOut, headers);
    request.method = "POST";
    request.body = postData;
    // Set after the caller's headers, so the contentType argument, or the plain-text default, wins
    // over a "Content-Type" among them.
    request.headers["Content-Type"] = contentType.empty() ? "text/plain; charset=utf-8" : contentType;
    return request;
}

std::string SendNow(const HttpRequest& request) {
    HttpResponse response = SendHttp(request);
    if (!response.Arrived()) throw IoError(response.error);
    return std::move(response.body);
}

// Returns at once; the reply is completed later, from the callback. failureFormat is kept as a
// bare pointer until then, so it must outlive the request, as a string literal does.
Ptr<Reply<std::string>> SendLater(HttpRequest request, const char* failureFormat) {
    const Ptr<Reply<std::string>> reply = New<Reply<std::string>>();
    WebRequest::Send(std::move(request))->Then(Unowned([reply, failureFormat](const HttpResponse& response) {
        if (!response.Arrived()) GameLog::LogWarningFormat(failureFormat, response.error);
        // Completed on failure too, since a coroutine waiting for the reply would otherwise never
        // resume.
        reply->Complete(response.Arrived() ? response.body : std::string());
    }));
    return reply;
}

}  // namespace

std::string HttpHelper::Get(std::string_view url, std::string_view contentType, int timeOut,
                            const HttpHeaders& headers) {
    GameLog::LogFormat("Get :{0}", url);
    return SendNow(GetRequest(url, contentType, timeOut, headers));
}

std::string HttpHelper::Post(std::string_view url, std::string_view postData, std::string_view contentType, int timeOut,
                             const HttpHeaders& headers) {
    GameLog::LogFormat("Post :{0}", url);
    return SendNow(PostRequest(url, postData, contentType, timeOut, headers));
}

Ptr<Reply<std::string>> HttpHelper::GetAsync(std::string_view url, std::string_view contentType, int timeOut,
                                             const HttpHeaders& headers) {
    GameLog::LogFormat("GetAsync :{0}", url);
    return SendLater(GetRequest(url, contentType, timeOut, headers), "HttpHelper--->>>GetAsync Exception :{0}");
}

Ptr<Reply<std::string>> HttpHelper::PostAsync(std::string_view url, std::string_view postData,
                                              std::string_view contentType, int timeOut, const HttpHeaders& headers) {
    GameLog::LogFormat("PostAsync :{0}", url);
    return SendLater(PostRequest(url, postData, contentType, timeOut, headers),
                     "HttpHelper--->>>PostAsync Exception :{0}");
}

void HttpHelper::PostNoResponseAsync(std::string_view url, std::string_view postData, std::string_view contentType,
                                     int timeOut, const HttpHeaders& headers) {
    GameLog::LogFormat("PostAsync :{0}", url);
    // No callback is attached, so a failure leaves no warning from this function, unlike in
    // PostAsync.
    WebRequest::Send(PostRequest(url, postData, contentType, timeOut, headers));
}

}  // namespace Torvex
