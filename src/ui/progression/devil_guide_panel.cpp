/*
 * Shows the monster handbook as a list that can be filtered by level, and opens the detail page of
 * the entry pressed. Each change of filter takes the same path: `handbookList` is replaced,
 * SetPrefab refills the reused entries and leaves them hidden, and SetItemShow starts a timer that
 * reveals them one by one. Position k means the same entry in `handbookList` and `devilItems`.
 * ProgressOf turns kills and taken rewards into the numbers on the labels. Hiding the panel has to
 * stop the timer, which would otherwise go on showing entries.
 */
#include "ui/progression/devil_guide_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/monster_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/handbook_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/showcase/ui3d_devil_guide_system.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(DevilItem, Component, nameText, countText, nameText2, countText2, nametext3, countText3, finishIcon, btn,
            icon, tweens, canRewardObj);
TORVEX_TYPE(DevilGuidePanelViewComponent, PanelViewComponent, allBtn, sBtn, aBtn, bBtn, cBtn, dBtn, selectImage,
            itemTrans, devilItem, leftScro);
TORVEX_TYPE(DevilGuidePanel, ::Torvex::Panel);
TORVEX_TYPE(DevilGuidePanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(DevilGuidePanelView, ::Torvex::PanelView);
TORVEX_TYPE(DevilGuidePanelCtrl, ::Torvex::PanelCtrl);

namespace {

constexpr int kStages = 3;
constexpr float kScrollToTopSeconds = 0.1f;

std::string CountText(int count, int target) {
    return Format("{0}/{1}", count, target);
}

// A stage beyond the end of `rewardList` counts as not taken, so a short list is allowed.
bool IsTaken(const Handbook& handbook, int stage) {
    return stage < static_cast<int>(handbook.rewardList.size()) && handbook.rewardList[stage]->isReward;
}

// The result may be null, so check it before reading the name or the level, as DevilItem does.
Ptr<MonsterBaseData> MonsterOf(const Handbook& handbook) {
    return HandbookSystem::Instance().GetMonsterBaseDataByHandbookId(handbook.data->handbookId);
}

void RefreshBadges() {
    RedDotTree::UpdateRedDot("RedDotHandbook2");
    RedDotTree::UpdateRedDot("RedDotHandbook1");
}

}  // namespace

// Keeps the order of the config text. ProgressOf reads the first three numbers as stages 0 to 2
// and expects them to rise.
std::vector<int> ThresholdsOf(const Handbook& handbook) {
    std::vector<int> thresholds;
    for (const std::string& piece : Split(handbook.data->args, SpliteKey::splite1)) {
        thresholds.push_back(TypeCastEx::ToInt(piece));
    }
    return thresholds;
}

// Works out the next goal and the reward that waits. With thresholds 10, 50 and 100, 60 kills and
// only stage 0 taken, `target` is 50 and `waiting` is 50 too, because stage 1 is reached but not
// taken. With 30 kills `target` is still 50 and `waiting` keeps its default.
HandbookProgress ProgressOf(const Handbook& handbook) {
    const std::vector<int> thresholds = ThresholdsOf(handbook);
    HandbookProgress progress{.count = handbook.killCount};
    // The stages below index the thresholds directly, so an entry with fewer than three gets its
    // kill count and nothing else.
    if (static_cast<int>(thresholds.size()) < kStages) return progress;

    if (progress.count < thresholds[0]) {
        progress.target = thresholds[0];
    } else {
        for (int stage = 0; stage < kStages; ++stage) {
            // There is no break, so the highest taken stage decides. The clamp keeps the goal on
            // the last threshold once stage 2 is taken, instead of reading past it.
            if (IsTaken(handbook, stage)) progress.target = thresholds[std::min(stage + 1, kStages - 1)];
        }
    }
    for (int stage = 0; stage < kStages; ++stage) {
        // Stops at the lowest reached stage that is not taken, so waiting rewards come up in
        // order.
        if (progress.count >= thresholds[stage] && !IsTaken(handbook, stage)) {
            progress.waiting = thresholds[stage];
            break;
        }
    }
    return progress;
}

// An entry

Ref<DevilItem> DevilItem::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<DevilItem>(name);
}

void DevilItem::OnCreated() {
    // Added here and not in Init, which SetPrefab runs again on the same entry at every refill;
    // there the listeners would pile up and one press would open the page several times.
    btn->onClick.Add(Bind(this, &DevilItem::OnBtn));
}

std::string DevilItem::redKey() const {
    return handbook ? std::to_string(handbook->data->handbookId) : std::string();
}

void DevilItem::Init(const Ptr<Handbook>& entry, const Ref<DevilGuidePanelView>& owner, int position) {
    // The entry stays hidden after being filled, until RevealUpTo shows it. That function skips
    // active entries, so a reused one left visible would miss its turn and its new name.
    Hide(this);
    handbook = entry;
    view = owner;
    index = position;
    monster = MonsterOf(*entry);

    icon->sprite = UICache::GetSprite(entry->data->icon);
    const std::string name = monster ? ToLocalizationText(monster->name) : std::string();
    for (const Ref<Text>& text : {nameText, nameText2, nametext3})
        text->SetText(name);

    const HandbookProgress progress = ProgressOf(*entry);
    for (const Ref<Text>& text : {countText, countText2, countText3}) {
        text->SetText(CountText(progress.count, progress.target));
    }
    // A waiting reward replaces the real count by a full one: 60 kills with 50 waiting reads
    // "50/50" in these two labels, while `countText3` keeps the count and goal from above.
    if (progress.waiting > 0) {
        countText2->SetText(CountText(progress.waiting, progress.waiting));
        countText->SetText(CountText(progress.waiting, progress.waiting));
    }
    const bool isComplete = entry->rewardCount == kStages;
    // Fewer rewards taken than stages completed, such as 1 of 2, means that there is something to
    // collect.
    ShowIfOrHide(canRewardObj, entry->rewardCount < entry->completeCount);
    ShowIfOrHide(countText, !isComplete);
    ShowIfOrHide(nameText, !isComplete);
    ShowIfOrHide(finishIcon, isComplete);
}

void DevilItem::OnBtn() {
    if (!handbook || !view) return;
    view->UIHide();

    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    const std::string mode = handbook->data->mode;
    if (stage.HasMode(mode)) {
        stage.SetShowMode(mode);
    } else {
        // The other modes of the same monster level are loaded along with the pressed one. Without
        // a monster the level is unknown and the list stays empty.
        std::vector<std::string> others;
        if (monster) {
            for (const Ptr<Handbook>& other :
                 HandbookSystem::Instance().GetHandbookListByMonsterLevel(monster->level)) {
                if (other->data->mode != mode) others.push_back(other->data->mode);
            }
        }
        stage.LoadModes(others);
        // The mode is shown from the callback because it is not there until loaded. The lambda
        // holds its own copy of `mode`, so it does not depend on this entry still having the same
        // handbook.
        stage.LoadDevilMode(mode, Bind(&stage, [&stage, mode] { stage.SetShowMode(mode); }));
    }
    // `index` is a position in the very list passed beside it. SetHandBooks returns a copy, so a
    // later change of filter does not alter what the page received.
    UIMgr::OpenUI(UIName::DevilInfo, true, {handbook, index, view->SetHandBooks()});
}

// The list

void DevilGuidePanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const DevilGuidePanelViewComponent& widgets = Widgets();
    widgets.allBtn->onClick.Add(Bind(this, &DevilGuidePanelView::OnAllBtn));
    const std::pair<Ref<Button>, MonsterLevel> filters[] = {{widgets.sBtn, MonsterLevel::S},
                                                            {widgets.aBtn, MonsterLevel::A},
                                                            {widgets.bBtn, MonsterLevel::B},
                                                            {widgets.cBtn, MonsterLevel::C},
                                                            {widgets.dBtn, MonsterLevel::D}};
    for (const auto& [button, level] : filters) {
        button->onClick.Add(Bind(this, [this, level] { OnBtn(level); }));
    }
}

void DevilGuidePanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    const DevilGuidePanelViewComponent& widgets = Widgets();
    // The list glides back to its top.
    const Ref<ScrollBar> bar = widgets.leftScro;
    // A glide still running from an earlier opening would write to the bar at the same time as the
    // new one.
    Tweens::Kill(scroll_);
    scroll_ = Tweens::Float(bar->GetValue(), 1, kScrollToTopSeconds,
                            Bind(this, [bar](float value) { bar->SetValue(value); }));
    HandbookSystem& system = HandbookSystem::Instance();
    handbookList = system.handbookList;
    SetPrefab();
    for (const Ref<SceneObject>& mark : widgets.selectImage)
        Hide(mark);
    // The first mark belongs to the button for all entries, so it must stay first in
    // `selectImage`.
    if (!widgets.selectImage.empty()) Show(widgets.selectImage.front());

    const std::pair<Ref<Button>, MonsterLevel> filters[] = {{widgets.sBtn, MonsterLevel::S},
                                                            {widgets.aBtn, MonsterLevel::A},
                                                            {widgets.bBtn, MonsterLevel::B},
                                                            {widgets.cBtn, MonsterLevel::C},
                                                            {widgets.dBtn, MonsterLevel::D}};
    for (const auto& [button, level] : filters) {
        // A level without entries loses its button, so the player cannot pick an empty list.
        ShowIfOrHide(button, !system.GetHandbookListByMonsterLevel(level).empty());
    }
    if (const std::vector<Ptr<Handbook>> unseen = system.GetNotShowHandbookList(); !unseen.empty()) {
        UIMgr::Pop(PopPanel::Create(PopName::PopUnlockHandBook, {unseen}).SetBlur(true), PopType::Now);
    }
    RefreshBadges();
    AudioSystem::PlayAudio("us_tujian");
}

void DevilGuidePanelView::OnAllBtn() {
    handbookList = HandbookSystem::Instance().handbookList;
    SetPrefab();
    const DevilGuidePanelViewComponent& widgets = Widgets();
    for (const Ref<SceneObject>& mark : widgets.selectImage)
        Hide(mark);
    if (!widgets.selectImage.empty()) Show(widgets.selectImage.front());
}

void DevilGuidePanelView::OnBtn(MonsterLevel level) {
    handbookList = HandbookSystem::Instance().GetHandbookListByMonsterLevel(level);
    SetSelectBtn(level);
    SetPrefab();
}

void DevilGuidePanelView::SetSelectBtn(MonsterLevel level) {
    for (const Ref<SceneObject>& mark : Widgets().selectImage) {
        // Marks are matched by the name of their scene object, so each must be named exactly as
        // its level; renaming one in the scene would leave that filter unmarked.
        ShowIfOrHide(mark, mark->Name() == EnumName(level));
    }
}

// Entries are created only when the list outgrows `devilItems` and are reused otherwise. Going
// from 20 entries to 5 refills the first 5 and hides the other 15, which stay ready for the next
// longer list.
void DevilGuidePanelView::SetPrefab() {
    const DevilGuidePanelViewComponent& widgets = Widgets();
    const int n = static_cast<int>(handbookList.size());
    for (int k = 0; k < n; ++k) {
        if (k >= static_cast<int>(devilItems.size())) {
            const Ref<DevilItem> item = DevilItem::Allocate(widgets.devilItem);
            if (!item) return;
            GameObjectEx::SetParentZero(&item->Owner(), widgets.itemTrans);
            devilItems.push_back(item);
        }
        devilItems[k]->Init(handbookList[k], this, k);
        // Puts the scene order in line with the list order.
        devilItems[k]->Owner().SetSiblingIndex(k);
    }
    for (int k = n; k < static_cast<int>(devilItems.size()); ++k)
        Hide(devilItems[k]);
    SetItemShow();
}

void DevilGuidePanelView::SetItemShow() {
    // The old timer carries the count and duration of the previous list, so it has to stop before
    // a new one starts.
    StopReveal();
    const int n = static_cast<int>(handbookList.size());
    if (n == 0) return;
    const float duration = static_cast<float>(n) * kRevealStep;
    timeTask = TimeTask::Allocate(duration, 1);
    // The timer counts down the time left; an entry is due by the time that has passed.
    timeTask->AddRunningListener(Bind(this, [this, n, duration](TimeTask& task) {
        // `currentTime` is held at 0 or above so that an overshoot cannot push the elapsed time
        // past the duration.
        const float elapsed = duration - std::max(task.currentTime, 0.0f);
        // After 2.5 steps the floor gives 2, so entries 0 to 2 are due. At the full duration it
        // would give n, one past the end, hence the limit of n - 1.
        RevealUpTo(std::min(static_cast<int>(std::floor(elapsed / kRevealStep)), n - 1));
    }));
    // The last running tick may fall short of the final step, so the end reveals whatever is left.
    timeTask->AddEndListener(Bind(this, [this, n] { RevealUpTo(n - 1); }));
    timeTask->Start();
}

// Goes through all entries up to `last` and not just that one, so a slow frame that spans several
// steps leaves no gap. Repeated calls are harmless, because entries already active are skipped.
void DevilGuidePanelView::RevealUpTo(int last) {
    for (int k = 0; k <= last && k < static_cast<int>(devilItems.size()); ++k) {
        if (devilItems[k]->Owner().IsActive()) continue;
        devilItems[k]->Owner().SetName(std::to_string(k));
        Show(devilItems[k]);
    }
}

std::vector<Ptr<Handbook>> DevilGuidePanelView::SetHandBooks() const {
    return handbookList;
}

void DevilGuidePanelView::UIHide() {
    Back(UICloseMode::Hide);
}

void DevilGuidePanelView::StopReveal() {
    if (timeTask) timeTask->Stop();
}

void DevilGuidePanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    PanelView::OnHideStart(transitionType, mode);
    // Stopped as soon as hiding begins, so that no new entry appears while the others play their
    // tweens backwards.
    StopReveal();
    for (const Ref<DevilItem>& item : devilItems) {
        for (const Ref<TweenAnimation>& tween : item->tweens)
            tween->PlayBackwards();
    }
}

void DevilGuidePanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    StopReveal();
    // Entries are hidden only once the transition is over, which leaves the backward tweens
    // visible until then.
    for (const Ref<DevilItem>& item : devilItems)
        Hide(item);
}

}  // namespace Game::UI
