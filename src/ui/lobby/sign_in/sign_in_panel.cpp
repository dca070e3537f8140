/*
 * Runs the sign-in screen, whose buttons switch between five pages spread over two areas: the
 * sign-in area, and the VIP area that the VIP levels and the month cards share. A button handler
 * first calls OnSelectBtn, which lights the matching highlight and hides the pages, then fills its
 * own page and brings up the area it belongs to. OnOpen chooses the first page from its argument
 * or, without one, by which sign-in is active at the moment.
 */
#include "ui/lobby/sign_in/sign_in_panel.h"

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "ui/lobby/sign_in/sign_in_activity.h"
#include "ui/lobby/sign_in/sign_in_level_reward.h"
#include "ui/lobby/sign_in/sign_in_month.h"
#include "ui/shop/month_code_item.h"
#include "ui/shop/vip_panel.h"

namespace Game::UI {

TORVEX_SCREEN(SignIn, levelReward, activitySigin, month, monthySiginBtn, levelRewardBtn, activityBtn, selectIcon,
              tweenlist, vipBtn, monthBtn, signinObj, vipObj, vipShow, monthShow);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// OnSelectBtn compares these names with the object names of the highlights, so the spelling has to
// stay as the scene has it. "monthy" is the sign-in calendar, "month" the month cards.
constexpr char kMonthTab[] = "monthy";
constexpr char kLevelRewardTab[] = "levelReward";
constexpr char kActivityTab[] = "activity";
constexpr char kVipTab[] = "vip";
constexpr char kMonthCardTab[] = "month";
constexpr char kDateFormat[] = "dd/MM/yyyy";

// A null daily counts as inactive, so callers need no check of their own.
bool IsDailyActive(const Ptr<Daily>& daily) {
    return daily && daily->isActive();
}

}  // namespace

void SignInPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    SignInPanelViewComponent& view = Widgets();
    view.monthySiginBtn->onClick.Add(Bind(this, &SignInPanelView::OnMonthySiginBtn));
    view.levelRewardBtn->onClick.Add(Bind(this, &SignInPanelView::OnLevelRewardBtn));
    view.activityBtn->onClick.Add(Bind(this, &SignInPanelView::OnActivityBtn));
    view.vipBtn->onClick.Add(Bind(this, &SignInPanelView::OnVipBtn));
    view.monthBtn->onClick.Add(Bind(this, &SignInPanelView::OnMonthBtn));
}

void SignInPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    SignInPanelViewComponent& view = Widgets();
    if (args.empty()) {
        OpenFirstTab();
        return;
    }

    // Comes before the switch because OpenVip swaps this area for the VIP one; called afterwards,
    // it would undo that swap.
    ShowSignInArea();
    switch (ToEnum<UISubPage>(args.at(0))) {
        // The home screen's activity entry opens the monthly calendar.
        case UISubPage::Activity:
            OnSelectBtn(kMonthTab);
            view.month->Init(this);
            break;
        case UISubPage::Vip:
            OnSelectBtn(kVipTab);
            OpenVip();
            break;
        case UISubPage::levelReward:
            OnSelectBtn(kLevelRewardTab);
            view.levelReward->Init();
            break;
        default:
            break;
    }
}

void SignInPanelView::OpenFirstTab() {
    SignInPanelViewComponent& view = Widgets();
    const SignForActivitySystem& activity = SignForActivitySystem::Instance();
    const bool isOver = activity.IsActivityOver();
    // A running activity goes before the monthly calendar, and the level rewards remain when
    // neither applies. An activity that is over is passed by even if its daily is still active.
    if (!isOver && IsDailyActive(activity.daily())) {
        OnSelectBtn(kActivityTab);
        view.activitySigin->Init();
        GameLog::LogFormat("UI--->>>签到：活动签到,系统中的IsActivityOver的值为{0}{1}", isOver, true);
    } else if (IsDailyActive(SignForMonthSystem::Instance().daily())) {
        OnSelectBtn(kMonthTab);
        view.month->Init(this);
        GameLog::LogFormat("UI--->>>签到：每日签到,系统中的IsActivityOver的值为{0}", isOver);
    } else {
        OnSelectBtn(kLevelRewardTab);
        view.levelReward->Init();
    }
    ShowSignInArea();
    GameLog::LogFormat("UI--->>>签到：活动签到2,系统中的IsActivityOver的值为{0}", isOver);
    GameLog::LogFormat("UI--->>>签到：活动签到2,开始时间{0}结束时间{1}当前时间{2}",
                       activity.startTime().ToString(kDateFormat), activity.endTime().ToString(kDateFormat),
                       TimeUtil::NetNow().ToString(kDateFormat));
    GameLog::LogFormat("UI--->>>签到：活动签到2,是否网络时间{0}", IsDailyActive(activity.daily()));
}

// The VIP and month card pages are in the list too, so one pass hides the pages of both areas.
std::vector<Ref<SceneObject>> SignInPanelView::Tabs() {
    SignInPanelViewComponent& view = Widgets();
    return {&view.month->Owner(), &view.levelReward->Owner(), &view.activitySigin->Owner(), &view.vipShow->Owner(),
            &view.monthShow->Owner()};
}

// Has to run before a page is filled or shown, since it hides all five pages, the wanted one
// included. A name that matches no highlight leaves them all dark.
void SignInPanelView::OnSelectBtn(const std::string& name) {
    SignInPanelViewComponent& view = Widgets();
    for (const Ref<Image>& highlight : view.selectIcon)
        ShowIfOrHide(highlight, highlight->Owner().Name() == name);
    for (const Ref<SceneObject>& tab : Tabs())
        Hide(tab);
    for (const Ref<TweenAnimation>& tween : view.tweenlist) {
        if (tween) tween->Restart();
    }
}

void SignInPanelView::OnMonthySiginBtn() {
    OnSelectBtn(kMonthTab);
    Widgets().month->Init(this);
    ShowSignInArea();
}

void SignInPanelView::OnLevelRewardBtn() {
    OnSelectBtn(kLevelRewardTab);
    Widgets().levelReward->Init();
    ShowSignInArea();
}

void SignInPanelView::OnActivityBtn() {
    OnSelectBtn(kActivityTab);
    Widgets().activitySigin->Init();
    ShowSignInArea();
}

void SignInPanelView::OnVipBtn() {
    OnSelectBtn(kVipTab);
    OpenVip();
}

void SignInPanelView::OnMonthBtn() {
    SignInPanelViewComponent& view = Widgets();
    OnSelectBtn(kMonthCardTab);
    // The VIP page lies in the same area as the month cards, so it must be out of the way when
    // vipObj appears.
    Hide(view.vipShow);
    view.monthShow->Init();
    Show(view.monthShow);
    Show(view.vipObj);
    Hide(view.signinObj);
}

// Shared by the VIP button and OnOpen. Neither shows the sign-in area afterwards, as that would
// hide vipObj again.
void SignInPanelView::OpenVip() {
    SignInPanelViewComponent& view = Widgets();
    view.vipShow->Init(this);
    Hide(view.monthShow);
    Show(view.vipObj);
    Hide(view.signinObj);
}

// The reverse of the swap in OpenVip and OnMonthBtn: one area is hidden whenever the other is
// shown.
void SignInPanelView::ShowSignInArea() {
    Hide(Widgets().vipObj);
    Show(Widgets().signinObj);
}

void SignInPanelView::BackUI() {
    Back(UICloseMode::Hide);
}

}  // namespace Game::UI
