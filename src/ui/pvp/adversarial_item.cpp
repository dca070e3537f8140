/*
 * Draws one chest slot and answers its taps. Init stores the box and the lobby and hands over to
 * SetItem, which reads the rental terms, sets a baseline of what shows, and for a bought slot lets
 * SetChest or SetEmpty adjust it before SetDays writes the days. While a chest cools down, a
 * one-second task keeps rereading the chest's own timer through OnCountDown. A tap leads to the
 * rental question, the chest pop-up or a short hint, and a change made there comes back through
 * the lobby's RefreshItem, which calls Init again.
 */
#include "ui/pvp/adversarial_item.h"

#include <cmath>
#include <vector>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/pvp/pvp_chest.h"
#include "game/modes/pvp/pvp_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/pvp/battle_mode_adversarial_panel.h"

namespace Game::UI {

TORVEX_TYPE(AdversarialItem, Component, btn, icon, icon2, greenIcon, yellowIcon, lockIcon, noneChestText, timeTt,
            dayText, dayIcon, greenBtnText, goldOb, goldText, sliderObj, slider, valueText, textEffect, canOpen,
            getChestObj, greenSpr, blueSpr, noneChestSpr, dayBgYColor, dayBgBColor, dayTextBColor);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerDay = 86400;
constexpr float kHintSeconds = 3;

// Tints the plate: greenSpr and blueSpr are colours, not sprites, in spite of their names.
void SetPlate(const Ref<Image>& plate, Color color) {
    if (plate) plate->color = color;
}

}  // namespace

std::string AdversarialItem::redKey() const {
    if (!pVPChestBox || !pVPChestBox->chest) return {};
    const Ptr<PVPChestInfo>& info = pVPChestBox->chest->Info;
    return info && info->dealChestData ? std::to_string(info->dealChestData->ID) : std::string();
}

// The time is floored and held at 0 or above before it is split. 90061.7 becomes 90061 seconds, so
// 25 hours, and the 61 left over make 1 minute: 25h1m. Anything under a minute reads 0h0m.
std::string AdversarialItem::CountDownText(float secondsLeft) {
    const int seconds = std::max(0, static_cast<int>(std::floor(secondsLeft)));
    return Format("{0}{1}{2}{3}", seconds / kSecondsPerHour, ToLocalizationText("h"),
                  seconds % kSecondsPerHour / kSecondsPerMinute, ToLocalizationText("m"));
}

// Bound at creation and not in Init, which runs again at every lobby refresh.
void AdversarialItem::OnCreated() {
    if (btn) btn->onClick.Add(Bind(this, &AdversarialItem::OnBtn));
}

// A null box is accepted: SetItem then only ends the count-down and leaves the widgets as they
// were.
void AdversarialItem::Init(Ptr<PVPChestBox> box, Ref<BattleMode_AdversarialPanelView> lobby, bool showSlider) {
    pVPChestBox = std::move(box);
    view = lobby;
    isShowSlider = showSlider;
    SetItem();
}

// The order matters: the baseline comes first, SetChest or SetEmpty may overrule it, and the ready
// look comes near the end because it hides the icon that a bought slot has just shown.
void AdversarialItem::SetItem() {
    // One count-down a slot: a redraw replaces it.
    if (countDownTask_) countDownTask_->Stop();
    countDownTask_ = nullptr;
    if (!pVPChestBox) return;

    const Ptr<PVPData> config = PVPSystem::Instance().pvpData;
    // chestBoxBuy holds the price first and the rental days second, so terms of 300 and 7 give
    // price_ 300 and days_ 7. A missing config or term counts as 0.
    const std::vector<int> terms =
        config ? TypeCastEx::ToIntArray(Split(config->chestBoxBuy, SpliteKey::splite1)) : std::vector<int>{};
    price_ = terms.size() > 0 ? terms[0] : 0;
    days_ = terms.size() > 1 ? terms[1] : 0;

    const PVPChestBox& box = *pVPChestBox;
    const bool bought = box.isUnlock;
    ShowIfOrHide(yellowIcon, !bought);
    ShowIfOrHide(lockIcon, !bought);
    ShowIfOrHide(greenIcon, bought && box.chest);
    ShowIfOrHide(noneChestText, bought && !box.chest);
    // Hidden up front, since only ShowReady brings the effect back and only SetChest the time.
    Hide(textEffect);
    Hide(timeTt);
    ShowIfOrHide(sliderObj, isShowSlider && bought);

    if (!bought) {
        Show(dayText);
        Show(dayIcon);
        goldText->SetText(Format("{0}", price_));
        Hide(icon);
        Show(goldOb);
        SetPlate(greenIcon, blueSpr);
        Hide(noneChestText);
    } else {
        Hide(noneChestText);
        ShowIfOrHide(dayIcon, box.timeTask != nullptr);
        box.chest ? SetChest() : SetEmpty();
        // Set a second time because ShowReady and the slider form of SetEmpty hide the day icon,
        // which has to stay while a lease is running.
        ShowIfOrHide(dayIcon, box.timeTask != nullptr);
        Show(icon);
    }

    const bool ready = bought && box.chest && box.chest->timeEnd;
    ShowIfOrHide(canOpen, ready);
    if (ready) Hide(icon);
    SetDays();
}

// Needs a chest in the box, which SetItem has checked. timeEnd is tested before timeTask, so a
// finished chest counts as ready even if it still holds its timer.
void AdversarialItem::SetChest() {
    const PVPChest& chest = *pVPChestBox->chest;
    goldText->SetText(Format("{0}", chest.Info->costSoul));
    if (chest.timeEnd) {
        ShowReady();
    } else if (chest.timeTask) {
        greenBtnText->SetText(ToLocalizationText("pvpopen10"));
        StartCountDown();
        Show(goldOb);
        SetPlate(greenIcon, blueSpr);
    } else {
        // A chest that is not cooling yet shows the full wait ahead of it.
        timeTt->SetText(Format("{0}{1}", chest.Info->costHour, ToLocalizationText("h")));
        greenBtnText->SetText(ToLocalizationText("pvpopen02"));
        Show(goldOb);
        SetPlate(greenIcon, blueSpr);
    }
    ShowIfOrHide(timeTt, !chest.timeEnd);
    const Ptr<Sprite> picture = UICache::GetSprite(chest.Info->icon);
    if (icon) icon->sprite = picture;
    if (icon2) icon2->sprite = picture;
}

// Only the first empty slot gets the slider form, with the battle points as a fraction: 9 points
// read 9/15. Without player data the points count as 0.
void AdversarialItem::SetEmpty() {
    if (icon) icon->sprite = UICache::GetSprite(noneChestSpr);
    if (isShowSlider) {
        const int points = PVPSystem::Instance().pvpPlayerData ? PVPSystem::Instance().pvpPlayerData->battlePoints : 0;
        if (slider) slider->SetValue(static_cast<float>(points));
        valueText->SetText(Format("{0}/15", points));
        if (icon) icon->color = kWhite;
        Hide(noneChestText);
        Hide(dayIcon);
    } else {
        ShowIfOrHide(dayIcon, pVPChestBox->timeTask != nullptr);
        // Undoes the hide in SetItem, which runs just before this method.
        Show(noneChestText);
    }
    Hide(yellowIcon);
    Hide(greenIcon);
    Hide(goldOb);
    SetPlate(greenIcon, greenSpr);
}

// Also called from OnCountDown, so a chest whose time runs out on screen changes its look without
// waiting for a redraw.
void AdversarialItem::ShowReady() {
    greenBtnText->SetText(ToLocalizationText("pvpopen02"));
    if (const Ptr<PVPChest>& chest = pVPChestBox->chest) goldText->SetText(Format("{0}", chest->Info->costSoul));
    Show(textEffect);
    Hide(timeTt);
    Hide(dayIcon);
    Hide(goldOb);
    SetPlate(greenIcon, greenSpr);
}

void AdversarialItem::SetDays() {
    const Ptr<TimeTask>& lease = pVPChestBox->timeTask;
    if (lease) {
        // repeatCount is read as seconds and cut to whole days: 200000 gives 2, and less than
        // 86400 gives 0. Without a lease the slot shows the length on offer.
        dayText->SetText(Format("{0}{1}", lease->repeatCount / kSecondsPerDay, ToLocalizationText("exw36")));
        if (dayIcon) dayIcon->color = dayBgYColor;
        dayText->color = dayBgYColor;
    } else {
        dayText->SetText(Format("{0}{1}", days_, ToLocalizationText("exw36")));
        if (dayIcon) dayIcon->color = dayBgBColor;
        dayText->color = dayTextBColor;
    }
}

// SetItem has already stopped the previous task, so the assignment does not drop one that is still
// ticking.
void AdversarialItem::StartCountDown() {
    countDownTask_ = TimeTask::Allocate(1, TimeTask::kForever, true);
    countDownTask_->SetFocusReset(true).AddEndListener(Bind(this, &AdversarialItem::OnCountDown)).Start();
    // The time left shows at once, not a second later.
    OnCountDown();
}

void AdversarialItem::OnCountDown() {
    // The chest may have left the box between two ticks.
    if (!pVPChestBox || !pVPChestBox->chest) return;
    const PVPChest& chest = *pVPChestBox->chest;
    greenBtnText->SetText(ToLocalizationText("pvpopen10"));
    // Read from the chest's timer at each tick and not counted here, so a late tick cannot make
    // the display drift. 5430.8 seconds left show as 1h30m.
    const float secondsLeft = chest.timeTask && !chest.timeEnd ? chest.timeTask->currentTime : 0;
    timeTt->SetText(CountDownText(secondsLeft));
    if (secondsLeft <= 0) ShowReady();
}

void AdversarialItem::OnBtn() {
    if (!pVPChestBox) return;
    if (!pVPChestBox->isUnlock) return OnBuy();
    if (pVPChestBox->chest) {
        // The lobby redraws all slots afterwards, because a chest taken out changes which slot is
        // the first empty one.
        UIMgr::Pop(PopPanel::Create(PopName::PopShowPvpChest, {pVPChestBox, false})
                       .AddListener(Bind(this,
                                         [this] {
                                             if (view) view->RefreshItem();
                                         })),
                   PopType::Now);
        return;
    }
    Show(getChestObj);
    hintTask_ = TimeTask::Allocate(kHintSeconds, 1);
    hintTask_->AddEndListener(Bind(this, [this] { Hide(getChestObj); })).Start();
}

void AdversarialItem::OnBuy() {
    // Uses the price and days of the last SetItem, so the question agrees with what the slot
    // shows.
    const std::string question = ToLocalizationTextFormat("pvpopen09", price_, days_);
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {question, Hint::Pvp1})
                   .AddListener(Bind(this,
                                     [this] {
                                         // Checked again, as the answer arrives long after the
                                         // tap.
                                         if (pVPChestBox)
                                             pVPChestBox->TryUnlock(Bind(this, &AdversarialItem::OnBuyAnswer));
                                     })),
               PopType::Now);
}

void AdversarialItem::OnBuyAnswer(bool isOk) {
    if (!isOk) {
        WzMessage::ShowMsgById("uist04", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    // Redraws this slot first, so that it changes even when there is no lobby to refresh.
    SetItem();
    if (view) view->RefreshItem();
}

}  // namespace Game::UI
