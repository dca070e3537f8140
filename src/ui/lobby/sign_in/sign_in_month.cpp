/*
 * Shows the month's sign-in calendar and pays its next day, which SetInfo finds from
 * SignForMonthSystem's signCount() and keeps in curSignForMonth. SetInfo is the shared refresh: it
 * reloads the list, fills the cells and chooses the buttons, and free, late and advert signing
 * each call it after asking for the reward. The reward rows arrive in a callback that opens the
 * pop-up. After an advert that callback goes through OnAdvertDay, which grants the day a second
 * time.
 */
#include "ui/lobby/sign_in/sign_in_month.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/items/rewards/reward.h"
#include "game/shop/ad_system.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/sign_in/sign_in_panel.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

TORVEX_TYPE(MonthySignItem, Component, itemPrefabs, canGetIcon, getReward, hightObj, dayText);
TORVEX_TYPE(PopSigin_Month, Component, monthySignItem, trans, signBtn, laterSignBtn, signinedBtn, adBtn, dayText,
            viewPort);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kAdPosition[] = "sign_ad";
constexpr char kRedDot[] = "RedDotSignForMonth";
/// Below this height to width the grid shrinks to fit.
constexpr float kWideScreenRatio = 0.45f;
constexpr int kWeek = 7;

ItemShows RowsOf(const SignForMonth& day) {
    return day.reward ? day.reward->GetAllItemShow() : ItemShows();
}

void ShowGranted(const ItemShows& rows) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}).SetBlur(true), PopType::Now);
}

}  // namespace

Ref<MonthySignItem> MonthySignItem::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<MonthySignItem>(name);
}

void MonthySignItem::Init(const Ptr<SignForMonth>& day, int dayIndex) {
    const SignForMonthSystem& system = SignForMonthSystem::Instance();
    signForMonth = day;
    index = dayIndex;
    signCount = system.signCount();
    canNormalSign = system.canNormalSign();
    dayText->SetText(ToLocalizationTextFormat("signin09", index + 1));
    itemPrefabs->Show(RowsOf(*day), Hint::Sign);
    // With a signCount of 6, cells 0 to 5 can show as taken and cell 6 is the next. Cell 6 also
    // ends a week (6 % 7 == 6), so it shows hightObj until it is taken. canGetIcon needs the
    // normal sign too, so a day open only to late signing is not marked.
    ShowIfOrHide(getReward, day->isReward() && index < signCount);
    ShowIfOrHide(hightObj, index % kWeek == kWeek - 1 && index >= signCount);
    ShowIfOrHide(canGetIcon, index == signCount && canNormalSign);
}

void PopSigin_Month::OnCreated() {
    signBtn->onClick.Add(Bind(this, &PopSigin_Month::OnSignBtn));
    laterSignBtn->onClick.Add(Bind(this, &PopSigin_Month::OnLaterSignBtn));
    signinedBtn->onClick.Add(Bind(this, &PopSigin_Month::OnSignedBtn));
    adBtn->onClick.Add(Bind(this, &PopSigin_Month::OnAdBtn));

    // The lower bound of 1 avoids dividing by a width of 0. A screen 3000 wide and 1200 high has a
    // ratio of 0.4 and shrinks to 0.4 / 0.45, about 0.89; from 0.45 up the scale stays 1.
    const float ratio = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(Screen::Width(), 1));
    const float scale = ratio < kWideScreenRatio ? ratio / kWideScreenRatio : 1;
    if (viewPort) viewPort->SetLocalScale(Vector3(scale, scale, scale));
}

void PopSigin_Month::Init(Ref<SignInPanelView> view) {
    Show(this);
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_Sign);
    SetInfo();
    // canAd is false from a press of the advert button until the offer reports back, so opening
    // the tab in between reports nothing.
    if (canAd) AdvertOffer::ReportShown(kAdPosition);
}

void PopSigin_Month::SetInfo() {
    const SignForMonthSystem& system = SignForMonthSystem::Instance();
    signList = system.signList();
    curSignForMonth = nullptr;
    for (const Ptr<SignForMonth>& day : signList) {
        // data->index counts from 1, unlike the cells' index: after 4 signed days this looks for
        // index 5. When no day matches, curSignForMonth stays null and SetButtons shows only
        // signinedBtn.
        if (day->data->index == system.signCount() + 1) {
            curSignForMonth = day;
            break;
        }
    }
    dayText->SetText(ToLocalizationTextFormat("signin07", system.signCount()));
    FillCells();
    SetButtons();
}

void PopSigin_Month::FillCells() {
    // Cells are made only when the list outgrows them and are then kept; a shorter list, say 28
    // days after 31, hides the last three.
    while (monthySignItems.size() < signList.size()) {
        const Ref<MonthySignItem> cell = MonthySignItem::Allocate(monthySignItem);
        cell->Owner().SetParent(trans, Keep::Local);
        cell->Owner().SetLocalPosition(Vector3(0, 0, 0));
        cell->Owner().SetLocalScale(Vector3(1, 1, 1));
        monthySignItems.push_back(cell);
    }
    for (std::size_t i = 0; i < monthySignItems.size(); ++i) {
        const Ref<MonthySignItem>& cell = monthySignItems[i];
        ShowIfOrHide(cell, i < signList.size());
        if (i < signList.size()) cell->Init(signList[i], static_cast<int>(i));
    }
}

void PopSigin_Month::SetButtons() {
    const SignForMonthSystem& system = SignForMonthSystem::Instance();
    isLater = false;
    Hide(signinedBtn);
    // Once the normal sign is used up, late signing stays open until IsMaxSignCount().
    const bool canTakeMore = curSignForMonth && (system.canNormalSign() || !system.IsMaxSignCount());
    if (!canTakeMore) {
        Hide(adBtn);
        Hide(laterSignBtn);
        Hide(signBtn);
        Show(signinedBtn);
        return;
    }

    // VIP points are not doubled by an advert.
    const ItemShows rows = RowsOf(*curSignForMonth);
    // The first row alone decides, and a day without rows counts as an ordinary one.
    const bool isVipDay = !rows.empty() && rows.front()->itemShowType == ItemShowType::VipCount;
    ShowIfOrHide(adBtn, system.canNormalSign() && !isVipDay);
    if (system.canNormalSign()) {
        Show(signBtn);
        Hide(laterSignBtn);
    } else {
        Hide(signBtn);
        isLater = true;
        Show(laterSignBtn);
    }
}

void PopSigin_Month::OnSignBtn() {
    if (curSignForMonth) {
        curSignForMonth->GetReward(Bind(this, [](const ItemShows& rows) {
            ShowGranted(rows);
            RedDotTree::UpdateRedDot(kRedDot);
            WzMessage::ShowMsgById("uisign11", 1, NotifyType::Top, NotifySubType::Blue);
        }));
    }
    SetInfo();
}

void PopSigin_Month::OnLaterSignBtn() {
    // The day is read when the listener runs, not when the button is pressed, while the cost is
    // read as the pop-up opens.
    const Action signLate = Bind(this, [this] {
        if (curSignForMonth) {
            curSignForMonth->GetReward(Bind(this, [](const ItemShows& rows) {
                ShowGranted(rows);
                WzMessage::ShowMsgById("signin16", 1, NotifyType::Top, NotifySubType::Blue);
            }));
        }
        SetInfo();
    });
    UIMgr::Pop(PopPanel::Create(PopName::PopUseSoulFragment,
                                {SignForMonthSystem::Instance().GetLaterSignCost(), ToLocalizationText("signin13")})
                   .AddListener(signLate)
                   .SetBlur(true),
               PopType::Now);
}

void PopSigin_Month::OnSignedBtn() {
    WzMessage::ShowMsgById("signin12");
}

void PopSigin_Month::OnAdBtn() {
    const AdvertOffer offer{
        .type = ADType::AD_Sign,
        .position = kAdPosition,
        .onCardUsed = Bind(this,
                           [this] {
                               if (adItem) adItem->GetReward();
                               TakeByAdvert();
                               SetInfo();
                           }),
        .onRewarded = Bind(this,
                           [this] {
                               WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
                               // Has to come before SetInfo, which can move curSignForMonth on to
                               // the following day.
                               TakeByAdvert();
                               SetInfo();
                               if (adItem) adItem->GetReward();
                           }),
        .onReport = Bind(this, [this] { canAd = true; }),
    };
    // Cleared before Press, so a report made during that call is not overwritten.
    canAd = false;
    offer.Press(adItem);
}

void PopSigin_Month::TakeByAdvert() {
    // The callback holds this copy, because SetInfo can replace curSignForMonth before the reward
    // arrives.
    const Ptr<SignForMonth> day = curSignForMonth;
    if (!day) return;
    day->GetReward(Bind(this, [this, day](const ItemShows& rows) { OnAdvertDay(*day, rows); }));
}

void PopSigin_Month::OnAdvertDay(const SignForMonth& day, const ItemShows& rows) {
    // The second grant; rows came with the first. Two rows thus become four in the pop-up, left
    // unmerged.
    if (day.reward) day.reward->GetReward();
    // The day is paid twice whatever the placement's count, so its rows are listed twice: a list doubled once per
    // count would show more than was granted.
    ItemShows granted = rows;
    granted.insert(granted.end(), rows.begin(), rows.end());
    ShowGranted(granted);
}

}  // namespace Game::UI
