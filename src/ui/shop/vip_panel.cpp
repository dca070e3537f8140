/*
 * Drives the screen with the month card tab and the VIP level tab, and fills the latter. The
 * screen's view opens on the month tab and switches by hiding one tab and calling Init on the
 * other, so Init runs at each switch. VipPanelShow::Init loads the level table and the player's
 * own row, then shows that level. The arrows move curIndex through the table, while vipData stays
 * on the player's level and decides the lock, the tint and the current-level effect. Levels serve
 * directly as indices into vipDatas and icons.
 */
#include "ui/shop/vip_panel.h"

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/rewards/reward.h"
#include "game/shop/vip_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/shop/month_code_item.h"

namespace Game::UI {

TORVEX_SCREEN(VipPanel, vipPanelShow, monthCodeShow, vipBtn, monthBtn, vipSelectShow, monthSelectShow);
TORVEX_TYPE(VipPanelShow, Component, icon, lockIcon, lockColor, infoBtn, upLevelBtn, leftBtn, rightBtn, rewardBtn,
            curVipLevel, curPoint, maxCount, curEffect, vipSlider, upTexts, everyDayTexts, icons, tweens);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kOpenSound[] = "us_vipding";

/// Shows a localised key in each text while keys remain, and hides the rest.
void FillTexts(const std::vector<Ref<Text>>& texts, const std::string& keys) {
    // The empty case is decided here, so that an empty string gives no entries at all, whatever
    // Split makes of it, and every text is hidden. With keys "a_b" and three texts, the first two
    // are shown and the third hidden; keys beyond the last text are dropped.
    const std::vector<std::string> list = keys.empty() ? std::vector<std::string>() : Split(keys, '_');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ShowIfOrHide(texts[i], i < list.size());
        if (i < list.size()) texts[i]->SetText(ToLocalizationText(list[i]));
    }
}

}  // namespace

void VipPanelPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    Widgets().monthBtn->onClick.Add(Bind(this, &VipPanelPanelView::OnMonthBtn));
    Widgets().vipBtn->onClick.Add(Bind(this, &VipPanelPanelView::OnVipBtn));
}

void VipPanelPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    OnMonthBtn();
}

void VipPanelPanelView::OnMonthBtn() {
    VipPanelPanelViewComponent& view = Widgets();
    view.monthCodeShow->Init();
    Hide(view.vipPanelShow);
    Hide(view.vipSelectShow);
    Show(view.monthSelectShow);
}

void VipPanelPanelView::OnVipBtn() {
    VipPanelPanelViewComponent& view = Widgets();
    // Only the month tab is hidden by hand: VipPanelShow::Init shows or hides its own object,
    // depending on whether the player's level is found.
    Hide(view.monthCodeShow);
    // The tab is filled as it is shown: it would otherwise stay empty.
    view.vipPanelShow->Init(this);
    Show(view.vipSelectShow);
    Hide(view.monthSelectShow);
}

void VipPanelPanelView::BackUI() {
    Back(UICloseMode::Hide);
}

void VipPanelShow::OnCreated() {
    infoBtn->onClick.Add(Bind(this, &VipPanelShow::OnInfoBtn));
    // Both arrows share OnBtn and differ only in the step, -1 or 1.
    leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    upLevelBtn->onClick.Add(Bind(this, &VipPanelShow::OnLevelUpBtn));
    rewardBtn->onClick.Add(Bind(this, &VipPanelShow::OnRewardBtn));
}

int VipPanelShow::PlayerLevel() const {
    // Level 0 stands in until Init has found the player's row.
    return vipData ? vipData->level : 0;
}

void VipPanelShow::Init(Ref<PanelView> host) {
    AudioSystem::PlayAudio(kOpenSound);
    VipSystem& vip = VipSystem::Instance();
    vipDatas = vip.GetVipDatas();
    vipData = vip.GetVipDataByPlayerVipId();
    panelView = host;
    // An ID that matches no level hides the tab and leaves before anything below reads vipData.
    if (!vipData) {
        GameLog::LogWarningFormat("VipPanelShow: no VIP level has the ID {0}", vip.playerVipData()->vipId);
        Hide(this);
        return;
    }

    ChangeInfo(vipData->level);
    SetSlider();
    // Must be set before SetBtnShow, which derives the arrows and the effect from it. Init thereby
    // drops the page the player had last turned to.
    curIndex = vipData->level;
    SetBtnShow();
    Show(curEffect);
    curPoint->SetText(std::to_string(vip.curVipCount()));
    maxCount->SetText(Format("/{0}", vip.GetNextLevelCount(vipData->level)));
    ShowIfOrHide(lockIcon, vipData->level < curIndex);
    // OnBtn may have left the badge tinted with lockColor from another level.
    icon->color = kWhite;
    curVipLevel->SetText(ToLocalizationTextFormat("viptips11", vipData->level));
    ShowIfOrHide(rewardBtn, vip.canGetEveryDayReward());
    Show(this);
}

void VipPanelShow::ChangeInfo(int level) {
    // at() throws when the level has no row. OnBtn tests the range before it calls, and Init
    // passes the level of the player's own row.
    const Ptr<VipData>& row = vipDatas.at(static_cast<std::size_t>(level));
    if (static_cast<std::size_t>(level) < icons.size()) {
        icon->sprite = UICache::GetSprite(icons[static_cast<std::size_t>(level)]);
    }
    // The description holds two groups parted by a bar, each with keys parted by underscores:
    // "a_b|c" puts a and b into upTexts and c into everyDayTexts. Without a bar, every text of the
    // second group is hidden.
    const std::vector<std::string> parts = Split(row->describe, '|');
    FillTexts(upTexts, parts.empty() ? std::string() : parts[0]);
    FillTexts(everyDayTexts, parts.size() > 1 ? parts[1] : std::string());
}

void VipPanelShow::SetSlider() {
    VipSystem& vip = VipSystem::Instance();
    // The maximum is what the level after the player's needs, so the bar follows the player's own
    // progress and does not change while other levels are paged through.
    vipSlider->SetMaxValue(static_cast<float>(vip.GetNextLevelCount(PlayerLevel())));
    vipSlider->SetValue(static_cast<float>(vip.curVipCount()));
}

void VipPanelShow::SetBtnShow() {
    ShowIfOrHide(curEffect, curIndex == PlayerLevel());
    ShowIfOrHide(leftBtn, curIndex > 0);
    // With eight levels the right arrow is hidden at index 7 and the left one at 0, which keeps
    // the steps inside the table. The size is cast before 1 is taken off, so an empty table gives
    // -1 and not a huge unsigned number.
    ShowIfOrHide(rightBtn, curIndex < static_cast<int>(vipDatas.size()) - 1);
}

void VipPanelShow::OnBtn(int count) {
    curIndex += count;
    if (curIndex >= 0 && curIndex < static_cast<int>(vipDatas.size())) {
        ChangeInfo(curIndex);
    } else {
        curIndex = count < 1 ? 0 : static_cast<int>(vipDatas.size());
    }
    SetBtnShow();
    // Levels above the player's get the lock. The tint below is wider: levels already passed are
    // coloured with lockColor too.
    ShowIfOrHide(lockIcon, curIndex > PlayerLevel());
    icon->color = curIndex == PlayerLevel() ? kWhite : lockColor;
    for (const Ref<TweenAnimation>& tween : tweens) {
        // Restarted on each step, so the animation plays for every page turned.
        if (tween) tween->Restart();
    }
}

void VipPanelShow::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::VipPanel}).SetBlur(true), PopType::Now);
}

void VipPanelShow::OnLevelUpBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopVipLevelUp, {UIName::VipPanel})
                   .SetBlur(true)
                   .AddListener(Bind(this, &VipPanelShow::LeaveHost)),
               PopType::Now);
}

void VipPanelShow::LeaveHost() {
    // Runs as the level-up pop-up's listener and closes the whole screen, not just this tab; a
    // panel without a host stays where it is.
    if (panelView) panelView->Back(UICloseMode::Hide);
}

void VipPanelShow::OnRewardBtn() {
    reward = VipSystem::Instance().TryGetEveryDayReward();
    // Hidden before the result is tested, so the button goes away whether or not a reward was
    // given.
    Hide(rewardBtn);
    // Nothing was due: there is nothing to show.
    if (!reward) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {reward->GetAllItemShow()}).SetBlur(true), PopType::Now);
    GameLog::LogFormat("vip界面--->>>领取每日奖励id={0}", reward->rewardId);
}

void VipPanelShow::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    // Leaves the tab hidden for the next opening, which starts on the month tab.
    Hide(this);
}

}  // namespace Game::UI
