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
/// What would wait for a file's bytes to be hashed is left, when the stream takes it, to wait with no thread meanwhile.
class ServedFiles {
public:
    /// The connection that a body goes out on, a piece at a time.
    struct Stream {
        /// Called with the rest of a body before each piece is read; true when it has taken that rest, to be sent
        /// later, so that the reply ends here. It is called `isHashing` when the file's bytes are being hashed again,
        /// which the piece would wait for.
        std::function<bool(const FilePiece& rest, bool isHashing)> leaveRest;
        /// Called when the rest of a body under way cannot be read as it began, before the reply stops: its client is
        /// not to take what came for the whole.
        std::function<void()> cutOff;
        /// Called, in the place of a wait, when the reply cannot be made until the bytes of `file` are hashed: true
        /// when the request is taken to be sent again once they are, so that nothing is sent now. Empty, or false,
        /// when the request waits here.
        std::function<bool(const std::shared_ptr<const OpenFile>& file)> waitElsewhere;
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
    using WaitElsewhere = std::function<bool(const std::shared_ptr<const OpenFile>& file)>;

    /// What a look at a path found: the version that it names, if any; or that the request waits elsewhere for a hash.
    struct Look {
        std::shared_ptr<const Tagged> tagged;
        bool isWaitingElsewhere = false;
    };

    /// As `Find`, looked at again while each version that it finds is written while it is hashed, a few times at most.
    Look FindOnceWritten(const std::filesystem::path& path, const WaitElsewhere& waitElsewhere);
    /// Nothing when there is no such file; the request is left to `waitElsewhere`, when it takes it, rather than wait
    /// for a hash here. Throws ChangedFileError when it is written while it is hashed, and IoError when it cannot be
    /// read.
    Look Find(const std::filesystem::path& path, const WaitElsewhere& waitElsewhere);
    /// The file open for the readers of `current`'s file, if any are left.
    std::shared_ptr<const OpenFile> OpenFor(const FileVersion& current);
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
