/*
 * Tests resumable downloads against a local HTTP server that can cut, stall, trickle or misreport
 * its answers. A download writes to a temporary file with a small record beside it, and the
 * finished file replaces the target. Most tests lay down or provoke a partial file, serve a new
 * answer, run the loop in real time until the stop listener fires, and then compare the files with
 * the Range and If-Range headers that the server received. The last tests also call the file
 * handler directly, without a network. The server numbers its requests across a whole test, so
 * tests that make many look up the latest one.
 */
#include "framework/resources/downloads/downloader.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Torvex::NetKit {
namespace {

constexpr std::size_t kMegabyte = 1'048'576;

/// Downloads come on threads of their own; a few megabytes on a loaded machine may take this long in real time.
constexpr float kDownloadSeconds = 60;

// The quotes belong to the value: HTTP defines an entity tag as a quoted string, and a strong one
// has no W/ before it.
constexpr char kTag[] = "\"big-1\"";

// Holds the file to be served, the server and a temporary folder, all new for each test. Target,
// Temp and Record name the three files that a download works with, so a test can prepare or
// inspect them behind the downloader's back.
class RangeDownload : public testing::Test {
protected:
    RangeDownload() {
        // The bytes repeat every 251 places, and 251 does not divide a megabyte, so a piece
        // written at the wrong offset shows. Byte 0 is 0, while byte 1048576 is 39, since 1048576
        // leaves 149 when divided by 251 and 149 * 7 leaves 39.
        for (std::size_t i = 0; content_.size() < 5 * kMegabyte; ++i)
            content_ += static_cast<char>(i * 7 % 251);
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    std::string Target() const { return (folder_.Path() / "assets" / "big.bin").string(); }
    std::string Temp() const { return Target() + ".temp"; }
    std::string Record() const { return Target() + ".resume"; }

    /// The file as a server sends it that names its version, which a resume needs.
    TestHttpServer::Reply Tagged(TestHttpServer::Reply reply) const {
        reply.headers["ETag"] = kTag;
        return reply;
    }
    /// What a download cut after `size` bytes of `content_` leaves, as its first answer was tagged.
    void LeavePartial(std::size_t size) const {
        // The partial file and its record have to agree: the record names the address, the full
        // length, the tag and how many bytes count as received. A test that wants them to disagree
        // changes one of them afterwards.
        Files::Write(Temp(), content_.substr(0, size));
        ResumeRecord record = ResumeRecord::Of(server_.Url("/assets/big.bin"), std::ssize(content_), {{"etag", kTag}});
        record.received = static_cast<std::int64_t>(size);
        record.Save(Record());
    }
    std::optional<ResumeRecord> SavedRecord() const { return ResumeRecord::Load(Record()); }

    /// A download of the file that is not started yet.
    Ptr<Downloader> NewDownloader(const std::string& length = "5242880") const {
        // The length is passed as text, and an empty one means that the caller does not know the
        // size. The default is the size of content_, 5 * 1048576.
        return New<Downloader>(DownloadInfo{
            .resName = "big", .url = server_.Url("/assets/big.bin"), .length = length, .savePath = Target()});
    }
    /// Runs one download to its end and tells what its listeners heard.
    std::vector<std::string> Download(const std::string& length = "5242880") {
        // The listeners refer to the locals below, so the downloader is kept here until the stop
        // has been heard. Because the stop listener fires after success and failure alike, it is
        // what ends the wait. A wait that runs out fails the test but still returns what was heard
        // so far.
        const auto downloader = NewDownloader(length);
        std::vector<std::string> heard;
        bool ended = false;
        downloader->AddCompleteListener(Unowned([&heard](DownloaderBase& d) { heard.push_back("complete"); }))
            .AddErrorListener(
                Unowned([&heard](DownloaderBase&, const DownloaderError& e) { heard.push_back("error"); }))
            .AddStopListener(Unowned([&heard, &ended](DownloaderBase& d) {
                // Only a completed download adds its length, so "stop at 5242880" shows both that
                // the flag was set before the listener ran and that the length was right.
                heard.push_back(d.IsComplete ? "stop at " + std::to_string(d.NowLength) : "stop");
                ended = true;
            }))
            .Start();
        EXPECT_TRUE(Testing::StepUntilInRealTime([&ended] { return ended; }, kDownloadSeconds));
        return heard;
    }

    /// Starts the download and runs it until it stops, which its failure's log line tells; returns the errors that
    /// its listeners heard, then "stop".
    static std::vector<std::string> RunUntilItFails(const Ptr<Downloader>& downloader) {
        // The listeners keep a reference to this local, so the downloader passed in must be a
        // fresh one and must not be started again after the return.
        std::vector<std::string> heard;
        downloader
            ->AddErrorListener(
                Unowned([&heard](DownloaderBase&, const DownloaderError& e) { heard.push_back(e.error); }))
            .AddStopListener(Unowned([&heard](DownloaderBase&) { heard.push_back("stop"); }))
            .Start();
        const Testing::GameLogCapture log;
        EXPECT_TRUE(Testing::StepUntilInRealTime([&] { return downloader->IsStop; }, kDownloadSeconds));
        return heard;
    }

    // Requests count from 0 in the order they reached the server. An index or a header that does
    // not exist throws, which fails the test.
    std::string RangeAsked(std::size_t request) const { return server_.Requests().at(request).headers.at("range"); }
    /// The "If-Range" header of a request; "(none)" when it had none.
    std::string VersionAsked(std::size_t request) const {
        const auto headers = server_.Requests().at(request).headers;
        return headers.contains("if-range") ? headers.at("if-range") : "(none)";
    }

    std::string content_;
    TestHttpServer server_;
    TempFolder folder_;
};

TEST_F(RangeDownload, ResumesWhereACutStoppedAndEndsIdentical) {
    {
        const Testing::GameLogCapture log;
        // The answer announces the whole file but the connection drops after one megabyte, so the
        // download has to notice that four are missing.
        server_.Serve("/assets/big.bin", Tagged({.body = content_, .dropAfter = kMegabyte}));
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        EXPECT_EQ(std::ranges::count_if(log.lines, [](const auto& l) { return l.find("big 下载错误：") != l.npos; }),
                  1);
    }
    // Even a download that starts from nothing asks with a range, so a full request is told from a
    // resume by its start of 0.
    EXPECT_EQ(RangeAsked(0), "bytes=0-");
    EXPECT_EQ(Files::Size(Temp()), static_cast<std::int64_t>(kMegabyte));
    EXPECT_FALSE(Files::Exists(Target()));

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    // The range starts at the first missing byte, which equals the number of bytes kept. If-Range
    // carries the tag of the cut answer, so a server whose file has changed can send the whole
    // file instead of the rest.
    EXPECT_EQ(RangeAsked(1), "bytes=1048576-");
    EXPECT_EQ(VersionAsked(1), kTag);
    EXPECT_EQ(Files::Read(Target()), content_);
    EXPECT_FALSE(Files::Exists(Temp()));
}

TEST_F(RangeDownload, AResumeOfAnAnswerThatToldNoSizeEndsIdenticalOnceARangeTellsIt) {
    // What a whole answer in chunks leaves when it is cut: its tag, and no size.
    Files::Write(Temp(), content_.substr(0, kMegabyte));
    // A total of 0 stands for a size that was not told. The caller passes no length either, so the
    // full size can only come from the Content-Range of the resumed answer.
    ResumeRecord record = ResumeRecord::Of(server_.Url("/assets/big.bin"), 0, {{"etag", kTag}});
    record.received = kMegabyte;
    record.Save(Record());

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(""), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(0), "bytes=1048576-");
    EXPECT_EQ(VersionAsked(0), kTag);
    EXPECT_TRUE(Files::Read(Target()) == content_);
    EXPECT_FALSE(Files::Exists(Temp()));
}

TEST_F(RangeDownload, AStoppedDownloadStartsAgainFromWhatItHas) {
    server_.Serve("/assets/big.bin", Tagged({.body = content_, .stallAfter = kMegabyte}));
    const auto downloader = NewDownloader();
    int stops = 0;
    downloader->AddStopListener(Unowned([&stops](DownloaderBase&) { ++stops; })).Start();
    // The server goes silent after one megabyte, so the length stays there and the stop comes at a
    // known point: 1048576 of 5242880 bytes, a progress of 0.2.
    ASSERT_TRUE(Testing::StepUntilInRealTime([&] { return downloader->NowLength >= std::int64_t{kMegabyte}; },
                                             kDownloadSeconds));
    EXPECT_FLOAT_EQ(downloader->Progress, 0.2f);
    downloader->Stop();
    // Checked without stepping the loop in between: the listener is called from within Stop, and
    // the bytes received are already in the temporary file.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Files::Size(Temp()), std::int64_t{kMegabyte});

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    // This is a new downloader, so it knows of the first megabyte only through the files left on
    // disk.
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(1), "bytes=1048576-");
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

TEST_F(RangeDownload, AWholeOrUnmeasuredAnswerStillEndsIdentical) {
    const struct {
        const char* name;
        TestHttpServer::Reply reply;
    } cases[] = {
        {"a server that ignores ranges", {.body = content_, .ignoresRange = true}},
        {"a server that sends no length", {.body = content_, .sendsNoLength = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the download something to resume in both cases. When the server ignores the range
        // it sends the file from byte 0, and adding that to the 1,000 bytes kept would give a file
        // 1,000 bytes too long.
        LeavePartial(1000);
        Files::Write(Target(), "an older file");
        server_.Serve("/assets/big.bin", Tagged(c.reply));
        EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
        EXPECT_TRUE(Files::Read(Target()) == content_);
        EXPECT_FALSE(Files::Exists(Temp()));
    }
}

TEST_F(RangeDownload, AFailureKeepsWhatArrivedAndReportsOnce) {
    const struct {
        const char* name;
        TestHttpServer::Reply reply;
        bool blockTarget;
    } cases[] = {
        {"an error status", {.body = "gone", .status = 404}, false},
        {"a target that cannot be replaced", {.body = content_}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::Remove(Target());
        LeavePartial(1000);
        // Writing a file below the target path turns the target into a folder that is not empty,
        // so the finished download cannot take its place.
        if (c.blockTarget) Files::Write(Files::Path(Target()) / "inside", "a folder where the file should go");
        server_.Serve("/assets/big.bin", Tagged(c.reply));
        const Testing::GameLogCapture log;
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        EXPECT_EQ(std::ranges::count_if(log.lines, [](const auto& l) { return l.find("big 下载错误：") != l.npos; }),
                  1);
        const std::string kept = Files::Read(Temp());
        // With the blocked target all bytes arrived and only the last move failed, so the
        // temporary file holds the whole content. With the 404 it holds the 1,000 bytes from
        // before, and the text "gone" must not have been added to them.
        EXPECT_EQ(kept, c.blockTarget ? content_ : content_.substr(0, 1000));
    }
}

TEST_F(RangeDownload, AFailedAnswerLeavesTheOldFileAndALaterDownloadResumes) {
    LeavePartial(1000);
    Files::Write(Target(), "an older file");
    // This answer has neither a tag nor a usable body. Neither may touch the partial file or its
    // record, or the next request could not ask for "bytes=1000-".
    server_.Serve("/assets/big.bin", {.body = "busy", .status = 503});
    {
        const Testing::GameLogCapture log;
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
    }
    EXPECT_EQ(Files::Read(Target()), "an older file");

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(1), "bytes=1000-");
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

// Each answer here contradicts the expected 5242880 bytes or its own headers. Where the headers
// give it away, the partial file must stay as it was; where only the end of the body does, it has
// already been overwritten and is emptied.
TEST_F(RangeDownload, AnAnswerOfTheWrongSizeFailsAndKeepsThePartialFile) {
    const std::string partial = content_.substr(0, 1000);
    /// An answer that the server sends as it stands, whatever the Range header asks.
    const auto verbatim = [](std::string body, int status, std::string contentRange = {}) {
        // Ignoring the range makes the server send body, status and Content-Range just as given,
        // so an answer can claim something that its body does not hold.
        TestHttpServer::Reply reply{
            .body = std::move(body), .status = status, .headers = {{"ETag", kTag}}, .ignoresRange = true};
        if (!contentRange.empty()) reply.headers["Content-Range"] = contentRange;
        return reply;
    };
    /// The rest of the file in chunks, under a range that the server makes up.
    const auto unmeasured = [&](int status, std::string contentRange) {
        // Without a length the Content-Range is the only figure to check against. One case ends at
        // 9223372036854775807, the largest signed 64-bit value, where adding 1 to get a length
        // would overflow; the other has twenty digits, which do not fit at all.
        TestHttpServer::Reply reply = verbatim(content_.substr(1000), status, std::move(contentRange));
        reply.sendsNoLength = true;
        return reply;
    };
    const struct {
        const char* name;
        TestHttpServer::Reply reply;
        /// What the temporary file holds afterwards.
        std::string kept;
    } cases[] = {
        {"a whole file of ten bytes", verbatim("ten bytes!", 200), partial},
        {"a range that ends a file of 2,000 bytes", verbatim(content_.substr(1000, 1000), 206, "bytes 1000-1999/2000"),
         partial},
        {"a range of a file twice as long",
         verbatim(std::string(2 * content_.size() - 1000, 'x'), 206,
                  fmt::format("bytes 1000-{0}/{1}", 2 * content_.size() - 1, 2 * content_.size())),
         partial},
        {"a range that ends where the file should, of a file of another length",
         verbatim(content_.substr(1000), 206,
                  fmt::format("bytes 1000-{0}/{1}", content_.size() - 1, 2 * content_.size())),
         partial},
        {"a range whose body is shorter than it says",
         verbatim(content_.substr(1000, 1000), 206,
                  fmt::format("bytes 1000-{0}/{1}", content_.size() - 1, content_.size())),
         partial},
        {"a range whose end is past the largest file", unmeasured(206, "bytes 1000-9223372036854775807/*"), partial},
        {"a range whose figures are past the range of a number",
         unmeasured(206, "bytes 1000-99999999999999999999/99999999999999999999"), partial},
        // Unmeasured, the answer shows its size only at its end, and what it left is another file.
        {"a whole file of ten bytes in chunks",
         {.body = "ten bytes!", .ignoresRange = true, .sendsNoLength = true},
         ""},
        {"a whole file too long in chunks",
         {.body = content_ + "more", .ignoresRange = true, .sendsNoLength = true},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The partial file, the record and the old target are laid down again for each case, since
        // the case before may have emptied or changed them.
        LeavePartial(partial.size());
        Files::Write(Target(), "an older file");
        server_.Serve("/assets/big.bin", c.reply);
        {
            const Testing::GameLogCapture log;
            EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        }
        EXPECT_EQ(Files::Read(Target()), "an older file");
        // An empty temporary file and a missing one are told apart: the two chunked cases expect a
        // file that is there and holds nothing.
        const std::string kept = Files::Exists(Temp()) ? Files::Read(Temp()) : "(no temporary file)";
        EXPECT_TRUE(kept == c.kept);
    }

    // After the last case nothing usable is left over, and a correct answer must still complete
    // the download.
    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

/// A file of `size` bytes that differs from one of another `seed` throughout.
std::string Pattern(std::size_t size, int seed) {
    std::string bytes;
    // Byte i is (i + 1) * seed modulo 251, so seed 3 begins 3, 6, 9 and seed 5 begins 5, 10, 15. A
    // file put together from two seeds therefore equals neither of them.
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += static_cast<char>((i * seed + seed) % 251);
    return bytes;
}

// Each case cuts a first answer at 1,000 bytes and lets the resume meet answers that do not fit
// it. The download must then either start over and end with one complete version, or fail and
// leave a beginning of the first file that can still be finished. All cases run once with tags and
// once with dates as the validator.
TEST_F(RangeDownload, AResumeTakesOnlyTheRestOfTheFileItBegan) {
    const std::string first = Pattern(200'000, 3);
    const std::string second = Pattern(200'000, 5);
    const std::string longer = Pattern(300'000, 7);
    /// What tells the versions apart: the header, and its value for `first`, `second` and `longer`.
    const struct Validation {
        const char* name;
        const char* header;
        std::string values[3];
    } validations[] = {
        {"by ETag", "ETag", {"\"v1\"", "\"v2\"", "\"v3\""}},
        {"by date",
         "Last-Modified",
         {"Tue, 01 Dec 2026 10:00:00 GMT", "Wed, 02 Dec 2026 10:00:00 GMT", "Thu, 03 Dec 2026 10:00:00 GMT"}},
    };
    for (const Validation& validation : validations) {
        SCOPED_TRACE(validation.name);
        const auto version = [&](int which) {
            std::map<std::string, std::string> headers;
            headers[validation.header] = validation.values[which];
            // A date vouches for the bytes only when the answer was sent a second or more later.
            headers["Date"] = "Fri, 04 Dec 2026 10:00:00 GMT";
            return headers;
        };
        /// The file as a server that obeys ranges sends it.
        const auto whole = [&](const std::string& body, int which) {
            return TestHttpServer::Reply{.body = body, .headers = version(which)};
        };
        /// A part from byte 1000 that claims to end a file of `total` bytes, sent whatever the request asks.
        const auto part = [&](std::string body, int which, std::size_t total, bool chunked = false) {
            TestHttpServer::Reply reply{
                .body = std::move(body), .status = 206, .ignoresRange = true, .sendsNoLength = chunked};
            reply.headers = version(which);
            // The range claims to run to the last byte: for a total of 200000 it reads "bytes
            // 1000-199999/200000", as positions count from 0. The body need not match it, which
            // the chunked cases use.
            reply.headers["Content-Range"] = fmt::format("bytes 1000-{0}/{1}", total - 1, total);
            return reply;
        };
        // These carry the validator of the first file and a status in the 200s, but no body. Such
        // an answer must not pass for the missing 199,000 bytes.
        const auto empty = [&](int status) {
            return TestHttpServer::Reply{.status = status, .headers = version(0), .ignoresRange = true};
        };
        server_.Serve("/assets/other.bin", whole(second, 1));
        const TestHttpServer::Reply redirect{.status = 302,
                                             .headers = {{"Location", server_.Url("/assets/other.bin")}}};

        const struct {
            const char* name;
            /// The expected length; empty when the caller does not know it.
            std::string length;
            /// The answers after the first one, which was cut; the last answers any further request.
            std::vector<TestHttpServer::Reply> answers;
            /// The file the download ends with; none when it fails.
            const std::string* finished;
        } cases[] = {
            {"a part of another version", "200000", {part(second.substr(1000), 1, 200'000), whole(second, 1)}, &second},
            {"a part of another version, unmeasured",
             "",
             {part(second.substr(1000), 1, 200'000), whole(second, 1)},
             &second},
            {"a redirect to another file of the same size", "200000", {redirect}, &second},
            {"a part of a longer file", "", {part(longer.substr(1000), 2, 300'000), whole(longer, 2)}, &longer},
            {"a part of a longer file than expected", "200000", {part(longer.substr(1000), 2, 300'000)}, nullptr},
            {"a part in chunks that run past its range",
             "",
             {part(first.substr(1000) + "more", 0, 200'000, true)},
             nullptr},
            {"a part in chunks that stop short", "", {part(first.substr(1000, 5000), 0, 200'000, true)}, nullptr},
            {"an empty 204", "", {empty(204)}, nullptr},
            {"an empty 226", "", {empty(226)}, nullptr},
            {"an empty 299", "", {empty(299)}, nullptr},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            for (const std::string& leftover : {Target(), Temp(), Target() + ".resume"})
                Files::Remove(leftover);
            // Requests of earlier cases stay in the server's list. The cut answer belongs to
            // request number "asked" and the resume to the one after it.
            const std::size_t asked = server_.Requests().size();
            std::vector<TestHttpServer::Reply> answers{
                {.body = first, .headers = version(0), .dropAfter = 1000, .ignoresRange = true}};
            answers.insert(answers.end(), c.answers.begin(), c.answers.end());
            // The counter is shared, so copies of the handler go on counting together, and atomic,
            // so requests may come on other threads. The minimum holds it at the last answer: with
            // three answers, requests 0, 1, 2 and 3 get answers 0, 1, 2 and 2.
            auto next = std::make_shared<std::atomic<std::size_t>>(0);
            server_.Route("/assets/big.bin", [answers, next](const TestHttpServer::Request&) {
                return answers.at(std::min(next->fetch_add(1), answers.size() - 1));
            });
            {
                const Testing::GameLogCapture log;
                EXPECT_THAT(Download(c.length), testing::ElementsAre("error", "stop"));
                ASSERT_EQ(Files::Size(Temp()), 1000);

                const std::vector<std::string> heard = Download(c.length);
                // The resume has to send the validator of the first answer, a tag or a date
                // depending on the outer loop.
                EXPECT_EQ(VersionAsked(asked + 1), validation.values[0]);
                if (c.finished) {
                    EXPECT_THAT(heard, testing::ElementsAre("complete", fmt::format("stop at {}", c.finished->size())));
                    EXPECT_TRUE(Files::Read(Target()) == *c.finished);
                    EXPECT_FALSE(Files::Exists(Temp()));
                    EXPECT_FALSE(Files::Exists(Target() + ".resume"));
                    // The last request is the one that brought the finished file. It asks from
                    // byte 0 and without If-Range, because the 1,000 bytes kept belong to another
                    // version.
                    EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), "bytes=0-") << "it starts over";
                    EXPECT_EQ(VersionAsked(server_.Requests().size() - 1), "(none)");
                    continue;
                }
                EXPECT_THAT(heard, testing::ElementsAre("error", "stop"));
                EXPECT_FALSE(Files::Exists(Target()));
            }
            // What was kept is the beginning of the first file, and a sound answer finishes it.
            const std::string kept = Files::Exists(Temp()) ? Files::Read(Temp()) : "";
            // More than 1,000 bytes may be kept: the part that stops short brings 5,000 bytes that
            // do belong to the first file. The next range is therefore compared with the size
            // found here and not with a fixed number.
            EXPECT_TRUE(kept.size() >= 1000 && first.starts_with(kept)) << kept.size() << " bytes kept";
            server_.Serve("/assets/big.bin", whole(first, 0));
            EXPECT_THAT(Download(c.length), testing::ElementsAre("complete", "stop at 200000"));
            EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), fmt::format("bytes={0}-", kept.size()));
            EXPECT_TRUE(Files::Read(Target()) == first);
        }
    }
}

// The partial file comes from the first version while the server now has the second, of the same
// size. A wrong resume would give 1,000 bytes of one and 199,000 of the other with a correct total
// length, so only the bytes and the request headers can reveal it.
TEST_F(RangeDownload, APartialFileThatNothingVouchesForIsStartedAgain) {
    // The file changes between answers at the same size; only a strong validator could tell the two apart.
    const std::string first = Pattern(200'000, 3);
    const std::string second = Pattern(200'000, 5);
    const std::string url = server_.Url("/assets/big.bin");
    using Headers = std::map<std::string, std::string>;
    // A strong tag that would allow a resume by itself. In the cases that use it, the missing or
    // altered record is therefore the only reason to start again.
    const Headers tagged{{"ETag", "\"v1\""}};
    const std::string sameSecond = "Tue, 01 Dec 2026 10:00:00 GMT";
    const std::string aDayLater = "Wed, 02 Dec 2026 10:00:00 GMT";
    const struct {
        const char* name;
        /// The headers of the answer that was cut, and of the changed file's answers.
        Headers first;
        Headers second;
        /// What the record beside the partial file is made to hold; "(none)" removes it, empty leaves it.
        std::string record;
    } cases[] = {
        {"weak tags", {{"ETag", "W/\"v1\""}}, {{"ETag", "W/\"v2\""}}},
        {"a weak tag that stays", {{"ETag", "W/\"v1\""}}, {{"ETag", "W/\"v1\""}}},
        {"no validator", {}, {}},
        {"a date without the answer's date", {{"Last-Modified", sameSecond}}, {{"Last-Modified", sameSecond}}},
        {"a date within the second of the answer",
         {{"Last-Modified", sameSecond}, {"Date", sameSecond}},
         {{"Last-Modified", sameSecond}, {"Date", sameSecond}}},
        {"a date of an answer sent before it",
         {{"Last-Modified", aDayLater}, {"Date", sameSecond}},
         {{"Last-Modified", aDayLater}, {"Date", sameSecond}}},
        {"a sound date beside a weak tag",
         {{"ETag", "W/\"v1\""}, {"Last-Modified", sameSecond}, {"Date", aDayLater}},
         {{"ETag", "W/\"v2\""}, {"Last-Modified", sameSecond}, {"Date", aDayLater}}},
        {"an unquoted tag", {{"ETag", "v1"}}, {{"ETag", "v1"}}},
        {"a tag with a quote inside", {{"ETag", "\"v\"1\""}}, {{"ETag", "\"v\"1\""}}},
        {"a date in another form",
         {{"Last-Modified", "Tuesday, 01-Dec-26 10:00:00 GMT"}, {"Date", aDayLater}},
         {{"Last-Modified", "Tuesday, 01-Dec-26 10:00:00 GMT"}, {"Date", aDayLater}}},
        // A partial file left by an earlier build, or with its record damaged, whatever the server says now.
        {"no record", tagged, tagged, "(none)"},
        {"a binary record", tagged, tagged, std::string("\x01\xff{\"total\"\0", 10)},
        {"a negative total", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":-5,"received":1000,"etag":"\"v1\""}})", url)},
        {"a tag with CR LF", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":1000,"etag":"\"v1\"\r\nX: 1"}})", url)},
        {"a weak tag", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":1000,"etag":"W/\"v1\""}})", url)},
        {"an array", tagged, tagged,
         fmt::format(R"([{{"url":"{}","total":200000,"received":1000,"etag":"\"v1\""}}])", url)},
        {"a record for another address", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":1000,"etag":"\"v1\""}})",
                     server_.Url("/assets/other.bin"))},
        {"a record of an earlier build", tagged, tagged, R"({"total":200000,"received":1000,"etag":"\"v1\""})"},
        {"a record of the build before, which kept no length received", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"etag":"\"v1\""}})", url)},
        {"a negative length received", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":-1,"etag":"\"v1\""}})", url)},
        {"a length received that is no number", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":"1000","etag":"\"v1\""}})", url)},
        {"a length received past the total", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":200001,"etag":"\"v1\""}})", url)},
        {"a length received past the partial file", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":1001,"etag":"\"v1\""}})", url)},
        {"a date that an earlier build kept without the answer's",
         {{"Last-Modified", sameSecond}},
         {{"Last-Modified", sameSecond}},
         fmt::format(R"({{"total":200000,"received":1000,"last-modified":"{}"}})", sameSecond)},
        {"an oversized record", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"received":1000,"etag":"\"v1\"","pad":"{}"}})", url,
                     std::string(10'000, 'x'))},
        {"a record cut short as it was written", tagged, tagged,
         fmt::format(R"({{"url":"{}","total":200000,"etag":"\"v1)", url)},
    };
    for (const auto& c : cases) {
        // Each case runs with and without a length from the caller, since knowing the right size
        // must not make up for a missing validator.
        for (const std::string length : {"200000", ""}) {
            SCOPED_TRACE(fmt::format("{}, length '{}'", c.name, length));
            for (const std::string& leftover : {Target(), Temp(), Record()})
                Files::Remove(leftover);
            // The body is the first file's bytes, while c.first is the set of headers of the same
            // name in the case.
            server_.Serve("/assets/big.bin", {.body = first, .headers = c.first, .dropAfter = 1000});
            {
                const Testing::GameLogCapture log;
                EXPECT_THAT(Download(length), testing::ElementsAre("error", "stop"));
            }
            ASSERT_EQ(Files::Size(Temp()), 1000);
            // The record is changed only after the cut download has ended, so that the downloader
            // cannot write over it. An empty string leaves the record as the download left it, and
            // the headers alone decide.
            if (c.record == "(none)") Files::Remove(Record());
            if (!c.record.empty() && c.record != "(none)") Files::Write(Record(), c.record);

            server_.Serve("/assets/big.bin", {.body = second, .headers = c.second});
            EXPECT_THAT(Download(length), testing::ElementsAre("complete", "stop at 200000"));
            EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), "bytes=0-");
            EXPECT_EQ(VersionAsked(server_.Requests().size() - 1), "(none)");
            EXPECT_TRUE(Files::Read(Target()) == second) << "not the start of one file and the rest of another";
            // The record describes a partial file, so it has to be gone once the download is
            // complete.
            EXPECT_FALSE(Files::Exists(Record()));
        }
    }
}

TEST_F(RangeDownload, AStalledAnswerFailsAndKeepsWhatArrivedForAResume) {
    server_.Serve("/assets/big.bin", Tagged({.body = content_, .stallAfter = 1000}));
    // Makes a new downloader for each attempt, with a limit of 0.2 s of silence. The error text
    // contains that figure, so the two have to be changed together.
    const auto stall = [this] {
        const auto downloader = NewDownloader();
        downloader->stallSeconds = 0.2;
        EXPECT_THAT(RunUntilItFails(downloader), testing::ElementsAre("nothing arrived for 0.2 s", "stop"));
    };
    // On a loaded machine the first bytes may come later than so short a silence, and then nothing is kept; the
    // download is tried again until they came in time.
    for (int attempt = 0; attempt < 10 && !(Files::Exists(Temp()) && Files::Size(Temp()) > 0); ++attempt)
        stall();
    EXPECT_EQ(Files::Size(Temp()), 1000);
    EXPECT_TRUE(Files::Exists(Record()));

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    // The number of attempts before this is not fixed, so the request is looked up from the end of
    // the list.
    EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), "bytes=1000-");
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

TEST_F(RangeDownload, APartialFileLongerThanWhatWasReceivedIsCutToItBeforeTheResume) {
    // What a power cut can leave: the file's new length, without the bytes within it.
    const struct {
        const char* name;
        std::string tail;
    } cases[] = {
        {"zeros", std::string(4096, '\0')},
        {"bytes of the file that came after the record", content_.substr(50'000, 4096)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record counts 50,000 bytes while the file grows to 54,096. Resuming behind the extra
        // bytes would leave 4,096 bytes in place that nothing vouches for. The second case appends
        // the correct bytes, and they are still dropped, because only the record decides.
        LeavePartial(50'000);
        Files::Append(Temp(), c.tail);
        server_.Serve("/assets/big.bin", Tagged({.body = content_}));
        EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
        EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), "bytes=50000-");
        EXPECT_TRUE(Files::Read(Target()) == content_) << "nothing but the file's own bytes";
    }
}

TEST_F(RangeDownload, WhatArrivesIsRecordedAsReceivedAsItGoesAndWhenTheDownloadStops) {
    // 614,400 bytes, after which the server goes silent. The amount has to be at least twice
    // kRecordEveryBytes, or the wait for two recorded steps below could not succeed.
    constexpr std::int64_t arrived = std::int64_t{600} * 1024;
    server_.Serve("/assets/big.bin", Tagged({.body = content_, .stallAfter = arrived}));
    const auto downloader = NewDownloader();
    // Nothing but the test ends it.
    downloader->stallSeconds = 0;
    downloader->Start();
    ASSERT_TRUE(Testing::StepUntilInRealTime([&] { return downloader->NowLength >= arrived; }, kDownloadSeconds));
    // A kill now loses only what came after the last record.
    const auto recorded = [this] { return SavedRecord() ? SavedRecord()->received : 0; };
    EXPECT_TRUE(
        Testing::StepUntilInRealTime([&] { return recorded() >= 2 * DownloadFileHandler::kRecordEveryBytes; }, 5));
    // The record may lag behind the data but must not run ahead of it, or a resume would skip
    // bytes that were not received. Stopping closes the gap, so afterwards both are exactly
    // 614,400.
    EXPECT_LE(recorded(), arrived);

    downloader->Stop();
    ASSERT_TRUE(SavedRecord());
    EXPECT_EQ(SavedRecord()->received, arrived);
    EXPECT_EQ(Files::Size(Temp()), arrived);
}

TEST_F(RangeDownload, ADownloadSlowerThanItsLeastRateFailsAndKeepsWhatArrivedForAResume) {
    // Never silent for long, so only the rate can stop it.
    server_.Serve("/assets/big.bin", Tagged({.body = content_, .trickleAfter = 100, .trickleSeconds = 0.2}));
    const auto downloader = NewDownloader();
    downloader->lowSpeedBytesPerSecond = 100;
    downloader->lowSpeedSeconds = 1;
    EXPECT_THAT(RunUntilItFails(downloader),
                testing::ElementsAre("fewer than 100 bytes a second arrived for 1 s", "stop"));
    const std::int64_t kept = Files::Size(Temp());
    // How much trickles in before the limit strikes depends on timing, so only the first 100 bytes
    // are certain. The record and the next range are compared with the size actually kept.
    EXPECT_GE(kept, 100);
    ASSERT_TRUE(SavedRecord());
    EXPECT_EQ(SavedRecord()->received, kept);

    server_.Serve("/assets/big.bin", Tagged({.body = content_}));
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(server_.Requests().size() - 1), fmt::format("bytes={0}-", kept));
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

TEST_F(RangeDownload, SpeedSpreadsTheBytesReceivedOverTheTimeTillTheBodyEnded) {
    // The handler is driven by hand here, with no downloader around it, so the test creates the
    // folder for its file itself. No request is sent; the address is only passed along.
    Files::CreateFolder(Files::Path(Target()).parent_path());
    DownloadFileHandler handler(Target(), server_.Url("/assets/big.bin"));
    handler.OnReply(200, {{"content-length", "4096"}});
    handler.OnData(std::string(2048, 'a'));
    Loop::Advance(0.5f);
    // 2,048 bytes in half a second of loop time are 4,096 bytes a second, or 4.00 with 1,024 bytes
    // to the kb. The second half brings 4,096 bytes in one second, the same figure.
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");

    handler.OnData(std::string(2048, 'b'));
    Loop::Advance(0.5f);
    // An empty string means that the body was accepted. It also fixes the time: if the clock ran
    // on, the second that follows would halve the figure to 2.00.
    EXPECT_EQ(handler.OnComplete(200, {}), "");
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");
    // Once the body has ended, the figure no longer falls with the time that passes.
    Loop::Advance(1);
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");
}

// Without an expected length, only largestLength limits what a server can put on the disk. If the
// answer tells its size, the error names the 5242880 bytes; if it tells none, the limit is noticed
// as the file grows past it.
TEST_F(RangeDownload, AFileOfUnknownSizeThatGrowsPastTheLargestFailsAndIsThrownAway) {
    const std::string pastIt = "the server sent a file of 5242880 bytes, past the 1048576 that a download may take";
    const struct {
        const char* name;
        TestHttpServer::Reply reply;
        std::string error;
    } cases[] = {
        {"a body of no told length",
         {.body = content_, .sendsNoLength = true},
         "the file grew past the 1048576 bytes that a download may take"},
        {"a whole file told past it", {.body = content_, .ignoresRange = true}, pastIt},
        {"the rest of a file that its first answer told no size of", {.body = content_}, pastIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::Write(Temp(), content_.substr(0, 1000));
        ResumeRecord record = ResumeRecord::Of(server_.Url("/assets/big.bin"), 0, {{"etag", kTag}});
        record.received = 1000;
        record.Save(Record());
        server_.Serve("/assets/big.bin", Tagged(c.reply));
        const auto downloader = NewDownloader("");
        // 1 << 20 is 1048576, the figure in both error texts and a fifth of the file that is
        // served.
        downloader->largestLength = std::int64_t{1} << 20;
        EXPECT_THAT(RunUntilItFails(downloader), testing::ElementsAre(c.error, "stop"));
        EXPECT_FALSE(Files::Exists(Target()));
        // Other failures keep what arrived for a resume. Here the bytes and the record go, since a
        // resume would only run into the same limit again.
        EXPECT_EQ(Files::Size(Temp()), 0);
        EXPECT_FALSE(SavedRecord());
    }
}

TEST_F(RangeDownload, TheMoveRoutineMovesOnlyAWholeFileAndAFrameLater) {
    Files::CreateFolder(Files::Path(Target()).parent_path());
    const struct {
        const char* name;
        std::size_t received;
        bool moved;
    } cases[] = {{"a whole file", 4096, true}, {"a part of it", 2048, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::Remove(Temp());
        Files::Remove(Target());
        // The handler expects 4,096 bytes. The routine receives a shared pointer to it, and the
        // test keeps its own to ask for the state afterwards.
        const auto handler = std::make_shared<DownloadFileHandler>(Target(), server_.Url("/assets/big.bin"), 4096);
        handler->OnReply(200, {{"content-length", "4096"}});
        handler->OnData(content_.substr(0, c.received));
        StartRoutine(DownloadFileHandler::MoveFileCoroutine(handler));
        // Starting the routine must not move anything yet, even for a whole file. After the two
        // steps below the move has to be done, or has to have been left out because only 2,048 of
        // the 4,096 bytes are there.
        EXPECT_FALSE(Files::Exists(Target()));
        Loop::Step();
        Loop::Step();
        EXPECT_EQ(Files::Exists(Target()), c.moved);
        EXPECT_EQ(handler->IsComplete(), c.moved);
        EXPECT_EQ(Files::Size(Temp()), c.moved ? 0 : c.received) << "what arrived stays for the rest";
    }
}

}  // namespace
}  // namespace Torvex::NetKit
