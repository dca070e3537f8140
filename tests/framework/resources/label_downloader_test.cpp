/*
 * Runs the label downloader end to end against a local HTTP server, a temporary cache folder and
 * the real asset groups. The fixture writes a one-label catalogue, opens the groups on it and
 * points them at the server; the tests then start downloads and step the main loop until a
 * listener answers. Two records are compared throughout: the cache key stored for a label, and the
 * files whose hashes the catalogue lists. The groups must be opened and given a source before a
 * downloader is used, and opening them again stands for a restart of the game.
 */
#include "framework/resources/downloads/label_downloader.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/assets/assets.h"
#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/data/cache_data_mgr.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Torvex {
namespace {

class LabelDownload : public testing::Test {
protected:
    LabelDownload() {
        // Whole blocks of 1000 bytes are added until 2,621,440 is reached, so the content ends at
        // 2622 blocks, or 2,622,000 bytes. The letter changes from block to block, so a part
        // resumed at a wrong offset would most likely alter the hash.
        for (int i = 0; content_.size() < 2'621'440; ++i) {
            content_ += std::string(1000, static_cast<char>('a' + i % 26));
        }
        catalogue_["Chapter2"] = {{"two/story.txt", std::ssize(content_), HexEncode(Crypto::Sha256(content_))}};
        server_.Serve("/two/story.txt", {content_});
        AssetGroups::Open(catalogue_, cache_.Path());
        AssetGroups::SetSource(server_.Url());
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    static ResDownLoader& Downloader(const std::string& key = "v1", const std::string& label = "Chapter2") {
        return ResDownLoader::AllocateResDownloader(label)->SetCacheKey(key);
    }

    // The optional keeps "no answer yet" apart from the answer false. The listener writes to a
    // local variable, so the loop has to be stepped here until the answer has come.
    static bool IsNeeded(ResDownLoader& downloader) {
        std::optional<bool> answer;
        downloader.AddCheckResultListener(Unowned([&answer](bool isNeeded) { answer = isNeeded; })).Check();
        Loop::StepUntil([&answer] { return answer.has_value(); });
        return answer.value();
    }

    // Both the end and the error listener write the outcome, so a time-out shows as "TimeOut" and
    // other failures in these tests as "failed". An empty outcome means still running.
    std::string Download(ResDownLoader& downloader) {
        std::string outcome;
        downloader.AddDownLoadStartListener(Unowned([this](float, float progress) { startProgress_ = progress; }))
            .AddDownLoadEndListener(Unowned([&outcome](bool succeeded) { outcome = succeeded ? "done" : "failed"; }))
            .AddDownLoadErrorListener(Unowned([&outcome](ResDownLoadError error) { outcome = EnumName(error); }))
            .Start();
        Loop::StepUntil([&outcome] { return !outcome.empty(); });
        return outcome;
    }

    std::string content_;
    GroupCatalogue catalogue_;
    TestHttpServer server_;
    TempFolder cache_;
    // Starts at -1, a value no real progress has, so a start listener that was not called cannot
    // pass for one that reported 0.
    float startProgress_ = -1;
};

TEST_F(LabelDownload, TimesOutResumesAndStoresDone) {
    EXPECT_TRUE(IsNeeded(Downloader()));
    // 2,622,000 bytes are reported as 2: the total is in whole megabytes with the fraction
    // dropped.
    EXPECT_EQ(Downloader().GetTotalLen(), 2);
    EXPECT_EQ(Download(Downloader().SetTimeOut(0.1f)), "TimeOut");
    EXPECT_FALSE(Assets::Locate("story.txt"));
    // Less than three quarters is left to fetch, so over a quarter was kept when the time ran out.
    // The next download must therefore report a start progress above 0.25 instead of beginning at
    // zero.
    EXPECT_LT(AssetGroups::DownloadSize({"story"}), std::ssize(content_) * 3 / 4);

    EXPECT_EQ(Download(Downloader()), "done");
    EXPECT_GT(startProgress_, 0.25f);
    EXPECT_TRUE(ResDownLoader::IsDownloaded("v1"));
    EXPECT_TRUE(Assets::Load<TextAsset>("story")->text == content_);
    EXPECT_FALSE(IsNeeded(Downloader()));
}

TEST_F(LabelDownload, ANewCacheKeyOrANewCatalogueDropsTheOldContent) {
    Download(Downloader());
    // Catalogue and content are unchanged here; the different key is enough to make the label
    // needed again.
    EXPECT_TRUE(IsNeeded(Downloader("v2")));

    Download(Downloader("v2"));
    // With another hash in the catalogue the stored file no longer matches its entry, so reopening
    // must stop offering it.
    catalogue_["Chapter2"][0].sha256 = "00";
    AssetGroups::Open(catalogue_, cache_.Path());
    EXPECT_FALSE(Assets::Locate("story.txt"));
}

TEST_F(LabelDownload, WrongOrMissingContentFailsAndIsNotKept) {
    // The wrong body has the right length, so the hash is what must tell it from the real content.
    server_.Serve("/two/story.txt", {std::string(content_.size(), 'x')});
    EXPECT_EQ(Download(Downloader()), "failed");
    server_.Serve("/two/story.txt", {.status = 404});
    EXPECT_EQ(Download(Downloader()), "failed");
    EXPECT_FALSE(ResDownLoader::IsDownloaded("v1"));
    // The full size is still to be fetched: neither the wrong bytes nor the error reply counts as
    // a part to resume from.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
}

TEST_F(LabelDownload, StartsAgainAfterAStopAlsoFromAFolder) {
    const TempFolder source;
    Files::Write(source / "two/story.txt", content_);
    AssetGroups::SetSource(source.Path());

    Downloader().Start();
    Loop::Advance(0.05f);
    // The test counts on the same label leading to the same downloader, so this call stops the
    // download started above.
    Downloader().Stop();
    EXPECT_EQ(Download(Downloader()), "done");
}

TEST_F(LabelDownload, AFailedDownloadLogsWhyWithTheServersStatus) {
    server_.Serve("/two/story.txt", {.status = 404});
    const Testing::GameLogCapture log;
    EXPECT_EQ(Download(Downloader()), "failed");
    // AllOf is applied to one line at a time, so result, file name and status must stand together
    // in a single log line.
    EXPECT_THAT(log.lines,
                testing::Contains(testing::AllOf(testing::HasSubstr("下载结果：Failed"),
                                                 testing::HasSubstr("two/story.txt"), testing::HasSubstr("404"))));
}

TEST_F(LabelDownload, AFileThatTheCacheDropsOffersItsLabelAgain) {
    const std::string video = "a video";
    // The second label is the control: its file stays whole in each round, so its key must survive
    // while the key of the damaged label goes.
    catalogue_["Skin"] = {{"skin/video.bin", std::ssize(video), HexEncode(Crypto::Sha256(video))}};
    server_.Serve("/skin/video.bin", {video});
    AssetGroups::Open(catalogue_, cache_.Path());
    const std::filesystem::path story = cache_.Path() / "assets" / "two" / "story.txt";
    const std::pair<std::string, std::function<void()>> damages[] = {
        {"a byte changed",
         [&] {
             std::string bytes = Files::Read(story);
             // Flipping one bit in the middle leaves the file size as it was, so a comparison of
             // sizes would miss the change.
             bytes[bytes.size() / 2] ^= 1;
             Files::Write(story, bytes);
         }},
        {"removed", [&] { Files::Remove(story); }},
        {"a folder in its place",
         [&] {
             Files::Remove(story);
             // Writing a file below the old path turns that path into a folder.
             Files::Write(story / "stray", "stray");
         }},
        {"a link in its place",
         [&] {
             // The link leads to the correct bytes, so this case fails only if the link itself is
             // refused, not because of what is read through it.
             Files::Write(cache_ / "elsewhere", Files::Read(story));
             Files::Remove(story);
             std::filesystem::create_symlink(cache_ / "elsewhere", story);
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Downloading at the top of each round also repairs what the round before damaged.
        ASSERT_EQ(Download(Downloader()), "done");
        ASSERT_EQ(Download(Downloader("skin-v1", "Skin")), "done");
        damage();
        // As the next start.
        AssetGroups::Open(catalogue_, cache_.Path());
        // The stored files are checked after Open has returned, so the keys can be judged only
        // once that check is over.
        Loop::StepUntil(AssetGroups::IsChecked);
        EXPECT_FALSE(ResDownLoader::IsDownloaded("v1"));
        EXPECT_FALSE(CacheDataMgr::HasKey("lastDownloadKey_Chapter2"));
        EXPECT_TRUE(ResDownLoader::IsDownloaded("skin-v1"));
        EXPECT_TRUE(IsNeeded(Downloader()));
        EXPECT_FALSE(IsNeeded(Downloader("skin-v1", "Skin")));
    }
    EXPECT_EQ(Download(Downloader()), "done");
    EXPECT_TRUE(Assets::Load<TextAsset>("story")->text == content_);
}

}  // namespace
}  // namespace Torvex
