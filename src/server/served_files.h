#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "server/unsent_reply.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Server {

/// Sends files with a strong ETag, their Last-Modified once the second it names is over, and the Date, so that a
/// download can resume. The tag of each version of a file is computed once, whatever the number of its readers, and
/// is kept for as long as the file is: asking for other files flushes nothing. The bytes go from the same open file
/// that was hashed, a piece at a time. The library answers a single Range by itself, unless an If-Range names another
/// version of the file: then, as for a request of several ranges, the whole file is sent. A range that asks past the
/// end ends with the file, one with no byte of it is refused, and an empty file is sent whole. A file written while it
/// is hashed for a request is looked at again, as the write has made another version. A file written in place under its
/// reply is never sent mixed: the reply is cut off there, so that its client finds out by its length, and asks again.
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
        /// Its date names this version alone.
        bool isDated = false;
    };

    /// What is known of a file, by its device and inode: the latest version hashed whose second was over, and the
    /// file open for the readers of one of its versions, if any are left.
    struct Known {
        std::optional<FileVersion> version;
        std::string digest;
        std::weak_ptr<const OpenFile> open;
    };
    using FileKey = std::pair<dev_t, ino_t>;

    /// As `Find`, looked at again while each version that it finds is written while it is hashed, a few times at most.
    std::shared_ptr<const Tagged> FindOnceWritten(const std::filesystem::path& path);
    /// Null when there is no such file. Throws ChangedFileError when it is written while it is hashed, and IoError when
    /// it cannot be read.
    std::shared_ptr<const Tagged> Find(const std::filesystem::path& path);
    /// The file open at `current` that has its bytes; hashed only when no reader has found them already.
    std::shared_ptr<const OpenFile> OpenedAt(const std::filesystem::path& path, const FileVersion& current);
    /// The file open for its readers, unless that is `stale`; else it is opened, without a hash when its version is
    /// known.
    std::shared_ptr<const OpenFile> OpenedOnce(const std::filesystem::path& path, const FileVersion& current,
                                               const std::shared_ptr<const OpenFile>& stale);
    void Remember(const FileVersion& version, const std::string& digest);

    std::mutex mutex_;
    /// Of every file served, each a file on the disk, so that no client can flush them.
    std::map<FileKey, Known> known_;
};

}  // namespace Server
