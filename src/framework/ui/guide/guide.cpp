/*
 * Turns guide files into Guide objects and runs their steps one after another. A trigger's routine
 * waits for its condition and calls Start, which begins the first step that is not yet done. Each
 * NextStep then takes one more step off the queue, and the call that finds the queue empty stops
 * the guide, which writes it to the save and tells the listeners. Neither hasStarted_ nor
 * isAbandoned_ is ever set back, so a Guide object runs once at most.
 */
#include "framework/ui/guide/guide.h"

#include "engine/base/text.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/types/type_util.h"
#include "framework/data/db_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/guide/guide_tips.h"
#include "framework/ui/guide/player_guide_data.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {
namespace {

Ptr<GuideStep> ReadStep(const Json& json) {
    const auto kind = ToEnum<GuideStepType>(json.At("GuideStepType").ToText());
    // A custom step names its own class in the Game namespace. For the others the class follows
    // from the kind, so one called PopWin would give Torvex.PopWinGuide.
    const std::string className =
        kind == GuideStepType::Custom ? "Game." + json["customScript"].ToText() : Format("Torvex.{0}Guide", kind);
    const Type* type = Type::Find(className);
    if (!type || !type->IsA<GuideStep>() || !type->CanCreate()) json.Fail("there is no step class " + className);

    // A null stands for the default.
    Json members = json;
    // The loop walks the original and removes from the copy, so the removal cannot disturb the
    // iteration.
    for (const auto& [name, value] : json.Members()) {
        if (value.IsNull()) members.Remove(name);
    }
    const Ptr<GuideStep> step = type->Create().As<GuideStep>();
    FromJson(members, *step);
    return step;
}

Ptr<Table<PlayerGuideData>> FinishedGuides() {
    return DBMgr::GetDB(ResMgr::GameConfig().PlayerDataSql)->GetTable<PlayerGuideData>();
}

}  // namespace

GuideData GuideData::FromJson(const Json& json) {
    GuideData data{ToInt(json.At("ID").ToText()), ToInt(json["preID"].ToText()), json.At("TriggerPredicate").ToText(),
                   json["TriggerPredicateArgs"].ToText()};
    for (const Json& step : json.At("GuideSteps").Items()) {
        data.GuideSteps.push_back(ReadStep(step));
    }
    return data;
}

void GuideTrigger::Run() {
    CoroutineMgr::CreatCoroutine(RunTrigger());
}

Routine GuideTrigger::RunTrigger() {
    // The wait also ends when the guide was started by other means, such as
    // GuideMgr::TryTiggerGuide. Without that the routine would go on waiting for a trigger that no
    // longer matters.
    co_await WaitUntil([this] { return IsTrigger || OwnerGuide->HasStarted(); });
    if (OwnerGuide->HasStarted()) co_return;

    // The mask goes up before the first step starts. If Start finds no step left to do, it takes
    // the mask down again.
    GuideMgr::ShowGuideMask(0);
    OwnerGuide->Start();
}

bool GuideTrigger::IsPreGuideDone() const {
    // With preID 0 there is nothing to wait for; with preID 7 this holds once GuideMgr no longer
    // lists guide 7.
    return OwnerGuide->preID < 1 || GuideMgr::IsGuideDone(OwnerGuide->preID);
}

Guide::Guide(GuideData data) : guideData(std::move(data)), ID(guideData.ID), preID(guideData.preID) {
    for (const Ptr<GuideStep>& step : guideData.GuideSteps) {
        step->Guide = this;
        // The queue only refers to the steps and shrinks as they are taken; guideData keeps the
        // whole list.
        steps_.emplace_back(step);
    }
}

Ref<GuideTrigger> Guide::Trigger() {
    if (trigger_) return trigger_;

    trigger_ = TypeUtil::CreateInstance<GuideTrigger>("Game", "Game." + guideData.TriggerPredicate);
    // A failure is not remembered, so each further call tries again and logs again.
    if (!trigger_) {
        Log::Error("无法创建实例：" + guideData.TriggerPredicate);
        return nullptr;
    }
    trigger_->OwnerGuide = this;
    trigger_->Init(guideData.TriggerPredicateArgs);
    return trigger_;
}

bool Guide::IsFinished() const {
    return static_cast<bool>(FinishedGuides()->Where([this](const PlayerGuideData& row) { return row.guideId == ID; }));
}

void Guide::Start() {
    if (std::exchange(hasStarted_, true)) return;

    // Only finished steps at the front are skipped. Of done, done, open, done, the third starts
    // now and the fourth is still taken in its turn.
    while (!steps_.empty() && steps_.front()->IsDone) {
        steps_.pop_front();
    }
    if (steps_.empty()) {
        GuideMgr::HideGuideMask();
        return GameLog::LogFormat("ID={0} 新手引导已经完成了", ID);
    }

    TakeNextStep();
    GameLog::LogFormat("开始执行新手引导 ID={0}", ID);
    onStart.Raise(ID);

    // The first step is announced after its start, by when the guide may have moved on.
    const Ref<GuideStep> first = curStep_;
    first->Start();
    AnnounceStep(*first);
}

void Guide::NextStep() {
    // A step may still report its end after the guide was abandoned; that must not raise the mask
    // or start anything.
    if (isAbandoned_) return;
    // For three steps, Start takes the first, two calls take the others, and the third call
    // arrives here.
    if (steps_.empty()) return Stop();

    GuideMgr::ShowGuideMask(0);
    DoNextStep();
}

void Guide::DoNextStep() {
    TakeNextStep();
    AnnounceStep(*curStep_);
    curStep_->Start();
}

void Guide::TakeNextStep() {
    // Precondition: steps_ is not empty. Start and NextStep both check this before they get here.
    curStep_ = steps_.front();
    steps_.pop_front();
}

void Guide::AnnounceStep(const GuideStep& step) {
    GameLog::LogFormat("开始执行引导步骤:{0}", step.StepName);
    onStepStart.Raise(step.StepName, step.Kind());
}

void Guide::StopCurStep() {
    onStepStop.Raise(curStep_->StepName, curStep_->Kind());
}

void Guide::Stop() {
    GuideMgr::HideGuideMask();
    // Recorded before onStop is raised, so a listener that asks IsFinished already gets true. The
    // listeners are cleared only afterwards, or none would hear of the end.
    Record();
    onStop.Raise(*this);
    if (trigger_) trigger_->Dispose();
    ClearAllListener();
    GuideMgr::curGuideStep = nullptr;
    GameLog::LogFormat("教学结束:{0}", ID);
}

void Guide::Abandon() {
    if (!hasStarted_ || isAbandoned_) return;
    // When the last step has ended, the guide is left alone so that it can still be recorded as
    // finished.
    if (steps_.empty() && (!curStep_ || curStep_->IsDone)) return;

    // Set before the step is abandoned, so that a NextStep called in the course of it does
    // nothing.
    isAbandoned_ = true;
    if (curStep_ && !curStep_->IsDone) curStep_->Abandon();
    UIRoot::MGuideFilmTips()->Reset();
    UIRoot::MGuideImageTips()->Reset();
    GuideMgr::HideGuideMask();
}

void Guide::Record() {
    // Keeps a guide that is played again from getting a second row.
    if (IsFinished()) return;

    const Ptr<PlayerGuideData> row = New<PlayerGuideData>();
    row->guideId = ID;
    FinishedGuides()->Insert(row);
}

void Guide::ClearAllListener() {
    onStart.Clear();
    onStepStart.Clear();
    onStepStop.Clear();
    onStop.Clear();
}

namespace GuideTool {

std::vector<Ptr<Guide>> GetGuides(GuideType guideType) {
    if (!ResMgr::Has(GuideList, ResSuffix::txt)) return {};

    std::vector<Ptr<Guide>> guides;
    // An empty entry is passed over: "1|2||3" loads 1, 2 and 3.
    for (const std::string& id : Split(Trim(ResMgr::LoadSync<TextAsset>(GuideList, ResSuffix::txt)->text), '|')) {
        const Ptr<TextAsset> file = id.empty() ? nullptr : ResMgr::LoadSync<TextAsset>(id, ResSuffix::json);
        if (!file) continue;

        RunGuarded(file.Get(), [&] {
            const Ptr<Guide> guide = GetGuideInstance(file->text, true, id + ResSuffix::json);
            // The filter comes after the steps were prepared, so finished guides have had
            // InitOnFinish called on their steps even when only unfinished ones are wanted.
            if (guideType == GuideType::ALL || guide->IsFinished() == (guideType == GuideType::Finished)) {
                guides.push_back(guide);
            }
        });
    }
    return guides;
}

Ptr<Guide> GetGuideInstance(std::string_view json, bool runTime, std::string_view fileName) {
    const Ptr<Guide> guide = New<Guide>(GuideData::FromJson(Json::Parse(json, fileName)));
    if (!runTime) return guide;

    for (const Ptr<GuideStep>& step : guide->guideData.GuideSteps) {
        guide->IsFinished() ? step->InitOnFinish() : step->InitOnUnFinish();
    }
    return guide;
}

}  // namespace GuideTool
}  // namespace Torvex
