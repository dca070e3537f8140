/*
 * Offers backpack slots at three sizes and carries the choice through to the purchase. OnClick
 * stores the size in the static boxCount, closes the window and asks for confirmation;
 * AffirmBtnOnClick then tries the purchase, and IsShow reports how it went. The advert skips the
 * question and enters IsShow directly. The paid steps run after the window has closed, so they
 * still depend on its fields and its callback.
 */
#include "ui/popups/pop_un_lock.h"

#include <string>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

TORVEX_TYPE(PopUnLock, PopPanel, click1Btn, click2Btn, click3Btn, cancelBtn, closeBtn1, closeBtn2, adBtn, doneBtn,
            unSelectImage, selectImage, clickTextList, numTextList, prictText, itemList, selectColor, unSelectColor,
            selectSize);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::ShowIfOrHide;

constexpr int kAdvertGuide = 402;
constexpr char kAdvertPosition[] = "unlockbug_ad";

void Toast(std::string_view key, NotifySubType color) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, color);
}

template <class T>
const Ref<T>* At(const std::vector<Ref<T>>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

void PopUnLock::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    click1Btn->onClick.Add(Bind(this, [this] { OnClick(arr[0]); }));
    click2Btn->onClick.Add(Bind(this, [this] { OnClick(arr[1]); }));
    click3Btn->onClick.Add(Bind(this, [this] { OnClick(arr[2]); }));
    for (const Ref<Button>& close : {cancelBtn, closeBtn1, closeBtn2}) {
        close->onClick.Add(Closer());
    }
    adBtn->onClick.Add(Bind(this, &PopUnLock::OnAdBtn));
}

void PopUnLock::OnOpen(const Args& /*args*/) {
    data = CommonSystem::Instance().commonData;
    prict = TypeCastEx::ToInt(Value(data->unlockBagBoxPrice));
    // unSelectImage sets how many choices are reset; the other lists may be shorter, and At passes
    // over what they lack. At a price of 20 for one slot, the three prices read 20, 100 and 200.
    for (std::size_t i = 0; i < unSelectImage.size() && i < arr.size(); ++i) {
        if (const auto item = At(itemList, i)) (*item)->SetLocalScale(Vector3(1, 1, 1));
        if (const auto select = At(selectImage, i)) Hide(*select);
        if (const auto text = At(clickTextList, i)) (*text)->color = unSelectColor;
        if (const auto text = At(numTextList, i)) (*text)->color = unSelectColor;
        if (const auto price = At(prictText, i)) (*price)->SetText(std::to_string(arr[i] * prict));
    }
    boxCount = 0;

    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_Unlock);
    ShowIfOrHide(adBtn, adItem && adItem->IsCanPlay() && GuideMgr::IsGuideDone(kAdvertGuide));
    if (canAd) AdvertOffer::ReportShown(kAdvertPosition);
}

void PopUnLock::OnClick(int count) {
    boxCount = count;
    const std::string question = ToLocalizationTextFormat("extips21", prict * count, count);
    // The question waits for the close callback, and its text is captured by copy because the
    // local is gone by then.
    Close(Bind(this, [this, question] {
        UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {question, Hint::UnLock})
                       .AddListener(Bind(this, &PopUnLock::AffirmBtnOnClick))
                       .SetBlur(true),
                   PopType::Now);
    }));
}

void PopUnLock::AffirmBtnOnClick() {
    BackPackSystem::Instance().TryUnlockBackPackBox(boxCount, prict, Bind(this, &PopUnLock::IsShow));
}

void PopUnLock::IsShow(bool ok) {
    if (ok) {
        Toast("exw25", NotifySubType::Blue);
        AudioSystem::PlayAudio("us_gezi");
        CallbackAt(0)();
    } else {
        const Ptr<PlayerData> player = PlayerSystem::Instance().playerData();
        // The result says only yes or no, so the reason is worked out here. With 60 slots at most
        // and 55 unlocked, a choice of 10 finds 5 left and gets the message for a full backpack; a
        // choice of 5 still fits and gets the other one.
        const bool isFull = player->backpackMax - player->backpackUnlock < boxCount;
        Toast(isFull ? "uib24" : "uist04", NotifySubType::Red);
    }
    // After a purchase OnClick has already closed the window; after an advert this is the call
    // that closes it.
    Close();
}

// The advert placement's reward is the slot; the window only reports it to the opener.
void PopUnLock::OnAdvertReward() {
    Toast("adtips104", NotifySubType::Blue);
    // Fetched before IsShow closes the window, for the second run below.
    const Action opener = CallbackAt(0);
    // Set before IsShow, whose callback reads it to know how many slots to redraw.
    boxCount = 1;
    IsShow(true);
    // The opener has already run once inside IsShow; it runs again after this, so that its redraw
    // also follows the reward.
    if (adItem) adItem->GetReward();
    opener();
}

void PopUnLock::OnAdBtn() {
    // Stays down until onReport, so an opening in between does not report the advert as shown. No
    // video handlers are needed, since this window has no count-down to hold.
    canAd = false;
    AdvertOffer{.type = ADType::AD_Unlock,
                .position = kAdvertPosition,
                .onCardUsed = Bind(this, &PopUnLock::OnAdvertReward),
                .onRewarded = Bind(this, &PopUnLock::OnAdvertReward),
                .onReport = Bind(this, [this] { canAd = true; })}
        .Press(adItem);
}

}  // namespace Game::UI
