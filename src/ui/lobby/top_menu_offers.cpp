// The offer buttons in the middle of the top bar: the gift packs, the advert, the experience cards and the recruit
// tasks, and the month-card rewards handed out when the bar opens.

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/engagement/recruit_task_system.h"
#include "game/items/currency_info.h"
#include "game/items/exp_card.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/num_change.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {
namespace {

/// The advert button's picture once the player has bought anything.
constexpr char kNoAdSprite[] = "video-off";

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Level whose player record must be passed before `SetAdButton` shows the advert button;
// `OnBuyIapSuccess` tests `kPaidAdvertLevel` instead.
constexpr int kAdvertLevel = 110104;
constexpr int kPaidAdvertLevel = 210101;
constexpr int kGiftLevel = 110105;
constexpr int kGiftProduct = 130002;
constexpr int kMonthCardPriority = 6;
constexpr float kSavingPotWait = 2;
constexpr float kSoulRollDelay = 0.17f;
constexpr float kSoulGainSeconds = 1.17f;
constexpr float kBuySuccessSeconds = 1.91f;
constexpr float kExpTaskCd = 3600;
// Offset from the experience button to its description box. Only x and y are added; the box's z is
// set to 0 separately.
constexpr Vector3 kExpBoxShift{359, -150, 0};
constexpr int kLastRecruitDay = 5;

// A duration split for display. Minutes and seconds stay below 60, while hours are not wrapped
// into days and can pass 24.
struct Clock {
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Integer division drops the remainder at each step: 3725 gives 3725 / 3600 = 1 hour, 3725 / 60 =
// 62 and 62 % 60 = 2 minutes, and 5 seconds. Negative input would give negative parts, so
// `CountdownText` clamps before calling.
Clock ClockOf(std::int64_t seconds) {
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

bool HasActiveExpCard() {
    return !ExpCard::expCardDic().empty();
}

}  // namespace

// Time below zero reads as 00:00:00, and long spans keep counting in hours: 90061 seconds becomes
// 25:01:01.
std::string CountdownText(std::int64_t seconds) {
    const Clock clock = ClockOf(std::max<std::int64_t>(seconds, 0));
    return Format("{0:00}:{1:00}:{2:00}", clock.hours, clock.minutes, clock.seconds);
}

// Bounds the raw game time to the days the label can name: 0 becomes 1, 3 stays 3, and 9 becomes
// 5.
int RecruitDay(int gameTime) {
    return std::clamp(gameTime, 1, kLastRecruitDay);
}

// Without a pack the widgets stay as they are. A pack that is not `New` has no countdown here, so
// its button is shown at once, and the level test at the end applies only to `New` packs.
void TopMenuPanelView::SetLimiteTime() {
    const Ptr<Iap_GiftPackage> pack = GiftPackPushSystem::Instance().GetLastGiftPackage();
    if (!pack) return;
    const TopMenuPanelViewComponent& view = Widgets();
    if (pack->giftPackageType != GiftPackageType::New) {
        Show(view.giftBtn);
        return;
    }
    if (pack->GetCountdown() < 1) {
        Hide(view.giftBtn);
    } else {
        // This method can run again, for instance as the listener set in `OnGiftBtn`, so the
        // earlier task is stopped first; otherwise two tasks would write the same label.
        StopLimiteTask();
        limiteTask = TimeTask::Allocate(1, -1, false);
        limiteTask->SetIgnoreTimeScale(true);
        // The lambda holds the pack found now, so the label keeps following that pack even if
        // `GetLastGiftPackage` later returns another. The time left is read from the pack on every
        // run instead of being counted down here.
        limiteTask
            ->AddEndListener(Bind(this,
                                  [this, pack] {
                                      const TopMenuPanelViewComponent& widgets = Widgets();
                                      Show(widgets.limiteTime);
                                      const int countdown = pack->GetCountdown();
                                      ShowIfOrHide(widgets.giftBtn, countdown > 0);
                                      // On expiry the task ends itself and both the button and the
                                      // label disappear. The text is still written afterwards, as
                                      // 00:00:00, on the hidden label.
                                      if (countdown < 1) {
                                          StopLimiteTask();
                                          Hide(widgets.limiteTime);
                                      }
                                      widgets.limiteTime->SetText(CountdownText(countdown));
                                  }))
            .Start();
    }
    // The opening level of the highest chapter the player has reached; its data must exist for the
    // button to show.
    const Ptr<LevelData> firstLevel = LevelSystem::Instance().GetLevelData([](const LevelData& level) {
        return level.chapter == PlayerSystem::Instance().maxChapter() && level.index == 1;
    });
    const Ptr<LevelInfoInBattle> gate =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, 1, kGiftLevel);
    // Settles the button for a `New` pack, overriding the `Hide` above if needed: the first level
    // must exist, the gate level must be found and unlocked, and time must be left. The null tests
    // come first because `gate` is dereferenced after them.
    ShowIfOrHide(view.giftBtn, firstLevel && gate && gate->isUnlock && pack->GetCountdown() > 0);
}

// Clearing the pointer makes repeated calls harmless, which the pack handlers rely on when no
// countdown is running.
void TopMenuPanelView::StopLimiteTask() {
    if (limiteTask) limiteTask->Stop();
    limiteTask = nullptr;
}

void TopMenuPanelView::OnGiftBtn() {
    SendClosePop();
    if (const Ptr<Iap_GiftPackage> pack = GiftPackPushSystem::Instance().GetLastGiftPackage()) {
        PopPanelInfo info = PopPanel::Create(PopName::PopNewGiftPackage, {pack}).SetBlur(true);
        // Only a `New` pack carries a countdown, so only its window gets the listener that sets up
        // the button and the timer again.
        if (pack->giftPackageType == GiftPackageType::New)
            info.AddListener(Bind(this, &TopMenuPanelView::SetLimiteTime));
        UIMgr::Pop(std::move(info), PopType::Now);
    }
    SetAnalyticsSDK("click_offer", "anniu_offer");
}

void TopMenuPanelView::OnGiftBtn1() {
    // A missing product shows nothing; one that is no gift pack opens the window without a pack.
    const Ptr<Object> product = IapSystem::Instance().GetIapById(kGiftProduct);
    if (!product) return;
    const Ptr<Iap_GiftPackage> pack = product.As<Iap_GiftPackage>();
    UIMgr::Pop(PopPanel::Create(PopName::PopNewGiftPackage, {pack}).SetBlur(true), PopType::Now);
}

// A pack of another type replaces a running countdown, so the task and its label go before the
// button is shown. A null pack hides the button.
void TopMenuPanelView::OnGiftPackPushed(Ptr<Iap_GiftPackage> pack) {
    if (pack && pack->giftPackageType != GiftPackageType::New) {
        StopLimiteTask();
        Hide(Widgets().limiteTime);
    }
    ShowIfOrHide(Widgets().giftBtn, static_cast<bool>(pack));
}

void TopMenuPanelView::OnGiftPackInserted(Ptr<Iap_GiftPackage> pack) {
    if (!pack) return;
    Show(Widgets().giftBtn);
    const bool isNew = pack->giftPackageType == GiftPackageType::New;
    if (!isNew) StopLimiteTask();
    ShowIfOrHide(Widgets().limiteTime, isNew);
}

// The countdown ends whatever was bought, even for a null pack, but the button is hidden only when
// the bought pack was `New`.
void TopMenuPanelView::OnGiftPackPurchased(Ptr<Iap_GiftPackage> pack) {
    StopLimiteTask();
    Hide(Widgets().limiteTime);
    if (pack && pack->giftPackageType == GiftPackageType::New) Hide(Widgets().giftBtn);
}

// A purchase hides the button even if a pack remains. Closing without buying keeps the button, and
// the countdown label follows the type of the latest pack.
void TopMenuPanelView::OnGiftPopClose(bool isBuy) {
    const Ptr<Iap_GiftPackage> pack = GiftPackPushSystem::Instance().GetLastGiftPackage();
    if (isBuy || !pack) {
        Hide(Widgets().giftBtn);
        return;
    }
    const bool isNew = pack->giftPackageType == GiftPackageType::New;
    if (!isNew) StopLimiteTask();
    ShowIfOrHide(Widgets().limiteTime, isNew);
    Show(Widgets().giftBtn);
}

void TopMenuPanelView::OnBuyIap() {
    // After any purchase the advert button shows the picture without adverts.
    Widgets().adImage->sprite = UICache::GetSprite(kNoAdSprite);
    ShowIfOrHide(Widgets().giftBtn, static_cast<bool>(GiftPackPushSystem::Instance().GetLastGiftPackage()));
}

// Same test as `SetAdButton` but on another level, so the two can disagree for one player, and the
// one that ran last decides.
void TopMenuPanelView::OnBuyIapSuccess() {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(kPaidAdvertLevel);
    ShowIfOrHide(Widgets().adBtn, record && record->isPass && IapSystem::Instance().IsShowADItem());
}

void TopMenuPanelView::SetAdButton() {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(kAdvertLevel);
    ShowIfOrHide(Widgets().adBtn, record && record->isPass && IapSystem::Instance().IsShowADItem());
}

void TopMenuPanelView::SetExpButton() {
    ShowIfOrHide(Widgets().expBtn, HasActiveExpCard());
}

// The button is settled first, so without an active card it is hidden and no timer starts. With
// one, a single check follows after `kExpTaskCd`; a card removed sooner is handled by
// `OnExpCardRemoved`.
void TopMenuPanelView::StartExpButton() {
    SetExpButton();
    if (!HasActiveExpCard()) return;
    if (expTask) expTask->Stop();
    expTask = TimeTask::Allocate(kExpTaskCd, 1);
    expTask->AddEndListener(Bind(this, &TopMenuPanelView::SetExpButton)).Start();
}

void TopMenuPanelView::OnUseExpCard() {
    Show(Widgets().expBtn);
}

// The description box is rewritten only while it is open, and this refresh leaves out the minutes
// that opening it shows.
void TopMenuPanelView::OnExpCardRemoved(Ptr<ExpCard>) {
    SetExpButton();
    if (isOpenExpCard) FillDescTexts(ExpCardLines(false));
}

// Builds one line per active card that also has a saved player record, in the order of the card
// dictionary. `withMinutes` adds the minutes and also turns on the log entry for cards without a
// record.
std::vector<std::string> TopMenuPanelView::ExpCardLines(bool withMinutes) const {
    std::vector<std::string> lines;
    const std::vector<Ptr<PlayerExpCardData>> records = DataSystem::GetPlayerTable<PlayerExpCardData>()->All();
    if (records.empty()) return lines;
    for (const auto& [itemId, card] : ExpCard::expCardDic()) {
        const bool hasRecord =
            std::ranges::any_of(records, [id = itemId](const auto& record) { return record->itemId == id; });
        if (!hasRecord) {
            if (withMinutes) GameLog::LogFormat("UI--->>>Top栏expdic,key={0}的物品没找到", itemId);
            continue;
        }
        const Ptr<ItemData> item = ItemSystem::Instance().GetItemDataById(itemId);
        // An item without a line of its own for the bar is named instead.
        const std::string describe =
            !item ? std::string() : ToLocalizationText(item->describe2.empty() ? item->name : item->describe2);
        // A card without a timer counts as zero time left. With 5400 left the clock is 1 hour 30
        // minutes: the long form shows both, the short form only the 1.
        const Clock clock = ClockOf(card->timeTask ? card->timeTask->LeftCount() : 0);
        if (withMinutes) {
            lines.push_back(Format("{0}{1}{2}{3}{4}{5}", describe, ToLocalizationText("newbie04"), clock.hours,
                                   ToLocalizationText("H"), clock.minutes, ToLocalizationText("M")));
        } else {
            lines.push_back(
                Format("{0}{1}{2}{3}", describe, ToLocalizationText("newbie04"), clock.hours, ToLocalizationText("H")));
        }
    }
    return lines;
}

// The number of text widgets is the limit: with three widgets, two lines fill the first two and
// hide the third, while a fourth line would be dropped.
void TopMenuPanelView::FillDescTexts(const std::vector<std::string>& lines) {
    const std::vector<Ref<Text>>& texts = Widgets().descTexts;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i < lines.size()) texts[i]->SetText(lines[i]);
        ShowIfOrHide(texts[i], i < lines.size());
    }
}

void TopMenuPanelView::OnAdOrExpBtn() {
    // Set before anything is shown, so that `OnExpCardRemoved` knows to refresh the lines until
    // `OnAdOrExpCloseBtn` clears it.
    isOpenExpCard = true;
    FillDescTexts(ExpCardLines(true));
    const TopMenuPanelViewComponent& view = Widgets();
    // The box is placed from the button's current position on each opening: a button at (100, 500)
    // puts it at (459, 350).
    const Vector3 button = view.expBtn->Owner().Position();
    view.adOrExpObj->SetPosition({button.x + kExpBoxShift.x, button.y + kExpBoxShift.y, 0});
    Show(view.adOrExpObj);
    Show(view.adOrExpCloseBtn);
}

void TopMenuPanelView::OnAdOrExpCloseBtn() {
    Hide(Widgets().adOrExpObj);
    Hide(Widgets().adOrExpCloseBtn);
    isOpenExpCard = false;
}

void TopMenuPanelView::SetRecruitTask() {
    // The unlock record holds the played animation; without a record the button stays hidden.
    ShowIfOrHide(Widgets().recruitTaskBtn, UnlockFunctionSystem::Instance().IsPlayAni(FunctionName::RecruitTask) &&
                                               !RecruitTaskSystem::Instance().IsRecruitTaskOver());
    ShowRecruitDay();
}

// Missing statistics count as game time 0, which `RecruitDay` raises to day 1.
void TopMenuPanelView::ShowRecruitDay() {
    const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
    OnGameTimeChange(statistics ? statistics->gameTime : 0);
}

void TopMenuPanelView::OnGameTimeChange(int day) {
    Widgets().recruitDayText->SetText(ToLocalizationTextFormat("signin09", RecruitDay(day)));
}

void TopMenuPanelView::TryPopMonthCardRewards() {
    // They are paid as they are handed out: quitting before the queued window opens must not lose them.
    const std::vector<Ptr<Reward>> rewards = MonthCardSystem::Instance().PayMonthCardRewards();
    if (rewards.empty()) return;
    // One reward can yield several rows; they are joined in reward order into a single list for
    // one window.
    ItemShows rows;
    for (const Ptr<Reward>& reward : rewards) {
        const ItemShows shows = reward->GetAllItemShow();
        rows.insert(rows.end(), shows.begin(), shows.end());
    }
    // The month-card window waits in the queue, and its listener then opens the item list at once.
    // `rows` is captured by copy because the local list is gone by then.
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopMonthCode, kMonthCardPriority)
                   .AddListener(Bind(this,
                                     [this, rows] {
                                         UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {SetSpecialList(rows)}),
                                                    PopType::Now);
                                     })),
               PopType::Queue);
}

void TopMenuPanelView::SetSavingPot() {
    // While unlock presentations are still to play, the pot shows a moment later, however many of them wait.
    if (UnlockFunctionSystem::Instance().GetNeedPlayAniFunctionNames().empty()) return RefreshSavingPot();
    // Restarting the wait drops the pending refresh, so repeated calls lead to one refresh, timed
    // from the last call.
    if (aniTT) aniTT->Stop();
    aniTT = TimeTask::Allocate(kSavingPotWait, 1);
    aniTT->AddEndListener(Bind(this, &TopMenuPanelView::RefreshSavingPot)).Start();
}

// No current pot, or one that reports it should not show, hides the button. The extra icons appear
// only when the pot's souls are at their maximum.
void TopMenuPanelView::RefreshSavingPot() {
    const Ptr<Iap_SavingPot> pot = SavingPotSystem::Instance().curSavingPot;
    const TopMenuPanelViewComponent& view = Widgets();
    if (!pot || !pot->isShow()) {
        Hide(view.savingPotBtn);
        return;
    }
    Show(view.savingPotBtn);
    for (const Ref<Image>& icon : view.savingIcons)
        ShowIfOrHide(icon, pot->IsSoulMax());
}

void TopMenuPanelView::OnSavingPotBtn() {
    SendClosePop();
    // The balance must be taken before the window opens, because `OnSavingPotBought` works out the
    // gain by subtracting it from the balance after the purchase.
    befoSoul = PlayerSystem::Instance().currencyInfo()->soulFragment;
    UIMgr::Pop(PopPanel::Create(PopName::PopSavingPot)
                   .SetBlur(true)
                   .AddListener(Bind(this, &TopMenuPanelView::OnSavingPotBought)),
               PopType::Now);
    SetAnalyticsSDK("click_piggy", "anniu_piggy");
}

// Plays the purchase effects from the balance saved in `OnSavingPotBtn`. With 120 before and 200
// now, the counter starts at 120, the gain reads +80, and the count rolls to 200 after 0.17. The
// gain disappears at 1.17 and the whole success display at 1.91.
void TopMenuPanelView::OnSavingPotBought() {
    const TopMenuPanelViewComponent& view = Widgets();
    Show(view.buySuccObj);
    // A hide still pending from an earlier purchase would close the display just opened, so it is
    // cancelled.
    if (savTask) savTask->Stop();
    AudioSystem::PlayAudio("us_linghunshi_donghua");
    Hide(view.savingPotBtn);
    const std::int64_t endSoul = PlayerSystem::Instance().currencyInfo()->soulFragment;
    const std::int64_t change = endSoul - befoSoul;
    view.soulCount->SetText(std::to_string(befoSoul));
    // A copy for the delayed roll, since pressing the pot button again would overwrite `befoSoul`.
    const std::int64_t from = befoSoul;
    TimeTask::Allocate(kSoulRollDelay, 1)
        ->AddEndListener(Bind(this,
                              [this, from, endSoul, change] {
                                  Widgets().soulChange->Init(from, endSoul, static_cast<int>(change));
                                  AudioSystem::PlayAudio("us_zhifu");
                              }))
        .Start();
    view.soul->SetText(Format("+{0}", change));
    Show(view.soulObj);
    TimeTask::Allocate(kSoulGainSeconds, 1)->AddEndListener(Bind(this, [this] { Hide(Widgets().soulObj); })).Start();
    // Kept in a member, unlike the two timers above, so that the next purchase can stop it.
    savTask = TimeTask::Allocate(kBuySuccessSeconds, 1);
    savTask->AddEndListener(Bind(this, [this] { Hide(Widgets().buySuccObj); })).Start();
}

void TopMenuPanelView::OnRecruitTaskBtn() {
    SendClosePop();
    UIMgr::Pop(PopPanel::Create(PopName::PopRecruitTask).SetBlur(true), PopType::Now);
}

}  // namespace Game::UI
