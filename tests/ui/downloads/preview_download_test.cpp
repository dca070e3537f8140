/*
 * Exercises the download of skins for preview, from the check for missing assets to the moment the
 * look is shown. The fixture serves a role skin and a booth from a loopback server, and tests
 * follow one pattern: check or press, advance the loop, then read the flags, the cache and the
 * count of times the look was shown. Some tests use the flow for several keys, others the one for
 * a single key, the widget that runs a downloader itself, or the queue beneath. Network state is
 * set through the host's facts, so a test can lose and regain it between two steps.
 */
#include "ui/showcase/preview_download.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_groups.h"
#include "engine/assets/template.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_task.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "game/data/config/skin_data.h"
#include "game/support/game_data.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

using testing::Contains;
using testing::EndsWith;

// Serves as catalogue label and cache key alike, and must equal what `SetKey` builds for role 102,
// which the logging test checks.
constexpr char kRoleKey[] = "Assets/Bundles/DownLoad/RoleSkin/UI3DRole_Ranger.prefab";
constexpr char kBoothKey[] = "Assets/Bundles/DownLoad/Booth/UI3DBooth_Obsidian.prefab";
// About 1.53 MiB: each file counts as 1 in whole megabytes, but the two together are 3.05, which
// tells a sum of cut sizes (2) from a cut sum (3).
constexpr std::size_t kFileSize = 1'600'000;

// Seven letters in turn, in 1600 blocks of 1000. The role uses 'a' to 'g' and the booth 'n' to
// 't', so the files have no letter in common.
std::string Content(char letter) {
    std::string content;
    for (int i = 0; content.size() < kFileSize; ++i)
        content += std::string(1000, static_cast<char>(letter + i % 7));
    return content;
}

/// The look screen's flow, over a loopback server that holds a downloadable role skin and booth.
class LookDownload : public testing::Test {
protected:
    LookDownload() {
        // The config rows have to be added before `Start`. Only the role and booth 302 get a file
        // in the catalogue below.
        data_.AddRows<SkinData>(R"(ID,type,skin,isDownload
            102,Role,Ranger,1
            201,MeleeWeapon,FieldBlade,0
            301,Booth,Plinth,1
            302,Booth,Obsidian,1)");
        data_.Start();
        for (const auto& [key, file, letter] :
             {std::tuple{kRoleKey, "role/ranger.bin", 'a'}, std::tuple{kBoothKey, "booth/obsidian.bin", 'n'}}) {
            const std::string content = Content(letter);
            // The hash is taken from the bytes served on the next line, so a test that restores a
            // file after a failure has to use the same letter.
            catalogue_[key] = {{file, std::ssize(content), HexEncode(Crypto::Sha256(content))}};
            server_.Serve(Format("/{0}", file), {content});
        }
        AssetGroups::Open(catalogue_, cache_.Path());
        AssetGroups::SetSource(server_.Url());
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        SetOnline(true);

        // The flow gets no widget. It receives its keys through a function that reads `booth_`
        // when called, so a test can still change the booth after construction. The last callback
        // counts how often the look is shown.
        flow_ = New<PreviewDownload>(
            nullptr,
            [this] {
                return std::vector<std::string>{PreviewDownload::SetKey(SkinType::Booth, booth_),
                                                PreviewDownload::SetKey(SkinType::Role, 102),
                                                PreviewDownload::SetKey(SkinType::MeleeWeapon, 201)};
            },
            Unowned([this] { ++shown_; }));
        StaticResDownLoader::onDownLoading.Add(Bind(listener_, [this](float fraction, double speed) {
            fractions_.push_back(fraction);
            lastSpeed_ = speed;
        }));
    }

    static void SetOnline(bool isOnline) {
        Host::Facts().reachability =
            isOnline ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
    }

    // The answer arrives through the loop, not with the call, hence the half second before
    // anything is read.
    void Check() {
        flow_->CheckNeedDownLoad();
        Loop::Advance(0.5f);
    }

    // Twenty seconds of loop time leave room for the whole run, be it a success or a failure.
    void Press() {
        flow_->OnDownBtn();
        Loop::Advance(20);
    }

    /// Owns the fixture's progress listener, which goes with the fixture.
    const Ptr<Object> listener_ = New<Object>();
    Testing::GameData data_;
    GroupCatalogue catalogue_;
    TestHttpServer server_;
    TempFolder cache_;
    Ptr<PreviewDownload> flow_;
    int booth_ = 302;
    int shown_ = 0;
    // Holds the fractions of all labels in one list, in the order they were reported, so the
    // change from one label to the next shows as a drop.
    std::vector<float> fractions_;
    // Starts negative, so a check for a positive speed passes only if progress was reported.
    double lastSpeed_ = -1;
};

TEST_F(LookDownload, TwoMissingAssetsDownloadInOneRunThatShowsTheLookOnce) {
    Check();
    EXPECT_TRUE(flow_->isNeedDownLoad);
    // Assets are missing, so the check raises the prompt and leaves the look unshown.
    EXPECT_EQ(shown_, 0);

    Press();
    // One rather than two: the look is shown after the whole run, not after each label.
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(flow_->isNeedDownLoad);
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kRoleKey));
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kBoothKey));
    EXPECT_EQ(flow_->downLoadSize, 2);  // two labels of a little over 1 MB, in whole megabytes
    ASSERT_FALSE(fractions_.empty());
    EXPECT_GT(lastSpeed_, 0);
    // Each label reports from its own start.
    EXPECT_TRUE(std::ranges::adjacent_find(fractions_, std::greater<>()) != fractions_.end());

    // Everything is there now: the next check shows the look at once.
    Check();
    EXPECT_EQ(shown_, 2);
}

TEST_F(LookDownload, AFailureKeepsThePromptAndTheNextPressResumes) {
    // The server fails once half of the booth is fetched.
    server_.Route("/booth/obsidian.bin", [content = Content('n')](const TestHttpServer::Request& request) {
        const std::string range = request.headers.contains("range") ? request.headers.at("range") : "bytes=0-";
        const std::size_t offset = std::stoul(range.substr(range.find('=') + 1));
        // "bytes=800000-" gives 800,000, exactly half of 1,600,000, and is refused; a request
        // without a range counts as offset 0 and is served.
        if (offset >= kFileSize / 2) return TestHttpServer::Reply{.status = 503};
        return TestHttpServer::Reply{.body = content};
    });
    Check();
    Press();
    EXPECT_EQ(shown_, 0);
    EXPECT_TRUE(flow_->isNeedDownLoad);
    EXPECT_FALSE(ResDownLoader::IsDownloaded(kBoothKey));
    // Without any progress the two files would leave 3,200,000 bytes, so a smaller remainder shows
    // that fetched data was kept.
    const std::int64_t left = AssetGroups::DownloadSize({kBoothKey, kRoleKey}).value();
    EXPECT_LT(left, static_cast<std::int64_t>(kFileSize * 2));

    // The letter is the fixture's own for the booth, so the content matches the catalogue's hash
    // and the download can finish.
    server_.Serve("/booth/obsidian.bin", {Content('n')});
    Check();
    Press();
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(AssetGroups::DownloadSize({kBoothKey, kRoleKey}), 0);
}

TEST_F(LookDownload, OfflineTheDefaultBoothsEmptyKeyCountsAsPresent) {
    // Takes effect although the flow already exists, because its key function reads this field at
    // each call.
    booth_ = 301;
    ResDownLoader::AllocateResDownloader(kRoleKey)->SetCacheKey(kRoleKey);
    // Records the role as downloaded by hand. No file of it is in the cache, so the offline check
    // can be satisfied by this record alone.
    CacheDataMgr::SetString(kRoleKey, "done");
    SetOnline(false);
    Check();
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(flow_->isNeedDownLoad);
}

TEST_F(LookDownload, APressAfterAnOfflineCheckChecksAgainBeforeDownloading) {
    SetOnline(false);
    Check();
    // Offline, the missing assets stay on offer instead of the look being shown without them.
    EXPECT_TRUE(flow_->isNeedDownLoad);
    Press();  // still offline: only the toast
    EXPECT_FALSE(ResDownLoader::IsDownloaded(kRoleKey));

    SetOnline(true);
    // No check is made by the test after the network returns, so this one press has to cover both
    // the check and the download.
    Press();
    EXPECT_EQ(shown_, 1);
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kRoleKey));
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kBoothKey));
}

TEST_F(LookDownload, OneAssetStartsWithASimulatedSecondAndThenDownloads) {
    // The simulated second is driven by `TimeTask`, which has to be ticked each frame; tests that
    // press the single download's button register it first.
    FrameworkMgr::AddUpdate(TimeTask::Update);
    const auto single = New<PreviewSingleDownload>(nullptr, Unowned([this] { ++shown_; }));
    single->SetLoadItem(kRoleKey);
    Loop::Advance(0.5f);
    EXPECT_TRUE(single->isNeedDownLoad);

    single->OnDownLoadBtn();
    Loop::Advance(0.5f);
    // Half a second in, the progress has reached at most one half, while the full 1,600,000 bytes
    // are still to fetch: this part of the bar follows time, not data.
    EXPECT_LE(single->progress, 0.5f);
    EXPECT_EQ(AssetGroups::DownloadSize({kRoleKey}), static_cast<std::int64_t>(kFileSize));  // nothing fetched yet

    Loop::Advance(20);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(single->isNeedDownLoad);
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kRoleKey));

    // An asset that ships with the app is shown at once.
    single->SetLoadItem("");
    EXPECT_EQ(shown_, 2);
}

// A skin's key is logged where it is made, and each check of it with the key: the first as a result, a later one as
// whether it is still needed.
TEST_F(LookDownload, ASkinsChecksAreLoggedWithItsKey) {
    // The capture has to exist before `SetKey` is called, since making the key already writes the
    // first expected line.
    Testing::GameLogCapture log;
    const auto single = New<PreviewSingleDownload>(nullptr, Unowned([this] { ++shown_; }));
    const std::string key = PreviewDownload::SetKey(SkinType::Role, 102);
    EXPECT_EQ(key, kRoleKey);
    single->SetLoadItem(key);
    Loop::Advance(0.5f);
    // The same key is set a second time on purpose: a repeated check logs `isOk` where the first
    // one logs `result`.
    single->SetLoadItem(key);
    Loop::Advance(0.5f);
    // Only the end of the line is compared, so whatever the log puts in front of the message does
    // not matter.
    EXPECT_THAT(log.lines, Contains(EndsWith(Format("UI--->>>皮肤下载：key:{0}", kRoleKey))));
    EXPECT_THAT(log.lines, Contains(EndsWith(Format("UI--->>>皮肤下载：key={0},result=True", kRoleKey))));
    EXPECT_THAT(log.lines, Contains(EndsWith(Format("UI--->>>皮肤下载：key={0},isOk=True", kRoleKey))));
}

// The button offered by an offline check is not a dead one once the network is back: it checks, then downloads.
TEST_F(LookDownload, OneAssetOfferedOfflineDownloadsAtThePressOnceOnline) {
    FrameworkMgr::AddUpdate(TimeTask::Update);
    const auto single = New<PreviewSingleDownload>(nullptr, Unowned([this] { ++shown_; }));
    SetOnline(false);
    single->SetLoadItem(kRoleKey);
    Loop::Advance(0.5f);
    EXPECT_TRUE(single->isNeedDownLoad);

    SetOnline(true);
    // `SetLoadItem` is not repeated after the network returns; the press itself must find out what
    // is missing.
    single->OnDownLoadBtn();
    Loop::Advance(20);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(single->isNeedDownLoad);
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kRoleKey));
}

TEST_F(LookDownload, OneAssetThatCannotBeFetchedIsOfferedAgain) {
    FrameworkMgr::AddUpdate(TimeTask::Update);
    // The slider and texts are declared as "none", leaving just the two objects the test looks at.
    // The prompt starts active and the progress part inactive, which is the offered state.
    const Ref<UI3DDownLoad> widget = Template::FromText(R"(
        <Object script="UI3DDownLoad" progressSlider="none" downLoadSizeText="none" progressText="none"
                speedText="none">
          <Object id="downLoadObj"/><Object id="downLoadingObj" active="false"/>
        </Object>)")
                                         ->Instantiate()
                                         ->GetComponent<UI3DDownLoad>();
    const auto single = New<PreviewSingleDownload>(widget, Unowned([this] { ++shown_; }));
    // Both halves are needed: the prompt must be back and the progress part gone, or the widget
    // would show two states at once.
    const auto offered = [&widget] { return widget->downLoadObj->IsActive() && !widget->downLoadingObj->IsActive(); };
    single->SetLoadItem(kRoleKey);
    Loop::Advance(0.5f);
    ASSERT_TRUE(offered());

    // The network is lost during the simulated second: the download cannot start.
    single->OnDownLoadBtn();
    // Read without advancing the loop: the press swaps prompt for progress immediately.
    EXPECT_FALSE(offered());
    SetOnline(false);
    // Two seconds outlast the simulated one, so the flow has reached the point where the real
    // download would begin.
    Loop::Advance(2);
    EXPECT_TRUE(offered());

    // The server refuses the asset.
    SetOnline(true);
    server_.Serve("/role/ranger.bin", {.body = "", .status = 404});
    single->OnDownLoadBtn();
    Loop::Advance(20);
    EXPECT_TRUE(offered());
    EXPECT_EQ(shown_, 0);
    EXPECT_FALSE(ResDownLoader::IsDownloaded(kRoleKey));
}

// A widget handed a downloader runs the download itself: it shows its progress, hides at the end and tells the end,
// with its index, to whoever listens.
TEST_F(LookDownload, AWidgetHandedADownloaderRunsItAndTellsTheEnd) {
    // Collects every end in order, so one comparison at the bottom covers results, indices and the
    // absence of repeated calls.
    std::vector<std::pair<bool, int>> ends;
    // This callback is static and refers to the local `ends`, so it is cleared on the last line.
    // The checks between are EXPECT and not ASSERT, which would return early and leave it set.
    UI3DDownLoad::downLoad = Unowned([&ends](bool isOk, int index) { ends.emplace_back(isOk, index); });
    // The widget is built inactive, so it is visible later only if the code under test has
    // activated it.
    const auto makeWidget = [] {
        return Template::FromText(R"(
            <Object script="UI3DDownLoad" progressSlider="none" downLoadSizeText="none" progressText="none"
                    speedText="none" active="false">
              <Object id="downLoadObj"/><Object id="downLoadingObj" active="false"/>
            </Object>)")
            ->Instantiate()
            ->GetComponent<UI3DDownLoad>();
    };

    const Ref<UI3DDownLoad> single = makeWidget();
    const auto keyed = [](const char* key) {
        const Ptr<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader(key);
        // The cache key is set to the label itself, so that `IsDownloaded` can be asked with the
        // same constant.
        downloader->SetCacheKey(key);
        return downloader;
    };
    const Ptr<ResDownLoader> role = keyed(kRoleKey);
    // A downloader of one label is shown as running from here, before the button is pressed.
    single->Init(role, 3);
    EXPECT_TRUE(single->isDownLoading);
    EXPECT_TRUE(single->Owner().IsActive());
    single->OnDownBtn();
    Loop::Advance(20);
    EXPECT_TRUE(ResDownLoader::IsDownloaded(kRoleKey));
    EXPECT_EQ(single->downLoadSize, role->GetTotalLen());
    EXPECT_GT(single->progress, 0.5f);
    EXPECT_FALSE(single->isDownLoading);
    EXPECT_FALSE(single->Owner().IsActive());

    // A label that the server refuses ends in failure.
    server_.Serve("/booth/obsidian.bin", {.body = "", .status = 404});
    const Ref<UI3DDownLoad> refused = makeWidget();
    // The index has no effect on the download; it comes back with the end as {false, 7}.
    refused->Init(keyed(kBoothKey), 7);
    refused->OnDownBtn();
    Loop::Advance(20);
    EXPECT_FALSE(refused->isDownLoading);
    EXPECT_FALSE(ResDownLoader::IsDownloaded(kBoothKey));

    // A downloader of several labels waits for its start to show anything.
    server_.Serve("/booth/obsidian.bin", {Content('n')});
    const Ref<UI3DDownLoad> multiple = makeWidget();
    multiple->Init(MultipleResDownloader::AllocateResDownloader("look", {kBoothKey}), 5);
    // Unlike the single downloader above, this one leaves the widget hidden until the button is
    // pressed.
    EXPECT_FALSE(multiple->isDownLoading);
    EXPECT_FALSE(multiple->Owner().IsActive());
    multiple->OnDownBtn();
    Loop::Advance(20);
    EXPECT_TRUE(MultipleResDownloader::IsDownloaded("look"));
    EXPECT_THAT(ends, testing::ElementsAre(std::pair{true, 3}, std::pair{false, 7}, std::pair{true, 5}));
    UI3DDownLoad::downLoad = nullptr;
}

TEST_F(LookDownload, ARunThatCannotStartForWantOfANetworkFailsOnce) {
    StaticResDownLoader::Queue queue;
    queue.push(ResDownLoader::AllocateResDownloader(kRoleKey));
    queue.push(ResDownLoader::AllocateResDownloader(kBoothKey));
    std::vector<bool> answers;
    SetOnline(false);
    StaticResDownLoader::DownLoadRes(queue, Unowned([&answers](bool ok) { answers.push_back(ok); }));
    // The queue is passed by reference and is emptied before the loop runs, including the second
    // entry, for which no separate failure is reported.
    EXPECT_TRUE(queue.empty());
    // Three more seconds would let a second answer through if the run failed once per entry.
    Loop::Advance(3);
    EXPECT_THAT(answers, testing::ElementsAre(false));

    // An empty queue succeeds at once.
    StaticResDownLoader::DownLoadRes(queue, Unowned([&answers](bool ok) { answers.push_back(ok); }));
    Loop::Advance(0.1f);
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

// 10 * 0.257 is 2.57, which is cut to 2.5, where rounding straight to one decimal would give 2.6.
// Likewise 12.349 becomes 12.35 and then 12.3.
TEST(DownloadedText, IsRoundedToTwoDecimalsThenCutToOne) {
    for (const auto& [size, fraction, text] :
         {std::tuple{10.0f, 0.257f, "2.5"}, std::tuple{45.5f, 1.0f, "45.5"}, std::tuple{1.0f, 0.12349f, "0.1"},
          std::tuple{12.349f, 1.0f, "12.3"}, std::tuple{0.0f, 0.7f, "0.0"}}) {
        EXPECT_EQ(UI3DDownLoad::DownloadedText(size, fraction), text) << size << " " << fraction;
    }
}

TEST_F(LookDownload, WhetherALabelIsFetchedIsToldOnceTheCacheIsCheckedAndNoFrameWaitsForIt) {
    // The right bytes are placed in the cache without a download, so the label counts as fetched
    // only once the check has read them.
    Files::Write(cache_.Path() / "assets" / "role" / "ranger.bin", Content('a'));
    // As a start, which checks the cache on a worker.
    AssetGroups::Open(catalogue_, cache_.Path());
    std::vector<bool> answers;
    const auto answer = Unowned([&answers](bool isFetched) { answers.push_back(isFetched); });
    PreviewDownload::WhenKnownIfFetched(kRoleKey, answer);
    // Before the check has ended the question stays open: the callback is held back, while
    // `IsFetched` answers false at once instead of waiting.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(PreviewDownload::IsFetched(kRoleKey));
    Loop::StepUntil(AssetGroups::IsChecked);
    // The waiting answer is delivered by the loop, so one more step is given after the check is
    // done.
    Loop::Step();
    EXPECT_THAT(answers, testing::ElementsAre(true));
    // With the cache already checked, the callback runs inside this call: no step is made before
    // the answer is read.
    PreviewDownload::WhenKnownIfFetched(kBoothKey, answer);
    EXPECT_THAT(answers, testing::ElementsAre(true, false));
}

}  // namespace
}  // namespace Game
