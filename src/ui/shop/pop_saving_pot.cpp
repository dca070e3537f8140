/*
 * Shows the saving pot in a pop-up, sells it and plays the scene that follows a purchase. OnOpen
 * fills the window through SetDatAndInfoShow, from the current pot or else the first tier. A tap
 * on btn passes IsSuccess to the pot's Buy; a success then runs through a delayed tip,
 * OnBuySuccess and a timed Close. isHideIcon marks a purchase the store has confirmed,
 * isBuySuccess one whose scene has begun, and between them they decide where callback 0 is called.
 * The three timers and the sound handle belong to one showing, so OnClose stops them all.
 */
#include "ui/shop/pop_saving_pot.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/iap_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/shop/store_popups.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(PopSavingPot, PopPanel, leftImage, priceOffIcon, curIcon, nextIcon, lightIcon, piggy, maxBg, vipText,
            dayText, hourText, minCount, endCount, nameText, curCount, descText, priceText, ratio, btn, closeBtn,
            slider, baseObj, maxEffect, buySueeceeEffect, sprite);

namespace {

/// The first tier, offered while no pot is current.
Ptr<Iap_SavingPot> FirstTier() {
    // The cast result is tested before its type is read, since As may give null. Without a T1 pot
    // the function returns null, which SetDatAndInfoShow handles by hiding the offer.
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_SavingPot)) {
        const Ptr<Iap_SavingPot> pot = product.As<Iap_SavingPot>();
        if (pot && pot->type == SavingPotType::T1) return pot;
    }
    return nullptr;
}

void Tip(const std::string& key, const Action& onClosed = nullptr) {
    PopPanelInfo request = PopPanel::Create(PopName::PopTip, {ToLocalizationText(key)});
    if (onClosed) request.AddListener(onClosed);
    UIMgr::Pop(request, PopType::Now);
}

}  // namespace

void PopSavingPot::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    btn->onClick.Add(Bind(this, &PopSavingPot::OnBtn));
    closeBtn->onClick.Add(Bind(this, &PopSavingPot::OnCloseBtn));
}

void PopSavingPot::OnOpen(const Args& args) {
    SetDatAndInfoShow();
    isHideIcon = false;
    isBuySuccess = false;
}

// Runs on opening and again from OnBuySuccess, so the window then shows the state after the
// purchase. The time left is written only for a current pot; the first-tier fallback hides both
// time texts.
void PopSavingPot::SetDatAndInfoShow() {
    curSavingPot = SavingPotSystem::Instance().curSavingPot;
    if (!curSavingPot) {
        curSavingPot = FirstTier();
        Hide(dayText);
        Hide(hourText);
        GameLog::LogWarning("UI--->>>存钱罐弹窗curSavingPot为空！！");
    } else {
        ShowTimeLeft();
    }
    // A catalogue without pots leaves nothing to show or sell.
    if (!curSavingPot) {
        GameLog::LogWarning("UI--->>>存钱罐弹窗：商品表中没有存钱罐");
        Hide(btn);
        Hide(baseObj);
        return;
    }

    const Iap_SavingPot& pot = *curSavingPot;
    // Without a player row the fill is written as 0 and the pot never counts as full, whatever
    // nowSoul holds.
    const bool hasRow = pot.playerSavingPotData != nullptr;
    const bool isFull = hasRow && pot.IsSoulMax();
    curCount->SetText(hasRow ? std::to_string(pot.nowSoul) : "0");
    slider->SetMinValue(static_cast<float>(pot.minSoul));
    slider->SetMaxValue(static_cast<float>(pot.maxSoul));
    slider->SetValue(hasRow ? static_cast<float>(pot.nowSoul) : 0.0f);
    ShowIfOrHide(lightIcon, isFull);
    minCount->SetText(std::to_string(pot.minSoul));
    endCount->SetText(std::to_string(pot.maxSoul));

    curIcon->sprite = UICache::GetSprite(pot.iapData->icon);
    // The picture of the following tier. With four entries in sprite, a type of 2 takes entry 3,
    // while a type of 3 gives 4, which is out of range, and nextIcon keeps the picture it had.
    const std::size_t tierPicture = static_cast<std::size_t>(pot.type) + 1;
    if (tierPicture < sprite.size()) nextIcon->sprite = UICache::GetSprite(sprite[tierPicture]);
    nameText->SetText(ToLocalizationText(pot.iapData->name));
    descText->SetText(ToLocalizationText(pot.iapData->describe));
    priceText->SetText(StorePriceText(*curSavingPot));
    ratio->SetText(pot.ratio);

    ShowIfOrHide(maxEffect, isFull);
    ShowIfOrHide(maxBg, isFull);
    ShowIfOrHide(piggy, !isFull);
    Show(baseObj);
    vipText->SetText(ToLocalizationTextFormat("bank03", pot.iapData->vipCount));
    // The sound waits 0.8 seconds on a timer. Its handle is kept in audio_ because OnClose has to
    // stop it.
    if (isFull) {
        maxTask_.Start(kFullSoundDelay,
                       Bind(this, [this] { audio_ = AudioSystem::PlayAudio("us_cunqianguan_man", true); }));
    }
}

void PopSavingPot::ShowTimeLeft() {
    const TimeSpan left = SavingPotSystem::Instance().GetLeftTime();
    dayText->SetText(Format("{0}{1}", left.Days(), ToLocalizationText("d")));
    hourText->SetText(Format("{0}{1}", left.Hours(), ToLocalizationText("h")));
    Show(dayText);
    Show(hourText);
    GameLog::LogFormat("UI--->>>存钱罐弹窗tiemspan:{0},day={1},hour={2}", left.ToString(), left.Days(), left.Hours());
}

void PopSavingPot::OnBtn() {
    if (!curSavingPot) return;
    curSavingPot->Buy(Bind(this, &PopSavingPot::IsSuccess));
}

void PopSavingPot::IsSuccess(IapBuyResult result, Ptr<Iap> product) {
    if (result != IapBuyResult::Success) return Tip("extips11");
    tipTask_.Start(kSuccessTipDelay, Bind(this, [this] { Tip("extips10", Bind(this, &PopSavingPot::OnBuySuccess)); }));
    // Set at once, ahead of the delayed tip. If the player closes the window within those 0.85
    // seconds, OnClose stops the tip and isBuySuccess is still false, so OnCloseBtn makes the
    // callback itself.
    isHideIcon = true;
}

void PopSavingPot::OnBuySuccess() {
    Hide(btn);
    // Must come before the hiding below: it shows baseObj, and piggy too if the pot is not full,
    // which would cover the purchase effect.
    SetDatAndInfoShow();
    Hide(piggy);
    Hide(baseObj);
    AudioSystem::PlayAudio("us_cunqianguan_kai");
    Show(buySueeceeEffect);
    isBuySuccess = true;
    buySuccessTask_.Start(kBoughtShowSeconds, Bind(this, [this] {
                              // The button was hidden for the 3.2 seconds of the effect and is
                              // brought back before closing, because OnOpen does not show it.
                              Show(btn);
                              Close();
                          }));
}

void PopSavingPot::OnCloseBtn() {
    const Action onBought = CallbackAt(0);
    Close();
    if (isHideIcon && onBought) onBought();
}

void PopSavingPot::OnClose() {
    Hide(piggy);
    Hide(maxBg);
    Hide(buySueeceeEffect);
    Hide(maxEffect);
    if (audio_) audio_->Stop();
    audio_ = nullptr;
    // A timer left running would play the sound or open a tip after the window is gone.
    maxTask_.Stop();
    tipTask_.Stop();
    buySuccessTask_.Stop();
    if (isBuySuccess) {
        if (const Action onBought = CallbackAt(0)) onBought();
    }
}

}  // namespace Game::UI
