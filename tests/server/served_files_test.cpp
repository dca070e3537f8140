#include "server/served_files.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "server/open_file.h"
#include "server/unsent_reply.h"
#include "support/dated_file.h"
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

    /// As a copy that keeps the times does: written in place at the same size, with its old time of modification put
    /// back. Only its time of change tells, which the kernel takes from a clock of a few milliseconds a tick.
    void WriteInPlaceKeepingItsTime(const std::string& bytes) const {
        const auto modified = std::filesystem::last_write_time(path_);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        WriteInPlace(bytes);
        std::filesystem::last_write_time(path_, modified);
    }

    void ChangeItsRights() const { ASSERT_EQ(::chmod(path_.c_str(), 0600), 0); }

    /// The changes in place that a reply under way must not splice.
    std::vector<std::pair<const char*, std::function<void()>>> WritesInPlace() const {
        std::string same = old_;
        std::ranges::replace(same, ',', ';');
        return {
            {"at the same size", [this, same] { WriteInPlace(same); }},
            {"at the same size and time", [this, same] { WriteInPlaceKeepingItsTime(same); }},
            // As a copy that keeps the rights of a file that has others does.
            {"at the same size and time, with other rights",
             [this, same] {
                 WriteInPlaceKeepingItsTime(same);
                 ChangeItsRights();
             }},
            {"shorter", [this] { WriteInPlace(old_.substr(0, kFileBytes / 2)); }},
            {"longer", [this] { WriteInPlace(old_ + old_); }},
        };
    }

    /// What may be done to its path, or to its links, under a reply that leaves the bytes of the version opened as
    /// they were: each is done after `before`, which is done before the file is opened.
    struct NameChange {
        const char* name;
        std::function<void()> before;
        std::function<void()> during;
    };
    std::vector<NameChange> NameChanges() const {
        const std::filesystem::path link = folder_ / "link.bin";
        const auto nothing = [] {};
        return {
            {"another renamed over it", nothing, [this] { ReplaceByRename("newer"); }},
            {"unlinked", nothing, [this] { std::filesystem::remove(path_); }},
            {"a link added", nothing, [this, link] { std::filesystem::create_hard_link(path_, link); }},
            {"a link removed", [this, link] { std::filesystem::create_hard_link(path_, link); },
             [link] { std::filesystem::remove(link); }},
            {"a link added and removed again", nothing,
             [this, link] {
                 // Past a tick of the clock that dates changes.
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                 std::filesystem::create_hard_link(path_, link);
                 std::filesystem::remove(link);
             }},
            {"its rights changed", nothing, [this] { ChangeItsRights(); }},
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

/// A reply of the file at `path` under way: its first piece is drawn.
struct AReply {
    ServedFiles files;
    httplib::Request request;
    httplib::Response response;
    DrawnBody body{response};

    explicit AReply(const std::filesystem::path& path, httplib::Request asked = {}) : request(std::move(asked)) {
        files.Send(request, response, {path}, body.Stream());
    }
};

TEST_F(AServedFile, AReplyIsCutOffAtThePieceAfterItsFileIsWrittenInPlaceAndGoesOnWholeFromOneReplaced) {
    for (const auto& [change, write] : WritesInPlace()) {
        AReply reply(path_);
        DrawnBody& body = reply.body;
        ASSERT_TRUE(body.drawFrom(0)) << change;
        ASSERT_EQ(body.bytes, old_.substr(0, kFirstPiece)) << change;

        write();
        EXPECT_FALSE(body.drawFrom(body.bytes.size())) << change;
        EXPECT_TRUE(body.isCut) << change;
        EXPECT_EQ(body.bytes, old_.substr(0, kFirstPiece)) << change;
        Restore();
    }

    AReply reply(path_);
    DrawnBody& body = reply.body;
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

    // None of those is a change of its bytes, though each moves its time of change as a write does.
    for (const auto& [change, before, during] : NameChanges()) {
        before();
        UnsentReply unsent("", FilePiece{.file = OpenFile::Open(path_), .offset = 0, .end = kFileBytes});
        std::string sent;
        const auto send = [&] {
            const std::string_view next = unsent.Next();
            sent += next;
            unsent.Sent(next.size());
        };
        send();
        during();
        try {
            while (!unsent.IsEmpty())
                send();
        } catch (const ChangedFileError& error) {
            ADD_FAILURE() << change << ": " << error.what();
        }
        EXPECT_TRUE(sent == old_) << change << " " << sent.size();
        std::filesystem::remove(folder_ / "link.bin");
        Restore();
    }
}

TEST_F(AServedFile, ALinkKeptAcrossARewriteWithItsTimesPutBackCutsTheReplyThere) {
    std::string same = old_;
    std::ranges::replace(same, ',', ';');
    const std::filesystem::path link = folder_ / "link.bin";
    const std::filesystem::path snapshot = folder_ / "snapshot";
    const std::pair<const char*, std::function<void()>> rewrites[] = {
        {"a link added, then a rewrite",
         [&] {
             std::filesystem::create_hard_link(path_, link);
             WriteInPlaceKeepingItsTime(same);
         }},
        {"a rewrite, then a link added",
         [&] {
             WriteInPlaceKeepingItsTime(same);
             std::filesystem::create_hard_link(path_, link);
         }},
        // A snapshot of the folder made of links, then a copy over it that keeps the times and the rights.
        {"a snapshot of links, then a copy over it",
         [&] {
             std::filesystem::create_directory(snapshot);
             std::filesystem::create_hard_link(path_, snapshot / path_.filename());
             WriteInPlaceKeepingItsTime(same);
             ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
         }},
    };
    for (const auto& [change, rewrite] : rewrites) {
        AReply reply(path_);
        DrawnBody& body = reply.body;
        ASSERT_TRUE(body.drawFrom(0)) << change;
        rewrite();
        EXPECT_FALSE(body.drawFrom(body.bytes.size())) << change;
        EXPECT_TRUE(body.isCut) << change;
        EXPECT_EQ(body.bytes, old_.substr(0, kFirstPiece)) << change;
        std::filesystem::remove(link);
        std::filesystem::remove_all(snapshot);
        Restore();
    }
}

TEST_F(AServedFile, AChangeOfItsRightsAloneLetsAReplyGoOnWhole) {
    AReply reply(path_);
    DrawnBody& body = reply.body;
    ASSERT_TRUE(body.drawFrom(0));
    // It moves the time of change as a write that has put the file's time back does; the bytes tell them apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ChangeItsRights();
    while (body.bytes.size() < old_.size() && body.drawFrom(body.bytes.size())) {
    }
    EXPECT_EQ(body.bytes, old_);
    EXPECT_FALSE(body.isCut);
}

TEST_F(AServedFile, AResumeByDateAfterARewriteWithItsTimesPutBackGetsTheFileWholeThoughItsDateIsTheSame) {
    DateItAlone(path_);
    const AReply whole(path_);
    const std::string date = whole.response.get_header_value("Last-Modified");
    const auto resumeByDate = [this, &date] {
        httplib::Request resume;
        resume.set_header("If-Range", date);
        resume.ranges = {{static_cast<ssize_t>(kFirstPiece), -1}};
        return std::make_unique<AReply>(path_, resume);
    };
    EXPECT_EQ(resumeByDate()->request.ranges.size(), 1U);

    std::string same = old_;
    std::ranges::replace(same, ',', ';');
    WriteInPlaceKeepingItsTime(same);
    const std::unique_ptr<AReply> resumed = resumeByDate();
    EXPECT_EQ(resumed->response.get_header_value("Last-Modified"), date);
    EXPECT_NE(resumed->response.get_header_value("ETag"), whole.response.get_header_value("ETag"));
    EXPECT_TRUE(resumed->request.ranges.empty());
}

}  // namespace
}  // namespace Server
