#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/mail.h"
#include "game/engagement/mail_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "ui/lobby/mail_panel.h"

// The mail panel of the packed game, in the lobby, headless.

namespace Game::MailBench {
namespace {

using Bench::WaitUntil;

constexpr int kMails = 50;
/// Enough frames for every page of rows to have been added.
constexpr int kScrollFrames = 20;

/// The lobby with a mailbox of 50 mails, once for the run.
void FillMailbox() {
    static const bool filled = [] {
        Bench::PackedGame::Started();
        GameEntry::StartGame();
        WaitUntil([] { return UIMgr::GetUI(UIName::Main) != nullptr; }, "the home screen");
        CommonSystem::Instance().commonData->mailMaxCount = kMails * 2;
        for (int i = 0; i < kMails; ++i) {
            MailSystem::Instance().CreateAMail(
                MailType::MailMessage, Unowned([i](Mail& mail) {
                    mail.AddMailItem(MailItemType::Gold, i + 1).AddMailItem(MailItemType::Soul, 1);
                }));
        }
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        return true;
    }();
    (void)filled;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Opens the panel and scrolls its list from the top to the end, a step a frame; the time is that of the slowest
/// frame. The budget is 4 ms.
void OpenAndScroll(benchmark::State& state) {
    FillMailbox();
    std::size_t rows = 0;
    double slowestOfAll = 0;
    // The library runs the benchmark more than once: only the first iteration of the first run makes the panel.
    static double firstOpening = -1;
    bool isFirstIteration = true;
    std::vector<double> slowestFrames;
    for (auto _ : state) {
        double slowest = 0;
        auto start = std::chrono::steady_clock::now();
        const auto panel = UIMgr::OpenUI(UIName::Mail, false);
        Loop::Step();
        slowest = Seconds(start);
        auto& view = *panel->View().As<UI::MailPanelView>();
        const Ref<ScrollBar>& bar = view.Widgets().verScor;
        for (int frame = 1; frame <= kScrollFrames; ++frame) {
            start = std::chrono::steady_clock::now();
            bar->SetValue(1 - static_cast<float>(frame) / kScrollFrames);
            Loop::Step();
            slowest = std::max(slowest, Seconds(start));
        }
        rows = view.mailPrefabs.size();
        state.SetIterationTime(slowest);
        slowestFrames.push_back(slowest);
        if (firstOpening < 0) firstOpening = slowest;
        if (!std::exchange(isFirstIteration, false)) slowestOfAll = std::max(slowestOfAll, slowest);

        state.PauseTiming();
        UIMgr::CloseUI(UIName::Mail);
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        state.ResumeTiming();
    }
    state.counters["mails"] = kMails;
    state.counters["rows"] = static_cast<double>(rows);
    // The first opening makes the panel and its rows; the later ones reuse them.
    state.counters["firstOpeningMs"] = firstOpening * 1000;
    state.counters["slowestLaterFrameMs"] = slowestOfAll * 1000;
    std::ranges::sort(slowestFrames);
    if (!slowestFrames.empty()) state.counters["p99Ms"] = slowestFrames[slowestFrames.size() * 99 / 100] * 1000;
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("UI/MailPanel/50", OpenAndScroll)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace Game::MailBench
