#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/unsent_reply.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Server {

/// Sends files with a strong ETag, their Last-Modified and the Date, so that a download can resume. The tag of each
/// version of a file is computed once, and the bytes go from the same open file that was hashed, a piece at a time.
/// The library answers a single Range by itself, unless an If-Range names another version of the file: then, as for
/// a request of several ranges, the whole file is sent.
class ServedFiles {
public:
    /// Called with the rest of a body once its client stops taking it at once; true when it has taken that rest, to
    /// be sent later, so that the reply ends here.
    using LeaveRest = std::function<bool(const FilePiece& rest)>;

    /// Sends the first of the files that exists; 404 when none does. Without `leaveRest` the body is read whole.
    void Send(const httplib::Request& request, httplib::Response& response,
              std::initializer_list<std::optional<std::filesystem::path>> candidates, const LeaveRest& leaveRest);

private:
    /// One version of a file, and its tag.
    struct Tagged {
        std::filesystem::path path;
        std::shared_ptr<const OpenFile> file;
        std::string tag;
    };

    /// Null when there is no such file.
    std::shared_ptr<const Tagged> Find(const std::filesystem::path& path);
    std::shared_ptr<const Tagged> Remembered(const std::filesystem::path& path);
    void Remember(std::shared_ptr<const Tagged> tagged);

    std::mutex mutex_;
    /// The last used first. Each holds its file open.
    std::list<std::shared_ptr<const Tagged>> remembered_;
};

}  // namespace Server
