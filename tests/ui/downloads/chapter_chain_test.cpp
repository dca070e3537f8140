/*
 * Runs chapter downloads against a loopback HTTP server and checks when a chapter counts as
 * playable. The fixture lists one file per chapter in a catalogue, serves it and opens a temporary
 * cache folder; a test then starts a downloader and advances the loop by hand so that it can work.
 * Chapter 3 depends on chapter 2, so its own file can be in the cache while its chain is still
 * unfinished. Outcomes are read from the downloader's flags, the `IsDownload` marks in the cache
 * data and the completion event, which the fixture records in order.
 */
#include "ui/levels/chained_res_downloader.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_groups.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "game/support/game_data.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Game::UI {
namespace {

// 2,200,000 / 1,048,576 is about 2.1, so one chapter is 2 in whole megabytes, while two chapters
// together would be 4.
constexpr std::size_t kChapterSize = 2'200'000;

// Blocks of 1000 equal letters cycle through five letters, and 2200 blocks reach the size exactly.
// Chapter 2 starts at 'k' and chapter 3 at 'p', so the two files share no letter and cannot be
// taken for each other.
std::string Content(char letter) {
    std::string content;
    for (int i = 0; content.size() < kChapterSize; ++i)
        content += std::string(1000, static_cast<char>(letter + i % 5));
    return content;
}

/// Chapters 2 and 3 on a loopback server.
class ChapterChain : public testing::Test {
protected:
    ChapterChain() {
        data_.Start();
        for (const int chapter : {2, 3}) {
            const std::string content = Content(static_cast<char>('a' + chapter * 5));
            const std::string file = Format("chapter{0}/level.bin", chapter);
            // Size and hash are computed from the same bytes that are served below; a test that
            // serves the file again must send identical content to match this entry.
            catalogue_[ChainedResDownloader::Label(chapter)] = {
                {file, std::ssize(content), HexEncode(Crypto::Sha256(content))}};
            server_.Serve("/" + file, {content});
        }
        AssetGroups::Open(catalogue_, cache_.Path());
        AssetGroups::SetSource(server_.Url());
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        SetOnline(true);
        ChainedResDownloader::onComplete.Add(Bind(listener_, [this](int chapter) { completed_.push_back(chapter); }));
    }

    // Changes only what the host reports. The loopback server keeps running, so a request sent
    // while "offline" would still be answered.
    static void SetOnline(bool isOnline) {
        Host::Facts().reachability =
            isOnline ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
    }

    /// The answer of `StartCheck`, or none while it waits.
    static std::optional<bool> Check(int chapter, float seconds = 1) {
        std::optional<bool> answer;
        ChainedResDownloader::Allocate(chapter)->StartCheck(Unowned([&answer](bool isNeeded) { answer = isNeeded; }));
        Loop::Advance(seconds);
        return answer;
    }

    /// The server fails once half of the chapter is fetched.
    void FailHalfway(int chapter) {
        server_.Route(
            Format("/chapter{0}/level.bin", chapter),
            [content = Content(static_cast<char>('a' + chapter * 5))](const TestHttpServer::Request& request) {
                const std::string range = request.headers.contains("range") ? request.headers.at("range") : "bytes=0-";
                // A header such as "bytes=1100000-" parses to 1,100,000, as stoul stops at the
                // dash; that is half of 2,200,000 and gets the 503. A request without a range
                // counts as offset 0 and is served.
                if (std::stoul(range.substr(range.find('=') + 1)) >= kChapterSize / 2) {
                    return TestHttpServer::Reply{.status = 503};
                }
                return TestHttpServer::Reply{.body = content};
            });
    }

    /// Owns the fixture's listener, which goes with the fixture.
    const Ptr<Object> listener_ = New<Object>();
    Testing::GameData data_;
    GroupCatalogue catalogue_;
    TestHttpServer server_;
    TempFolder cache_;
    std::vector<int> completed_;
};

TEST_F(ChapterChain, AChapterWaitsForTheOneBeforeItWhichSurvivesAFailureAndResumes) {
    EXPECT_EQ(Check(1, 0.1f), false);
    EXPECT_EQ(Check(3), true);

    FailHalfway(2);
    const Ptr<ChainedResDownloader> third = ChainedResDownloader::Allocate(3);
    const Ptr<ChainedResDownloader> second = ChainedResDownloader::Allocate(2);
    // The second chapter is not started here: its failure below shows that starting the third one
    // set it going.
    third->StartDownload();
    Loop::Advance(20);
    EXPECT_TRUE(second->isDownloadFail);
    EXPECT_FALSE(second->isDownloading);
    // Chapter 3 has its own file but still waits for chapter 2, so it is downloaded without being
    // complete, and its playable mark is withheld.
    EXPECT_TRUE(third->isDownloaded);
    EXPECT_TRUE(third->isWaitPreDownloading());
    EXPECT_FALSE(third->isComptele());
    EXPECT_FALSE(CacheDataMgr::GetBool("IsDownload3"));
    EXPECT_EQ(third->size, 2);  // whole megabytes
    EXPECT_GT(third->downloadSpeed, 0);
    // A remainder strictly between nothing and the whole file means that the part fetched before
    // the failure was kept.
    const std::int64_t left = AssetGroups::DownloadSize({"Chapter2"}).value();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, static_cast<std::int64_t>(kChapterSize));

    // 'a' + 10 is the letter the constructor uses for chapter 2 ('a' + 2 * 5), so the bytes match
    // the catalogue's hash again.
    server_.Serve("/chapter2/level.bin", {Content('a' + 10)});
    third->StartDownload();
    Loop::Advance(20);
    EXPECT_FALSE(second->isDownloadFail);
    EXPECT_TRUE(third->isComptele());
    // With no bar on screen the chapters are still marked playable.
    EXPECT_TRUE(CacheDataMgr::GetBool("IsDownload2"));
    EXPECT_TRUE(CacheDataMgr::GetBool("IsDownload3"));
    // Chapter 2 is announced first, although the file of chapter 3 arrived earlier: completion
    // follows the chain, not the order of arrival.
    EXPECT_THAT(completed_, testing::ElementsAre(2, 3));
    EXPECT_EQ(Check(3), false);
}

TEST_F(ChapterChain, AChapterWithNothingToFetchIsMarkedPlayable) {
    ChainedResDownloader::Allocate(2)->StartDownload();
    Loop::Advance(20);
    ASSERT_TRUE(CacheDataMgr::GetBool("IsDownload2"));
    // Removes only the mark and leaves the file in the cache. Clearing the record as well lets the
    // second start's announcement be seen alone.
    CacheDataMgr::DeleteKey("IsDownload2");
    completed_.clear();

    // Found present by a check, with no download and no bar.
    ChainedResDownloader::Allocate(2)->StartDownload();
    Loop::Advance(0.5f);
    EXPECT_TRUE(CacheDataMgr::GetBool("IsDownload2"));
    EXPECT_THAT(completed_, testing::ElementsAre(2));
}

TEST_F(ChapterChain, OfflineTheChecksWaitForTheNetwork) {
    SetOnline(false);
    EXPECT_EQ(Check(2), std::nullopt);

    const Ptr<ChainedResDownloader> second = ChainedResDownloader::Allocate(2);
    second->StartDownload();
    Loop::Advance(1);
    EXPECT_FALSE(second->isDownloading);
    // StartDownload is not called again: the request made offline has to go on by itself once the
    // network is back.
    SetOnline(true);
    Loop::Advance(20);
    EXPECT_TRUE(second->isComptele());
}

TEST_F(ChapterChain, AChapterWhoseFileTheCacheDropsIsOfferedAgainAndNoChainThroughItIsComplete) {
    const Ptr<ChainedResDownloader> third = ChainedResDownloader::Allocate(3);
    third->StartDownload();
    Loop::Advance(20);
    ASSERT_TRUE(third->isComptele());
    ASSERT_TRUE(CacheDataMgr::GetBool("IsDownload3"));

    const std::filesystem::path level = cache_.Path() / "assets" / "chapter2" / "level.bin";
    std::string bytes = Files::Read(level);
    // Flips one bit in the middle byte. The length stays the same, so the damage shows only in the
    // content.
    bytes[bytes.size() / 2] ^= 1;
    Files::Write(level, bytes);
    // As the next start.
    AssetGroups::Open(catalogue_, cache_.Path());
    // The marks may be read only after the check has ended, since it is what drops them.
    Loop::StepUntil(AssetGroups::IsChecked);
    EXPECT_FALSE(CacheDataMgr::HasKey("IsDownload2"));
    EXPECT_FALSE(CacheDataMgr::HasKey("IsDownload3"));
    EXPECT_FALSE(ResDownLoader::IsDownloaded(ChainedResDownloader::CacheKey(2)));
    // The file of chapter 3 was not touched, so its own cache key stays valid; it is the chain
    // through chapter 2 that makes it incomplete.
    EXPECT_TRUE(ResDownLoader::IsDownloaded(ChainedResDownloader::CacheKey(3)));
    EXPECT_FALSE(third->isComptele());
    EXPECT_EQ(Check(3), true);

    completed_.clear();
    third->StartDownload();
    Loop::Advance(20);
    EXPECT_TRUE(third->isComptele());
    EXPECT_TRUE(CacheDataMgr::GetBool("IsDownload2"));
    EXPECT_TRUE(CacheDataMgr::GetBool("IsDownload3"));
    // Chapter 3 is announced again too, because its chain was broken and is now whole.
    EXPECT_THAT(completed_, testing::ElementsAre(2, 3));
    EXPECT_EQ(Check(3), false);
}

}  // namespace
}  // namespace Game::UI
