/*
 * Floats a column of lines over the lobby for changed role properties and combat score, and runs a
 * row of loading dots. OnOpen stores a batch, and ShowEffect takes one pooled line for each entry,
 * which waits, rises, fades and recycles itself. The queue in res() links the batches: each
 * counted line holds one entry, and OnOpen delays the next batch by the number of entries left.
 * EndBatch finally sweeps up whatever lines remain.
 */
#include "ui/lobby/role_property_changed_tips.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"

namespace Game::UI {

TORVEX_TYPE(RoleProPertyPrefab, IPrefabPoolable, upColor, downColor, infoGroup, infoText, waitTime, flayTime, hideTime);
TORVEX_TYPE(RolePropertyChangedTips, Component, trans, combatTrans, roleProPertyPrefab);
TORVEX_TYPE(LoadingColorImage, Component, dots, targetColor, defaultColor, tweenInterval, backTime);

namespace {

constexpr char kCombatKey[] = "is09";
constexpr char kHiddenProperty[] = "DamageReduction_Base";
constexpr float kFlightHeight = 300;
constexpr float kWaitPerLine = 0.5f;
constexpr float kLeastCombatGain = 0.1f;

// Tells which changes are fractions to be shown as percentages: four exact names, and the families
// recognized by the text before the first '_'.
bool IsRate(const std::string& name) {
    if (name == "w_critProb" || name == "w_critDamage" || name == "w_weakDamage" || name == "r_skillCDReduction") {
        return true;
    }
    // Without a '_' the whole name is the head, so a plain "DamageBoost" is a rate too.
    const std::string head = name.substr(0, name.find('_'));
    return head == "DamageBoost" || head == "DamageReduction";
}

}  // namespace

// The line

Ref<RoleProPertyPrefab> RoleProPertyPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<RoleProPertyPrefab>(name);
}

void RoleProPertyPrefab::Init(const std::string& name, float count, const std::string& showCount, int index,
                              Ref<SceneObject> trans) {
    // Hidden first, so that a line with a delay does not appear before its turn.
    GameObjectEx::Hide(&Owner());
    infoText->color = count > 0 ? upColor : downColor;
    // A negative amount brings its own minus sign, so only a gain gets a sign added here.
    infoText->SetText(count > 0 ? Format("{0}+{1}", name, showCount) : name + showCount);
    Owner().SetParent(trans);
    const Vector3 anchor = trans->Position();
    Owner().SetPosition({anchor.x, anchor.y, 0});
    if (index == 0) {
        ShowLine();
    } else {
        WaitShow(index);
    }
}

void RoleProPertyPrefab::WaitShow(int index) {
    // A line out of the pool may still hold the timer of its last use, which would show it at the
    // wrong moment. With the default waitTime of 0.1, index 3 waits 0.3 seconds.
    if (waitShow) waitShow->Stop();
    waitShow = TimeTask::Allocate(waitTime * static_cast<float>(index), 1);
    waitShow->AddEndListener(Bind(this, &RoleProPertyPrefab::ShowLine)).Start();
}

void RoleProPertyPrefab::ShowLine() {
    if (isDestroyed()) return;
    GameObjectEx::Show(&Owner());
    // A reused line was faded to 0 at the end of its last flight.
    infoGroup->alpha = 1;
    DoUp();
}

void RoleProPertyPrefab::DoUp() {
    // The line rises to a height within its anchor, wherever it started.
    moveTween = Tweens::LocalMoveY(&Owner(), kFlightHeight, flayTime);
    moveTween->OnComplete(Bind(this, [this] {
        fadeTween = Tweens::Fade(infoGroup, 0, hideTime);
        fadeTween->OnComplete(Bind(this, [this] {
            Release();
            if (waitShow) waitShow->Stop();
            GameObjectEx::Hide(&Owner());
            PoolableUtil::Recycle(this);
        }));
    }));
}

// Gives back the line's entry at most once: the flag drops first, so a later call from StopAll
// does nothing. The front entry goes, whichever name it bears, because only the queue's length is
// used.
void RoleProPertyPrefab::Release() {
    if (!isCounted) return;
    isCounted = false;
    std::deque<std::string>& res = RolePropertyChangedTips::res();
    if (!res.empty()) res.pop_front();
}

void RoleProPertyPrefab::StopAll() {
    if (isDestroyed()) return;
    if (fadeTween) fadeTween->Kill();
    if (moveTween) moveTween->Kill();
    fadeTween = nullptr;
    moveTween = nullptr;
    if (waitShow) waitShow->Stop();
    // A line withdrawn before the end of its flight no longer delays the next batch.
    Release();
    GameObjectEx::Hide(&Owner());
}

void RoleProPertyPrefab::OnRecycled() {
    PrefabPoolable::OnRecycled();
    StopAll();
}

// The overlay

std::deque<std::string>& RolePropertyChangedTips::res() {
    static std::deque<std::string> lines;
    return lines;
}

std::string RolePropertyChangedTips::ValueText(const std::string& name, float change) {
    // A change of 0.125 in a rate reads "12.5%".
    if (IsRate(name)) return Format("{0}%", Format("{0:F1}", change * 100));
    return Format("{0:n2}", change);
}

void RolePropertyChangedTips::OnOpen(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                                     const std::optional<CombatScoreChange>& combat) {
    changedType = type;
    propertyResult = properties;
    combatResult = combat;
    // A batch needs both results; with either one absent, the lists and the timers stay as they
    // were.
    if (!propertyResult || !combatResult) return;

    nameList.clear();
    numList.clear();
    for (const auto& [name, change] : propertyResult->differences) {
        if (name == kHiddenProperty) continue;
        nameList.push_back(name);
        numList.push_back(change);
    }
    // With no line in flight the batch starts at once. Otherwise it waits half a second for each
    // entry, so 4 entries delay it by 2 seconds.
    if (res().empty()) {
        ShowEffect();
        return;
    }
    if (timeTask) timeTask->Stop();
    timeTask = TimeTask::Allocate(kWaitPerLine * static_cast<float>(res().size()), 1);
    timeTask->AddEndListener(Bind(this, &RolePropertyChangedTips::ShowEffect)).Start();
}

Ref<RoleProPertyPrefab> RolePropertyChangedTips::AddLine() {
    const Ref<RoleProPertyPrefab> line = RoleProPertyPrefab::Allocate(roleProPertyPrefab);
    line->Owner().SetLocalScale({1, 1, 0});
    roleProPertyPrefabs.push_back(line);
    return line;
}

void RolePropertyChangedTips::ShowEffect() {
    float flayTime = 0.5f, hideTime = 0.05f, waitTime = 0;
    int lineCount = 0;
    for (size_t i = 0; i < nameList.size(); ++i) {
        const Ref<RoleProPertyPrefab> line = AddLine();
        // Indexes start at 1, so even the first line waits one waitTime and the lines follow each
        // other at equal steps.
        line->Init(ToLocalizationText(nameList[i]), numList[i], ValueText(nameList[i], numList[i]),
                   static_cast<int>(i) + 1, trans);
        res().push_back(nameList[i]);
        // The flag goes up together with the entry pushed above; one without the other would leave
        // the queue's length wrong.
        line->isCounted = true;
        flayTime = line->flayTime;
        hideTime = line->hideTime;
        waitTime = line->waitTime;
        ++lineCount;
    }

    if (combatResult) {
        const float difference = combatResult->after - combatResult->before;
        // A loss, or a gain of 0.1 or less, gets no combat line.
        if (difference > kLeastCombatGain) {
            const Ref<RoleProPertyPrefab> line = AddLine();
            // Rounded up, so a gain of 12.3 reads "13". Index 1 starts it together with the first
            // property.
            line->Init(ToLocalizationText(kCombatKey), difference, std::to_string(std::lround(std::ceil(difference))),
                       1, combatTrans ? combatTrans : trans);
            res().push_back(kCombatKey);
            line->isCounted = true;
            flayTime = line->flayTime;
            hideTime = line->hideTime;
            waitTime = line->waitTime;
            // A gain in combat score alone still needs the time of one line to show.
            if (lineCount == 0) lineCount = 1;
        }
    }

    // The sweep takes in all the pool's lines, so an earlier batch's timer would cut this batch
    // short.
    if (propertyTask) propertyTask->Stop();
    // Four property lines at the default times get (0.5 + 0.05 + 0.1) * 4 = 2.6 seconds, while the
    // last of them is done after 0.4 + 0.55 = 0.95.
    propertyTask = TimeTask::Allocate((flayTime + hideTime + waitTime) * static_cast<float>(lineCount), 1);
    propertyTask->AddEndListener(Bind(this, &RolePropertyChangedTips::EndBatch)).Start();
}

void RolePropertyChangedTips::EndBatch() {
    const auto lines = PoolableUtil::GetPoolList<RoleProPertyPrefab>();
    for (const Ref<RoleProPertyPrefab>& line : lines) {
        // StopAll also gives back the entries of lines cut short, so the next batch does not wait
        // for them.
        line->StopAll();
    }
    roleProPertyPrefabs.clear();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        PoolableUtil::Recycle(*line);
    }
}

void RolePropertyChangedTips::Close() {
    if (propertyTask) propertyTask->Stop();
    EndBatch();
}

// The loading dots

void LoadingColorImage::OnEnabled() {
    Stop();
    // One slot for each dot, since LightDot indexes tints_ with the dot's own index.
    tints_.resize(dots.size());
    if (!dots.empty()) LightDot(0);
}

void LoadingColorImage::OnDisabled() {
    Stop();
}

void LoadingColorImage::LightDot(size_t index) {
    const Ref<Image> dot = dots[index];
    // With a single dot the next round comes while the dot is still fading back, and the two tints
    // would fight over its color.
    Tweens::Kill(tints_[index]);
    tints_[index] = Tweens::Tint(dot, targetColor, tweenInterval);
    tints_[index]->OnComplete(
        Bind(this, [this, index, dot] { tints_[index] = Tweens::Tint(dot, defaultColor, backTime); }));
    // The wait equals the time to light, so the next dot starts as this one begins to fade. Three
    // dots go 0, 1, 2, 0, a round of 1.5 seconds by default.
    next_ = TimeTask::Allocate(tweenInterval, 1, false)
                ->AddEndListener(Bind(this, [this, index] { LightDot((index + 1) % dots.size()); }))
                .Start();
}

void LoadingColorImage::Stop() {
    // The timer has to stop as well as the tints, or it would go on lighting dots on a disabled
    // widget.
    if (next_) next_->Stop();
    next_ = nullptr;
    for (Ptr<Tween>& tint : tints_) {
        Tweens::Kill(tint);
    }
}

}  // namespace Game::UI
