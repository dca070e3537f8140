/*
 * Compares two ways of updating a thousand database rows: through the table and its queue of
 * writes, and with SQL run straight on the connection. Each benchmark sets up a ScratchSave, which
 * opens a database in a temporary folder and removes that folder at the end. One iteration updates
 * every row once in both, so their times can be set side by side.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/paths.h"
#include "framework/core/config/game_config.h"
#include "framework/data/db_mgr.h"

namespace Torvex::SaveBench {

constexpr int kRows = 1000;

struct Loot : SQLData {
    static std::vector<Ptr<Loot>> Default() {
        std::vector<Ptr<Loot>> rows(kRows);
        std::ranges::generate(rows, [] { return New<Loot>(); });
        return rows;
    }

    int count = 0;
    float quality = 0.5f;
    std::string entries = "101_102_103";
};
TORVEX_TYPE(Loot, SQLData, count, quality, entries);

/// A fresh save with a table of a thousand rows.
struct ScratchSave {
    ScratchSave() {
        Paths::SetDataDir(folder);
        GameConfig::SetConfig({.dbLocalFolder = "GameDB"});
        db = DBMgr::OpenDB("PlayerBench", "password", SqlOpenFlags::ReadWrite | SqlOpenFlags::Create);
        table = db->GetTable<Loot>();
    }
    ~ScratchSave() {
        DBMgr::CloseDB("PlayerBench");
        Files::Remove(folder);
    }

    // The process id keeps concurrent runs apart. Within one process the path is the same each
    // time, so only one ScratchSave may exist at once.
    Files::Path folder = std::filesystem::temp_directory_path() / fmt::format("torvex-bench-{}", getpid());
    Ptr<DB> db;
    Ptr<Table<Loot>> table;
};

/// Also reports the main thread's share: the milliseconds it spends queuing the thousand updates.
void WriteThroughTheQueue(benchmark::State& state) {
    ScratchSave save;
    std::chrono::steady_clock::duration queuing{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Ptr<Loot>& row : save.table->Rows()) {
            ++row->count;
            save.table->Update(row);
        }
        // Added up before the step, so the counter leaves out the wait for the writer, which the
        // benchmark's own time includes.
        queuing += std::chrono::steady_clock::now() - start;
        // A headless frame waits for the writer, then delivers its results.
        Loop::Step();
    }
    state.counters["queuing_ms"] =
        std::chrono::duration<double, std::milli>(queuing).count() / static_cast<double>(state.iterations());
}
BENCHMARK(WriteThroughTheQueue)->Name("Save/Write")->UseRealTime()->Unit(benchmark::kMillisecond);

void WriteDirectly(benchmark::State& state) {
    ScratchSave save;
    SqlConnection& connection = save.db->Open();
    const std::string update = "UPDATE Loot SET count = ?, quality = ?, entries = ? WHERE ID = ?";
    SqlRow values{0, 0.5, "101_102_103", 0};
    for (auto _ : state) {
        // Raised once per iteration, so each pass writes a new count. The values follow the order
        // of the placeholders, with the ID last.
        values.front() = values.front().AsLong() + 1;
        for (int id = 1; id <= kRows; ++id) {
            values.back() = id;
            connection.Run(update, values);
        }
    }
}
BENCHMARK(WriteDirectly)->Name("Baseline/Write")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace Torvex::SaveBench
