#include "server/served_files.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/http_date.h"
#include "server/open_file.h"
#include "server/request_gatherer.h"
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
        return {.leaveRest = [](const FilePiece&, bool) { return false; }, .cutOff = [this] { isCut = true; }};
    }
};

/// What `Next` gives once the bytes of its file have been hashed again, if they must be, as the gatherer asks again
/// once it is woken.
std::string_view NextOnceHashed(UnsentReply& unsent) {
    std::string_view next = unsent.Next();
    while (next.empty() && !unsent.IsEmpty()) {
        if (unsent.IsWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        next = unsent.Next();
    }
    return next;
}

/// A reply of the file at `path` from `files`, under way.
struct AReplyFrom {
    httplib::Request request;
    httplib::Response response;
    DrawnBody body{response};

    AReplyFrom(ServedFiles& files, const std::filesystem::path& path, httplib::Request asked = {})
        : request(std::move(asked)) {
        files.Send(request, response, {path}, body.Stream());
    }
};

struct FilesOfItsOwn {
    ServedFiles files;
};

/// A reply of the file at `path` under way, from files of its own.
struct AReply : FilesOfItsOwn, AReplyFrom {
    explicit AReply(const std::filesystem::path& path, httplib::Request asked = {})
        : AReplyFrom(files, path, std::move(asked)) {}
};

/// All the rest of a body, drawn as the library does.
void DrawTheRest(DrawnBody& body, std::size_t bytes) {
    while (body.bytes.size() < bytes && body.drawFrom(body.bytes.size())) {
    }
}

/// A gatherer that answers each request for `/large` with the whole of a file, left to it to send, and any other with a
/// short reply, as a worker would.
class AGatherer {
public:
    explicit AGatherer(std::shared_ptr<const OpenFile> file)
        : file_(std::move(file)),
          gatherer_({.maxBodyBytes = 1024, .maxConnections = 16}, budget_,
                    [this](int socket, RequestGatherer::Request request) {
                        if (!request.bytes.starts_with("GET /large ")) {
                            return gatherer_.Finish(socket, UnsentReply(std::string(kShortReply)));
                        }
                        const std::string headers =
                            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file_->Size()) + "\r\n\r\n";
                        gatherer_.Finish(socket, UnsentReply(headers, FilePiece{.file = file_, .end = file_->Size()}));
                    }) {}

    RequestGatherer& Gatherer() { return gatherer_; }

    static constexpr std::string_view kShortReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

private:
    std::shared_ptr<const OpenFile> file_;
    ByteBudget budget_{std::size_t{16} * 1024 * 1024};
    RequestGatherer gatherer_;
};

/// The client's end of a pair of local sockets whose other end, given to the gatherer with `request` sent on it, holds
/// `sendBuffer` bytes of the reply on the way.
int ConnectedTo(RequestGatherer& gatherer, std::string_view request, int sendBuffer) {
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    ::send(ends[0], request.data(), request.size(), MSG_NOSIGNAL);
    gatherer.Add(ends[1]);
    return ends[0];
}

/// A client of a gatherer on a pair of local sockets, whose end there takes little at a time, so that most of a large
/// reply waits in the gatherer until its client reads.
class Client {
public:
    Client(RequestGatherer& gatherer, std::string_view request) : socket_(ConnectedTo(gatherer, request, 4096)) {}
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { ::close(socket_); }

    bool IsAnsweredWithin(std::chrono::milliseconds patience) const {
        pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
        return ::poll(&watched, 1, static_cast<int>(patience.count())) > 0;
    }

    /// All that comes until the gatherer hangs up.
    std::string TakeAll() const {
        std::string all;
        std::string piece(std::size_t{64} * 1024, '\0');
        for (ssize_t count = 0; (count = ::recv(socket_, piece.data(), piece.size(), 0)) > 0;)
            all.append(piece.data(), static_cast<std::size_t>(count));
        return all;
    }

private:
    int socket_ = -1;
};

/// A client of a gatherer on a pair of local sockets that takes all that comes as fast as it can, on a thread of its
/// own.
class FastReader {
public:
    // Room for much of the reply on the way, so that its client seldom leaves the socket full.
    FastReader(RequestGatherer& gatherer, std::string_view request)
        : socket_(ConnectedTo(gatherer, request, 4 * 1024 * 1024)) {
        reading_ = std::thread([this] {
            std::string piece(std::size_t{256} * 1024, '\0');
            for (ssize_t count = 0; (count = ::recv(socket_, piece.data(), piece.size(), 0)) > 0;)
                taken_ += static_cast<std::size_t>(count);
        });
    }
    FastReader(const FastReader&) = delete;
    FastReader& operator=(const FastReader&) = delete;
    ~FastReader() {
        ::shutdown(socket_, SHUT_RDWR);
        reading_.join();
        ::close(socket_);
    }

    std::size_t Taken() const { return taken_; }
    /// True once it has taken `bytes`, within `patience`.
    bool HasTakenWithin(std::size_t bytes, std::chrono::milliseconds patience) const {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (taken_ < bytes && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        return taken_ >= bytes;
    }

private:
    int socket_ = -1;
    std::atomic<std::size_t> taken_ = 0;
    std::thread reading_;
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
    DrawTheRest(body, old_.size());
    EXPECT_EQ(body.bytes, old_);
    EXPECT_FALSE(body.isCut);
}

TEST_F(AServedFile, ThePiecesLeftForLaterAreReadOnlyAsTheVersionThatWasOpened) {
    for (const auto& [change, write] : WritesInPlace()) {
        UnsentReply unsent("headers", FilePiece{.file = OpenFile::Open(path_), .offset = 0, .end = kFileBytes});
        unsent.Sent(NextOnceHashed(unsent).size());
        EXPECT_EQ(NextOnceHashed(unsent), old_.substr(0, kFirstPiece)) << change;
        unsent.Sent(kFirstPiece);
        write();
        EXPECT_THROW(NextOnceHashed(unsent), ChangedFileError) << change;
        Restore();
    }

    // None of those is a change of its bytes, though each moves its time of change as a write does.
    for (const auto& [change, before, during] : NameChanges()) {
        before();
        UnsentReply unsent("", FilePiece{.file = OpenFile::Open(path_), .offset = 0, .end = kFileBytes});
        std::string sent;
        const auto send = [&] {
            const std::string_view next = NextOnceHashed(unsent);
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
    DrawTheRest(body, old_.size());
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

TEST_F(AServedFile, OneWrittenInPlaceWhileItIsFirstHashedIsSentAsItStandsOnceWritten) {
    std::string same = old_;
    std::ranges::replace(same, ',', ';');
    const std::pair<const char*, std::string> writes[] = {
        {"at the same size", same}, {"shorter", old_.substr(0, kFileBytes / 2)}, {"longer", old_ + old_}};
    for (const auto& [change, bytes] : writes) {
        HashGate gate;
        gate.Close();
        ServedFiles files;
        std::unique_ptr<AReplyFrom> reply;
        std::thread asking([&] {
            try {
                reply = std::make_unique<AReplyFrom>(files, path_);
            } catch (const IoError& error) {
                ADD_FAILURE() << change << ": " << error.what();
            }
        });
        ASSERT_TRUE(gate.IsReachedWithin(1, std::chrono::seconds(5))) << change;
        WriteInPlace(bytes);
        gate.Open();
        asking.join();
        ASSERT_TRUE(reply) << change;
        DrawTheRest(reply->body, bytes.size());
        EXPECT_TRUE(reply->body.bytes == bytes) << change << " " << reply->body.bytes.size();
        EXPECT_FALSE(reply->body.isCut) << change;
        EXPECT_EQ(reply->response.get_header_value("ETag"), AReply(path_).response.get_header_value("ETag")) << change;
        Restore();
    }
}

TEST_F(AServedFile, HashedAgainWhileOthersAreAnsweredItsReplyWaitsForTheHashAndGoesOnWhole) {
    const std::shared_ptr<const OpenFile> file = OpenFile::Open(path_);
    ASSERT_FALSE(file->Digest().empty());
    AGatherer served(file);
    Client reader(served.Gatherer(), "GET /large HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(reader.IsAnsweredWithin(std::chrono::seconds(5)));

    // Its time of change moves under the reply: the file is hashed again before the reply goes on, and that hash is
    // held, as a hash of a large file takes long.
    HashGate gate;
    gate.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ChangeItsRights();
    std::string reply;
    std::thread taking([&reader, &reply] { reply = reader.TakeAll(); });
    ASSERT_TRUE(gate.IsReachedWithin(1, std::chrono::seconds(5)));

    Client other(served.Gatherer(), "GET /time HTTP/1.1\r\n\r\n");
    const bool isOtherAnswered = other.IsAnsweredWithin(std::chrono::milliseconds(250));
    gate.Open();
    EXPECT_TRUE(isOtherAnswered);
    EXPECT_EQ(other.TakeAll(), AGatherer::kShortReply);
    taking.join();
    EXPECT_EQ(gate.Reached(), 1U);
    const std::size_t headersEnd = reply.find("\r\n\r\n");
    ASSERT_NE(headersEnd, std::string::npos);
    EXPECT_TRUE(reply.compare(headersEnd + 4, std::string::npos, old_) == 0) << reply.size() - headersEnd - 4;
}

TEST_F(AServedFile, APieceThatWouldWaitForItsFileToBeHashedAgainIsLeftForLaterAtOnce) {
    httplib::Request request;
    httplib::Response response;
    DrawnBody body(response);
    std::optional<FilePiece> left;
    ServedFiles files;
    files.Send(request, response, {path_},
               ServedFiles::Stream{.leaveRest =
                                       [&left](const FilePiece& rest, bool isHashing) {
                                           if (isHashing) left = rest;
                                           return isHashing;
                                       },
                                   .cutOff = [] { ADD_FAILURE(); }});
    ASSERT_TRUE(body.drawFrom(0));

    // Its time of change moves under the reply, and the hash that it takes is held, as that of a large file takes long.
    HashGate gate;
    gate.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ChangeItsRights();
    std::future<bool> drawn = std::async(std::launch::async, [&body] { return body.drawFrom(body.bytes.size()); });
    const bool isLeftAtOnce = drawn.wait_for(std::chrono::milliseconds(250)) == std::future_status::ready;
    gate.Open();
    EXPECT_TRUE(isLeftAtOnce);
    EXPECT_FALSE(drawn.get());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->offset, kFirstPiece);
    EXPECT_EQ(left->end, kFileBytes);

    // What is left goes on once hashed, as the version that was opened.
    UnsentReply unsent("", std::move(left));
    std::string rest;
    while (!unsent.IsEmpty()) {
        const std::string_view next = NextOnceHashed(unsent);
        rest += next;
        unsent.Sent(next.size());
    }
    EXPECT_TRUE(body.bytes + rest == old_) << rest.size();
}

TEST_F(AServedFile, AReplyTakenAtFullSpeedIsWrittenAPieceAtATimeWhileTheOthersAreAnswered) {
    // Large enough that the whole of it takes the gatherer a long while, however fast its client takes it.
    constexpr std::size_t kLargeBytes = std::size_t{256} * 1024 * 1024;
    constexpr std::size_t kMostWhileAnswered = std::size_t{32} * 1024 * 1024;
    const std::filesystem::path large = folder_ / "larger.bin";
    Files::Write(large, std::string(kLargeBytes, 'x'));
    const std::shared_ptr<const OpenFile> file = OpenFile::Open(large);
    ASSERT_FALSE(file->Digest().empty());
    AGatherer served(file);

    FastReader reader(served.Gatherer(), "GET /large HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(reader.HasTakenWithin(std::size_t{1} * 1024 * 1024, std::chrono::seconds(10)));
    // Asked again and again while it is taken: each is answered while little of the reply has gone meanwhile.
    std::vector<std::size_t> takenWhileAnswered;
    while (reader.Taken() < kLargeBytes - kMostWhileAnswered) {
        const std::size_t takenWhenAsked = reader.Taken();
        Client other(served.Gatherer(), "GET /time HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(other.IsAnsweredWithin(std::chrono::seconds(30)));
        takenWhileAnswered.push_back(reader.Taken() - takenWhenAsked);
        EXPECT_EQ(other.TakeAll(), AGatherer::kShortReply);
    }
    EXPECT_THAT(takenWhileAnswered, testing::Each(testing::Lt(kMostWhileAnswered)));
    EXPECT_TRUE(reader.HasTakenWithin(kLargeBytes, std::chrono::seconds(30)));
}

TEST_F(AServedFile, AVersionIsHashedOnceWhateverTheNumberOfItsReadersAndTheFilesAskedForBetweenItsRequests) {
    HashGate gate;
    ServedFiles files;
    constexpr std::size_t kReaders = 10;
    std::vector<std::unique_ptr<AReplyFrom>> readers;
    readers.reserve(kReaders);
    for (std::size_t i = 0; i < kReaders; ++i)
        readers.push_back(std::make_unique<AReplyFrom>(files, path_));
    EXPECT_EQ(gate.Reached(), 1U);

    // Other files between ranged requests of it, as many as a client likes, flush nothing of what is known of it.
    constexpr std::size_t kOthers = 24;
    std::vector<std::filesystem::path> others;
    for (std::size_t i = 0; i < kOthers; ++i) {
        others.push_back(folder_ / ("other-" + std::to_string(i) + ".bin"));
        Files::Write(others.back(), std::to_string(i));
        std::filesystem::last_write_time(others.back(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // Their versions are kept once the second of their change is over.
    DateItAlone(others.back());
    for (int round = 0; round < 3; ++round) {
        for (const std::filesystem::path& other : others)
            AReplyFrom{files, other};
        httplib::Request ranged;
        ranged.ranges = {{0, 0}};
        AReplyFrom{files, path_, ranged};
    }
    EXPECT_EQ(gate.Reached(), 1 + kOthers);

    // Its time of change moves under all of them: one hash serves them all, and a request that comes meanwhile.
    gate.Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ChangeItsRights();
    std::vector<std::thread> drawing;
    drawing.reserve(kReaders + 1);
    for (const std::unique_ptr<AReplyFrom>& reader : readers)
        drawing.emplace_back([&reader, this] { DrawTheRest(reader->body, old_.size()); });
    std::unique_ptr<AReplyFrom> meanwhile;
    drawing.emplace_back([&] { meanwhile = std::make_unique<AReplyFrom>(files, path_); });
    ASSERT_TRUE(gate.IsReachedWithin(2 + kOthers, std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(gate.Reached(), 2 + kOthers);
    gate.Open();
    for (std::thread& thread : drawing)
        thread.join();
    for (const std::unique_ptr<AReplyFrom>& reader : readers) {
        EXPECT_TRUE(reader->body.bytes == old_) << reader->body.bytes.size();
        EXPECT_FALSE(reader->body.isCut);
    }

    const std::string tag = readers.front()->response.get_header_value("ETag");
    EXPECT_EQ(meanwhile->response.get_header_value("ETag"), tag);
    EXPECT_EQ(AReplyFrom(files, path_).response.get_header_value("ETag"), tag);
    EXPECT_EQ(gate.Reached(), 2 + kOthers);
}

TEST_F(AServedFile, AVersionDatedAheadOfTheClockIsHashedOnceForTheRequestsThatComeOneAfterAnother) {
    // As a file copied with its times from a machine whose clock runs ahead: only its time of change, which no write
    // can put back, is the clock's, and its second is over.
    std::filesystem::last_write_time(path_, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    struct stat status{};
    ASSERT_EQ(::stat(path_.c_str(), &status), 0);
    std::this_thread::sleep_until(
        std::chrono::system_clock::time_point(std::chrono::seconds(status.st_ctim.tv_sec + 1)) +
        std::chrono::milliseconds(200));

    HashGate gate;
    ServedFiles files;
    std::vector<std::string> tags;
    for (int request = 0; request < 3; ++request) {
        std::weak_ptr<const OpenFile> read;
        {
            httplib::Request ranged;
            ranged.ranges = {{0, 0}};
            httplib::Response response;
            const auto takeTheFile = [&read](const FilePiece& rest, bool) {
                read = rest.file;
                return true;
            };
            files.Send(ranged, response, {path_}, ServedFiles::Stream{.leaveRest = takeTheFile, .cutOff = [] {}});
            httplib::DataSink sink;
            response.content_provider_(0, response.content_length_, sink);
            tags.push_back(response.get_header_value("ETag"));
            // Its date names a second that is not over yet.
            EXPECT_FALSE(response.has_header("Last-Modified"));
        }
        // Until the hashing thread lets it go too, the next request would share it.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!read.expired() && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(read.expired());
    }
    EXPECT_EQ(gate.Reached(), 1U);
    EXPECT_THAT(tags, testing::Each(tags.front()));
    EXPECT_EQ(tags.front().size(), 66U);
}

TEST_F(AServedFile, ADateOfASecondNotOverIsNotSentAndTheTagAloneNamesTheVersionMeanwhile) {
    const auto secondOf = [](std::chrono::system_clock::time_point moment) {
        return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
    };
    // Written early in a second, past a tick of the clock that dates writes, so that it is still the file's second when
    // its reply is made; a machine too busy for that tries again.
    bool isAnsweredWithinItsSecond = false;
    for (int tries = 0; tries < 5 && !isAnsweredWithinItsSecond; ++tries) {
        std::this_thread::sleep_until(std::chrono::system_clock::time_point(
                                          std::chrono::seconds(secondOf(std::chrono::system_clock::now()) + 1)) +
                                      std::chrono::milliseconds(50));
        WriteInPlace(old_);
        const AReply fresh(path_);
        isAnsweredWithinItsSecond =
            secondOf(std::chrono::system_clock::now()) ==
            secondOf(std::filesystem::file_time_type::clock::to_sys(std::filesystem::last_write_time(path_)));
        if (!isAnsweredWithinItsSecond) continue;
        EXPECT_FALSE(fresh.response.has_header("Last-Modified"));
        EXPECT_EQ(fresh.response.get_header_value("ETag").size(), 66U);
    }
    ASSERT_TRUE(isAnsweredWithinItsSecond);

    // Once its second is over, its date names it.
    DateItAlone(path_);
    const AReply later(path_);
    EXPECT_EQ(later.response.get_header_value("Last-Modified"),
              FormatHttpDate(
                  secondOf(std::filesystem::file_time_type::clock::to_sys(std::filesystem::last_write_time(path_)))));
}

}  // namespace
}  // namespace Server
