/*
 * Marks the tutorials of a returning player as done in the save and passes the guide engine's
 * events on to the rest of the game. Init starts a coroutine that first writes the forced rows,
 * then initialises GuideMgr, then subscribes the four handlers, and completes the process last.
 * From then on the engine drives everything: a guide or step that starts or stops sets or clears
 * one of four public flags, and may send analytics, try an unlock or ask for a branch task. The
 * player's PlayerGuideData table is the record of what is done, and a row's mere existence counts.
 */
#include "game/engagement/guide_system.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/text.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/data/data_system.h"
#include "game/engagement/task_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/analytics.h"
#include "game/startup/version_file.h"

namespace Game {
namespace {

using SDK::E_AnalyticsType;

// A row for 601 or 1501 is enough to force the rest as done, while 101 counts by its absence
// together with the level.
constexpr int kFirstGuide = 101;
constexpr int kFinalTutorialGuide = 601;
constexpr int kLastGuide = 1501;
constexpr int kEnhanceGuide = 2201;
constexpr int kForcedLevel = 3;

// Steps are compared as whole strings, so "1011301" would not match this one. The flag for this
// step is raised at its start and cleared at its stop.
constexpr char kExecuteStep[] = "101130";
// The divine-skill flag spans two steps: it rises when the first starts and falls when the second
// stops, staying up for the steps between them.
constexpr char kDivineSkillStart[] = "2301000";
constexpr char kDivineSkillEnd[] = "2301020";

/// What the analytics hear of a step's start.
constexpr std::pair<const char*, const char*> kStepEvents[] = {
    {"101030", "tutorial_step_2_1"},   {"101040", "tutorial_step_2_2"},    {"101080", "tutorial_step_2_3"},
    {"101100", "tutorial_step_2_3a"},  {"1011001", "tutorial_step_2_3b"},  {"101120", "tutorial_step_2_4"},
    {"101121", "tutorial_step_2_5"},   {"101130", "tutorial_step_2_6"},    {"101131", "tutorial_step_2_7a"},
    {"101133", "tutorial_step_2_7"},   {"101180", "tutorial_step_2_8"},    {"101210", "tutorial_step_2_9"},
    {"101211", "tutorial_step_2_8a"},  {"101222", "tutorial_step_2_12"},   {"1012221", "tutorial_step_2_10"},
    {"1012222", "tutorial_step_2_11"}, {"101230", "tutorial_step_2_11a"},  {"102000", "tutorial_step_2_12b"},
    {"102010", "tutorial_step_2_13"},  {"102020", "tutorial_step_2_14"},   {"1801002", "tutorial_step_5_4"},
    {"1801003", "tutorial_step_5_5"},  {"1801004", "tutorial_step_5_6"},   {"1801005", "tutorial_step_5_7"},
    {"1801006", "tutorial_step_5_8"},  {"1801007", "tutorial_step_5_9"},   {"1801008", "tutorial_step_5_8a"},
    {"1801012", "tutorial_step_5_10"}, {"1801013", "tutorial_step_5_12"},  {"1801020", "tutorial_step_5_11"},
    {"1801060", "tutorial_step_5_13"}, {"1801070", "tutorial_step_5_14"},  {"1801071", "tutorial_step_5_14a"},
    {"1801080", "tutorial_step_5_15"}, {"1801081", "tutorial_step_5_15a"}, {"1801100", "tutorial_step_5_16"},
    {"1901020", "tutorial_step_5_17"}, {"1901030", "tutorial_step_5_19"},  {"1901040", "tutorial_step_5_18"},
    {"201002", "tutorial_step_2_14b"}, {"201010", "tutorial_step_2_15"},   {"201030", "tutorial_step_3_1"},
    {"2010301", "tutorial_step_3_1a"}, {"2010302", "tutorial_step_3_1b"},  {"2010303", "tutorial_step_3_4a"},
    {"2010304", "tutorial_step_3_4b"}, {"2010305", "tutorial_step_3_4c"},  {"201031", "tutorial_step_3_4e"},
    {"201032", "tutorial_step_3_4f"},  {"201033", "tutorial_step_3_4g"},   {"201042", "tutorial_step_3_4d"},
    {"201050", "tutorial_step_3_3"},   {"201070", "tutorial_step_3_4"},    {"401000", "tutorial_step_3_4h"},
    {"401030", "tutorial_step_3_5"},   {"401122", "tutorial_step_4_3"},    {"401151", "tutorial_step_4_3a"},
    {"401160", "tutorial_step_4_4"},   {"401170", "tutorial_step_4_1c"},   {"4011711", "tutorial_step_3_6"},
    {"401172", "tutorial_step_4_1"},   {"401172", "tutorial_step_4_1a"},   {"401173", "tutorial_step_4_1b"},
    {"401180", "tutorial_step_4_5"},   {"401181", "tutorial_step_4_5a"},   {"401190", "tutorial_step_4_2"},
    {"401191", "tutorial_step_4_2a"},  {"401210", "tutorial_step_4_5a"},   {"401220", "tutorial_step_4_5b"},
    {"402010", "tutorial_step_5_1"},   {"403010", "tutorial_step_5_2"},    {"403020", "tutorial_step_5_3"},
};

// The key is "guide_id", but the value is an event name such as "tutorial_step_2_1", not the
// number of a guide.
void SendGuideEvent(std::string_view value) {
    Analytics::Report("guide", {{"guide_id", std::string(value)}});
}

Ptr<Table<PlayerGuideData>> GuideRows() {
    return DataSystem::GetPlayerTable<PlayerGuideData>();
}

// Where yields a row pointer here, and only its presence matters; nothing in the row besides the
// id is looked at.
bool HasRow(int id) {
    return static_cast<bool>(GuideRows()->Where([id](const PlayerGuideData& row) { return row.guideId == id; }));
}

/// The listed ids in list order, each once: a repeated id is one guide.
std::vector<int> ListedGuides() {
    // Without the list file the result is empty, and TryGuideDone then has nothing to force.
    std::vector<int> ids;
    if (!ResMgr::Has(GuideTool::GuideList, ResSuffix::txt)) return ids;
    const std::string text = ResMgr::LoadSync<TextAsset>(GuideTool::GuideList, ResSuffix::txt)->text;
    for (const std::string& entry : Split(Trim(text), '|')) {
        const int id = ToInt(Trim(entry));
        // The text "101| 201 |101" gives 101 and 201. TryGuideDone checks the table before it
        // inserts anything, so a repeated id would otherwise get two rows.
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

}  // namespace

// The process handed back may still be incomplete: the caller has to wait on it, because DoInit
// finishes it later.
Ptr<AsyncProcess> GuideSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    CoroutineMgr::CreatCoroutine(DoInit(process));
    return process;
}

Routine GuideSystem::DoInit(Ptr<AsyncProcess> process) {
    // The forced rows have to be in the table before GuideMgr loads the unfinished guides, or it
    // would load tutorials that are about to be marked done.
    co_await TryGuideDone();
    GuideMgr::Init(New<AsyncProcess>());

    // A second start of the same process subscribes once.
    GuideMgr::onGuidStart.Remove(Bind(this, &GuideSystem::OnGuidStart));
    GuideMgr::onGuidStop.Remove(Bind(this, &GuideSystem::OnGuidStop));
    GuideMgr::onGuidStepStart.Remove(Bind(this, &GuideSystem::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Remove(Bind(this, &GuideSystem::OnGuidSetpStop));
    GuideMgr::onGuidStart.Add(Bind(this, &GuideSystem::OnGuidStart));
    GuideMgr::onGuidStop.Add(Bind(this, &GuideSystem::OnGuidStop));
    GuideMgr::onGuidStepStart.Add(Bind(this, &GuideSystem::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Add(Bind(this, &GuideSystem::OnGuidSetpStop));
    // Set last, so whoever waits for the process finds the handlers already subscribed.
    process->SetCompelete(true);
}

void GuideSystem::StartUp() {
    GuideMgr::StartUp();
}

Routine GuideSystem::TryGuideDone() {
    // Only an install over an older version goes on. Without a local version file nothing is
    // forced either.
    const std::optional<GameVersion> version = VersionFile::ReadLocal();
    if (!version || !version->isOverrideInstall) co_return;

    const bool lastDone = HasRow(kLastGuide);
    const bool finalDone = HasRow(kFinalTutorialGuide);
    // Level 5 without a row for 101 counts as past the tutorial; level 5 with that row, or level 2
    // without it, does not.
    const bool levelPast = PlayerSystem::Instance().level() >= kForcedLevel && !HasRow(kFirstGuide);
    if (lastDone) GameLog::Log("之前完成了最后一个新手教学ID：1501，强制完成所有教学");
    if (finalDone) GameLog::Log("之前完成了新手教学ID：601，强制完成所有教学");
    if (levelPast) {
        GameLog::Log(
            "玩家等级>=3,并且（1没有教学存档，2没有完成教学ID：101，3有教学存档但是存档数据是空的），强制完成所有教学");
    }
    if (!lastDone && !finalDone && !levelPast) co_return;

    std::vector<int> missing;
    for (const int id : ListedGuides()) {
        // The enhancing guide is left out, so it can still run later and grant its free enhancing
        // through OnGuidStart.
        if (id != kEnhanceGuide && !HasRow(id)) missing.push_back(id);
    }
    const int max = static_cast<int>(missing.size());
    // A later start usually ends here: the rows forced earlier exist, so nothing is missing unless
    // the list has gained a guide.
    if (max == 0) co_return;

    // Shared by the insert callbacks and the wait below, so the counter lives as long as the last
    // of them needs it.
    const auto written = std::make_shared<int>(0);
    for (const int id : missing) {
        const Ptr<PlayerGuideData> row = New<PlayerGuideData>();
        row->guideId = id;
        GuideRows()->Insert(row, Unowned([written] { ++*written; }));
        GameLog::LogFormat("强制完成教学：{0}", id);
    }
    // With five missing guides this resumes once five callbacks have run. DoInit waits on it, so
    // GuideMgr is not initialised over a half-written table.
    co_await WaitUntil([written, max] { return *written >= max; });
}

void GuideSystem::OnGuidStart(int guideId) {
    isStarGuid = true;
    if (guideId == kEnhanceGuide) {
        isenhanceFree = true;
    } else if (guideId == kFirstGuide) {
        SendGuideEvent("tutorial_step_1");
    }
}

// Besides clearing the flags, the end of guide 601 sends one event to each of two analytics
// services. The unlock and the branch task are tried for every guide, the first with the id as
// text and the second with it as a number in a list.
void GuideSystem::OnGuidStop(int id) {
    isStarGuid = false;
    if (id == kEnhanceGuide) {
        isenhanceFree = false;
    } else if (id == kFinalTutorialGuide) {
        Analytics::Report("Tutorials", E_AnalyticsType::AppsFlyer);
        Analytics::Report("m5tq8d", E_AnalyticsType::Adjust);
    }
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::CompleteGuide, std::to_string(id));
    TaskSystem::Instance().TryGetBranchTask(BranchType::CompleteGuide, {id});
}

void GuideSystem::OnGuidStepStart(const std::string& step, GuideStepType) {
    // No return here: this step also has an entry in kStepEvents and must still be reported.
    if (step == kExecuteStep) isExcuteGuide = true;
    if (step == kDivineSkillStart) {
        isDivineSkill = true;
        // This step has no entry in kStepEvents, so the search is skipped.
        return;
    }
    // The loop runs on after a match because a step may have several entries: "401172" sends
    // "tutorial_step_4_1" and then "tutorial_step_4_1a".
    for (const auto& [name, value] : kStepEvents) {
        if (step == name) SendGuideEvent(value);
    }
}

void GuideSystem::OnGuidSetpStop(const std::string& step, GuideStepType) {
    if (step == kExecuteStep) isExcuteGuide = false;
    if (step == kDivineSkillEnd) isDivineSkill = false;
}

// The same payload shape that SendGuideEvent reports, as text; the id is written as a JSON string
// even when it is a number.
std::string GuideSystem::GetStringJson(std::string_view guideId) {
    return Json::Object({{"guide_id", std::string(guideId)}}).Dump();
}

}  // namespace Game
