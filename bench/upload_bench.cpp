#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/core/log/game_log.h"
#include "framework/data/cloud_save.h"
#include "game/data/data_system.h"
#include "game/services/account/account_system.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "thread_clock.h"

// The upload of the save, in the packed game with its built-in server and the game's log on, as the journeys run it.

namespace Game::UploadBench {
namespace {

using Bench::Milliseconds;
using Bench::ThreadClock;
using Bench::WaitUntil;

/// The save of a player who has just finished chapter one, as the cloud save holds it.
Json ChapterOneSave() {
    return Json::Parse(Files::ReadText(Paths::ProgramDir() / "../../../bench/data/chapter_one_save.json"));
}

/// The save with the rows of each table that holds more than one repeated, until its text is `times` as long.
Json Enlarged(const Json& save, int times) {
    const std::size_t wanted = save.Dump().size() * static_cast<std::size_t>(times);
    Json enlarged = save;
    for (int copies = times; enlarged.Dump().size() < wanted; ++copies) {
        for (const auto& [name, rows] : save.Members()) {
            if (rows.Size() < 2) continue;
            Json repeated = Json::Array();
            for (int copy = 0; copy < copies; ++copy) {
                for (const Json& row : rows.Items())
                    repeated.Add(row);
            }
            enlarged[name] = repeated;
        }
    }
    return enlarged;
}

void CopyFields(const Type& recordClass, const SQLData& from, SQLData& to) {
    for (const Field& field : recordClass.Fields()) {
        if (field.name != "ID") field.Set(to, field.Get(from));
    }
}

/// Puts the save's rows into the tables in memory: into the rows that each table holds, then after them. The systems
/// keep the rows that they hold, and the file stays as it was.
void Hold(const Json& save) {
    for (const auto& [name, table] : DataSystem::GetPlayerDB()->Tables()) {
        const Json* items = save.Find(name);
        if (!items) continue;
        const std::vector<Ptr<SQLData>> rows = CloudSave::ReadRows(table->GetType(), *items);
        const std::vector<Ptr<SQLData>> held = table->Convert();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            i < held.size() ? CopyFields(table->GetType(), *rows[i], *held[i]) : table->AddRow(rows[i]);
        }
    }
}

/// What a frame of the waiting game takes, without an upload.
ThreadClock::duration IdleFrame() {
    std::vector<ThreadClock::duration> frames(60);
    for (ThreadClock::duration& frame : frames) {
        const auto start = ThreadClock::now();
        Loop::Step();
        frame = ThreadClock::now() - start;
    }
    std::ranges::nth_element(frames, frames.begin() + frames.size() / 2);
    return frames[frames.size() / 2];
}

/// The time is the main thread's share of an upload: the processor time of the call that starts it, and what the frames
/// until its answer take beyond an idle frame. `callMs` is that of the call alone, within the frame that starts the
/// upload. The budget of that frame is 2 ms for the save of chapter one and 4 ms for one ten times as long.
void UploadFrame(benchmark::State& state) {
    static const bool started = [&state] {
        Bench::PackedGame::StartedOnline();
        WaitUntil([] { return AccountSystem::Instance().isLoginSuccess && !AccountSystem::Instance().isUploading; },
                  "the login and its upload");
        Hold(Enlarged(ChapterOneSave(), static_cast<int>(state.range(0))));
        return true;
    }();
    (void)started;
    // The lines are made, as with --log, and go nowhere.
    GameLog::SetEnable(true);
    const Log::Sink sink = Log::SetSink([](Log::Level, std::string_view) {});

    const ThreadClock::duration idle = IdleFrame();
    double calls = 0;
    for (auto _ : state) {
        bool isAnswered = false;
        bool isUploaded = false;
        auto start = ThreadClock::now();
        AccountSystem::Instance().UploadPlayerData(AccountSystem::GetDeviceChannel(), Unowned([&](bool succeeded) {
                                                       isAnswered = true;
                                                       isUploaded = succeeded;
                                                   }));
        ThreadClock::duration share = ThreadClock::now() - start;
        calls += Milliseconds(share);
        while (!isAnswered) {
            start = ThreadClock::now();
            Loop::Step();
            share += std::max(ThreadClock::now() - start - idle, ThreadClock::duration::zero());
        }
        if (!isUploaded) {
            state.SkipWithError("the upload failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(share).count());
    }
    state.counters["saveKB"] = static_cast<double>(DataSystem::Instance().PlayerDB2Json().size()) / 1024;
    state.counters["callMs"] = calls / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Log::SetSink(sink);
    GameLog::SetEnable(false);
}

}  // namespace

void Register() {
    // The argument is how many times the save of chapter one the save is.
    benchmark::RegisterBenchmark("Save/UploadFrame", UploadFrame)
        ->Arg(1)
        ->Arg(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace Game::UploadBench
