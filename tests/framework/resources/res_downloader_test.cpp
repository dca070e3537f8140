/*
 * Drives groups of downloads over a local HTTP server and checks which events they report, in
 * which order and how often. Group wires a group's complete, error and stop listeners to one
 * shared list of tagged strings, and StepUntilHeard steps the loop until that list is long enough.
 * A second kind of downloader, which runs on frames alone, shows that a group relies on the common
 * base class and not on HTTP. The record of running downloads is shared by the process, so names
 * in it must be unique.
 */
#include "framework/resources/downloads/res_downloader.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/downloads/tell_listeners.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Torvex::NetKit {
namespace {

/// Downloads come on threads of their own; a few megabytes on a loaded machine may take this long in real time.
constexpr float kDownloadSeconds = 60;

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// A kind of download that has its bytes after a number of frames, without a network.
class FramedDownload final : public DownloaderBase {
public:
    // The length is set here and not when the download runs, because a group shows its total
    // before it is started.
    FramedDownload(std::string name, std::int64_t length, int frames) : frames_(frames) {
        AssetName = std::move(name);
        TotalLength = length;
    }

private:
    Routine DownloadCoroutine() override {
        for (int frame = 1; frame <= frames_; ++frame) {
            co_await NextFrame();
            // Multiplying before dividing keeps the integer steps even: 2000 bytes over 4 frames
            // give 500, 1000, 1500 and 2000. The last step equals the total whatever the rounding
            // before it, and with zero frames the division is not reached.
            NowLength = TotalLength * frame / frames_;
        }
        Progress = 1;
        // Listeners are told after Progress is 1 but before IsComplete is set and Stop is called,
        // so a listener that reads IsComplete still finds it unset.
        TellListeners(onDownloadComplete_, *this);
        IsComplete = true;
        Stop();
    }

    int frames_;
};

class DownloadGroup : public testing::Test {
protected:
    DownloadGroup() {
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        server_.Serve("/a", {.body = std::string(3000, 'a')});
        server_.Serve("/b", {.body = std::string(5000, 'b')});
        server_.Serve("/c", {.body = std::string(5000, 'c')});
        server_.Serve("/missing", {.body = "gone", .status = 404});
        // Slow enough to be running still when its group ends.
        server_.Serve("/slow", {.body = std::string(100'000, 's'), .stallAfter = 10});
    }

    // The file is saved under its own name in the test's folder, so two downloads of one name in a
    // test would share a target.
    Ptr<Downloader> File(const std::string& name, std::int64_t length) {
        return New<Downloader>(DownloadInfo{.resName = name,
                                            .url = server_.Url("/" + name),
                                            .length = std::to_string(length),
                                            .savePath = (folder_.Path() / name).string()});
    }

    // The listeners capture the fixture and a copy of the tag, so the events of several groups can
    // be told apart in one list.
    Ptr<ResDownloader> Group(const std::string& tag, std::vector<Ptr<DownloaderBase>> files) {
        const Ptr<ResDownloader> group = ResDownloader::Allocate();
        for (auto& file : files)
            group->AddDownloader(file);
        group->AddCompleteListener(Unowned([this, tag] { heard_.push_back(tag + " complete"); }))
            .AddErrorListener(Unowned([this, tag](const DownloaderError&) { heard_.push_back(tag + " error"); }))
            .AddStopListener(Unowned([this, tag] { heard_.push_back(tag + " stop"); }));
        return group;
    }

    void StepUntilHeard(std::size_t count) {
        EXPECT_TRUE(Testing::StepUntilInRealTime([&] { return heard_.size() >= count; }, kDownloadSeconds));
        // Half a second more is run after the expected events, so that a late or repeated one
        // would land in the list and fail the comparison.
        Loop::Advance(0.5f);
    }

    TestHttpServer server_;
    TempFolder folder_;
    std::vector<std::string> heard_;
};

TEST_F(DownloadGroup, QueuedGroupsRunInTurnAndEndOnce) {
    const Testing::GameLogCapture log;
    const Ptr<ResDownloader> first = Group("first", {File("a", 3000), File("b", 5000)});
    float lastProgress = 0;
    first->AddDownloadingListener(Unowned([&lastProgress](ResDownloader& g) { lastProgress = g.Progress; }));
    // The total is known before Ready: 3000 + 5000 = 8000.
    EXPECT_EQ(first->TotalLength, 8000);
    const Ptr<Downloader> slow = File("slow", 100'000);
    const Ptr<ResDownloader> second = Group("second", {File("missing", 4), slow});
    // Groups that run side by side write files of their own: two downloads into one file would spoil each other.
    const Ptr<ResDownloader> third = Group("third", {File("c", 5000)});
    // This group has no listeners, so it adds nothing to the six events expected below.
    ResDownloader::Allocate()->AddRes({"nothing"}).Ready();
    first->Ready();
    second->Ready();
    third->Ready();

    StepUntilHeard(6);
    // Each queued group started a routine of its own, so the three run side by side; each ends once.
    EXPECT_THAT(heard_, UnorderedElementsAre("first complete", "first stop", "second error", "second stop",
                                             "third complete", "third stop"));
    // The order between groups is open, but within a group the result comes before the stop. The
    // search runs from the beginning up to the tag's stop entry and returns that end if no earlier
    // entry carries the tag.
    for (const char* tag : {"first", "second", "third"}) {
        const auto stop = std::ranges::find(heard_, std::string(tag) + " stop");
        EXPECT_TRUE(std::find_if(heard_.begin(), stop, [&](const auto& h) { return h.starts_with(tag); }) != stop);
    }
    EXPECT_EQ(lastProgress, 1.0f);
    EXPECT_EQ(Files::Read(folder_.Path() / "a"), std::string(3000, 'a'));
    // The slow file of the failed group was stopped with it.
    EXPECT_TRUE(slow->IsStop);
    EXPECT_FALSE(slow->IsComplete);
    // Stopping leaves nothing at the save path, and the name leaves the record; a name left there
    // would make a later AddResRecord for it throw.
    EXPECT_FALSE(Files::Exists(folder_.Path() / "slow"));
    EXPECT_FALSE(DownloadMgr::IsRecorded("slow"));
}

TEST_F(DownloadGroup, TakesADownloadOfAnotherKindBesideAFileOverHttp) {
    const auto framed = New<FramedDownload>("framed", 2000, 4);
    std::vector<std::int64_t> seen;
    const Ptr<ResDownloader> group = Group("mixed", {File("a", 3000)});
    group->AddDownloader(framed);
    group->AddDownloadingListener(Unowned([&seen](ResDownloader& g) { seen.push_back(g.NowLength); }));
    // 3000 bytes over HTTP and 2000 from the framed download are summed alike.
    EXPECT_EQ(group->TotalLength, 5000);
    group->Ready();

    StepUntilHeard(2);
    EXPECT_THAT(heard_, ElementsAre("mixed complete", "mixed stop"));
    EXPECT_TRUE(framed->IsComplete);
    EXPECT_TRUE(framed->IsStop);
    EXPECT_EQ(seen.back(), 5000);
    // The group's length must not drop between two reports, even though its two members advance at
    // different rates; equal neighbours are allowed.
    EXPECT_TRUE(std::ranges::is_sorted(seen));
}

TEST_F(DownloadGroup, TheRecordRefusesADuplicateName) {
    DownloadMgr::AddResRecord("a", File("a", 3000));
    EXPECT_TRUE(DownloadMgr::IsRecorded("a"));
    // This is a new object under the old name, so it is the name that is refused, not the object.
    // The first record stays and is removed by hand.
    EXPECT_THROW(DownloadMgr::AddResRecord("a", File("a", 3000)), std::invalid_argument);
    DownloadMgr::RemoveResRecord("a");
    EXPECT_FALSE(DownloadMgr::IsRecorded("a"));
}

}  // namespace
}  // namespace Torvex::NetKit
