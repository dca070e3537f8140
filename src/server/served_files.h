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
/// a request of several ranges, the whole file is sent. A file written in place under its reply is never sent mixed:
/// the reply is cut off there, so that its client finds out by its length, and asks again.
class ServedFiles {
public:
    /// The connection that a body goes out on, a piece at a time.
    struct Stream {
        /// Called with the rest of a body once its client stops taking it at once; true when it has taken that rest,
        /// to be sent later, so that the reply ends here.
        std::function<bool(const FilePiece& rest)> leaveRest;
        /// Called when the rest of a body under way cannot be read as it began, before the reply stops: its client is
        /// not to take what came for the whole.
        std::function<void()> cutOff;
    };

    /// Sends the first of the files that exists; 404 when none does. Without a stream the body is read whole.
    void Send(const httplib::Request& request, httplib::Response& response,
              std::initializer_list<std::optional<std::filesystem::path>> candidates,
              const std::optional<Stream>& stream);

private:
    /// One version of a file, and its tag.
    struct Tagged {
        std::filesystem::path path;
        std::shared_ptr<const OpenFile> file;
        std::string tag;
    };

    /// Null when there is no such file. Throws ChangedFileError when it is written while it is hashed.
    std::shared_ptr<const Tagged> Find(const std::filesystem::path& path);
    std::shared_ptr<const Tagged> Remembered(const std::filesystem::path& path);
    void Remember(std::shared_ptr<const Tagged> tagged);

    std::mutex mutex_;
    /// The last used first. Each holds its file open.
    std::list<std::shared_ptr<const Tagged>> remembered_;
};

}  // namespace Server
