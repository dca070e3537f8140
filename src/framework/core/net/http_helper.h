#pragma once

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/io/http.h"
#include "framework/namespace.h"

/// GET and POST of text. The status is not looked at: an error reply yields its body like any other. An empty
/// `contentType` means none, and `timeOut` is in seconds, for the whole request.
///
///     const std::string reply = co_await HttpHelper::PostAsync(url, body, "application/json", 10, headers);
namespace Torvex::HttpHelper {

/// These two block, and throw IoError when no reply comes.
std::string Get(std::string_view url, std::string_view contentType, int timeOut, const HttpHeaders& headers = {});
std::string Post(std::string_view url, std::string_view postData, std::string_view contentType, int timeOut,
                 const HttpHeaders& headers = {});

/// These two never fail: they log a warning and yield the empty text.
Ptr<Reply<std::string>> GetAsync(std::string_view url, std::string_view contentType, int timeOut,
                                 const HttpHeaders& headers = {});
Ptr<Reply<std::string>> PostAsync(std::string_view url, std::string_view postData, std::string_view contentType,
                                  int timeOut, const HttpHeaders& headers = {});

/// Sends the request and never looks at what comes of it.
void PostNoResponseAsync(std::string_view url, std::string_view postData, std::string_view contentType, int timeOut,
                         const HttpHeaders& headers = {});

}  // namespace Torvex::HttpHelper
