/*
 * Runs one buff from start to end on up to two timers, one for its duration and one that holds
 * back further layers at first. Start, reset and end each call a stored action; BuffCtrl uses the
 * start and end actions to list the buff and unlist it again.
 */
#include "game/role/buffs/buff.h"

#include "framework/core/time/time_task.h"
#include "framework/ui/pictures/sprite_atlas_system.h"
#include "game/data/config/entry_data.h"
#include "game/role/buffs/buffer.h"

namespace Game {

Buff::Buff(Ptr<BuffData> data) : data(data) {
    if (data->duration > 0) timeTask = TimeTask::Allocate(data->duration, 1);
    if (data->delayAddLayer > 0) delayTime_ = TimeTask::Allocate(data->delayAddLayer, 1);
}

void Buff::Start(const Args& args) {
    if (timeTask) timeTask->AddEndListener(Bind(this, &Buff::OnEnd)).Start();
    canAddLayer = !delayTime_;
    if (delayTime_) delayTime_->AddEndListener(Bind(this, [this] { canAddLayer = true; })).Start();
    OnStart(args);
}

void Buff::Stop() {
    // Comes first, while buffer is still set: kinds such as Buff_Holding release their carrier
    // through it in OnEnd.
    OnEnd();
    if (timeTask) timeTask->Stop();
    if (delayTime_) delayTime_->Stop();
    buffer = nullptr;
}

void Buff::Reset() {
    if (timeTask) timeTask->Reset();
    if (delayTime_) delayTime_->Reset();
    OnReset();
}

Buff& Buff::AddLayers(int count) {
    // With maxLayers at 3 and one layer per call, the first two accepted calls lead to 3 and
    // restart the duration; a third changes nothing and lets it run out.
    if (canAddLayer && curLayers < data->maxLayers) {
        curLayers += count;
        Reset();
    }
    return *this;
}

void Buff::ReduceDuration(float time) {
    if (!timeTask) return;
    timeTask->Subtract(time);
    if (timeTask->isComplete()) Stop();
}

Ptr<Sprite> Buff::GetIcon() const {
    return SpriteAtlasSystem::Instance().GetSprite(data->icon);
}

Buff& Buff::AddOnTimeStart(Action action) {
    onTimeStart_ = action;
    return *this;
}

Buff& Buff::AddOnTimeReset(Action action) {
    onTimeReset_ = action;
    return *this;
}

Buff& Buff::AddOnTimeEnd(Action action) {
    onTimeEnd_ = action;
    return *this;
}

void Buff::OnStart(const Args& args) {
    onTimeStart_();
}

void Buff::OnEnd() {
    onTimeEnd_();
    curLayers = 1;
}

void Buff::OnReset() {
    onTimeReset_();
}

void Buff::OnPause() {
    if (timeTask) timeTask->Pause();
}

void Buff::OnUnPause() {
    if (timeTask) timeTask->UnPause();
}

}  // namespace Game
