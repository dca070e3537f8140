#include "engine/assets/asset_groups.h"

#include <gmock/gmock.h>

#include <atomic>

#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;

constexpr std::int64_t kPiece = std::int64_t{256} * 1024;

class GroupDownloads : public testing::Test {
protected:
    GroupDownloads() {
        for (int i = 0; std::ssize(content_) < 3 * kPiece; ++i) {
            content_ += std::string(1000, static_cast<char>('a' + i % 26));
        }
        AssetGroups::Open(
            {{"Chapter2", {{"two/story.bin", std::ssize(content_), HexEncode(Crypto::Sha256(content_))}}}},
            cache_.Path());
        AssetGroups::SetSource(server_.Url());
    }

    /// The first request is answered as asked; every later one by `later`.
    void AnswerLaterWith(TestHttpServer::Reply later) {
        server_.Route("/two/story.bin", [this, later](const TestHttpServer::Request&) {
            return requests_++ == 0 ? TestHttpServer::Reply{content_} : later;
        });
    }

    static std::string Download() {
        const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
        Loop::StepUntil([&download] { return download->IsDone(); });
        return download->Error();
    }

    std::string content_;
    TempFolder cache_;
    TestHttpServer server_;
    std::atomic<int> requests_ = 0;
};

TEST_F(GroupDownloads, AWholeFileReplyThatIsShortStopsTheDownloadAndKeepsWhatCameBefore) {
    AnswerLaterWith({.body = content_.substr(0, content_.size() / 2), .ignoresRange = true});
    EXPECT_THAT(Download(), HasSubstr("two/story.bin"));
    EXPECT_THAT(requests_.load(), AllOf(Ge(2), Le(4)));
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_) - kPiece);

    server_.Serve("/two/story.bin", {content_});
    EXPECT_EQ(Download(), "");
    EXPECT_EQ(server_.Requests().back().headers.at("range").rfind("bytes=", 0), 0U);
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), 0);
}

TEST_F(GroupDownloads, AServerThatKnowsNoRangesMaySendTheWholeFile) {
    AnswerLaterWith({.body = content_, .ignoresRange = true});
    EXPECT_EQ(Download(), "");
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GroupDownloads, AKeyThatIsAnAddressElsewhereStandsForTheAssetOfItsName) {
    const std::int64_t size = std::ssize(content_);
    EXPECT_EQ(AssetGroups::DownloadSize({"Bundles/Download/story.prefab"}), size);
    EXPECT_EQ(AssetGroups::DownloadSize({"two/story.bin"}), size);
    EXPECT_EQ(AssetGroups::DownloadSize({"story"}), size);
    // An address of another name, and a label that the catalogue lacks, have nothing to fetch.
    EXPECT_EQ(AssetGroups::DownloadSize({"Bundles/Download/tale.prefab"}), 0);
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter3"}), 0);
}

}  // namespace
}  // namespace Engine
