/*
 * Drives two animated characters with timed tasks that follow the length of the clip being played.
 * The merchant loops: a standing clip, a random wait, a random idle with an optional spoken line,
 * then the start again. The handbook monster plays its entrance once with a sound, then settles
 * into its idle clip. Pending tasks are stopped when their character is destroyed, while the
 * monster's sound is shared by all models.
 */
#include "ui/showcase/ui3d_characters.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/audio.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/startup/audio_system.h"
#include "ui/shop/deal_shop.h"
#include "ui/showcase/ui3d_models.h"

namespace Game {
namespace {

using StageParts::After;
using StageParts::StopTask;

constexpr int kTalkGroups = 4;

}  // namespace

TORVEX_TYPE(UI3DNpc, AnimatorComponent, minIdle1Time, maxIdle1Time, npcIdel1, npcIdleList);
TORVEX_TYPE(UI3DDevilGuide, AnimatorComponent, sound, showStr, idleStr, devilStr, speed);

void UI3DNpc::InitTalkData() {
    // Emptied first, since each idle round reads the table again and would otherwise append every
    // line twice.
    for (int group = 0; group < kTalkGroups; ++group)
        Group(group)->clear();
    const Ptr<CommonData> common = DataSystem::GetConfigTable<CommonData>()->First();
    arrstr = common ? Split(common->merchantTalk, '@') : std::vector<std::string>();
    if (arrstr.size() < 2) return;
    // Entry 0 and the numbers before '|' are the merchant page's own.
    for (int group = 0; group < kTalkGroups && group + 1 < static_cast<int>(arrstr.size()); ++group) {
        // With "0@3|a_2#b_4", entry 1 is "3|a_2#b_4", its second part is "a_2#b_4", and group 0
        // receives "a_2" and "b_4".
        const std::vector<std::string> parts = Split(arrstr[group + 1], '|');
        if (parts.size() < 2) continue;
        for (std::string& line : Split(parts[1], '#')) {
            if (!line.empty()) Group(group)->push_back(std::move(line));
        }
    }
}

std::string UI3DNpc::GetTalkContent(int group) const {
    const std::vector<std::string>* lines = Group(group);
    if (!lines || lines->empty()) return "";
    return StageParts::PickOne(*lines);
}

void UI3DNpc::DoNpcIdle(UIName ui) {
    InitTalkData();
    Play(npcIdel1);
    // Cancels the previous round, so a repeated call restarts the routine instead of running two
    // at once.
    StopTimeTask();
    idle1TimeTask_ = After(Random::Shared().Range(minIdle1Time, maxIdle1Time), Bind(this, [this, ui] {
                               // Without idle clips no further task is set, and the loop ends in
                               // the standing clip.
                               if (npcIdleList.empty()) return;
                               const int k = Random::Shared().Range(0, static_cast<int>(npcIdleList.size()));
                               // The same k picks the line and the clip: 2 speaks from idle4Arr
                               // and plays the third idle. From 4 upwards there is no group, so
                               // the idle is silent.
                               if (ui == UIName::Deal && UI::DealShop::dealShop) {
                                   // An empty line shows no speech bubble.
                                   if (const std::string line = GetTalkContent(k); !line.empty())
                                       UI::DealShop::dealShop->SetTalkText(line);
                               }
                               const float length = Play(npcIdleList.at(k));
                               StopTask(idleTimeTask_);
                               idleTimeTask_ = After(length, Bind(this, [this, ui] { DoNpcIdle(ui); }));
                           }));
}

void UI3DNpc::StopTimeTask() {
    StopTask(idle1TimeTask_);
    StopTask(idleTimeTask_);
}

std::vector<std::string>* UI3DNpc::Group(int group) {
    switch (group) {
        case 0:
            return &idle2Arr;
        case 1:
            return &idle3Arr;
        case 2:
            return &idle4Arr;
        case 3:
            return &idle5Arr;
        default:
            return nullptr;
    }
}

const std::vector<std::string>* UI3DNpc::Group(int group) const {
    return const_cast<UI3DNpc*>(this)->Group(group);
}

void UI3DDevilGuide::Init(const std::string& key) {
    devilStr = key;
    // Comes before the early return, so a monster without an entrance also silences the previous
    // one.
    StopSharedAudio();
    if (showStr.empty()) {
        Play(idleStr);
        return;
    }
    const float length = Play(showStr);
    StopTask(timeTask_);
    timeTask_ = After(length, Bind(this, [this] { Play(idleStr); }));
    audio = AudioSystem::PlayAudio(sound);
    audioLoan_ = audio ? audio->Loan() : 0;
}

void UI3DDevilGuide::PlayerRotate(Vector2 dir, Vector2 point) {
    RotateByDrag(Owner(), dir, speed);
}

void UI3DDevilGuide::StopSharedAudio() {
    // A changed loan number means the pooled object now plays for someone else; only the reference
    // is dropped then.
    if (audio && audio->Loan() == audioLoan_) audio->Stop();
    audio = nullptr;
}

void UI3DDevilGuide::OnDestroyed() {
    StopTask(timeTask_);
}

}  // namespace Game
