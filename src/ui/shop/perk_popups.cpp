/*
 * Runs four pop-ups: a timed month-card greeting, a vigor purchase, a guide to VIP points and a
 * list of VIP subscriptions. Init wires the buttons, and OnOpen, where a pop-up has one, reads the
 * game systems or the arguments into members that the later button and timer handlers rely on.
 * Openers pass follow-up work as callback 0, which the greeting runs on closing and the VIP guide
 * before it opens another screen.
 */
#include "ui/shop/perk_popups.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/pop_arguments.h"
#include "ui/shop/offer_pages.h"

namespace Game::UI {

TORVEX_TYPE(PopMonthCode, PopPanel, yearObj, objSupre, objGold, yearDayText, superDayText, goldDayText, goOnBtn,
            yearTime, superTime, goldTime);
TORVEX_TYPE(PopBuyVigorShow, PopPanel, buyBtn, jumpBtn, closeBtn, fullBtn, goldText);
TORVEX_TYPE(PopVipLevelUp, PopPanel, shopBtn, closeBtn, tastBtn);
TORVEX_TYPE(PopVipShow, PopPanel, closeBtn, itemList);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kMonthCardSound[] = "us_yueka_kai";
/// The merchant's gold page, at the place of its gold packs.
constexpr int kGoldPackageIndex = 2;

void Toast(std::string_view key, NotifySubType subType) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, subType);
}

void StopTask(const Ptr<TimeTask>& task) {
    if (task) task->Stop();
}

}  // namespace

void PopMonthCode::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    goOnBtn->onClick.Add(Closer());
}

// The three flags are read once here and the stage handlers go by them. With year and gold active
// but not superior, yearObj shows for yearTime, OnYearEnd goes straight to objGold for goldTime,
// and OnGoldEnd brings up goOnBtn.
void PopMonthCode::OnOpen(const Args& args) {
    AudioSystem::PlayAudio(kMonthCardSound);
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    isBuyYear = cards.IsActiveMonthCard(MonthCardType::YearCard);
    isBuySuperior = cards.IsActiveMonthCard(MonthCardType::Superior);
    isBuyGold = cards.IsActiveMonthCard(MonthCardType::Gold);
    yearDayText->SetText(ToLocalizationTextFormat("monthlycard06", cards.GetLeftDays(MonthCardType::YearCard)));
    superDayText->SetText(ToLocalizationTextFormat("monthlycard06", cards.GetLeftDays(MonthCardType::Superior)));
    goldDayText->SetText(ToLocalizationTextFormat("monthlycard06", cards.GetLeftDays(MonthCardType::Gold)));

    Hide(goOnBtn);
    if (isBuyYear) return StartStage(yearObj, yearTime, &PopMonthCode::OnYearEnd);
    if (isBuySuperior) return StartStage(objSupre, superTime, &PopMonthCode::OnSuperiorEnd);
    if (isBuyGold) return StartStage(objGold, goldTime, &PopMonthCode::OnGoldEnd);
    // The day's rewards came only from cards that have just ended: there is no stage to play.
    Show(goOnBtn);
}

// The image decides which member holds the task; whatever is neither yearObj nor objSupre falls to
// goldTask_. The local is a reference, so the new task lands where StopStages finds it. The old
// one is stopped before the pointer to it is replaced.
void PopMonthCode::StartStage(const Ref<SceneObject>& image, float duration, void (PopMonthCode::*onEnd)()) {
    Show(image);
    Ptr<TimeTask>& task = image == yearObj ? yearTask_ : image == objSupre ? superTask_ : goldTask_;
    StopTask(task);
    task = TimeTask::Allocate(duration, 1);
    task->AddEndListener(Bind(this, onEnd)).Start();
}

void PopMonthCode::OnYearEnd() {
    if (isBuySuperior) {
        StartStage(objSupre, superTime, &PopMonthCode::OnSuperiorEnd);
        Hide(yearObj);
    } else if (isBuyGold) {
        StartStage(objGold, goldTime, &PopMonthCode::OnGoldEnd);
        Hide(yearObj);
    } else {
        Show(goOnBtn);
    }
}

void PopMonthCode::OnSuperiorEnd() {
    if (!isBuyGold) return Show(goOnBtn);
    Hide(objSupre);
    StartStage(objGold, goldTime, &PopMonthCode::OnGoldEnd);
}

void PopMonthCode::OnGoldEnd() {
    Show(goOnBtn);
}

void PopMonthCode::StopStages() {
    StopTask(yearTask_);
    StopTask(superTask_);
    StopTask(goldTask_);
}

// OnOpen hides no image, so all three must be hidden here for the next opening. The tasks are
// stopped too, or a stage cut short could still end later and start the next one on a closed
// window.
void PopMonthCode::OnClose() {
    Hide(yearObj);
    Hide(objSupre);
    Hide(objGold);
    StopStages();
    Hide(goOnBtn);
    if (const Action callback = CallbackAt(0)) callback();
}

void PopBuyVigorShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopBuyVigorShow::OnBuy));
    jumpBtn->onClick.Add(Bind(this, &PopBuyVigorShow::OnJump));
    closeBtn->onClick.Add(Closer());
    fullBtn->onClick.Add(Bind(this, &PopBuyVigorShow::OnFull));
    price = CommonSystem::Instance().commonData->vigorPrice;
}

// needBuyCount is the gap to full vigor, and exactly one of the two buttons shows. With maxVigor
// 60, curVigor 45 and price 2 it is 15, and the text reads 30. Vigor at or above the maximum
// counts as full.
void PopBuyVigorShow::OnOpen(const Args& args) {
    const Ptr<PlayerVigorData>& vigor = VigorSystem::Instance().playerVigorData;
    needBuyCount = vigor->maxVigor - vigor->curVigor;
    ShowIfOrHide(fullBtn, needBuyCount < 1);
    ShowIfOrHide(buyBtn, needBuyCount > 0);
    goldText->SetText(std::to_string(needBuyCount * price));
}

void PopBuyVigorShow::OnBuy() {
    VigorSystem::Instance().TryAddVigor(needBuyCount, needBuyCount * price, Bind(this, &PopBuyVigorShow::OnBought),
                                        true);
}

void PopBuyVigorShow::OnBought(bool isBought) {
    if (!isBought) return Toast("uist04", NotifySubType::Red);
    Toast("exw28", NotifySubType::Blue);
    Show(fullBtn);
    Hide(buyBtn);
}

void PopBuyVigorShow::OnFull() {
    Toast("exw28", NotifySubType::Red);
}

void PopBuyVigorShow::OnJump() {
    Close();
    if (const Ref<TopMenuPanelView> topMenu = TopMenuPanelView::topMenuPanelView) {
        topMenu->OpenPanel(UIName::VipPanel, UISubPage::None);
    }
}

void PopVipLevelUp::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    // The lock is checked before OnShopBtn, because that closes the window at once; a locked shop
    // leaves it open under the toast.
    shopBtn->onClick.Add(Bind(this, [this] {
        if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::DealShop)) {
            return Toast("recuittips127", NotifySubType::Red);
        }
        OnShopBtn(UIName::Mall);
    }));
    tastBtn->onClick.Add(Bind(this, [this] { OnShopBtn(UIName::Task); }));
}

// Mall only stands for the shop button here: the screen that opens is UIName::Deal. Callback 0 is
// fetched before Close, so it does not depend on what closing does to the arguments.
void PopVipLevelUp::OnShopBtn(UIName uiName) {
    const Action leave = CallbackAt(0);
    Close();
    if (uiName == UIName::Task) return OnTastBtn(leave);
    if (uiName != UIName::Mall) return;
    if (leave) leave();
    UIMgr::OpenUI(UIName::Deal, true, {UISubPage::GoldPackage, kGoldPackageIndex});
}

// The window is already closed by now. While isGetNetTime is false only the toast appears, and
// leave does not run.
void PopVipLevelUp::OnTastBtn(const Action& leave) {
    if (!TimeUtil::isGetNetTime) return Toast("extips59", NotifySubType::Red);
    if (leave) leave();
    UIMgr::OpenUI(UIName::Task);
}

void PopVipShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Bind(this, &PopVipShow::OnHideUI));
}

void PopVipShow::OnHideUI() {
    Close();
}

// args[0] is a nested list of products and args[1] the page. No arguments leave the rows as they
// were, while a first argument that is not a list hides every row.
void PopVipShow::OnOpen(const Args& args) {
    if (args.empty()) return;
    iaps.clear();
    if (args[0].Is<Args>()) {
        for (const Value& product : args[0].As<Args>()) {
            // Empty entries are dropped, so the products fill the rows without gaps: {A, null, B}
            // takes rows 0 and 1.
            if (const auto iap = product.As<Ptr<Iap>>()) iaps.push_back(iap);
        }
    }
    if (const auto page = ArgumentAt(args, 1).As<Ref<VipInfoShow>>()) infoShow = page;
    PrefabInit();
}

// Rows past the end of iaps get a null product and are hidden: with three rows and two products,
// row 2 disappears.
void PopVipShow::PrefabInit() {
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        VipItem& item = *itemList[i];
        // The fields are set directly because VipItem::Init has an empty body and passes nothing
        // on.
        item.itemIap = i < iaps.size() ? iaps[i] : nullptr;
        item.pop = this;
        item.show = infoShow;
        item.Init(item.itemIap, infoShow);
        ShowIfOrHide(Ref<SceneObject>(&item.Owner()), item.itemIap != nullptr);
        item.btn->interactable = true;
    }
}

}  // namespace Game::UI
