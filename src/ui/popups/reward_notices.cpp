/*
 * Drives three notice windows. The road's window fills its reward lists and leads on to the offer
 * of the advanced track. The tutorial's window shows either rewards or a row of progress marks,
 * and a timer closes it. The unlock window works through a list from its back, with one timer per
 * displayed function, and closes when nothing is left to play. The road and unlock windows switch
 * escape off while open, so their OnClose has to switch it on again.
 */
#include "ui/popups/reward_notices.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/touch_util.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/rewards/reward_rows.h"
#include "game/progression/unlock_function_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/progression/hell_way_panel.h"
#include "ui/pvp/pvp_road_panel.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(PopHellWayReward, PopPanel, general, advance, gereralTrans1, gereralTrans2, advancedTrans, closeBtn1,
            closeBtn2, unlockHighBtn);
TORVEX_TYPE(PopGuidReward, PopPanel, scheduleObj, rewardObj, scheduleText, reardText, itemTrans, images, images2,
            finishImages, befoFinishs, lineList, lineList1, lineList2);
TORVEX_TYPE(PopItemUnlock, PopPanel, objs);

namespace {

/// The PVP road passes one argument more than the hell way.
constexpr std::size_t kPvpRoadArguments = 6;
constexpr float kGrowScale = 1.2f;
constexpr float kGrowTime = 0.2f;

ItemShows RowsAt(const Args& args, std::size_t i) {
    return i < args.size() ? args[i].As<ItemShows>() : ItemShows{};
}

/// Each icon as the road's reward shows it: full size, upright, clickable, with its count.
void ShowIcons(RewardList& list, const ItemShows& rows, Hint hint, bool clickable) {
    list.Show(rows, hint);
    // Icon i belongs to row i; the loop stops at the shorter of the two lists, so neither is read
    // past its end.
    for (std::size_t i = 0; i < rows.size() && i < list.Icons().size(); ++i) {
        ItemPrefab& icon = *list.Icons()[i];
        icon.Owner().SetLocalScale(Vector3(1));
        icon.Owner().SetLocalEulerAngles(Vector3(0));
        icon.SetItemCountText(IntEx::ToFastString(rows[i]->count));
        if (icon.btn) icon.btn->interactable = clickable;
    }
}

// An index past the end or an empty slot is ignored, so the lists that run beside images may be
// shorter than it.
template <class T>
void ShowAt(const std::vector<Ref<T>>& list, std::size_t i, bool shown) {
    if (i < list.size() && list[i]) ShowIfOrHide(list[i], shown);
}

}  // namespace

// The road's rewards

void PopHellWayReward::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn1->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
    unlockHighBtn->onClick.Add(Bind(this, &PopHellWayReward::OnUnlockHighBtn));
}

ItemShows PopHellWayReward::SetSpecialList(const ItemShows& rows) {
    using enum ItemShowType;
    return RewardRows::Merge(rows, {Skin, PetSkin, HeadBox, Consumables, Soul, Gold, DealChest, Material});
}

void PopHellWayReward::OnOpen(const Args& args) {
    isAdvanced = !args.empty() && args[0].As<bool>();
    curChapterID = args.size() > 1 ? TypeCastEx::ToInt(args[1]) : 0;
    itemShows1 = RowsAt(args, 2);
    // The advanced showing has a single list; emptying the other drops the rows of an earlier
    // showing.
    itemShows2 = isAdvanced ? ItemShows{} : RowsAt(args, 3);
    // OnUnlockHighBtn depends on this flag, so a sixth argument added to a hell way opening would
    // turn its offer to the PVP road.
    isHellWay = args.size() < kPvpRoadArguments;

    ShowIfOrHide(general, !isAdvanced);
    ShowIfOrHide(advance, isAdvanced);
    // All three lists are emptied, since the branch below fills only those of its own track.
    gereralTrans1->Clear();
    gereralTrans2->Clear();
    advancedTrans->Clear();
    if (isAdvanced) {
        ShowIcons(*advancedTrans, SetSpecialList(itemShows1), Hint::HellWay, true);
    } else {
        ShowIcons(*gereralTrans1, SetSpecialList(itemShows1), Hint::HellWay, true);
        ShowIcons(*gereralTrans2, SetSpecialList(itemShows2), Hint::HellWay, true);
    }
    TouchUtil::EnableEscape(false);
    AudioSystem::PlayAudio("us_reward");
}

void PopHellWayReward::OnClose() {
    // Only the icons of this window go back: the screen below keeps its own.
    gereralTrans1->Clear();
    gereralTrans2->Clear();
    advancedTrans->Clear();
    TouchUtil::EnableEscape(true);
}

void PopHellWayReward::OnUnlockHighBtn() {
    // Both values are copied before Close, so the steps after it do not depend on what closing
    // does to the window.
    const bool fromHellWay = isHellWay;
    const int chapterId = curChapterID;
    Close();
    if (!fromHellWay) {
        if (PVPRoadPanelView::staticView) PVPRoadPanelView::staticView->OnHightBtn();
        return;
    }
    PopPanelInfo offer = PopPanel::Create(PopName::PopHigherPriceShow, {chapterId}).SetBlur(true);
    // Without the hell way screen the offer still opens, only with no listener to call SetLock.
    if (const Ref<HellWayPanelView>& road = HellWayPanelView::hellWayPanelView) {
        offer.AddListener(Bind(road.Get(), &HellWayPanelView::SetLock));
    }
    UIMgr::Pop(std::move(offer), PopType::Now);
}

// The tutorial's notice

void PopGuidReward::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
}

void PopGuidReward::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_xinshou_jindu");
    isReward = !args.empty() && args[0].As<bool>();
    stage = args.size() > 1 ? TypeCastEx::ToInt(args[1]) : 0;
    itemTrans->Clear();
    if (isReward) {
        time = kRewardSeconds;
        itemshows = RowsAt(args, 2);
        Hide(scheduleObj);
        Show(rewardObj);
        itemTrans->Show(itemshows, Hint::PopShow);
        for (std::size_t i = 0; i < itemshows.size() && i < itemTrans->Icons().size(); ++i) {
            ItemPrefab& icon = *itemTrans->Icons()[i];
            // Flat on the screen: an icon scaled to (1, 1, 0) keeps its face toward the camera.
            icon.Owner().SetLocalScale(Vector3(1, 1, 0));
            icon.Owner().SetLocalEulerAngles(Vector3(0));
            icon.SetItemCountText(IntEx::ToFastString(itemshows[i]->count));
            if (icon.btn) icon.btn->interactable = false;
        }
        // Reward texts come three numbers after the progress texts: stage 2 reads rewardlead05
        // here and rewardlead02 in the other branch.
        reardText->SetText(ToLocalizationText(Format("rewardlead0{0}", stage + 3)));
    } else {
        time = kProgressSeconds;
        index = args.size() > 2 ? TypeCastEx::ToInt(args[2]) : 0;
        allCount = args.size() > 3 ? TypeCastEx::ToInt(args[3]) : 0;
        SetMarks();
        Show(scheduleObj);
        Hide(rewardObj);
        scheduleText->SetText(ToLocalizationText(Format("rewardlead0{0}", stage)));
    }
    // When the window is opened again while a timer runs, the old timer would close the new
    // showing early.
    if (task) task->Stop();
    task = TimeTask::Allocate(static_cast<float>(time), 1)->AddEndListener(Bind(this, [this] { Close(); })).Start();
}

// With allCount 4 and index 1, images 0 to 3 show. Image 0 has its images2 mark hidden, images 1
// to 3 have theirs shown, finishImages shows only number 1, and image 2 grows to 1.2.
void PopGuidReward::SetMarks() {
    // Clamped before the cast: a count of -1 would turn into a huge unsigned number and show every
    // image.
    const auto count = static_cast<std::size_t>(std::max(allCount, 0));
    const auto current = static_cast<std::size_t>(std::max(index, 0));
    for (std::size_t i = 0; i < images.size(); ++i) {
        ShowIfOrHide(images[i], i < count);
        // Undoes the growth that an earlier showing left on one image.
        images[i]->SetLocalScale(Vector3(1, 1, 0));
        if (i < current) {
            ShowAt(images2, i, false);
        } else {
            if (const Ref<Image> mark = images[i]->GetComponent<Image>()) mark->color = kWhite;
            ShowAt(images2, i, true);
        }
        ShowAt(finishImages, i, false);
        GameLog::LogFormat("UI--->>>PopGuidReward:下标index{0}", index);
    }
    ShowAt(finishImages, current, true);
    // The last mark has no successor: at index 3 of 4 nothing grows. The second test covers an
    // allCount larger than the list.
    if (current + 1 < count && current + 1 < images.size()) {
        Tweens::Scale(images[current + 1], Vector3(kGrowScale, kGrowScale, 0), kGrowTime);
    }
    for (std::size_t i = 0; i < lineList.size(); ++i) {
        // Lines join neighbouring marks, so four marks need three lines.
        const bool shown = i + 1 < count;
        ShowAt(lineList, i, shown);
        ShowAt(lineList1, i, shown);
        ShowAt(lineList2, i, shown);
        ShowAt(befoFinishs, i, i < current);
    }
}

void PopGuidReward::OnClose() {
    // A closing by any other way must not leave the timer to close a later showing.
    if (task) task->Stop();
    itemTrans->Clear();
}

// The unlocked functions

void PopItemUnlock::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
}

// Matches by the scene object's name, which must equal the enum name exactly; null means that the
// function has nothing to show.
Ref<SceneObject> PopItemUnlock::ObjectOf(FunctionName function) const {
    const std::string name = EnumName(function);
    for (const Ref<SceneObject>& obj : objs) {
        if (obj && obj->Name() == name) return obj;
    }
    return nullptr;
}

void PopItemUnlock::OnOpen(const Args& /*args*/) {
    TouchUtil::EnableEscape(false);
    for (const Ref<SceneObject>& obj : objs)
        Hide(obj);
    unlockStrs = UnlockFunctionSystem::Instance().GetNeedPlayAniFunctionNames();
    // Closes once: the stop below does it when there is nothing to announce.
    ShowNext();
}

// Works from the back of the list. If A and B have objects, C has none and none was played yet,
// the list A, B, C announces C at once, shows B for 2 s, then A for 2 s, and closes.
void PopItemUnlock::ShowNext() {
    const UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    while (!unlockStrs.empty() && !unlocks.IsPlayAni(unlockStrs.back())) {
        const FunctionName function = unlockStrs.back();
        const Ref<SceneObject> obj = ObjectOf(function);
        if (!obj) {
            // Announce removes the function from the list; without that the loop could meet the
            // same one again and again.
            Announce(function);
            continue;
        }
        Show(obj);
        AudioSystem::PlayAudio("us_jiesuo");
        if (timeTask) timeTask->Stop();
        // The announcement waits for the end of the 2 s, and the function is captured by value
        // because ShowNext has returned by then. A close before that stops the timer, and nothing
        // is sent for this function.
        timeTask = TimeTask::Allocate(kShowSeconds, 1)
                       ->AddEndListener(Bind(this,
                                             [this, function] {
                                                 Announce(function);
                                                 ShowNext();
                                             }))
                       .Start();
        return;
    }
    Stop();
}

void PopItemUnlock::Announce(FunctionName function) {
    EventCenter::SendEvent(EventType::UI, EventID::UnLockFunctionItem, function);
    UnlockFunctionSystem::Instance().UpdateDataOnPlayAni(function);
    GameLog::LogFormat("ui--->>>解锁{0}", EnumName(function));
    // Removes every equal entry, so a function listed twice is announced once.
    std::erase(unlockStrs, function);
}

void PopItemUnlock::Stop() {
    if (timeTask) timeTask->Stop();
    Close();
}

void PopItemUnlock::OnClose() {
    for (const Ref<SceneObject>& obj : objs)
        Hide(obj);
    if (timeTask) timeTask->Stop();
    TouchUtil::EnableEscape(true);
    // The top menu's list is emptied on closing even if some functions were not reached.
    if (const Ref<TopMenuPanelView>& top = TopMenuPanelView::topMenuPanelView) top->unlcokStrs.clear();
}

}  // namespace Game::UI
