#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Server {

/// Sends the first of the files that exists, with a strong ETag, its Last-Modified and the Date, so that a download
/// of it can resume. The library answers a Range header by itself, unless an If-Range names another version of the
/// file: then the whole file is sent.
void SendFile(const httplib::Request& request, httplib::Response& response,
              std::initializer_list<std::optional<std::filesystem::path>> candidates);

}  // namespace Server
