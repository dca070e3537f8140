/*
 * Runs the lobby's windows for quitting, for finished tasks and achievements, and for the free
 * trial. The finish window joins its opener's messages with those waiting in AchievementSystem and
 * TaskSystem into showList, then takes them off the front one at a time. One timer brings the next
 * message, another ends the window, and a tap can do either early. Its OnClose empties both
 * systems' lists, so messages already shown are not queued again.
 */
#include "ui/popups/lobby_popups.h"

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/shop_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/wz_message.h"
#include "ui/shop/month_code_item.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

constexpr char kFinishSound[] = "us_wancheng";
/// Argument 1 takes the opener's messages.
constexpr int kUseMessages = 1;

constexpr float kTrialToastSeconds = 1.5F;

void Append(std::vector<std::string>& list, std::vector<std::string>& from) {
    list.insert(list.end(), from.begin(), from.end());
}

}  // namespace

TORVEX_TYPE(PopExit, PopPanel, exitBtn, closeBtn);
TORVEX_TYPE(PopFinishTip, PopPanel, showText, unlockText, jumpBtn, animations, showTime, rankUP);
TORVEX_TYPE(PopGiftFreeTrial, PopPanel, buyBtn, nameText, desctext, monthCodeItem);

void PopExit::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    // Calls the callback directly, because Answer would close the window first.
    exitBtn->onClick.Add(Bind(this, [this] { CallbackAt(0)(); }));
    closeBtn->onClick.Add(Closer());
}

void PopFinishTip::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    showList.clear();
    jumpBtn->onClick.Add(Bind(this, &PopFinishTip::OnJump));
}

void PopFinishTip::OnOpen(const Args& args) {
    showArgs = args;
    if (args.size() >= 2 && ToInt(args[1]) == kUseMessages && args[0].Is<Args>()) {
        for (const Value& message : args[0].As<Args>()) {
            showList.push_back(message.ToString());
        }
    }
    Append(showList, AchievementSystem::Instance().showMsg);
    Append(showList, TaskSystem::Instance().showMsgList);
    AudioSystem::PlayAudio(kFinishSound);

    // An opening that finds the lists emptied by an earlier one has nothing to show, and so does not stay.
    if (showList.empty()) {
        Close();
        return;
    }
    // The length is taken before ShowTipText removes the first message: 4 messages of 3 seconds
    // close after 12.
    selfeCloseTask_.Start(showTime * static_cast<float>(showList.size()), Bind(this, [this] { Close(); }));
    ShowTipText();
}

void PopFinishTip::ShowTipText() {
    if (showList.empty()) return;
    SetText(showList.front());
    showList.erase(showList.begin());
    Show(jumpBtn);
    showOneTask_.Start(showTime, Bind(this, &PopFinishTip::ShowNext));
}

void PopFinishTip::ShowNext() {
    // On the last message the timer finds nothing waiting, and the text stays up until
    // selfeCloseTask_ closes the window.
    if (showList.empty()) return;
    AudioSystem::PlayAudio(kFinishSound);
    ShowTipText();
    for (const Ref<TweenAnimation>& animation : animations) {
        animation->Restart();
    }
}

void PopFinishTip::SetText(const std::string& message) {
    showText->SetText(message);
    Show(showText);
    Hide(unlockText);

    const PlayerSystem& player = PlayerSystem::Instance();
    if (player.level() >= player.GetOpenMaxLevel()) return;
    const std::string rankUpName = ToLocalizationText(rankUP);
    // The message carries no type, so a rank-up is known by comparing its whole localized text. It
    // matches only if the sender built it from the same format and name.
    if (message != ToLocalizationTextFormat("extips29", rankUpName)) return;

    // The message parameter refers to the first element of showList, and push_back may move the
    // elements, so message must not be read from here on.
    showList.push_back(rankUpName);
    // A rank whose value is 2 is shown as 3.
    unlockText->SetText(ToLocalizationTextFormat("exw80", static_cast<int>(player.rank()) + 1));
    Show(unlockText);
    Hide(showText);
}

void PopFinishTip::OnJump() {
    // Nothing waits, so the message on screen is the last one and the tap closes the window.
    if (showList.empty()) {
        Close();
        Hide(jumpBtn);
        return;
    }
    // One tap shows the next message; none is passed over unseen.
    ShowNext();
}

void PopFinishTip::OnClose() {
    Hide(jumpBtn);
    AchievementSystem::Instance().showMsg.clear();
    TaskSystem::Instance().showMsgList.clear();
    showList.clear();
    // Stopped so that neither timer acts on the window after it has closed.
    selfeCloseTask_.Stop();
    showOneTask_.Stop();
}

void PopGiftFreeTrial::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopGiftFreeTrial::OnBuyBtn));
}

void PopGiftFreeTrial::OnOpen(const Args& args) {
    monthCard = MonthCardSystem::Instance().GetFreeTrialCard();
    if (!monthCard) {
        Close();
        return;
    }
    // The gold card is shown as the first gold card of the product list.
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_MonthCard)) {
        const Ptr<Iap_MonthCard> card = product.As<Iap_MonthCard>();
        if (!card || card->cardType != MonthCardType::Gold) continue;
        // Only fills the displayed card; the purchase goes through monthCard.
        if (monthCodeItem) monthCodeItem->Init(card);
        break;
    }
    const Ptr<IapData>& data = monthCard->iapData;
    // Without shop data both texts are blanked, so none from an earlier opening remains.
    nameText->SetText(data ? ToLocalizationText(data->name) : "");
    desctext->SetText(data ? ToLocalizationText(data->describe) : "");
}

void PopGiftFreeTrial::OnBuyBtn() {
    if (monthCard) monthCard->Buy(Bind(this, &PopGiftFreeTrial::OnBuyResult));
}

void PopGiftFreeTrial::OnBuyResult(IapBuyResult result, Ptr<Iap> product) {
    // Any result but Success leaves the window open, so the player can tap buy again.
    if (result != IapBuyResult::Success) {
        WzMessage::ShowMsgById("extips11", kTrialToastSeconds, NotifyType::Top, NotifySubType::Red);
        return;
    }
    WzMessage::ShowMsgById("extips10", kTrialToastSeconds, NotifyType::Top, NotifySubType::Blue);
    Close();
}

}  // namespace Game::UI
