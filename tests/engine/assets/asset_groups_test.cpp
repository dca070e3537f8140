/*
 * Downloads groups of files from a local test server into a temporary cache and checks what is
 * fetched, kept, refused and mounted. The fixture serves one file of a few pieces under the label
 * Chapter2; a test shapes the server's replies, starts a download, steps the loop until it is done
 * and compares requests, errors and the bytes on disk. Unfinished bytes lie in the cache's partial
 * folder under the file's digest, finished files under assets. Many tests put links, pipes or
 * other bytes there at a chosen moment, often after the background check is done and before the
 * next frame takes its verdict. Catalogue, source and bounds are shared by the process, so tests
 * set them anew.
 */
#include "engine/assets/asset_groups.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/background.h"
#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace Engine {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;
using testing::Lt;
using testing::StartsWith;

// The most that one request asks for. Ranges, request counts and the sizes left over in the tests
// below all follow from it.
constexpr std::int64_t kPiece = std::int64_t{256} * 1024;

/// The download's bounds, scaled down so that a test takes seconds: a piece of 256 KiB at the steady rate of the
/// tests below takes about 1.3 s, longer than the whole of a window.
constexpr TransferBounds kScaledBounds{.silentSeconds = 0.5, .leastBytesPerSecond = 20'000, .windowSeconds = 1};
// 4000 bytes every 0.02 s are 200,000 bytes a second, ten times the least rate of the scaled
// bounds, and the gaps between bursts are far shorter than the silence allowed.
constexpr std::size_t kSteadyBurst = 4000;
constexpr double kSteadyBurstSeconds = 0.02;
/// Where the first answer falls silent: inside its piece, not at the end of one.
constexpr std::int64_t kSilentAfter = 100'000;
/// A server's silence that stays within the scaled gap, as 29 s does within 30 s.
constexpr double kNearlySilentSeconds = 0.4;

/// While it lives, this thread reads and writes files by their rights alone, as a player's game does: without the
/// right to read and write any file that a test run by the system's administrator has. Other threads keep theirs.
class ByTheFilesRightsAlone {
public:
    ByTheFilesRightsAlone() {
        // A pid of 0 in the header means the calling thread. What it holds now is kept for the
        // destructor.
        EXPECT_EQ(syscall(SYS_capget, &header_, kept_), 0);
        __user_cap_data_struct lowered[2] = {kept_[0], kept_[1]};
        // Only the effective set is lowered. The permitted set still holds both rights, without
        // which the destructor could not raise them again. Both bits lie in the first of the two
        // words.
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        EXPECT_EQ(syscall(SYS_capset, &header_, lowered), 0);
    }
    // A copy would give the rights back at its own end, while the first object still counts on
    // their absence.
    ByTheFilesRightsAlone(const ByTheFilesRightsAlone&) = delete;
    ByTheFilesRightsAlone& operator=(const ByTheFilesRightsAlone&) = delete;
    ~ByTheFilesRightsAlone() { syscall(SYS_capset, &header_, kept_); }

private:
    // This version of the interface spreads the capabilities over two structures of 32 bits each,
    // so both arrays have two elements.
    __user_cap_header_struct header_{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct kept_[2]{};
};

// Holds the file, the cache and the server of a test. The file's text, its digest and the
// catalogue have to agree, so a test that changes the text opens the catalogue again.
class GroupDownloads : public testing::Test {
protected:
    GroupDownloads() {
        // Blocks of 1000 equal letters, until three pieces are full: 787 blocks make 787,000
        // bytes, which is three pieces and 568 bytes more. The letters repeat every 26,000 bytes,
        // which does not divide a piece, so pieces put in the wrong place change the file.
        for (int i = 0; std::ssize(content_) < 3 * kPiece; ++i) {
            content_ += std::string(1000, static_cast<char>('a' + i % 26));
        }
        OpenCatalogue();
        AssetGroups::SetSource(server_.Url());
    }
    // The bounds outlive the fixture, and scaled ones would cut the downloads of later tests
    // short.
    ~GroupDownloads() override { AssetGroups::SetTransferBounds(TransferBounds::ForDownloads()); }

    /// As a start of the game does.
    void OpenCatalogue() const { OpenCatalogue(cache_.Path()); }
    void OpenCatalogue(const std::filesystem::path& cache) const {
        AssetGroups::Open({{"Chapter2", {{"two/story.bin", std::ssize(content_), Digest()}}}}, cache);
    }
    // Computed from the text at each call, so that after a change to it the next catalogue and the
    // path of the partial file follow.
    std::string Digest() const { return HexEncode(Crypto::Sha256(content_)); }
    // Named by the digest and not by the address, so bytes kept for one content are not continued
    // with those of another.
    std::filesystem::path Partial(const std::filesystem::path& cache) const { return cache / "partial" / Digest(); }
    std::filesystem::path Partial() const { return Partial(cache_.Path()); }

    /// The file's bytes at a steady 200 kB/s.
    TestHttpServer::Reply Steady() const {
        return {.body = content_, .burstBytes = kSteadyBurst, .burstSeconds = kSteadyBurstSeconds};
    }
    std::filesystem::path Fetched() const { return cache_.Path() / "assets" / "two" / "story.bin"; }
    // Counts from the server's first request in the test. A request that was never made, or one
    // without a range, throws here and fails the test.
    std::string RangeAsked(std::size_t request) const { return server_.Requests().at(request).headers.at("range"); }

    /// The first request is answered as asked; every later one by `later`.
    void AnswerLaterWith(TestHttpServer::Reply later) {
        // The first try gets its piece from a well-behaved server, so that there is something kept
        // when the later reply goes wrong. The count is atomic, as replies need not be made on the
        // test's thread.
        server_.Route("/two/story.bin", [this, later](const TestHttpServer::Request&) {
            return requests_++ == 0 ? TestHttpServer::Reply{content_} : later;
        });
    }

    static std::string Download() {
        const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
        // Frames are stepped until the download is done. The empty text that comes back stands for
        // success.
        Loop::StepUntil([&download] { return download->IsDone(); }, 600);
        EXPECT_TRUE(download->IsDone());
        return download->Error();
    }

    /// Real seconds that `Download` took, and its error.
    static std::pair<double, std::string> TimedDownload() {
        const auto start = std::chrono::steady_clock::now();
        std::string error = Download();
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), error};
    }

    /// As on a screen, whose frames do not wait for the piece under way: the real seconds that the download took and
    /// its error; a failure when it is not done within `seconds`.
    static std::pair<double, std::string> DownloadInRealTime(float seconds) {
        const auto start = std::chrono::steady_clock::now();
        // The loop goes back to headless below, since the other helpers rely on frames that wait
        // for background work.
        Loop::SetHeadless(false);
        const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
        EXPECT_TRUE(Testing::StepUntilInRealTime([&download] { return download->IsDone(); }, seconds));
        // Stops a download that has run out of its time, so that it does not go on into the next
        // case. One that is done keeps its error.
        download->Cancel();
        Loop::SetHeadless(true);
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), download->Error()};
    }

    std::string content_;
    TempFolder cache_;
    TestHttpServer server_;
    std::atomic<int> requests_ = 0;
};

TEST_F(GroupDownloads, AWholeFileReplyThatIsShortStopsTheDownloadAndKeepsWhatCameBefore) {
    AnswerLaterWith({.body = content_.substr(0, content_.size() / 2), .ignoresRange = true});
    EXPECT_THAT(Download(), HasSubstr("two/story.bin"));
    // At least one try after the first piece, and an end to the trying after a few. The reply of
    // half the file adds nothing: just the first piece counts as kept.
    EXPECT_THAT(requests_.load(), AllOf(Ge(2), Le(4)));
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - kPiece);

    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    // A search that may match only at 0 tells whether the text begins so: the download asked for a
    // range again, although the server had just ignored one.
    EXPECT_EQ(server_.Requests().back().headers.at("range").rfind("bytes=", 0), 0U);
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), 0);
}

TEST_F(GroupDownloads, AServerThatKnowsNoRangesMaySendTheWholeFile) {
    AnswerLaterWith({.body = content_, .ignoresRange = true});
    // The later reply holds the bytes already kept and the rest, and both together have to give
    // the file just once.
    EXPECT_EQ(Download(), "");
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, AKeyThatIsAnAddressElsewhereStandsForTheAssetOfItsName) {
    const std::int64_t size = std::ssize(content_);
    // The last part of a key, without its folder and extension, is enough to find the asset:
    // story.prefab in another folder and the bare story both lead to two/story.bin.
    EXPECT_EQ(AssetGroups::DownloadSize({"Bundles/Download/story.prefab"}), size);
    EXPECT_EQ(AssetGroups::DownloadSize({"two/story.bin"}), size);
    EXPECT_EQ(AssetGroups::DownloadSize({"story"}), size);
    // An address of another name, and a label that the catalogue lacks, have nothing to fetch.
    EXPECT_EQ(AssetGroups::DownloadSize({"Bundles/Download/tale.prefab"}), 0);
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter3"}), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, ASteadySlowLinkEndsIdenticalHoweverLongEachPieceTakes) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    server_.Serve("/two/story.bin", Steady());
    EXPECT_EQ(Download(), "");
    // A piece of each 256 KiB, and the last of what remains.
    EXPECT_EQ(server_.Requests().size(), 4U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, ASteadySlowLinkThatFallsSilentFailsWithinItsGapsAndALaterDownloadGoesOnFromWhatArrived) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    server_.Route("/two/story.bin", [this](const TestHttpServer::Request&) {
        // The first reply brings 100,000 bytes and falls silent; the later ones are silent from
        // the start.
        const std::size_t silentAfter = requests_++ == 0 ? kSilentAfter : 0;
        return TestHttpServer::Reply{.body = content_, .stallAfter = silentAfter};
    });
    const auto [seconds, error] = TimedDownload();
    EXPECT_THAT(error, HasSubstr("nothing arrived for 0.5 s"));
    // The first try and two that bring nothing, each ended by its gap.
    EXPECT_EQ(requests_.load(), 3);
    EXPECT_THAT(seconds, Lt(10));
    // 687,000 bytes are left to fetch. What arrived before the silence counts although its piece
    // was never finished.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - kSilentAfter);
    EXPECT_FALSE(Files::Exists(Fetched()));

    // A start of the game finds what arrived, and takes it for no whole file; the server that knows no ranges sends
    // the whole file again, which takes the place of the bytes kept.
    for (const bool ignoresRange : {false, true}) {
        SCOPED_TRACE(ignoresRange ? "whole file" : "ranges");
        OpenCatalogue();
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - kSilentAfter);
        const std::size_t asked = server_.Requests().size();
        server_.Serve("/two/story.bin", {.body = content_, .ignoresRange = ignoresRange});
        EXPECT_EQ(Download(), "");
        // The range begins at the first byte not yet kept, here 100,000, also when the server is
        // going to ignore it.
        EXPECT_THAT(RangeAsked(asked), StartsWith("bytes=100000-"));
        EXPECT_TRUE(Files::Read(Fetched()) == content_);

        // Puts the cache back to the state after the silence for the second round: no finished
        // file, and the first 100,000 bytes as the partial one.
        AssetGroups::ClearCache("Chapter2");
        Files::Write(Partial(), content_.substr(0, kSilentAfter));
    }
}

TEST_F(GroupDownloads, APartialFileOfTheWholeSizeButOtherBytesIsNeverTakenForTheFile) {
    // What a power cut in the middle of a piece can leave: the file's length, without its bytes.
    std::string torn = content_;
    // The length stays right and only the digest can tell that 4096 bytes are wrong, so a size
    // check alone would take this file.
    std::fill_n(torn.begin() + kSilentAfter, 4096, '\0');
    Files::Write(Partial(), torn);
    OpenCatalogue();
    server_.Serve("/two/story.bin", {content_});
    EXPECT_THAT(Download(), HasSubstr("it is not what the catalogue describes"));
    EXPECT_FALSE(Files::Exists(Fetched()));
    // The bad bytes are dropped with the failure. Were they kept, each later download would find
    // the whole length again and fail in the same way.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));

    EXPECT_EQ(Download(), "");
    // The first request on record belongs to the second download: the first one failed on the
    // digest without asking the server for anything.
    EXPECT_THAT(RangeAsked(0), StartsWith("bytes=0-"));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, ASteadySlowLinkBelowTheLeastRateFailsInBoundedTimeKeepingWhatArrived) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    // Never silent for long, so that only the rate can stop it.
    server_.Serve("/two/story.bin", {.body = content_, .burstBytes = 200, .burstSeconds = 0.02});
    const auto [seconds, error] = TimedDownload();
    EXPECT_THAT(error, HasSubstr("fewer than 20000 bytes a second arrived for 1 s"));
    // Each try is ended by its window of a second, and after three the download gives up.
    EXPECT_EQ(server_.Requests().size(), 3U);
    EXPECT_THAT(seconds, Lt(10));
    // A window at this rate brings about 10,000 bytes. The test asks for more than 5000 a try,
    // which leaves room for a slow machine and still shows that the tries built on each other.
    EXPECT_THAT(AssetGroups::DownloadSize({"Chapter2"}), Lt(std::ssize(content_) - std::int64_t{3} * 5'000));
}

TEST_F(GroupDownloads, ASteadySlowLinkMovesTheProgressAsThePieceArrives) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    server_.Serve("/two/story.bin", Steady());
    // Frames that do not wait for the piece, as on a screen.
    Loop::SetHeadless(false);
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    ASSERT_TRUE(Testing::StepUntilInRealTime([&download] { return download->DownloadedBytes() > 0; }, 10));
    // Bytes are reported while the first piece is still on its way. One piece of 787,000 bytes is
    // 0.3331 of the whole, so progress has to be below a third here.
    EXPECT_THAT(download->DownloadedBytes(), Lt(kPiece));
    EXPECT_GT(download->Progress(), 0);
    EXPECT_LT(download->Progress(), 1.0f / 3);
    EXPECT_TRUE(Testing::StepUntilInRealTime([&download] { return download->IsDone(); }, 60));
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(download->DownloadedBytes(), std::ssize(content_));
}

TEST_F(GroupDownloads, ACutConnectionIsFollowedByTheNextTryFromWhatArrived) {
    server_.Serve("/two/story.bin", {.body = content_, .dropAfter = 50'000});
    EXPECT_EQ(Download(), "");
    // The second request asks for a full piece from where the first was cut: 50,000 + 262,144 - 1
    // = 312,143. It does not ask for the remainder of the old piece.
    EXPECT_EQ(RangeAsked(1), "bytes=50000-312143");
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, ACutEveryTryThatBringsLessThanTheLeastRateFailsInBoundedTimeKeepingWhatArrived) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    const auto answering = [](TestHttpServer::Reply reply) {
        return [reply](const TestHttpServer::Request&) { return reply; };
    };
    // Each try alone stays within the silent gap and ends before the window, and brings bytes.
    const std::tuple<std::string, std::int64_t, TestHttpServer::Handler> servers[] = {
        {"a byte, then a cut", 1, answering({.body = content_, .dropAfter = 1})},
        {"a silence, a byte, then a cut", 1,
         answering({.body = content_, .dropAfter = 1, .silentSeconds = kNearlySilentSeconds})},
        {"a silence, a kibibyte, then a cut", 1024,
         answering({.body = content_, .dropAfter = 1024, .silentSeconds = kNearlySilentSeconds})},
        {"a whole reply of the range's first byte", 1, [this](const TestHttpServer::Request& request) {
             // The header reads "bytes=first-last". The number is parsed from behind the '=' and
             // the parse stops by itself at the '-'.
             const std::string& range = request.headers.at("range");
             const std::int64_t first = std::stoll(range.substr(range.find('=') + 1));
             return TestHttpServer::Reply{
                 .body = content_.substr(first, 1),
                 .status = 206,
                 .headers = {{"Content-Range", fmt::format("bytes {}-{}/{}", first, first, content_.size())}},
                 .ignoresRange = true};
         }}};
    for (const auto& [name, bytesATry, answer] : servers) {
        SCOPED_TRACE(name);
        // Each server starts with an empty cache; the bytes kept from the one before would shift
        // the sizes counted below.
        AssetGroups::ClearCache("Chapter2");
        server_.Route("/two/story.bin", answer);
        const std::size_t asked = server_.Requests().size();
        const auto [seconds, error] = DownloadInRealTime(10);
        // None of these tries breaks a bound by itself, so the rate has to be judged over the
        // tries together. If each began its count anew, a server could keep a download going for
        // as long as the file has bytes.
        EXPECT_THAT(error, HasSubstr("fewer than 20000 bytes a second arrived over 3 tries"));
        EXPECT_EQ(server_.Requests().size() - asked, 3U);
        EXPECT_THAT(seconds, Lt(5));
        // Few as they are, the bytes of all three tries are kept in order: for the kibibyte that
        // is 3072 bytes, compared with the start of the file below.
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - 3 * bytesATry);
        EXPECT_TRUE(Files::Read(Partial()) == content_.substr(0, 3 * bytesATry));
    }
}

TEST_F(GroupDownloads, ACutEveryTryOrASilenceBeforeEachOfManySmallFilesFailsInBoundedTimeKeepingWhatArrived) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    // Each file comes whole in one try, after a silence within the gap, so that no file has a second try.
    constexpr int kFiles = 12;
    // Each file is exactly one block of equal letters, and the first twelve blocks have different
    // letters, so every file has a digest of its own.
    constexpr std::int64_t kSize = 1000;
    std::vector<GroupFile> files;
    for (int i = 0; i < kFiles; ++i) {
        const std::string bytes = content_.substr(i * kSize, kSize);
        files.push_back({fmt::format("two/small{:02}.bin", i), kSize, HexEncode(Crypto::Sha256(bytes))});
        server_.Serve("/" + files.back().address, {.body = bytes, .silentSeconds = kNearlySilentSeconds});
    }
    AssetGroups::Open({{"Chapter2", files}}, cache_.Path());
    // Every file costs 0.4 s of silence for 1000 bytes, about 2500 a second. Since each succeeds
    // at its first try, only a count that runs on from file to file notices that the link is too
    // slow.
    const auto [seconds, error] = DownloadInRealTime(10);
    // The third try fills the window, and two more are let go as after a stall.
    EXPECT_THAT(error,
                AllOf(StartsWith("two/small05.bin: "), HasSubstr("fewer than 20000 bytes a second arrived for 1 s")));
    // Five requests brought the files 00 to 04, and the error names 05, the file that was next.
    EXPECT_EQ(server_.Requests().size(), 5U);
    EXPECT_THAT(seconds, Lt(4));
    // The five whole files stay in the cache, so 7 of the 12 are left, 7000 bytes.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), (kFiles - 5) * kSize);
}

TEST_F(GroupDownloads, ACutEveryTryOfALinkThatKeepsTheLeastRateGoesOnAndEndsIdentical) {
    // The digest and size in the catalogue belong to the longer text, so the catalogue is opened
    // again after the cut.
    content_.resize(300'000);
    OpenCatalogue();
    AssetGroups::SetTransferBounds(kScaledBounds);
    // Three times the least rate, cut every third of a window.
    server_.Serve("/two/story.bin", {.body = content_, .dropAfter = 20'000, .burstBytes = 1200, .burstSeconds = 0.02});
    EXPECT_EQ(Download(), "");
    // 1200 bytes every 0.02 s are 60,000 a second, and a cut after 20,000 ends a try in a third of
    // a second. 300,000 bytes then take 15 tries, so a cut is no reason to give up while the rate
    // holds.
    EXPECT_EQ(server_.Requests().size(), 15U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, TriesThatBringAFewBytesEachEndTheDownloadWithinAHandfulOfRequestsHoweverFastTheLink) {
    // The game's own bounds, on a loopback where such a try ends well within a millisecond.
    for (const std::int64_t bytesATry : {1, 10, 100}) {
        SCOPED_TRACE(bytesATry);
        AssetGroups::ClearCache("Chapter2");
        // On loopback these tries take next to no time, so a rate from bytes over measured time
        // would look excellent. The download has to end after three of them all the same.
        server_.Serve("/two/story.bin", {.body = content_, .dropAfter = bytesATry});
        const std::size_t asked = server_.Requests().size();
        EXPECT_THAT(Download(), HasSubstr("fewer than 1024 bytes a second arrived over 3 tries"));
        EXPECT_EQ(server_.Requests().size() - asked, 3U);
        // The partial file has grown by each try: after three tries of 100 bytes it holds the
        // first 300 bytes of the file.
        EXPECT_TRUE(Files::Exists(Partial()) && Files::Read(Partial()) == content_.substr(0, 3 * bytesATry));
    }

    // An honest link, at three times the least rate, cut every few of the shortest tries.
    content_.resize(72'000);
    OpenCatalogue();
    AssetGroups::SetTransferBounds(kScaledBounds);
    // 3600 bytes at 60,000 a second make tries of 0.06 s, and 72,000 bytes take 20 of them. The
    // limit for useless tries must not stop a link that is cut often but moves on.
    server_.Serve("/two/story.bin", {.body = content_, .dropAfter = 3600, .burstBytes = 1200, .burstSeconds = 0.02});
    const std::size_t asked = server_.Requests().size();
    EXPECT_EQ(Download(), "");
    EXPECT_EQ(server_.Requests().size() - asked, 20U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, ARefusalEndsTheDownloadAtOnceWithItsStatusWhetherItsBodyNeverEndsIsCutOrStalls) {
    AssetGroups::SetTransferBounds(kScaledBounds);
    const std::string page(std::size_t{64} * 1024, 'x');
    // The status alone decides. Waiting for the end of the first body would never finish, and
    // taking the cut or the stall for a broken transfer would lead to more tries.
    const std::pair<std::string, TestHttpServer::Reply> refusals[] = {
        {"endless", {.body = page, .status = 404, .isEndless = true}},
        {"cut", {.body = page, .status = 404, .dropAfter = 100}},
        {"stalled", {.body = page, .status = 404, .stallAfter = 100}}};
    for (const auto& [name, refusal] : refusals) {
        SCOPED_TRACE(name);
        server_.Serve("/two/story.bin", refusal);
        const std::size_t asked = server_.Requests().size();
        EXPECT_THAT(Download(), AllOf(StartsWith("two/story.bin: "), HasSubstr("the server answered with status 404")));
        // A single request: a refusal is an answer, not a failure of the link, and is not tried
        // again.
        EXPECT_EQ(server_.Requests().size() - asked, 1U);
        // Nothing of the error page is kept as part of the file.
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
    }
}

TEST_F(GroupDownloads, MoreThanTheRangeAskedIsCutToIt) {
    // Each answer says it holds the range asked for, and sends the rest of the file after it, without a length that
    // would tell so before its body.
    server_.Route("/two/story.bin", [this](const TestHttpServer::Request& request) {
        const std::string& range = request.headers.at("range");
        // The first number stands behind the '=' and the last behind the '-' of the header.
        const std::int64_t first = std::stoll(range.substr(range.find('=') + 1));
        const std::int64_t last = std::stoll(range.substr(range.find('-') + 1));
        return TestHttpServer::Reply{
            .body = content_.substr(first),
            .status = 206,
            .headers = {{"Content-Range", fmt::format("bytes {}-{}/{}", first, last, content_.size())}},
            .sendsNoLength = true};
    });
    EXPECT_EQ(Download(), "");
    // A piece of each 256 KiB, and the last of what remains.
    EXPECT_EQ(server_.Requests().size(), 4U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, AnAnswerOfAnotherPartOfTheFileOrOfAnotherFileIsNotTaken) {
    const std::string size = std::to_string(content_.size());
    // Both bodies have the length of a piece, so only the header gives them away. The first range
    // is as long as the one asked for but starts at 5; the second fits the request but names
    // another total size.
    const std::pair<std::string, std::string> ranges[] = {{"another part", "bytes 5-262148/" + size},
                                                          {"another file", "bytes 0-262143/999999"}};
    for (const auto& [name, range] : ranges) {
        SCOPED_TRACE(name);
        server_.Serve("/two/story.bin", {.body = content_.substr(0, kPiece),
                                         .status = 206,
                                         .headers = {{"Content-Range", range}},
                                         .ignoresRange = true});
        EXPECT_THAT(Download(), HasSubstr("the server sent the range"));
        // The bytes of a reply that is not taken are not added to the partial file, so the whole
        // file is still to be fetched.
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
    }
}

TEST_F(GroupDownloads, AReplyThatContradictsWhatWasKeptLeavesItAsItWasAndTheNextGoesOnFromIt) {
    const std::string kept = content_.substr(0, 18'054);
    const std::string size = std::to_string(content_.size());
    const auto askedRange = [](const TestHttpServer::Request& request) {
        const std::string& range = request.headers.at("range");
        return std::pair{std::stoll(range.substr(range.find('=') + 1)), std::stoll(range.substr(range.find('-') + 1))};
    };
    // The range asked for, gzip-encoded, as a server that ignores the identity asked for would send it.
    const auto gzipRange = [&](const TestHttpServer::Request& request, bool sendsNoLength) {
        // The header names the range of the plain bytes, while the body is compressed. Added as it
        // came, it would put foreign bytes in the middle of the file.
        const auto [first, last] = askedRange(request);
        return TestHttpServer::Reply{.body = GzipCompress(content_.substr(first, last - first + 1)),
                                     .status = 206,
                                     .headers = {{"Content-Range", fmt::format("bytes {}-{}/{}", first, last, size)},
                                                 {"Content-Encoding", "gzip"}},
                                     .ignoresRange = true,
                                     .sendsNoLength = sendsNoLength};
    };
    std::string errorPage;
    while (errorPage.size() < content_.size()) {
        errorPage += "<html><body>503 Service Unavailable</body></html>\n";
    }
    // Cut to the exact length of the file, so that the length of the reply cannot give the error
    // text away.
    errorPage.resize(content_.size());
    server_.Serve("/endless", {.body = "<html>busy</html>", .isEndless = true});
    const std::tuple<std::string, TestHttpServer::Handler, std::string> replies[] = {
        {"a 200 whose body is an error text of the file's length",
         [errorPage](const TestHttpServer::Request&) {
             return TestHttpServer::Reply{.body = errorPage, .ignoresRange = true};
         },
         "neither what was kept nor the file"},
        {"a redirect to a 200 with an endless body",
         [this](const TestHttpServer::Request&) {
             return TestHttpServer::Reply{.status = 302, .headers = {{"Location", server_.Url("/endless")}}};
         },
         "more than the file's"},
        {"a 206 of the range asked, in gzip",
         [&](const TestHttpServer::Request& request) { return gzipRange(request, false); }, "in the encoding \"gzip\""},
        {"a 206 of the range asked, in gzip, without a length",
         [&](const TestHttpServer::Request& request) { return gzipRange(request, true); }, "in the encoding \"gzip\""},
        {"a 206 of the range asked, of a length that is not the range's",
         [&](const TestHttpServer::Request& request) {
             const auto [first, last] = askedRange(request);
             return TestHttpServer::Reply{
                 .body = content_.substr(first),
                 .status = 206,
                 .headers = {{"Content-Range", fmt::format("bytes {}-{}/{}", first, last, size)}},
                 .ignoresRange = true};
         },
         "bytes as the range"},
    };
    for (const auto& [name, reply, error] : replies) {
        SCOPED_TRACE(name);
        AssetGroups::ClearCache("Chapter2");
        Files::Write(Partial(), kept);
        server_.Route("/two/story.bin", reply);
        // Counted by path, since the reply with the redirect also causes requests to the endless
        // page.
        const auto triesOfTheFile = [this] {
            return std::ranges::count(server_.Requests(), "/two/story.bin", &TestHttpServer::Request::path);
        };
        const std::int64_t tried = triesOfTheFile();
        EXPECT_THAT(Download(), HasSubstr(error));
        EXPECT_EQ(triesOfTheFile() - tried, 3);
        // The replies contradict the partial file, but they are no proof against it. It has to
        // survive three bad tries unchanged, or a server that is busy for a moment would cost the
        // player all that had arrived.
        EXPECT_TRUE(Files::Exists(Partial()) && Files::Read(Partial()) == kept);

        server_.Serve("/two/story.bin", {content_});
        const std::size_t asked = server_.Requests().size();
        EXPECT_EQ(Download(), "");
        // The next download goes on behind the 18,054 bytes kept and ends with the right file,
        // which shows that those bytes were still good.
        EXPECT_THAT(RangeAsked(asked), StartsWith("bytes=18054-"));
        EXPECT_TRUE(Files::Read(Fetched()) == content_);
    }

    // Bytes kept that are not the file's give way to a whole file that is, from a server that knows no ranges.
    AssetGroups::ClearCache("Chapter2");
    // Here the partial file is the one that is wrong. A whole reply is judged by its digest, so it
    // may replace kept bytes that it disagrees with.
    Files::Write(Partial(), std::string(kept.size(), 'x'));
    server_.Serve("/two/story.bin", {.body = content_, .ignoresRange = true});
    const std::size_t asked = server_.Requests().size();
    EXPECT_EQ(Download(), "");
    EXPECT_EQ(server_.Requests().size() - asked, 1U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
    // The request asks for the plain bytes, because a range of a file can only be joined to what
    // is there when it is not compressed.
    EXPECT_EQ(server_.Requests().back().headers.at("accept-encoding"), "identity");
}

TEST_F(GroupDownloads, AWholeReplyThatAgreesWithWhatWasKeptButIsAnotherFileLeavesItAsItWasAndTheNextGoesOnFromIt) {
    constexpr std::size_t kKept = 10;
    const std::string kept = content_.substr(0, kKept);
    // Of the same length, and alike for longer than what was kept: as two levels of a chapter may begin.
    std::string other = content_.substr(0, 15);
    other.resize(content_.size(), 'x');
    Files::Write(Partial(), kept);
    server_.Serve("/two/story.bin", {.body = other, .ignoresRange = true});
    EXPECT_THAT(Download(), HasSubstr("neither what was kept nor the file"));
    // Three tries bring the same wrong file, and the 10 bytes are still there after them, so the
    // next range begins at 10.
    EXPECT_EQ(server_.Requests().size(), 3U);
    EXPECT_TRUE(Files::Exists(Partial()) && Files::Read(Partial()) == kept);
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - std::ssize(kept));

    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    EXPECT_THAT(RangeAsked(3), StartsWith("bytes=10-"));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);

    // The file itself, whole, over what was kept, comes in one reply.
    AssetGroups::ClearCache("Chapter2");
    Files::Write(Partial(), kept);
    server_.Serve("/two/story.bin", {.body = content_, .ignoresRange = true});
    const std::size_t asked = server_.Requests().size();
    EXPECT_EQ(Download(), "");
    // A whole reply that is the file is enough: the bytes that it repeats do not lead to a second
    // request.
    EXPECT_EQ(server_.Requests().size() - asked, 1U);
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, PiecesOnSlowLinksNeverTakeEveryWorker) {
    constexpr int kDownloads = 9;
    constexpr std::size_t kPiecesAtOnce = 8;
    GroupCatalogue catalogue;
    for (int i = 0; i < kDownloads; ++i) {
        // The number at the end gives each skin a digest of its own. Equal files would share one
        // partial file.
        const std::string body = content_ + std::to_string(i);
        const std::string address = fmt::format("skins/{}.bin", i);
        catalogue[fmt::format("Skin{}", i)] = {{address, std::ssize(body), HexEncode(Crypto::Sha256(body))}};
        // The reply stalls before its first byte, so every request stays open and holds its worker
        // while the test counts.
        server_.Serve("/" + address, {.body = body, .stallAfter = 0});
    }
    AssetGroups::Open(catalogue, cache_.Path());
    Loop::SetHeadless(false);
    std::vector<Ptr<GroupDownload>> downloads;
    downloads.reserve(kDownloads);
    for (int i = 0; i < kDownloads; ++i) {
        downloads.push_back(AssetGroups::Download({fmt::format("Skin{}", i)}));
    }
    const auto asked = [this] { return server_.Requests().size(); };
    // Nine downloads are under way, but only eight have sent a request. The half second that
    // follows gives the ninth time to break the limit if it could.
    EXPECT_TRUE(Testing::StepUntilInRealTime([&] { return asked() == kPiecesAtOnce; }, 10));
    EXPECT_FALSE(Testing::StepUntilInRealTime([&] { return asked() > kPiecesAtOnce; }, 0.5));

    // A download that ends gives its place to the one that waits.
    downloads.front()->Cancel();
    // The ninth request comes only after a cancelled download has given its place back.
    EXPECT_TRUE(Testing::StepUntilInRealTime([&] { return asked() == kPiecesAtOnce + 1; }, 10));
    for (const Ptr<GroupDownload>& download : downloads) {
        download->Cancel();
    }
}

/// What a run of this program that a test starts again finds as its parent set it, and what the parent sets.
std::string SharedWithChild(const char* name, const std::string& value) {
    // The child finds the variable that its parent has set and takes that value instead of its
    // own. In the parent the variable is not there yet, so it is set for the child to inherit.
    if (const char* inherited = std::getenv(name)) return inherited;
    setenv(name, value.c_str(), 1);
    return value;
}

TEST_F(GroupDownloads, AKillInTheMiddleOfAPieceKeepsWhatArrivedAndTheNextStartGoesOnFromIt) {
    server_.Serve("/two/story.bin", Steady());
    // The child runs the test from its start and gets a cache and a server of its own. It has to
    // use the parent's, or the parent would find nothing of what the child left.
    const std::filesystem::path cache = SharedWithChild("TORVEX_TEST_KILLED_CACHE", cache_.Path().string());
    const std::string source = SharedWithChild("TORVEX_TEST_KILLED_SOURCE", server_.Url());
    // The game is killed a while into the first piece, as a player's phone may end it.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child is a fresh run of the program and not a mere fork, in which the
    // parent's other threads, such as a server may have, would be gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child downloads until at least 100,000 bytes are on disk and then kills itself with a
    // signal that no handler or destructor can answer, so only what was already written remains.
    EXPECT_EXIT(
        {
            OpenCatalogue(cache);
            AssetGroups::SetSource(source);
            Loop::SetHeadless(false);
            const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
            Testing::StepUntilInRealTime([&] { return Files::Size(Partial(cache)) >= kSilentAfter; }, 30);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    GTEST_FLAG_SET(death_test_style, style);
    // Left in place, the variables would send a repetition of the test to a cache and a server
    // that are gone.
    unsetenv("TORVEX_TEST_KILLED_CACHE");
    unsetenv("TORVEX_TEST_KILLED_SOURCE");

    const std::int64_t kept = Files::Size(Partial());
    // More than the child waited for may have arrived, but not the whole piece; otherwise the kill
    // would not have met one under way.
    EXPECT_THAT(kept, AllOf(Ge(kSilentAfter), Lt(kPiece)));
    OpenCatalogue();
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - kept);
    EXPECT_FALSE(Files::Exists(Fetched()));
    const std::size_t asked = server_.Requests().size();
    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    // If 120,000 bytes were kept, this asks for 120,000 to 382,143: a full piece behind them.
    EXPECT_EQ(RangeAsked(asked), fmt::format("bytes={}-{}", kept, kept + kPiece - 1));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, APartWithoutItsRangeIsNotTakenAndLeavesWhatWasKept) {
    constexpr std::int64_t kKept = 30'000;
    Files::Write(Partial(), content_.substr(0, kKept));
    OpenCatalogue();
    // The file from its first byte, as though it were the part asked for.
    server_.Serve("/two/story.bin", {.body = content_, .status = 206, .ignoresRange = true});
    EXPECT_THAT(Download(), HasSubstr("without saying which"));
    // Each of three tries gets the same reply, and the partial file is unchanged after them.
    EXPECT_EQ(server_.Requests().size(), 3U);
    EXPECT_TRUE(Files::Read(Partial()) == content_.substr(0, kKept));

    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    EXPECT_THAT(RangeAsked(3), StartsWith("bytes=30000-"));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, APartialFileLongerThanTheFileIsDroppedAndTheSameDownloadStartsAgain) {
    // The first bytes are right, but a file that is too long cannot be continued, so it counts as
    // nothing kept.
    Files::Write(Partial(), content_ + "and more");
    OpenCatalogue();
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    // One download is enough: it starts at 0 at once, instead of failing first and leaving the
    // fresh start to the next.
    EXPECT_THAT(RangeAsked(0), StartsWith("bytes=0-"));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, WhatIsNoFileWhereTheCacheKeepsOneIsRemovedAndTheFileFetchedAgain) {
    // Has to come first: an administrator's thread could read and write the file whose rights are
    // taken away below, and that case would test nothing.
    const ByTheFilesRightsAlone asAPlayersGame;
    server_.Serve("/two/story.bin", {content_});
    const std::string kept = content_.substr(0, kSilentAfter);
    // Each entry puts something into the cache where a file or folder of its own belongs. The
    // cache has to clear it away, also when it is not empty, and without following a link.
    const std::pair<std::string, std::function<void(const TempFolder&)>> strays[] = {
        {"a folder in a partial file's place",
         [this](const TempFolder& cache) { Files::Write(Partial(cache.Path()) / "stray", "stray"); }},
        {"a link to a file elsewhere in a partial file's place",
         [&](const TempFolder& cache) {
             Files::Write(cache / "elsewhere", kept);
             // The cache may not have made this folder yet when the stray comes before the start.
             Files::CreateFolder(Partial(cache.Path()).parent_path());
             std::filesystem::create_symlink(cache / "elsewhere", Partial(cache.Path()));
         }},
        {"a file in the place of the partial files' folder",
         [](const TempFolder& cache) {
             Files::Remove(cache / "partial");
             Files::Write(cache / "partial", "stray");
         }},
        {"a folder in the place of a file of the cache",
         [](const TempFolder& cache) { Files::Write(cache / "assets" / "two" / "story.bin" / "stray", "stray"); }},
        {"a link to a folder elsewhere in the place of a folder of the cache",
         [](const TempFolder& cache) {
             Files::CreateFolder(cache / "elsewhere");
             // The cache may already have a folder here. It has to go first, since a link cannot
             // be made where something stands.
             Files::Remove(cache / "assets" / "two");
             Files::CreateFolder(cache / "assets");
             std::filesystem::create_directory_symlink(cache / "elsewhere", cache / "assets" / "two");
         }},
        {"a file in the place of the cache's folder",
         [](const TempFolder& cache) {
             Files::Remove(cache / "assets");
             Files::Write(cache / "assets", "stray");
         }},
        {"a pipe in a partial file's place",
         [this](const TempFolder& cache) {
             Files::CreateFolder(Partial(cache.Path()).parent_path());
             // Opening a pipe for reading waits until someone writes to it, so a cache that simply
             // opened it would hang.
             ASSERT_EQ(mkfifo(Partial(cache.Path()).c_str(), 0600), 0);
         }},
        {"a partial file without the rights to read or add to it",
         [this, &kept](const TempFolder& cache) {
             Files::Write(Partial(cache.Path()), kept);
             ASSERT_EQ(chmod(Partial(cache.Path()).c_str(), 0), 0);
         }},
    };
    for (const bool whileRunning : {false, true}) {
        for (const auto& [name, leave] : strays) {
            SCOPED_TRACE(fmt::format("{}, {}", name, whileRunning ? "while the game runs" : "before it starts"));
            const TempFolder cache;
            // A stray left before the opening is met by the check at the start, one left after it
            // by the download. Both paths have to cope with each kind.
            if (whileRunning) OpenCatalogue(cache.Path());
            leave(cache);
            if (!whileRunning) OpenCatalogue(cache.Path());
            // None of the strays counts as bytes kept, not even the link to a file that holds the
            // true beginning.
            EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
            EXPECT_EQ(Download(), "");
            const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
            // The right bytes are not enough: they have to lie in the cache itself and not behind
            // a link in the place of the file or its folder.
            EXPECT_FALSE(std::filesystem::is_symlink(fetched) || std::filesystem::is_symlink(fetched.parent_path()));
            EXPECT_TRUE(Files::Exists(fetched) && Files::Read(fetched) == content_);
            // Nothing went through a link.
            if (Files::Exists(cache / "elsewhere")) EXPECT_TRUE(Files::Read(cache / "elsewhere") == kept);
            EXPECT_FALSE(Files::Exists(cache / "elsewhere" / "story.bin"));
        }
    }
}

/// Of the file at the path, what the system counts of its names: none for no file.
std::uintmax_t NamesOf(const std::filesystem::path& file) {
    std::error_code error;
    // On an error the count comes back as the largest number, which is turned into 0 so that a
    // file that is not there differs from one with a single name.
    const std::uintmax_t names = std::filesystem::hard_link_count(file, error);
    return error ? 0 : names;
}

/// Where a Unix socket lies, as a program that listens on one leaves it. A socket's address holds at most 107 bytes,
/// fewer than the path of a folder in a long temporary folder may take: the socket is bound by the name that this
/// process has for its open folder, which is short wherever the folder lies.
void PutSocketAt(const std::filesystem::path& path) {
    // O_PATH gives a handle that only names the folder, which is all that the path through /proc
    // needs. It has to stay open until the bind is done.
    const int folder = open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const std::string name = fmt::format("/proc/self/fd/{}/{}", folder, path.filename().string());
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // The name has to be shorter than the field, as its last byte stays zero from the
    // initialisation and ends the text. The copy below is held to the same limit, so that a longer
    // name cannot run past the field.
    EXPECT_LT(name.size(), sizeof address.sun_path);
    std::ranges::copy(name.substr(0, sizeof address.sun_path - 1), std::begin(address.sun_path));
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(listener, 0);
    // Binding makes the entry in the folder. Closing the descriptor does not remove it, so the
    // socket stays behind without a listener.
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listener);
    close(folder);
    EXPECT_TRUE(std::filesystem::is_socket(path)) << path;
}

TEST_F(GroupDownloads, WhatTakesThePartialsPlaceDuringATryIsNeitherWrittenNorWaitedForAndTheFileIsFetchedWhole) {
    using Intruder = std::function<void(const std::filesystem::path& partial, const std::filesystem::path& outside)>;
    const std::pair<std::string, Intruder> intruders[] = {
        {"a link to a file outside the cache",
         [](const auto& partial, const auto& outside) {
             // The file outside gets the bytes that were kept, so a download that followed the
             // link could go on from them without noticing, and would write into someone else's
             // file.
             Files::Write(outside / "file", Files::Exists(partial) ? Files::Read(partial) : "");
             Files::Remove(partial);
             std::filesystem::create_symlink(outside / "file", partial);
         }},
        {"a pipe",
         [](const auto& partial, const auto&) {
             Files::Remove(partial);
             ASSERT_EQ(mkfifo(partial.c_str(), 0600), 0);
         }},
        {"a folder",
         [](const auto& partial, const auto&) {
             Files::Remove(partial);
             Files::CreateFolder(partial);
         }},
        {"a socket",
         [](const auto& partial, const auto&) {
             Files::Remove(partial);
             PutSocketAt(partial);
         }},
        {"a link to a folder outside the cache, in the place of the partial files' folder",
         [](const auto& partial, const auto& outside) {
             // The folder is moved and not copied, so a partial file that the download may have
             // open lies outside the cache from now on.
             std::filesystem::rename(partial.parent_path(), outside / "partial");
             std::filesystem::create_directory_symlink(outside / "partial", partial.parent_path());
         }},
    };
    // The intruder comes as the server takes the try's request, before any byte of the reply.
    const std::pair<std::string, int> moments[] = {{"a try from the file's first byte", 0},
                                                   {"a try that goes on from bytes kept", 1}};
    for (const auto& [moment, intrudedTry] : moments) {
        for (const auto& [name, intrude] : intruders) {
            SCOPED_TRACE(fmt::format("{}, {}", name, moment));
            const TempFolder cache;
            const TempFolder outside;
            OpenCatalogue(cache.Path());
            requests_ = 0;
            // The paths and the intruder are captured by value, since the reply is made elsewhere
            // while the download runs.
            server_.Route("/two/story.bin", [this, intrude, intrudedTry, partial = Partial(cache.Path()),
                                             outside = outside.Path()](const TestHttpServer::Request&) {
                // Strikes at one request only: the first, when nothing is kept, or the second,
                // when the first piece is. Later tries meet an ordinary server and can recover.
                if (requests_++ == intrudedTry) intrude(partial, outside);
                return TestHttpServer::Reply{content_};
            });
            // Frames that do not wait for the piece, so that one whose worker waits is seen.
            const auto [seconds, error] = DownloadInRealTime(10);
            EXPECT_EQ(error, "");
            const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
            EXPECT_TRUE(Files::Exists(fetched) && Files::Read(fetched) == content_);
            EXPECT_FALSE(std::filesystem::is_symlink(cache / "partial"));
            // What lies outside is as the intruder left it: the bytes that the cache had kept, or none.
            const std::string kept = intrudedTry == 0 ? "" : content_.substr(0, kPiece);
            // The pipe, the socket and the folder leave nothing outside, so for them the list is
            // empty.
            for (const std::filesystem::path& file : Files::List(outside.Path(), Files::Depth::Recursive)) {
                EXPECT_TRUE(Files::Read(file) == kept) << file;
            }
        }
    }
}

TEST_F(GroupDownloads, AHardLinkInThePartialsPlaceIsNeitherWrittenNorTakenIntoTheCacheAndOnlyItsNameIsRemoved) {
    // The moments of the second name: before the game starts, before the download, or as the server takes a try's
    // request, before any byte of the reply.
    enum When { kBeforeTheStart = -2, kBeforeTheDownload = -1, kAsTheFirstTryBegins = 0, kAsATryThatGoesOnBegins = 1 };
    using Link = std::function<void(const std::filesystem::path& cache, const std::filesystem::path& outside)>;
    const std::string elsewhere = "a file of someone else, not the cache's";
    // Two names of one file cannot be told apart by looking at the path: it is an ordinary file
    // and no link. Only the count of its names shows that writing here would change the file
    // outside.
    const Link outsideFileInThePartialsPlace = [this, elsewhere](const auto& cache, const auto& outside) {
        Files::Write(outside / "file", elsewhere);
        Files::Remove(Partial(cache));
        Files::CreateFolder(Partial(cache).parent_path());
        std::filesystem::create_hard_link(outside / "file", Partial(cache));
    };
    // The other way round: the file began as the cache's own and got a second name outside, so the
    // bytes kept so far are right, but may no longer be added to.
    const Link secondNameOutsideForThePartial = [this](const auto& cache, const auto& outside) {
        std::filesystem::create_hard_link(Partial(cache), outside / "file");
    };
    // All bytes are right and need no download. Moved into the cache as it is, the file could
    // still be changed later through its other name.
    const Link secondNameOutsideForTheWholePartial = [this](const auto& cache, const auto& outside) {
        Files::Write(Partial(cache), content_);
        std::filesystem::create_hard_link(Partial(cache), outside / "file");
    };
    const Link secondNameOutsideForACachedFile = [this](const auto& cache, const auto& outside) {
        const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
        Files::Write(fetched, content_);
        std::filesystem::create_hard_link(fetched, outside / "file");
    };
    struct Case {
        std::string name;
        int when;
        Link link;
        /// What the file outside the cache holds at the end: what it held when the name was made.
        std::string outsideHolds;
    };
    const Case cases[] = {
        {"an outside file in the partial's place, before the download", kBeforeTheDownload,
         outsideFileInThePartialsPlace, elsewhere},
        {"an outside file in the partial's place, as the first try begins", kAsTheFirstTryBegins,
         outsideFileInThePartialsPlace, elsewhere},
        {"an outside file in the partial's place, as a try that goes on begins", kAsATryThatGoesOnBegins,
         outsideFileInThePartialsPlace, elsewhere},
        {"a second name outside for the partial, as a try that goes on begins", kAsATryThatGoesOnBegins,
         secondNameOutsideForThePartial, content_.substr(0, kPiece)},
        {"a second name outside for a whole partial, before it is taken", kBeforeTheDownload,
         secondNameOutsideForTheWholePartial, content_},
        {"a second name outside for a file of the cache, before the start", kBeforeTheStart,
         secondNameOutsideForACachedFile, content_},
    };
    for (const auto& [name, when, link, outsideHolds] : cases) {
        SCOPED_TRACE(name);
        const TempFolder cache;
        const TempFolder outside;
        // Before the catalogue is opened, so that the check at the start finds the second name on
        // a finished file.
        if (when == kBeforeTheStart) link(cache.Path(), outside.Path());
        OpenCatalogue(cache.Path());
        Loop::StepUntil(AssetGroups::IsChecked, 10);
        // In no case is there anything to count as kept at this point. A finished file with a
        // second name is not taken for the cache's own, though its bytes are right.
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
        if (when == kBeforeTheDownload) link(cache.Path(), outside.Path());
        requests_ = 0;
        server_.Route("/two/story.bin", [&](const TestHttpServer::Request&) {
            if (requests_++ == when) link(cache.Path(), outside.Path());
            return TestHttpServer::Reply{content_};
        });
        EXPECT_EQ(Download(), "");
        const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
        EXPECT_TRUE(Files::Exists(fetched) && Files::Read(fetched) == content_);
        // The file in the cache has one name, so nobody outside holds another way to change it.
        EXPECT_EQ(NamesOf(fetched), 1U);
        // Only the cache's name was taken away. The file outside still has what it held when the
        // second name was made.
        EXPECT_TRUE(Files::Read(outside / "file") == outsideHolds) << Files::Size(outside / "file") << " bytes outside";
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, ASecondDownloadOfAFileUnderWayWaitsForTheFirstAndTakesItsResult) {
    struct Case {
        std::string name;
        TestHttpServer::Reply reply;
        testing::Matcher<std::string> error;
        std::size_t requests;
    };
    // The file takes four requests for its four pieces and a refusal takes one. With two downloads
    // that worked side by side the numbers would be 8 and 2.
    const Case cases[] = {{"taken", Steady(), testing::IsEmpty(), 4},
                          {"refused", {.status = 404}, HasSubstr("404"), 1}};
    for (const auto& [name, reply, error, requests] : cases) {
        SCOPED_TRACE(name);
        const TempFolder cache;
        OpenCatalogue(cache.Path());
        server_.Serve("/two/story.bin", reply);
        const std::size_t asked = server_.Requests().size();
        // A label and an asset of it, as two screens may ask for them.
        const Ptr<GroupDownload> first = AssetGroups::Download({"Chapter2"});
        const Ptr<GroupDownload> second = AssetGroups::Download({"story"});
        Loop::StepUntil([&] { return first->IsDone() && second->IsDone(); }, 600);
        EXPECT_THAT(first->Error(), error);
        // The one that waits takes over the failure too, and does not ask a server again that has
        // just refused.
        EXPECT_EQ(second->Error(), first->Error());
        EXPECT_EQ(server_.Requests().size() - asked, requests);
        if (first->Succeeded()) EXPECT_TRUE(Files::Read(cache / "assets" / "two" / "story.bin") == content_);
    }
}

TEST_F(GroupDownloads, ADownloadThatWaitsForAnotherOfTheFileGoesOnFromWhatItKeptWhenThatOneStops) {
    // A download ends when it is cancelled, and also when the last pointer to it goes. The waiting
    // one has to notice both, or it would wait forever.
    const std::pair<std::string, std::function<void(Ptr<GroupDownload>&)>> stops[] = {
        {"cancelled", [](Ptr<GroupDownload>& download) { download->Cancel(); }},
        {"let go", [](Ptr<GroupDownload>& download) { download = nullptr; }},
    };
    Loop::SetHeadless(false);
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const TempFolder cache;
        OpenCatalogue(cache.Path());
        server_.Serve("/two/story.bin", Steady());
        const std::size_t asked = server_.Requests().size();
        Ptr<GroupDownload> first = AssetGroups::Download({"Chapter2"});
        const Ptr<GroupDownload> second = AssetGroups::Download({"story"});
        // Some bytes of the first have to be there before it is stopped, since the test is about
        // going on from them.
        ASSERT_TRUE(Testing::StepUntilInRealTime([&] { return first->DownloadedBytes() > 0; }, 10));
        stop(first);
        ASSERT_TRUE(Testing::StepUntilInRealTime([&] { return second->IsDone(); }, 60));
        EXPECT_EQ(second->Error(), "");
        const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
        EXPECT_TRUE(Files::Exists(fetched) && Files::Read(fetched) == content_);
        // Its first request followed what the first had kept, which nothing added to after it.
        const std::int64_t kept = std::ssize(content_) - second->DownloadedBytes();
        EXPECT_GT(kept, 0);
        EXPECT_THAT(RangeAsked(asked + 1), StartsWith(fmt::format("bytes={}-", kept)));
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, AFileWhoseBytesAreAllThereIsCheckedOnAWorkerAndTakenOnceByEachDownloadOfIt) {
    Files::Write(Partial(), content_);
    const Ptr<GroupDownload> first = AssetGroups::Download({"Chapter2"});
    const Ptr<GroupDownload> second = AssetGroups::Download({"two/story.bin"});
    // Not in the frame that asked for it: the digest of a large file takes longer than a frame.
    EXPECT_FALSE(Files::Exists(Fetched()));
    EXPECT_TRUE(Loop::StepUntil([&] { return first->IsDone() && second->IsDone(); }, 10));
    EXPECT_EQ(first->Error(), "");
    EXPECT_EQ(second->Error(), "");
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
    // The two downloads share one result: the partial file is moved once, and the second does not
    // fail because it is gone. The server is never asked.
    EXPECT_FALSE(Files::Exists(Partial()));
    EXPECT_THAT(server_.Requests(), testing::IsEmpty());
}

TEST_F(GroupDownloads, TheWorkerThatBringsTheLastPieceChecksTheFileSoThatItsVerdictTakesNoFrameOfItsOwn) {
    const std::pair<std::string, std::string> served[] = {
        {content_, ""}, {std::string(content_.size(), 'x'), "not what the catalogue"}};
    for (const auto& [body, error] : served) {
        SCOPED_TRACE(error);
        server_.Serve("/two/story.bin", {body});
        const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
        // A frame for each piece.
        for (std::int64_t asked = 0; asked < std::ssize(content_); asked += kPiece) {
            EXPECT_FALSE(download->IsDone());
            Loop::Step();
        }
        ASSERT_TRUE(download->IsDone());
        EXPECT_THAT(download->Error(), HasSubstr(error));
        EXPECT_EQ(Files::Exists(Fetched()), error.empty());
        AssetGroups::ClearCache("Chapter2");
    }
}

TEST_F(GroupDownloads, AFileClearedWhileItIsCheckedIsFetchedAgainAndNotTakenFromWhatWasCleared) {
    server_.Serve("/two/story.bin", {content_});
    Files::Write(Partial(), content_);
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    // The worker has found the file good, but the verdict is taken only in the next frame. The
    // clearing falls between the two, so the verdict speaks of a file that is gone.
    WaitForBackgroundWork();
    AssetGroups::ClearCache("Chapter2");
    EXPECT_TRUE(Loop::StepUntil([&] { return download->IsDone(); }, 10));
    EXPECT_EQ(download->Error(), "");
    ASSERT_THAT(server_.Requests(), testing::Not(testing::IsEmpty()));
    // From the first byte: nothing of what was cleared may count as kept.
    EXPECT_THAT(RangeAsked(0), StartsWith("bytes=0-"));
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, AVerdictOnBytesClearedWhileTheyWereCheckedIsNotTakenForOthersPutInTheirPlace) {
    Files::Write(Partial(), content_);
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    // The verdict on the first bytes is in, and not yet taken.
    WaitForBackgroundWork();
    AssetGroups::ClearCache("Chapter2");
    // As another download may leave there before that.
    Files::Write(Partial(), std::string(content_.size(), 'x'));
    EXPECT_TRUE(Loop::StepUntil([&] { return download->IsDone(); }, 10));
    EXPECT_THAT(download->Error(), HasSubstr("it is not what the catalogue describes"));
    EXPECT_FALSE(Files::Exists(Fetched()));
    // The bytes are checked for themselves, found wrong and removed.
    EXPECT_FALSE(Files::Exists(Partial()));
}

TEST_F(GroupDownloads, AFileWrittenAfterItsCheckAtTheEndOfItsDownloadIsNotTakenAndTheNextDownloadFetchesItWhole) {
    // The number is how much lies in the partial file beforehand: all of it, which needs only a
    // check, or nothing, which needs the four pieces.
    const std::pair<std::string, std::int64_t> moments[] = {{"checked as the download began, whole", content_.size()},
                                                            {"checked with the piece that brought its last byte", 0}};
    for (const auto& [moment, kept] : moments) {
        SCOPED_TRACE(moment);
        AssetGroups::ClearCache("Chapter2");
        Files::Write(Partial(), content_.substr(0, kept));
        // Each answer waits a while, so that the last piece's request is seen before the piece ends.
        server_.Serve("/two/story.bin", {.body = content_, .silentSeconds = 0.3});
        const std::size_t asked = server_.Requests().size();
        const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
        if (kept == 0) {
            // Frames that do not wait for the pieces, up to the request of the last.
            Loop::SetHeadless(false);
            // The fourth request is that of the last piece. Its reply waits 0.3 s, which leaves
            // time to see the request and go back to frames that wait.
            EXPECT_TRUE(Testing::StepUntilInRealTime([&] { return server_.Requests().size() - asked == 4; }, 10));
            Loop::SetHeadless(true);
        }
        // The verdict on the whole file is in, and not yet taken.
        WaitForBackgroundWork();
        // Opened for reading and writing, the stream does not empty the file but overwrites it in
        // place. Name, file and size stay the same, so these cannot show the change.
        std::fstream(Partial(), std::ios::binary | std::ios::in | std::ios::out) << std::string(content_.size(), 'x');
        EXPECT_TRUE(Loop::StepUntil([&] { return download->IsDone(); }, 10));
        EXPECT_THAT(download->Error(), HasSubstr("it is not what the catalogue describes"));
        EXPECT_FALSE(Files::Exists(Fetched()));
        // The bad file is not mounted either: the asset cannot be found until the next download
        // has brought it whole.
        EXPECT_FALSE(Assets::Locate("two/story.bin").has_value());

        EXPECT_EQ(Download(), "");
        EXPECT_TRUE(Files::Read(Fetched()) == content_);
    }
}

TEST_F(GroupDownloads, ALinkInThePlaceOfTheFilesFolderWhileItIsCheckedIsNotWhereTheFileGoes) {
    const TempFolder outside;
    Files::Write(Partial(), content_);
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    // The verdict on the whole file is in, and not yet taken.
    WaitForBackgroundWork();
    // The file would be moved into this folder next. Through the link it would land outside the
    // cache, although its bytes are right.
    std::filesystem::create_directory_symlink(outside.Path(), cache_ / "assets" / "two");
    EXPECT_TRUE(Loop::StepUntil([&] { return download->IsDone(); }, 10));
    EXPECT_EQ(download->Error(), "");
    // The link is gone and a real folder stands in its place, with the file in it; the folder
    // outside has stayed empty.
    EXPECT_FALSE(std::filesystem::is_symlink(cache_ / "assets" / "two"));
    EXPECT_TRUE(Files::Exists(Fetched()) && Files::Read(Fetched()) == content_);
    EXPECT_THAT(Files::List(outside.Path()), testing::IsEmpty());
}

TEST_F(GroupDownloads, WhatTheCacheRemovesIsNeverRemovedThroughALinkInThePlaceOfOneOfItsFolders) {
    server_.Serve("/two/story.bin", {content_});
    const std::string elsewhere = "a file of someone else, not the cache's";
    // Each puts a link to a folder outside the cache in the place of one of the cache's folders, and returns the file
    // outside that has the name of the one that the cache would remove.
    using Link =
        std::function<std::filesystem::path(const std::filesystem::path& cache, const std::filesystem::path& outside)>;
    const auto linkInThePlaceOf = [&elsewhere](const std::filesystem::path& folder,
                                               const std::filesystem::path& outside,
                                               const std::filesystem::path& file) {
        // The file outside has the same path below the link as the cache's own file has below its
        // folder, so a removal that followed the link would hit it.
        Files::Write(outside / folder.filename() / file, elsewhere);
        Files::Remove(folder);
        std::filesystem::create_directory_symlink(outside / folder.filename(), folder);
        return outside / folder.filename() / file;
    };
    const std::pair<std::string, Link> links[] = {
        {"the file's folder",
         [&](const auto& cache, const auto& outside) {
             return linkInThePlaceOf(cache / "assets" / "two", outside, "story.bin");
         }},
        {"the cache's folder",
         [&](const auto& cache, const auto& outside) {
             return linkInThePlaceOf(cache / "assets", outside, std::filesystem::path("two") / "story.bin");
         }},
        {"the partial files' folder",
         [&](const auto& cache, const auto& outside) {
             return linkInThePlaceOf(cache / "partial", outside, Partial(cache).filename());
         }},
    };
    // The cache removes files on two occasions: when a label is cleared, and when the check at the
    // start finds damage. The link has to come before the removal in both.
    enum class Removal { ByAClearing, ByTheCheckOfAStart };
    for (const Removal removal : {Removal::ByAClearing, Removal::ByTheCheckOfAStart}) {
        for (const auto& [name, link] : links) {
            SCOPED_TRACE(fmt::format("a link in the place of {}, {}", name,
                                     removal == Removal::ByAClearing ? "cleared" : "checked"));
            const TempFolder cache;
            const TempFolder outside;
            // A file whose download was cut, and one that the check finds damaged.
            Files::Write(Partial(cache.Path()), content_.substr(0, kPiece));
            Files::Write(cache / "assets" / "two" / "story.bin", std::string(content_.size(), 'x'));
            OpenCatalogue(cache.Path());
            if (removal == Removal::ByAClearing) {
                // For a clearing the check is taken first, so that the files it removes are gone
                // and only the clearing itself is under test.
                Loop::StepUntil(AssetGroups::IsChecked, 10);
            } else {
                // The verdict is in, and not yet taken.
                WaitForBackgroundWork();
            }
            const std::filesystem::path outsideFile = link(cache.Path(), outside.Path());
            if (removal == Removal::ByAClearing) AssetGroups::ClearCache("Chapter2");
            Loop::StepUntil(AssetGroups::IsChecked, 10);
            // Asked after the removal and once more after a download, which puts its own folder in
            // the place of the link and may not empty the one outside on the way.
            const auto isAsItWas = [&] { return Files::Exists(outsideFile) && Files::Read(outsideFile) == elsewhere; };
            EXPECT_TRUE(isAsItWas());

            EXPECT_EQ(Download(), "");
            const std::filesystem::path fetched = cache / "assets" / "two" / "story.bin";
            EXPECT_TRUE(Files::Exists(fetched) && Files::Read(fetched) == content_);
            EXPECT_TRUE(isAsItWas());
        }
    }
}

TEST_F(GroupDownloads, AWholeReplyWhoseFolderALinkTakesThePlaceOfMeanwhileIsRemovedThroughNoLink) {
    const TempFolder outside;
    // A whole reply that comes while bytes are kept is collected in a file of its own beside the
    // partial one, so that the kept bytes stay until it has proved right.
    const std::filesystem::path reply = Partial().string() + ".reply";
    const std::filesystem::path elsewhere = outside / "linked" / reply.filename();
    Files::Write(elsewhere, "a file of someone else, not the cache's");
    Files::Write(Partial(), content_.substr(0, 10));
    // At this rate the whole file takes about 4 s, which leaves the other thread time to exchange
    // the folder while the reply is coming.
    server_.Serve("/two/story.bin", {.body = content_, .burstBytes = kSteadyBurst, .ignoresRange = true});
    // Once the whole reply has begun to come, the partial files' folder is moved away, and a link to a folder that
    // holds a file of the reply's name takes its place.
    std::thread intruder([&] {
        // An end after 10 s, so that a reply that never comes makes the test fail instead of
        // holding it up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Files::Size(reply) == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::filesystem::rename(cache_ / "partial", outside / "moved");
        std::filesystem::create_directory_symlink(outside / "linked", cache_ / "partial");
    });
    EXPECT_EQ(Download(), "");
    // The thread has to be finished before the paths are looked at, and before the folders that it
    // uses are removed.
    intruder.join();
    EXPECT_TRUE(Files::Exists(elsewhere) && Files::Read(elsewhere) == "a file of someone else, not the cache's");
    EXPECT_TRUE(Files::Read(Fetched()) == content_);
}

TEST_F(GroupDownloads, ACacheIsCheckedOnAWorkerAndMountedOnceTheVerdictsAreIn) {
    server_.Serve("/two/story.bin", {content_});
    const std::string damaged = std::string(content_.size(), 'x');
    const std::string video = "a video";
    const GroupCatalogue catalogue = {
        {"Chapter2", {{"two/story.bin", std::ssize(content_), Digest()}}},
        {"Skin", {{"skin/video.bin", std::ssize(video), HexEncode(Crypto::Sha256(video))}}}};
    const std::filesystem::path videoPath = cache_.Path() / "assets" / "skin" / "video.bin";
    // The same cache is asked in three ways while its verdicts are still out: by nobody until a
    // frame has passed, at once for its sizes, and by a download.
    enum class Asked { AfterAFrame, AtOnce, ByADownload };
    for (const Asked asked : {Asked::AfterAFrame, Asked::AtOnce, Asked::ByADownload}) {
        SCOPED_TRACE(static_cast<int>(asked));
        Files::Write(Fetched(), damaged);
        Files::Write(videoPath, video);
        AssetGroups::Open(catalogue, cache_.Path());
        EXPECT_FALSE(AssetGroups::IsChecked());
        if (asked == Asked::AtOnce) {
            // No frame waits for the verdicts: until they are taken, what the cache holds is not known.
            EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::nullopt);
            EXPECT_EQ(AssetGroups::DownloadSize({"Skin"}), std::nullopt);
            Loop::Step();
            EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
        } else if (asked == Asked::ByADownload) {
            // A download waits for them, and keeps the frame free.
            const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2", "Skin"});
            // The call itself does not wait for the check; the download does so over the next
            // frames.
            EXPECT_FALSE(AssetGroups::IsChecked());
            EXPECT_FALSE(Assets::Locate("skin/video.bin"));
            EXPECT_TRUE(Loop::StepUntil([&] { return download->IsDone(); }, 10));
            EXPECT_EQ(download->Error(), "");
            // Only the damaged file is fetched. The video was found good, so its bytes do not
            // appear in the count.
            EXPECT_EQ(download->DownloadedBytes(), std::ssize(content_));
            EXPECT_TRUE(Files::Read(Fetched()) == content_);
            // Removes the file just fetched, so that all three ways end in the same state for the
            // checks below.
            AssetGroups::ClearCache("Chapter2");
        } else {
            EXPECT_FALSE(Assets::Locate("skin/video.bin"));
            EXPECT_TRUE(Files::Exists(Fetched()));
            Loop::Step();
        }
        EXPECT_TRUE(AssetGroups::IsChecked());
        EXPECT_TRUE(Assets::Locate("skin/video.bin"));
        EXPECT_FALSE(Assets::Locate("two/story.bin"));
        // The check has removed the damaged file itself, and not only left it out of the mounted
        // ones.
        EXPECT_FALSE(Files::Exists(Fetched()));
        EXPECT_EQ(AssetGroups::DownloadSize({"Skin"}), 0);
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, AFileChangedAfterItsCheckIsNotMountedAndIsToBeFetchedAgain) {
    const std::string other = std::string(content_.size(), 'x');
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> changes[] = {
        {"nothing", [](const std::filesystem::path&) {}},
        {"rewritten in place at the same size",
         [&other](const std::filesystem::path& file) {
             // Without truncation the stream writes over the same file, so neither its size nor
             // its identity changes.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             stream.write(other.data(), std::ssize(other));
         }},
        {"replaced by other bytes", [&other](const std::filesystem::path& file) { Files::Write(file, other); }},
        {"replaced by a copy of itself", [](const std::filesystem::path& file) { Files::Copy(file, file); }},
        {"removed", [](const std::filesystem::path& file) { Files::Remove(file); }},
        {"replaced by a link to a copy of itself",
         [](const std::filesystem::path& file) {
             Files::Copy(file, file.parent_path() / "copy.bin");
             Files::Remove(file);
             // The copy has the right bytes, but a file of the cache has to be a plain file and
             // not a link.
             std::filesystem::create_symlink(file.parent_path() / "copy.bin", file);
         }},
        {"replaced by a folder",
         [](const std::filesystem::path& file) {
             Files::Remove(file);
             Files::Write(file / "stray", "stray");
         }},
        {"replaced by a pipe",
         [](const std::filesystem::path& file) {
             Files::Remove(file);
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         }},
    };
    int losses = 0;
    // The callback is bound to this object, so that it does not outlive the test that owns the
    // counter.
    const Ptr<Object> listener = New<Object>();
    AssetGroups::onContentLost.Add(Bind(listener, [&losses] { ++losses; }));
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const bool isChanged = name != "nothing";
        Files::Write(Fetched(), content_);
        OpenCatalogue();
        // The verdict is in, and not yet taken.
        WaitForBackgroundWork();
        // The change falls between the worker's verdict and the frame that takes it, the last
        // moment at which a changed file could still be mounted as checked.
        change(Fetched());
        losses = 0;
        Loop::Step();
        ASSERT_TRUE(AssetGroups::IsChecked());
        // Raised once when the verdicts are taken, for the unchanged file as well as for the
        // others.
        EXPECT_EQ(losses, 1);
        EXPECT_EQ(Assets::Locate("two/story.bin").has_value(), !isChanged);
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), isChanged ? std::ssize(content_) : 0);
        // Asks about the path itself without following a link, so that a link left behind would
        // show and not its target.
        EXPECT_EQ(std::filesystem::symlink_status(Fetched()).type(),
                  isChanged ? std::filesystem::file_type::not_found : std::filesystem::file_type::regular);
        AssetGroups::ClearCache("Chapter2");
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

/// Should a read wait on the pipe at the path, opens its other end after a while, so that the read ends and the test
/// fails rather than hangs.
class PipeOpener {
public:
    explicit PipeOpener(std::filesystem::path pipe)
        : thread_([this, pipe = std::move(pipe)] {
              // Two seconds are longer than the one second that the test allows a load, so a load
              // that had to be freed from here fails that limit.
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
              while (!isDone_ && std::chrono::steady_clock::now() < until) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              if (isDone_) return;
              // Opened without waiting, this fails when nobody reads from the pipe and does no
              // harm then. When a read is waiting, opening and closing the other end lets it
              // finish with nothing read.
              const int other = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
              if (other >= 0) close(other);
          }) {}
    PipeOpener(const PipeOpener&) = delete;
    PipeOpener& operator=(const PipeOpener&) = delete;
    ~PipeOpener() {
        // The flag goes first, so that the thread leaves its loop at its next look instead of
        // using up the two seconds.
        isDone_ = true;
        thread_.join();
    }

private:
    // Has to stand before the thread: members are initialised in this order, and the thread reads
    // the flag as soon as it starts.
    std::atomic<bool> isDone_ = false;
    std::thread thread_;
};

// Steps the loop until the label's download is done and returns its error, empty on success, for
// tests that do not use the fixture above.
std::string DownloadLabel(const std::string& label) {
    const Ptr<GroupDownload> download = AssetGroups::Download({label});
    Loop::StepUntil([&download] { return download->IsDone(); }, 600);
    return download->Error();
}

TEST(Assets, ACachedFileThatIsNoFileOfItsOwnIsMissingContentThatNothingWaitsForAndItsLabelIsOfferedAgain) {
    // Without this, an administrator could read the file whose rights are taken away in the last
    // case, and the load would succeed.
    const ByTheFilesRightsAlone asAPlayersGame;
    const std::string level = R"({"levelId": 130201, "nodes": []})";
    const std::string address = "Chapter2/levels/level_130201.json";
    const TempFolder source;
    Files::Write(source / address, level);
    // The source may also be a folder instead of a server's address, so this test needs no server.
    AssetGroups::SetSource(source.Path().string());
    const GroupCatalogue catalogue = {{"Chapter2", {{address, std::ssize(level), HexEncode(Crypto::Sha256(level))}}}};

    using Intruder = std::function<void(const std::filesystem::path& cached, const std::filesystem::path& outside)>;
    const std::pair<std::string, Intruder> intruders[] = {
        {"a pipe",
         [](const auto& cached, const auto&) {
             Files::Remove(cached);
             ASSERT_EQ(mkfifo(cached.c_str(), 0600), 0);
         }},
        {"a link to a copy outside the cache",
         [](const auto& cached, const auto& outside) {
             Files::Copy(cached, outside / "file");
             Files::Remove(cached);
             std::filesystem::create_symlink(outside / "file", cached);
         }},
        {"a folder",
         [](const auto& cached, const auto&) {
             Files::Remove(cached);
             Files::CreateFolder(cached);
         }},
        {"a second name outside the cache",
         [](const auto& cached, const auto& outside) { std::filesystem::create_hard_link(cached, outside / "file"); }},
        {"a link to a copy outside the cache in the place of its folder",
         [](const auto& cached, const auto& outside) {
             std::filesystem::rename(cached.parent_path(), outside / "levels");
             std::filesystem::create_directory_symlink(outside / "levels", cached.parent_path());
         }},
        {"nothing, once removed", [](const auto& cached, const auto&) { Files::Remove(cached); }},
        {"a file without the right to read it",
         [](const auto& cached, const auto&) { ASSERT_EQ(chmod(cached.c_str(), 0), 0); }},
    };
    int losses = 0;
    const Ptr<Object> listener = New<Object>();
    AssetGroups::onContentLost.Add(Bind(listener, [&losses] { ++losses; }));
    for (const auto& [name, intrude] : intruders) {
        SCOPED_TRACE(name);
        const TempFolder cache;
        const TempFolder outside;
        AssetGroups::Open(catalogue, cache.Path());
        ASSERT_EQ(DownloadLabel("Chapter2"), "");
        const std::filesystem::path cached = cache / "assets" / address;
        ASSERT_EQ(Assets::Load<TextAsset>("level_130201")->text, level);
        // The asset has just been loaded. Unless it is unloaded, the next load could be answered
        // from memory and would not touch the exchanged file.
        Assets::UnloadUnused();
        Loop::Step();

        // While the game runs.
        intrude(cached, outside.Path());
        losses = 0;
        const PipeOpener opener(cached);
        Testing::ExpectedErrors errors;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Assets::Load<TextAsset>("level_130201"), nullptr);
        // A load that waited on the pipe would take far longer than this, since the helper comes
        // only after two seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Another load in the frame, which the same drop answers.
        EXPECT_EQ(Assets::Load<TextAsset>("level_130201"), nullptr);
        EXPECT_THAT(errors.Take(), testing::Contains(HasSubstr("level_130201")));
        Loop::Step();
        // Two loads failed in the frame, but the content is reported lost once, so that a listener
        // does not offer the same download twice.
        EXPECT_EQ(losses, 1);
        // The label is offered for download again with its full size.
        EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(level));
        for (const std::filesystem::path& file : Files::List(outside.Path(), Files::Depth::Recursive)) {
            // Dropping the cached file has not touched the copy or the second name outside.
            EXPECT_EQ(Files::Read(file), level) << file;
        }

        EXPECT_EQ(DownloadLabel("Chapter2"), "");
        // The file fetched again has a single name, so it is not the one that is still linked
        // outside.
        EXPECT_EQ(NamesOf(cached), 1U);
        const Ptr<TextAsset> fetched = Assets::Load<TextAsset>("level_130201");
        EXPECT_TRUE(fetched && fetched->text == level);
        // The errors were taken after the failed loads, so anything found now would come from the
        // new download or the load after it.
        EXPECT_THAT(errors.Take(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace Engine
