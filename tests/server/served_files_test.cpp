#include "server/served_files.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "server/open_file.h"
#include "server/unsent_reply.h"
#include "support/temp_folder.h"

namespace Server {
namespace {

using namespace Engine;

constexpr std::size_t kFileBytes = std::size_t{512} * 1024;
constexpr std::size_t kFirstPiece = std::size_t{64} * 1024;

/// A served file, written long ago, so that its date names its version alone.
class AServedFile : public testing::Test {
protected:
    AServedFile() {
        std::string bytes;
        while (bytes.size() < kFileBytes)
            bytes += std::to_string(bytes.size()) + ",";
        old_ = bytes.substr(0, kFileBytes);
        Restore();
    }

    void Restore() const {
        Files::Write(path_, old_);
        std::filesystem::last_write_time(path_, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }

    /// As a copy over it does: the same file, truncated and written again.
    void WriteInPlace(const std::string& bytes) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }

    /// Another file renamed over it, as the server's own publishing does.
    void ReplaceByRename(const std::string& bytes) const { Files::Write(path_, bytes); }

    /// The changes in place that a reply under way must not splice.
    std::vector<std::pair<const char*, std::function<void()>>> WritesInPlace() const {
        std::string same = old_;
        std::ranges::replace(same, ',', ';');
        return {
            {"at the same size", [this, same] { WriteInPlace(same); }},
            {"shorter", [this] { WriteInPlace(old_.substr(0, kFileBytes / 2)); }},
            {"longer", [this] { WriteInPlace(old_ + old_); }},
        };
    }

    TempFolder folder_;
    const std::filesystem::path path_ = folder_ / "large.bin";
    std::string old_;
};

/// A reply's body as the library draws it from its provider, which is called again from where each piece ends.
struct DrawnBody {
    std::string bytes;
    bool isCut = false;
    std::function<bool(std::size_t offset)> drawFrom;

    explicit DrawnBody(httplib::Response& response) {
        drawFrom = [this, &response](std::size_t offset) {
            httplib::DataSink sink;
            sink.write = [this](const char* data, std::size_t count) {
                bytes.append(data, count);
                return true;
            };
            return response.content_provider_(offset, response.content_length_ - offset, sink);
        };
    }

    ServedFiles::Stream Stream() {
        return {.leaveRest = [](const FilePiece&) { return false; }, .cutOff = [this] { isCut = true; }};
    }
};

TEST_F(AServedFile, AReplyIsCutOffAtThePieceAfterItsFileIsWrittenInPlaceAndGoesOnWholeFromOneReplaced) {
    for (const auto& [change, write] : WritesInPlace()) {
        ServedFiles files;
        httplib::Request request;
        httplib::Response response;
        DrawnBody body(response);
        files.Send(request, response, {path_}, body.Stream());
        ASSERT_TRUE(body.drawFrom(0)) << change;
        ASSERT_EQ(body.bytes, old_.substr(0, kFirstPiece)) << change;

        write();
        EXPECT_FALSE(body.drawFrom(body.bytes.size())) << change;
        EXPECT_TRUE(body.isCut) << change;
        EXPECT_EQ(body.bytes, old_.substr(0, kFirstPiece)) << change;
        Restore();
    }

    ServedFiles files;
    httplib::Request request;
    httplib::Response response;
    DrawnBody body(response);
    files.Send(request, response, {path_}, body.Stream());
    ASSERT_TRUE(body.drawFrom(0));
    ReplaceByRename("newer");
    while (body.bytes.size() < old_.size() && body.drawFrom(body.bytes.size())) {
    }
    EXPECT_EQ(body.bytes, old_);
    EXPECT_FALSE(body.isCut);
}

TEST_F(AServedFile, ThePiecesLeftForLaterAreReadOnlyAsTheVersionThatWasOpened) {
    for (const auto& [change, write] : WritesInPlace()) {
        UnsentReply unsent("headers", FilePiece{.file = OpenFile::Open(path_), .offset = 0, .end = kFileBytes});
        unsent.Sent(unsent.Next().size());
        EXPECT_EQ(unsent.Next(), old_.substr(0, kFirstPiece)) << change;
        unsent.Sent(kFirstPiece);
        write();
        EXPECT_THROW(unsent.Next(), ChangedFileError) << change;
        Restore();
    }

    // Neither a change of its rights nor a rename over it is a change of its bytes.
    UnsentReply unsent("", FilePiece{.file = OpenFile::Open(path_), .offset = 0, .end = kFileBytes});
    std::string sent;
    const auto send = [&] {
        const std::string_view next = unsent.Next();
        sent += next;
        unsent.Sent(next.size());
    };
    send();
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    send();
    ReplaceByRename("newer");
    while (!unsent.IsEmpty())
        send();
    EXPECT_EQ(sent, old_);
}

}  // namespace
}  // namespace Server
