/*
 * Holds the battle at the moment a role has fallen and ends either in BattleFlow's RoleRevive or
 * in its GameEnd with defeat. OnOpen picks one of two courses: a count-down with buttons to pay,
 * press the advert or give up, or a duel's short wait that revives without a choice. Both count in
 * curSecond on the one timer slot, which OnClose stops. The ways out go through GetUpAndClose or
 * Defeat.
 */
#include "ui/popups/pop_revive.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave_pvp.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

constexpr std::string_view kAdPosition = "fuhuo_ad";
constexpr float kMaskFade = 1;

// Asked afresh at each use, so OnAdBtn follows the flag as it stands at the press, not as it was
// at opening.
bool IsFreeRevive() {
    return BattleRoleCtrl::Instance().isFreeRevive;
}

/// A choice that outlives the battle would spend a card on a role that can no longer get up.
void CloseAdCardChoice() {
    const std::string name = EnumName(PopName::PopUseAdItem);
    for (const Ref<PopPanel>& pop : PopPanel::pops()) {
        if (pop && pop->popPanelInfo.name == name) pop->Close();
    }
}

}  // namespace

TORVEX_TYPE(PopRevive, PopPanel, normalObj, pvpObj, text1, text2, cdText, cdText2, demonGoldText, rebronText, demonBtn,
            adBtn, cancelBtn, second);

void PopRevive::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    demonBtn->onClick.Add(Bind(this, &PopRevive::OnPay));
    cancelBtn->onClick.Add(Bind(this, &PopRevive::OnGiveUp));
    adBtn->onClick.Add(Bind(this, &PopRevive::OnAdBtn));
    curSecond = second;
}

void PopRevive::OnOpen(const Args&) {
    rebronCount = BattleValueCtrl::Instance().data->rebronCount;
    const bool isPvp = BattleModeSystem::Instance().IsDuel();
    GameObjectEx::ShowIfOrHide(pvpObj, isPvp);
    GameObjectEx::ShowIfOrHide(normalObj, !isPvp);
    rebronText->SetText(std::to_string(rebronCount));
    // canAd_ is down from a press of the advert button until onReport comes, and an opening in
    // between is not reported as shown.
    if (canAd_) AdvertOffer::ReportShown(kAdPosition);

    const bool isFree = IsFreeRevive();
    text1->SetText(ToLocalizationText(isFree ? "extips98" : "extips85"));
    text2->SetText(ToLocalizationText(isFree ? "extips99" : "adtips1"));
    // Last: the PVP wait may revive the role, and close, at once.
    isPvp ? PvpInfoShow() : SetNormal();
}

void PopRevive::OnClose() {
    // The repeat has no end of its own: without this, ticks after a revive would go on to Defeat.
    timeTask_.Stop();
    if (const Ref<BattlePanelView> hud = BattlePanelView::panelView) {
        GameObjectEx::Hide(hud->Widgets().notices->mammonTransferOpen);
    }
}

void PopRevive::SetNormal() {
    curSecond = second;
    cdText->SetText(std::to_string(curSecond));
    if (IsFreeRevive()) {
        count = 0;
        demonGoldText->SetText(ToLocalizationText("monthlycard33"));
    } else {
        count = CommonSystem::Instance().commonData->reliveCost;
        demonGoldText->SetText(ToLocalizationTextFormat("exw31", count));
    }
    StartCountDown(second);
}

/// Goes on from the seconds left.
void PopRevive::StartCountDown(int ticks) {
    // The argument only decides whether to start; OnTick counts curSecond, which stays as it is
    // here. Resumed with 7 left, the first tick shows 6.
    if (ticks < 1) return;
    timeTask_.Repeat(1, Bind(this, &PopRevive::OnTick));
}

void PopRevive::OnTick() {
    --curSecond;
    AudioSystem::PlayAudio("us_jishi1");
    cdText->SetText(std::to_string(curSecond));
    if (curSecond > 0) return;

    FadeMaskOut();
    Defeat();
}

void PopRevive::PvpInfoShow() {
    if (BattleWave_PvP::timeLong < 1) {
        FadeMaskOut();
        GetUpAndClose();
        return;
    }

    curSecond = kPvpWait;
    cdText2->SetText(std::to_string(curSecond));
    timeTask_.Repeat(1, Bind(this, &PopRevive::OnPvpTick));
}

void PopRevive::OnPvpTick() {
    --curSecond;
    AudioSystem::PlayAudio("us_jishi1");
    cdText2->SetText(std::to_string(curSecond));
    // Ends on whichever comes first, five ticks or timeLong below 1: if timeLong drops to 0 while
    // curSecond is 3, the role gets up on that tick.
    if (curSecond > 0 && BattleWave_PvP::timeLong >= 1) return;

    FadeMaskOut();
    GetUpAndClose();
}

void PopRevive::OnPay() {
    // Comes before the charge, so nothing is spent when no revive is left. A refusal here or below
    // leaves the window open and the count-down running.
    if (rebronCount < 1) {
        WzMessage::ShowMsgById("extips86");
        return;
    }
    if (!PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, count, nullptr, "revive")) {
        WzMessage::ShowMsgById("uist04");
        return;
    }
    ReviveAndClose();
}

void PopRevive::OnGiveUp() {
    Defeat();
}

void PopRevive::OnAdBtn() {
    if (IsFreeRevive()) {
        timeTask_.Stop();
        FadeMaskOut();
        ReviveAndClose();
        return;
    }

    // Kept as a member because the reward is claimed later, in OnAdBtnEnd. Nothing here stops the
    // count-down before a video starts, so it can run out while a card is being offered, and
    // Defeat has to close that choice.
    adItem_ = ADSystem::Instance().GetItemBuyType(ADType::AD_Revive);
    canAd_ = false;
    const AdvertOffer offer{
        .type = ADType::AD_Revive,
        .position = kAdPosition,
        .onCardUsed = Bind(this, &PopRevive::OnAdBtnEnd),
        .onRewarded = Bind(this, &PopRevive::OnAdBtnEnd),
        .onVideo = Bind(this, [this] { timeTask_.Stop(); }),
        .onReport = Bind(this, [this] { canAd_ = true; }),
        // Offered a card and then no video: the count-down picks up from where it stood.
        .onNoVideo = Bind(this, [this] { StartCountDown(curSecond); }),
    };
    offer.Press(adItem_);
}

/// The advert, or a card in its place, has paid for the revive.
void PopRevive::OnAdBtnEnd() {
    // An answer can come after the count-down has already brought defeat; then the role must not
    // get up and no reward is claimed.
    if (!isOpen()) return;
    ReviveAndClose();
    if (adItem_) adItem_->GetReward();
}

void PopRevive::ReviveAndClose() {
    GetUpAndClose();
    AudioSystem::PlayAudio("us_chongsheng");
}

void PopRevive::GetUpAndClose() {
    Close();
    BattleFlow::Instance().RoleRevive();
}

void PopRevive::Defeat() {
    Close();
    CloseAdCardChoice();
    // Set before GameEnd, so that code run by the ending already finds it.
    BattleMediation::isRoleDieAndDefeat = true;
    BattleFlow::Instance().GameEnd(BattleResult::Defeat);
}

void PopRevive::FadeMaskOut() {
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, kMaskFade);
}

}  // namespace Game::UI
