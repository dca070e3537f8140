#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"

// The main thread's share of checking the files of a label against the catalogue: a file whose last piece has arrived,
// and the files that the cache holds when the game starts. The group is one file, as a skin's video is, of the size of
// today's downloads and of ten times that.

namespace Engine {
namespace {

constexpr const char* kLabel = "Skin";
constexpr const char* kAddress = "skin/video.bin";
constexpr auto kFramePause = std::chrono::milliseconds(1);
constexpr float kLongestSeconds = 60;

/// What the main thread spends on work that goes on over frames: the frame that spends most, and all of them.
class FrameShare {
public:
    template <class Work>
    void Time(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        longest_ = std::max(longest_, spent.count());
        total_ += spent.count();
    }

    /// Frames as a screen runs them, which do not wait for the workers, until `isOver`.
    template <class Condition>
    void StepUntil(const Condition& isOver) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(kLongestSeconds);
        while (!isOver()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the check never ended");
            std::this_thread::sleep_for(kFramePause);
            Time(Loop::Step);
        }
    }

    /// Counts the frames of `other` too.
    void Include(const FrameShare& other) {
        longest_ = std::max(longest_, other.longest_);
        total_ += other.total_;
    }

    double Longest() const { return longest_; }
    double Total() const { return total_; }

private:
    double longest_ = 0;
    double total_ = 0;
};

/// A cache folder and the catalogue of one file in it.
class CachedGroup {
public:
    explicit CachedGroup(std::int64_t size)
        : folder_(std::filesystem::temp_directory_path() / fmt::format("torvex-asset-groups-{}", getpid())) {
        content_.reserve(static_cast<std::size_t>(size));
        for (std::int64_t i = 0; i < size; ++i) {
            content_ += static_cast<char>('a' + (i * 7 + i / 4096) % 26);
        }
        file_ = {kAddress, size, HexEncode(Crypto::Sha256(content_))};
        Files::Remove(folder_);
        AssetGroups::SetSource(folder_.string());
        Loop::SetHeadless(false);
    }
    CachedGroup(const CachedGroup&) = delete;
    CachedGroup& operator=(const CachedGroup&) = delete;
    ~CachedGroup() {
        Loop::SetHeadless(true);
        Files::Remove(folder_);
    }

    GroupCatalogue Catalogue() const { return {{kLabel, {file_}}}; }
    const std::filesystem::path& Folder() const { return folder_; }

    /// As the last piece leaves it.
    void WriteWholePartial() const { Files::Write(folder_ / "partial" / file_.sha256, content_); }
    void WriteAccepted() const { Files::Write(folder_ / "assets" / kAddress, content_); }
    bool IsAccepted() const { return AssetGroups::DownloadSize({kLabel}) == 0; }
    /// Without asking the groups, which would wait for their check.
    static bool IsMounted() { return Assets::Locate(kAddress).has_value(); }

private:
    std::filesystem::path folder_;
    std::string content_;
    GroupFile file_;
};

void Report(benchmark::State& state, const FrameShare& share) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = share.Longest() * 1000;
    state.counters["main_thread_ms"] = share.Total() * 1000 / iterations;
}

/// A download whose file has all its bytes: what is left is the check of the file at its end, and its move.
void AcceptFinishedFile(benchmark::State& state) {
    const CachedGroup group(state.range(0));
    FrameShare share;
    for (auto _ : state) {
        AssetGroups::Open(group.Catalogue(), group.Folder());
        group.WriteWholePartial();
        FrameShare frames;
        Ptr<GroupDownload> download;
        frames.Time([&download] {
            download = AssetGroups::Download({kLabel});
            Loop::Step();
        });
        frames.StepUntil([&download] { return download->IsDone(); });
        if (!download->Succeeded()) state.SkipWithError(download->Error().c_str());
        if (!group.IsAccepted()) state.SkipWithError("the file was not taken");
        state.SetIterationTime(frames.Longest());
        share.Include(frames);
        AssetGroups::ClearCache(kLabel);
    }
    Report(state, share);
}

/// A start of the game, with the file in the cache, and perhaps a screen that asks at once what is still to fetch.
void TimeOpen(benchmark::State& state, bool asksAtOnce) {
    const CachedGroup group(state.range(0));
    group.WriteAccepted();
    FrameShare share;
    for (auto _ : state) {
        FrameShare frames;
        frames.Time([&group, asksAtOnce] {
            AssetGroups::Open(group.Catalogue(), group.Folder());
            if (asksAtOnce) benchmark::DoNotOptimize(AssetGroups::DownloadSize({kLabel}));
            Loop::Step();
        });
        frames.StepUntil(CachedGroup::IsMounted);
        if (!group.IsAccepted()) state.SkipWithError("the file was dropped");
        state.SetIterationTime(frames.Longest());
        share.Include(frames);
    }
    Report(state, share);
}

void OpenGroup(benchmark::State& state) {
    TimeOpen(state, false);
}

void AskWhileOpening(benchmark::State& state) {
    TimeOpen(state, true);
}

constexpr std::int64_t kTodaysDownloads = 1'200'000;
constexpr std::int64_t kTenTimes = 10 * kTodaysDownloads;

BENCHMARK(AcceptFinishedFile)
    ->Name("AssetGroups/AcceptFinishedFile")
    ->Arg(kTodaysDownloads)
    ->Arg(kTenTimes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenGroup)
    ->Name("AssetGroups/Open")
    ->Arg(kTodaysDownloads)
    ->Arg(kTenTimes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AskWhileOpening)
    ->Name("AssetGroups/AskWhileOpening")
    ->Arg(kTodaysDownloads)
    ->Arg(kTenTimes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
