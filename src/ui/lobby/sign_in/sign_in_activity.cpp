/*
 * Draws a row of sign-in days and claims the next one, with SignForActivitySystem's signCount() as
 * the shared cursor: a cell is next when its index equals that count. The tab's Init hands each
 * listed day to a cell, then SetBtnShow picks the control the tab offers. The free button, the
 * advert and the cell's own button all end in SignInItem::TakeDay, which claims the day and
 * updates the marks, the red dot and the tab's buttons. OnCreated links the cells to the tab
 * first, since TakeDay reaches the tab through that link.
 */
#include "ui/lobby/sign_in/sign_in_activity.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/items/rewards/reward.h"
#include "game/shop/ad_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/sign_in/sign_in_panel.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

TORVEX_TYPE(SignInItem, Component, getImage, items, nameText, getBtn);
TORVEX_TYPE(PopSigin_ActivitySigin, Component, timeText, getBtn, adBtn, getRewardIcon, signInItems);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kAdPosition[] = "chip_ad";
constexpr char kRedDot[] = "RedDotSignForActivity";
/// The last day shows its reward without the icon's picture.
constexpr int kLastDay = 6;

void ShowReceived() {
    WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
}

}  // namespace

void SignInItem::OnCreated() {
    getBtn->onClick.Add(Bind(this, &SignInItem::TakeDay));
}

// The cell stays hidden while it is filled and is shown again at the end. A day without a reward
// gives no rows, so its icons are hidden and its name is blank.
void SignInItem::Init(const Ptr<SignForActivity>& day, int dayIndex) {
    const SignForActivitySystem& system = SignForActivitySystem::Instance();
    Hide(this);
    signinActivity = day;
    index = dayIndex;
    const ItemShows rows = day->reward ? day->reward->GetAllItemShow() : ItemShows();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ref<ItemPrefab>& icon = items[i];
        ShowIfOrHide(icon, i < rows.size());
        // Icons past the last row stop here, since rows[i] would be out of range; rows past the
        // last icon are not drawn.
        if (i >= rows.size()) continue;
        icon->SetItemCountText("0");
        if (index == kLastDay) {
            icon->SetItmeInfoWithNoIcon(rows[i], Hint::Sign);
        } else {
            icon->InitItemShow(rows[i], Hint::Sign);
        }
        icon->SetItemCountText(std::to_string(rows[i]->count));
        Hide(icon->itemQualityBg2);
    }
    nameText->SetText(rows.empty() ? std::string()
                                   : Format("{0}*{1}", ToLocalizationText(rows.front()->name), rows.front()->count));
    // With a signCount() of 2, cells 0 and 1 can show the taken mark and cell 2 alone can show its
    // button.
    ShowIfOrHide(getImage, day->isReward() && index < system.signCount());
    ShowIfOrHide(getBtn, index == system.signCount() && system.canSign() && system.canNormalSign());
    Show(this);
}

void SignInItem::TakeDay() {
    // Copied so that the callback below holds its own reference to the tab.
    const Ref<PopSigin_ActivitySigin> tab = popSigin_ActivitySigin;
    // A claim that can do nothing shows no mark and no toast.
    if (!signinActivity || index != SignForActivitySystem::Instance().signCount()) return;
    signinActivity->GetReward(Bind(this, [this, tab](const ItemShows& rows) {
        Show(getImage);
        Hide(getBtn);
        WzMessage::ShowMsgById("uisign11", 1, NotifyType::Top, NotifySubType::Blue);
        RedDotTree::UpdateRedDot(kRedDot);
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}).SetBlur(true), PopType::Now);
        const SignForActivitySystem& system = SignForActivitySystem::Instance();
        if (tab) ShowIfOrHide(tab->adBtn, system.canSign() && !system.canNormalSign());
    }));
    if (tab) tab->SetBtnShow();
}

void PopSigin_ActivitySigin::OnCreated() {
    getBtn->onClick.Add(Bind(this, &PopSigin_ActivitySigin::TakeNextDay));
    adBtn->onClick.Add(Bind(this, &PopSigin_ActivitySigin::OnAdBtn));
    getRewardIcon->onClick.Add(Bind(this, [] { WzMessage::ShowMsgById("signin14"); }));
    for (const Ref<SignInItem>& cell : signInItems)
        cell->popSigin_ActivitySigin = this;
}

void PopSigin_ActivitySigin::Init() {
    const SignForActivitySystem& system = SignForActivitySystem::Instance();
    Show(this);
    timeText->SetText(system.GetStartTimeAndEndTime());
    signInList = system.signList();
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_ActivitySigin);
    for (std::size_t i = 0; i < signInItems.size(); ++i) {
        ShowIfOrHide(signInItems[i], i < signInList.size());
        if (i < signInList.size()) signInItems[i]->Init(signInList[i], static_cast<int>(i));
    }
    SetBtnShow();
}

// The two flags give three cases, and one control shows in each: the advert, the free claim, or
// the icon that answers a press with a message.
void PopSigin_ActivitySigin::SetBtnShow() {
    const SignForActivitySystem& system = SignForActivitySystem::Instance();
    ShowIfOrHide(adBtn, system.canSign() && !system.canNormalSign());
    ShowIfOrHide(getBtn, system.canSign() && system.canNormalSign());
    ShowIfOrHide(getRewardIcon, !system.canSign());
}

void PopSigin_ActivitySigin::TakeNextDay() {
    const int next = SignForActivitySystem::Instance().signCount();
    for (const Ref<SignInItem>& cell : signInItems) {
        // A cell that was never filled keeps index 0 and no day, so the index alone would match it
        // while signCount() is 0. TakeDay does not ask canNormalSign(), which lets the advert use
        // this same path.
        if (cell->index == next && cell->signinActivity) return cell->TakeDay();
    }
}

void PopSigin_ActivitySigin::OnAdBtn() {
    const AdvertOffer offer{
        // Recorded as the lost-battle advert; the placement's own reward is not claimed.
        .type = ADType::AD_BattleEndFail,
        .position = kAdPosition,
        .onCardUsed = Bind(this,
                           [this] {
                               TakeNextDay();
                               ShowReceived();
                           }),
        .onRewarded = Bind(this,
                           [this] {
                               ShowReceived();
                               TakeNextDay();
                           }),
    };
    // adItem is looked up in Init, so the tab has to be filled before this button is pressed.
    offer.Press(adItem);
}

}  // namespace Game::UI
