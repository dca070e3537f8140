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

class RangeDownload : public testing::Test {
protected:
    RangeDownload() {
        for (std::size_t i = 0; content_.size() < 5 * kMegabyte; ++i)
            content_ += static_cast<char>(i * 7 % 251);
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    std::string Target() const { return (folder_.Path() / "assets" / "big.bin").string(); }
    std::string Temp() const { return Target() + ".temp"; }

    /// Runs one download to its end and tells what its listeners heard.
    std::vector<std::string> Download() {
        const auto downloader = New<Downloader>(DownloadInfo{
            .resName = "big", .url = server_.Url("/assets/big.bin"), .length = "5242880", .savePath = Target()});
        std::vector<std::string> heard;
        bool ended = false;
        downloader->AddCompleteListener(Unowned([&heard](DownloaderBase& d) { heard.push_back("complete"); }))
            .AddErrorListener(
                Unowned([&heard](DownloaderBase&, const DownloaderError& e) { heard.push_back("error"); }))
            .AddStopListener(Unowned([&heard, &ended](DownloaderBase& d) {
                heard.push_back(d.IsComplete ? "stop at " + std::to_string(d.NowLength) : "stop");
                ended = true;
            }))
            .Start();
        EXPECT_TRUE(Testing::StepUntilInRealTime([&ended] { return ended; }, kDownloadSeconds));
        return heard;
    }

    std::string RangeAsked(std::size_t request) const { return server_.Requests().at(request).headers.at("range"); }

    std::string content_;
    TestHttpServer server_;
    TempFolder folder_;
};

TEST_F(RangeDownload, ResumesWhereACutStoppedAndEndsIdentical) {
    {
        const Testing::GameLogCapture log;
        server_.Serve("/assets/big.bin", {.body = content_, .dropAfter = kMegabyte});
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        EXPECT_EQ(std::ranges::count_if(log.lines, [](const auto& l) { return l.find("big 下载错误：") != l.npos; }),
                  1);
    }
    EXPECT_EQ(RangeAsked(0), "bytes=0-");
    EXPECT_EQ(Files::Size(Temp()), static_cast<std::int64_t>(kMegabyte));
    EXPECT_FALSE(Files::Exists(Target()));

    server_.Serve("/assets/big.bin", {.body = content_});
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(1), "bytes=1048576-");
    EXPECT_EQ(Files::Read(Target()), content_);
    EXPECT_FALSE(Files::Exists(Temp()));
}

TEST_F(RangeDownload, AStoppedDownloadStartsAgainFromWhatItHas) {
    server_.Serve("/assets/big.bin", {.body = content_, .stallAfter = kMegabyte});
    const auto downloader = New<Downloader>(DownloadInfo{
        .resName = "big", .url = server_.Url("/assets/big.bin"), .length = "5242880", .savePath = Target()});
    int stops = 0;
    downloader->AddStopListener(Unowned([&stops](DownloaderBase&) { ++stops; })).Start();
    ASSERT_TRUE(Testing::StepUntilInRealTime([&] { return downloader->NowLength >= std::int64_t{kMegabyte}; },
                                             kDownloadSeconds));
    EXPECT_FLOAT_EQ(downloader->Progress, 0.2f);
    downloader->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Files::Size(Temp()), std::int64_t{kMegabyte});

    server_.Serve("/assets/big.bin", {.body = content_});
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
        Files::Write(Temp(), content_.substr(0, 1000));
        Files::Write(Target(), "an older file");
        server_.Serve("/assets/big.bin", c.reply);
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
        Files::Write(Temp(), content_.substr(0, 1000));
        if (c.blockTarget) Files::Write(Files::Path(Target()) / "inside", "a folder where the file should go");
        server_.Serve("/assets/big.bin", c.reply);
        const Testing::GameLogCapture log;
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        EXPECT_EQ(std::ranges::count_if(log.lines, [](const auto& l) { return l.find("big 下载错误：") != l.npos; }),
                  1);
        const std::string kept = Files::Read(Temp());
        EXPECT_EQ(kept, c.blockTarget ? content_ : content_.substr(0, 1000));
    }
}

TEST_F(RangeDownload, AFailedAnswerLeavesTheOldFileAndALaterDownloadResumes) {
    Files::Write(Temp(), content_.substr(0, 1000));
    Files::Write(Target(), "an older file");
    server_.Serve("/assets/big.bin", {.body = "busy", .status = 503});
    {
        const Testing::GameLogCapture log;
        EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
    }
    EXPECT_EQ(Files::Read(Target()), "an older file");

    server_.Serve("/assets/big.bin", {.body = content_});
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_EQ(RangeAsked(1), "bytes=1000-");
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

TEST_F(RangeDownload, AnAnswerOfTheWrongSizeFailsAndKeepsThePartialFile) {
    const std::string partial = content_.substr(0, 1000);
    /// An answer that the server sends as it stands, whatever the Range header asks.
    const auto verbatim = [](std::string body, int status, std::string contentRange = {}) {
        TestHttpServer::Reply reply{.body = std::move(body), .status = status, .ignoresRange = true};
        if (!contentRange.empty()) reply.headers["Content-Range"] = contentRange;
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
        Files::Write(Temp(), partial);
        Files::Write(Target(), "an older file");
        server_.Serve("/assets/big.bin", c.reply);
        {
            const Testing::GameLogCapture log;
            EXPECT_THAT(Download(), testing::ElementsAre("error", "stop"));
        }
        EXPECT_EQ(Files::Read(Target()), "an older file");
        const std::string kept = Files::Exists(Temp()) ? Files::Read(Temp()) : "(no temporary file)";
        EXPECT_TRUE(kept == c.kept);
    }

    server_.Serve("/assets/big.bin", {.body = content_});
    EXPECT_THAT(Download(), testing::ElementsAre("complete", "stop at 5242880"));
    EXPECT_TRUE(Files::Read(Target()) == content_);
}

TEST_F(RangeDownload, SpeedSpreadsTheBytesReceivedOverTheTimeTillTheBodyEnded) {
    Files::CreateFolder(Files::Path(Target()).parent_path());
    DownloadFileHandler handler(Target());
    handler.OnReply(200, {{"content-length", "4096"}});
    handler.OnData(std::string(2048, 'a'));
    Loop::Advance(0.5f);
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");

    handler.OnData(std::string(2048, 'b'));
    Loop::Advance(0.5f);
    EXPECT_EQ(handler.OnComplete(200), "");
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");
    // Once the body has ended, the figure no longer falls with the time that passes.
    Loop::Advance(1);
    EXPECT_EQ(handler.DownloadSpeed(), "4.00 kb/s");
}

}  // namespace
}  // namespace Torvex::NetKit
