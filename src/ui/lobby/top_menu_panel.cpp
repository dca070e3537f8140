/*
 * Runs the bar that stays on top of the lobby screens: player name, level and experience,
 * currencies, vigor, and the buttons leading to other screens. OnInit binds the buttons and the
 * screen-open callback, OnRegistEvent and OnUnRegistEvent add and remove a matching set of game
 * listeners, and OnOpen fills in the current values. After that, events drive updates: currency
 * handlers roll from the remembered amounts to the new ones and then remember those. When a screen
 * opens, OnPanelOpen records it in topPanel and curUiNmae and applies the layout LayoutOf gives
 * for it. The button handlers rely on topPanel to hide the old screen before opening the next.
 */
#include "ui/lobby/top_menu_panel.h"

#include <cmath>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/guide/guide_locks.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "framework/ui/touch_util.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/common_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/engagement/battle_guide_system.h"
#include "game/engagement/guide_system.h"
#include "game/engagement/mail_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/exp_card.h"
#include "game/items/rewards/reward_rows.h"
#include "game/modes/battle_mode_main.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_property_change.h"
#include "game/progression/vigor_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "game/startup/gm.h"
#include "ui/character/gift_pack_queue.h"
#include "ui/character/player_panel.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/lobby/num_change.h"
#include "ui/lobby/wz_ui_manager.h"
#include "ui/shop/mall_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// RefreshNavigationLock keeps the pet and task buttons locked until the player's record for this
// level says it is passed.
constexpr int kNavigationLevel = 110105;
// Id of the one head frame that is drawn by frameEffect instead of a still sprite; see ShowFrame.
constexpr int kAnimatedFrame = 64;
// How long a "+N" label stays visible after a gain, in seconds.
constexpr float kGainSeconds = 1;
constexpr char kCoinSound[] = "us_zhifu";
// Shown in both vigor clocks when no recovery is running.
constexpr char kZeroClock[] = "00:00:00";
constexpr int kLevelUpPriority = 0;
constexpr float kRankUpTipsDelay = 8;
/// The middle items are laid out again this long after the bar opens.
constexpr float kRelayoutSeconds = 0.2f;

PlayerSystem& Player() {
    return PlayerSystem::Instance();
}

// Either card is enough on its own; the player need not hold both.
bool IsUnlimitedVigor() {
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    return cards.IsActiveMonthCard(MonthCardType::Superior) || cards.IsActiveMonthCard(MonthCardType::Gold);
}

// Rounds to the nearest whole second, so 59.6 seconds counts as 60. The result is negative if the
// given time lies ahead of the network clock.
std::int64_t SecondsSince(DateTime time) {
    return std::llround((TimeUtil::NetNow() - time).TotalSeconds());
}

/// The third item, the player block, the middle and the money for each screen. Empty leaves it as it was.
struct Layout {
    // True shows the vigor item, subject to SetVigorItemShow; false hides vigor, ore and medal
    // together through HideAllItem.
    std::optional<bool> vigor;  // false hides the third item
    std::optional<bool> player;
    std::optional<bool> middle;
    std::optional<bool> money;
};

// Two kinds of "no change" exist here: an empty result leaves the whole bar as the previous screen
// set it, while an empty field inside a Layout leaves just that group alone. Values are in field
// order: vigor, player, middle, money. LevelInfo, for instance, differs from Main by hiding the
// middle alone.
std::optional<Layout> LayoutOf(UIName name) {
    using enum UIName;
    // Inside this function the using-enum makes Player mean the screen name, hiding the Player()
    // helper above.
    switch (name) {
        case Main:
        case LevelChose:
        case ModeChose:
            return Layout{true, true, true, true};
        case LevelInfo:
            return Layout{true, true, false, true};
        case Player:
            // The player block and the money keep whatever state the previous screen left, so what
            // shows here depends on where the player came from.
            return Layout{false, std::nullopt, true, std::nullopt};
        case Mall:
        case PlayerRank:
            return Layout{false, false, false, false};
        case DivineSkill:
        case DevilGuide:
        case DevilInfo:
            return Layout{false, false, false, std::nullopt};
        case Deal:
        case PlayerUpGrade:
        case Pet:
        case HellWay:
        case Mail:
        case VipPanel:
        case BattleMode_Adversarial:
        case LordChallenge:
        case BattleModeLord:
        case SignIn:
            return Layout{false, true, false, true};
        case Task:
        case Summary:
            return Layout{std::nullopt, true, false, true};
        case IapInfo:
            return Layout{std::nullopt, false, false, std::nullopt};
        // A new screen that needs its own arrangement must get a case above; otherwise it inherits
        // the bar from the screen before it.
        default:
            return std::nullopt;
    }
}

// Opening one of these does not count as a change of lobby screen: OnPanelOpen then leaves the
// settings and back buttons alone and does not try the gift pack that follows a battle.
bool IsOverlay(UIName name) {
    return name == UIName::TopMenu || name == UIName::Battle || name == UIName::BattleEnd;
}

}  // namespace

// These are the names the methods below read through Widgets(), odd spellings included, so a
// rename here has to be made at each use as well.
TORVEX_SCREEN(TopMenu, settingBtn, backBtn, playerBtn, icon, frame, frameEffect, playerName, levelText, infoBtn,
              expImgae, expLockIcon, mailBtn, expAndAdObj, moneyObj, soulCount, demonGoldCount, addGoldBtn, addSoulBtn,
              goldAddObj, soulAddObj, soulChange, goldChange, gold, soul, goldObj, soulObj, mithrilOreBtn, mithrilText,
              mithrilChange, mithrilObj, medalObj, medalText, medalChange, medalChangeObj, vigorObj, vigorText,
              vigorBtn, vigorMaxObj, vigorNextTime, vigorAllTime, vigorCloseBtn, vigorAddBtn, mideObj, taskBtn, petBtn,
              images, horizontal, giftBtn, limiteTime, giftBtn1, adBtn, adImage, expBtn, savingPotBtn, savingIcons,
              buySuccObj, adOrExpObj, adOrExpCloseBtn, descTexts, recruitTaskBtn, recruitDayText, pvpHideObj,
              skinFormateObj, orangCount, redCount);

// Splits seconds into two-digit hours, minutes and seconds: 3725 gives 1 hour, 2 minutes and 5
// seconds, shown as 01:02:05.
std::string VigorClock(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600 % 24;
    const std::int64_t minutes = seconds / 60 % 60;
    return Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds % 60);
}

// Returns the wait for the next point and for a full bar. With interval 300, elapsed 700, vigor 3
// of 10: 700 % 300 is 100, so the next point is 200 seconds away, and the six points after it add
// 1800, for a total of 2000. The interval must not be zero.
VigorTimes GetVigorTimes(std::int64_t elapsed, int interval, int curVigor, int maxVigor) {
    // For a non-negative elapsed time this lies between 1 and the interval: on an exact multiple a
    // full interval is left, not zero.
    const std::int64_t next = interval - elapsed % interval;
    // The next point is already covered by next, hence the minus one. The clamp makes the total
    // equal to next when one point or none is missing, and the widening to 64 bits comes before
    // the multiplication.
    return {next, next + static_cast<std::int64_t>(interval) * std::max(0, maxVigor - curVigor - 1)};
}

void TopMenuPanelViewComponent::OnCreated() {
    UIItemLocker::InitPanel(&Owner());
}

// Sets up what belongs to the panel itself and not to a single opening. The listeners added here
// are separate from the set that OnRegistEvent and OnUnRegistEvent manage.
void TopMenuPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    TouchUtil::EnableEscape(true);
    // Publishes this panel through a shared pointer, so a later OnInit of another instance would
    // replace it.
    topMenuPanelView = this;
    unlcokStrs.clear();
    BindButtons();
    UIMgr::AddOnPanelOpenEndListener(Bind(this, &TopMenuPanelView::OnPanelOpen));
    MailSystem::Instance().onAddMail.Add(Bind(this, &TopMenuPanelView::OnAddMail));

    // Entering the lobby makes the main story the current battle mode. The cast gives null for a
    // mode of another type, in which case no level-pass listener is added.
    const Ptr<BattleModeBase> mode =
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
    if (const Ptr<BattleMode_Main> story = mode.As<BattleMode_Main>()) {
        story->OnLevelPass.Add(Bind(this, &TopMenuPanelView::OnLevelPass));
    }
    // Gives OnUpdate its regular call, which is how the Escape key is noticed.
    GM::AddUpdate(Bind(this, &TopMenuPanelView::OnUpdate));
}

// Buttons that open a screen go through OpenPanel, which handles the case where that screen is
// already on top, or through OpenDealShop, which also takes an index. Pop-ups go straight to
// UIMgr.
void TopMenuPanelView::BindButtons() {
    const TopMenuPanelViewComponent& view = Widgets();
    view.settingBtn->onClick.Add(Bind(this, [this] {
        UIMgr::Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main}), PopType::Now);
        SetAnalyticsSDK("click_setting", "anniu_setting");
    }));
    view.backBtn->onClick.Add(Bind(this, &TopMenuPanelView::BackUI));
    view.mithrilOreBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Mall, UISubPage::None); }));
    // The gold and the soul button lead to the same page of the merchant with the same index.
    view.addGoldBtn->onClick.Add(Bind(this, [this] { OpenDealShop(UISubPage::GoldPackage, 2); }));
    view.addSoulBtn->onClick.Add(Bind(this, [this] { OpenDealShop(UISubPage::GoldPackage, 2); }));
    view.mailBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Mail, UISubPage::None); }));
    view.infoBtn->onClick.Add(Bind(this, [this] {
        // Asks open pop-ups to close before the player info appears, since that event sent
        // afterwards could reach the new pop-up too.
        SendClosePop();
        UIMgr::Pop(PopPanel::Create(PopName::PopPlayerInfo).SetBlur(true), PopType::Now);
        SetAnalyticsSDK("click_dengji", "anniu_dengji");
    }));
    // Pressing this while the player screen is already open does not reopen it; OpenPanel resets
    // its selection and clears the red dots instead.
    view.playerBtn->onClick.Add(Bind(this, [this] {
        OpenPanel(UIName::Player, UISubPage::None);
        SetAnalyticsSDK("click_touxiang", "anniu_touxiang");
    }));
    // The pet button leads to the tasks and the task button to the pets.
    view.petBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Task, UISubPage::Weekly); }));
    view.taskBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Pet, UISubPage::None); }));
    view.vigorBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnVigorBtn));
    view.giftBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnGiftBtn));
    view.giftBtn1->onClick.Add(Bind(this, &TopMenuPanelView::OnGiftBtn1));
    view.savingPotBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnSavingPotBtn));
    view.recruitTaskBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnRecruitTaskBtn));
    view.adBtn->onClick.Add(Bind(this, [this] { OpenDealShop(UISubPage::Gift, 0); }));
    view.expBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnAdOrExpBtn));
    view.adOrExpCloseBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnAdOrExpCloseBtn));
    view.vigorCloseBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnVigorCloseBtn));
    view.vigorAddBtn->onClick.Add(Bind(this, &TopMenuPanelView::OnVigorPopBtn));
}

// Each listener added here has its counterpart in OnUnRegistEvent with the same event type, id and
// method. A listener added in one place must be added in the other, or it stays bound after the
// panel unregisters. Named methods are used and not lambdas, because removal passes a freshly made
// Bind that has to match the first one.
void TopMenuPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    EventCenter::AddListener(EventType::UI, EventID::CurrencyAdd, Bind(this, &TopMenuPanelView::OnCurrencyAdd));
    EventCenter::AddListener(EventType::UI, EventID::CurrencyCost, Bind(this, &TopMenuPanelView::OnCurrencyCost));
    EventCenter::AddListener(EventType::Battle, EventID::RoleLevelChanged,
                             Bind(this, &TopMenuPanelView::OnLevelChange));
    EventCenter::AddListener(EventType::Battle, EventID::RoleExpChanged,
                             Bind(this, &TopMenuPanelView::OnRoleExpChanged));
    EventCenter::AddListener(EventType::Battle, EventID::RoleRankChanged, Bind(this, &TopMenuPanelView::OnRankChange));
    EventCenter::AddListener(EventType::Battle, EventID::SwitchLanguage,
                             Bind(this, &TopMenuPanelView::OnSwitchLanguage));
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlowEnter,
                             Bind(this, &TopMenuPanelView::OnBattleFlowEnter));
    EventCenter::AddListener(EventType::UI, EventID::RolePropertyChanged,
                             Bind(this, &TopMenuPanelView::OnRolePropertyChanged));
    // ShowHead and ShowFrame serve both as listeners and as direct calls from ShowStatus, so their
    // int parameter has to stay as the events deliver it.
    Player().onHeadPictureChanged.Add(Bind(this, &TopMenuPanelView::ShowHead));
    Player().onHeadFrameChanged.Add(Bind(this, &TopMenuPanelView::ShowFrame));
    Player().onPlayerNameChanged.Add(Bind(this, &TopMenuPanelView::OnPlayerNameChanged));
    VigorSystem::Instance().onVigorChanged.Add(Bind(this, &TopMenuPanelView::OnVigorChange));
    EventCenter::AddListener(EventType::UI, EventID::ShowSkin2SkinFragmentTips,
                             Bind(this, &TopMenuPanelView::OnChangeSkinFragment));
    EventCenter::AddListener(EventType::UI, EventID::OnDivineSkillPointMax,
                             Bind(this, &TopMenuPanelView::OnDivineSkillPointMax));
    BackPackSystem& backpack = BackPackSystem::Instance();
    backpack.onFractureFragmentsMax.Add(Bind(this, &TopMenuPanelView::OnFractureFragmentsMax));
    backpack.onSpecialItemReplace.Add(Bind(this, &TopMenuPanelView::OnSpecialItemReplace));
    backpack.onResurrectionCurrency.Add(Bind(this, &TopMenuPanelView::OnResurrectionCurrency));
    BattleGuideSystem::Instance().onBattleGuideRewardShow.Add(Bind(this, &TopMenuPanelView::OnBattleGuideRewardShow));
    // This is the level system's event, handled by OnLevelPase. The story mode has an event of the
    // same name, bound in OnInit to OnLevelPass; the two handlers differ by one letter.
    LevelSystem::Instance().OnLevelPass.Add(Bind(this, &TopMenuPanelView::OnLevelPase));
    LevelSystem::Instance().OnModeUnLock.Add(Bind(this, &TopMenuPanelView::OnModeUnLock));
    StatisticsSystem::Instance().onGameTimeChange.Add(Bind(this, &TopMenuPanelView::OnGameTimeChange));
    ExpCard::onExpCardUsed.Add(Bind(this, &TopMenuPanelView::OnUseExpCard));
    VipSystem::Instance().onVipChanged.Add(Bind(this, &TopMenuPanelView::OnVipChanged));
    EventCenter::AddListener(EventType::UI, EventID::OnBuyIap, Bind(this, &TopMenuPanelView::OnBuyIap));
    EventCenter::AddListener(EventType::UI, EventID::OnGiftPopClose, Bind(this, &TopMenuPanelView::OnGiftPopClose));
    EventCenter::AddListener(EventType::UI, EventID::OnBuyIapSuccess, Bind(this, &TopMenuPanelView::OnBuyIapSuccess));
    GiftPackPushSystem& packs = GiftPackPushSystem::Instance();
    packs.onGiftPackPurchased.Add(Bind(this, &TopMenuPanelView::OnGiftPackPurchased));
    packs.onGiftPackInserted.Add(Bind(this, &TopMenuPanelView::OnGiftPackInserted));
    packs.onGiftPackPushed.Add(Bind(this, &TopMenuPanelView::OnGiftPackPushed));
    ExpCard::onExpCardRemoved.Add(Bind(this, &TopMenuPanelView::OnExpCardRemoved));
}

// Mirrors OnRegistEvent entry by entry. The base class is called last here, as it is called first
// there, so the panel's own listeners go before the base's.
void TopMenuPanelView::OnUnRegistEvent() {
    EventCenter::RemoveListener(EventType::UI, EventID::CurrencyAdd, Bind(this, &TopMenuPanelView::OnCurrencyAdd));
    EventCenter::RemoveListener(EventType::UI, EventID::CurrencyCost, Bind(this, &TopMenuPanelView::OnCurrencyCost));
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleLevelChanged,
                                Bind(this, &TopMenuPanelView::OnLevelChange));
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleExpChanged,
                                Bind(this, &TopMenuPanelView::OnRoleExpChanged));
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleRankChanged,
                                Bind(this, &TopMenuPanelView::OnRankChange));
    EventCenter::RemoveListener(EventType::Battle, EventID::SwitchLanguage,
                                Bind(this, &TopMenuPanelView::OnSwitchLanguage));
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter,
                                Bind(this, &TopMenuPanelView::OnBattleFlowEnter));
    EventCenter::RemoveListener(EventType::UI, EventID::RolePropertyChanged,
                                Bind(this, &TopMenuPanelView::OnRolePropertyChanged));
    Player().onHeadPictureChanged.Remove(Bind(this, &TopMenuPanelView::ShowHead));
    Player().onHeadFrameChanged.Remove(Bind(this, &TopMenuPanelView::ShowFrame));
    Player().onPlayerNameChanged.Remove(Bind(this, &TopMenuPanelView::OnPlayerNameChanged));
    VigorSystem::Instance().onVigorChanged.Remove(Bind(this, &TopMenuPanelView::OnVigorChange));
    EventCenter::RemoveListener(EventType::UI, EventID::ShowSkin2SkinFragmentTips,
                                Bind(this, &TopMenuPanelView::OnChangeSkinFragment));
    EventCenter::RemoveListener(EventType::UI, EventID::OnDivineSkillPointMax,
                                Bind(this, &TopMenuPanelView::OnDivineSkillPointMax));
    BackPackSystem& backpack = BackPackSystem::Instance();
    backpack.onFractureFragmentsMax.Remove(Bind(this, &TopMenuPanelView::OnFractureFragmentsMax));
    backpack.onSpecialItemReplace.Remove(Bind(this, &TopMenuPanelView::OnSpecialItemReplace));
    backpack.onResurrectionCurrency.Remove(Bind(this, &TopMenuPanelView::OnResurrectionCurrency));
    BattleGuideSystem::Instance().onBattleGuideRewardShow.Remove(
        Bind(this, &TopMenuPanelView::OnBattleGuideRewardShow));
    LevelSystem::Instance().OnLevelPass.Remove(Bind(this, &TopMenuPanelView::OnLevelPase));
    LevelSystem::Instance().OnModeUnLock.Remove(Bind(this, &TopMenuPanelView::OnModeUnLock));
    StatisticsSystem::Instance().onGameTimeChange.Remove(Bind(this, &TopMenuPanelView::OnGameTimeChange));
    ExpCard::onExpCardUsed.Remove(Bind(this, &TopMenuPanelView::OnUseExpCard));
    VipSystem::Instance().onVipChanged.Remove(Bind(this, &TopMenuPanelView::OnVipChanged));
    EventCenter::RemoveListener(EventType::UI, EventID::OnBuyIap, Bind(this, &TopMenuPanelView::OnBuyIap));
    EventCenter::RemoveListener(EventType::UI, EventID::OnGiftPopClose, Bind(this, &TopMenuPanelView::OnGiftPopClose));
    EventCenter::RemoveListener(EventType::UI, EventID::OnBuyIapSuccess,
                                Bind(this, &TopMenuPanelView::OnBuyIapSuccess));
    GiftPackPushSystem& packs = GiftPackPushSystem::Instance();
    packs.onGiftPackPurchased.Remove(Bind(this, &TopMenuPanelView::OnGiftPackPurchased));
    packs.onGiftPackInserted.Remove(Bind(this, &TopMenuPanelView::OnGiftPackInserted));
    packs.onGiftPackPushed.Remove(Bind(this, &TopMenuPanelView::OnGiftPackPushed));
    ExpCard::onExpCardRemoved.Remove(Bind(this, &TopMenuPanelView::OnExpCardRemoved));
    PanelView::OnUnRegistEvent();
}

// Brings the whole bar up to date, because changes made while its listeners were not registered
// have not reached it.
void TopMenuPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // Resumes the ad timers that OnBattleFlowEnter paused.
    ADSystem::Instance().UnPauseTimeTask();
    RefreshNavigationLock();
    vipLevel = VipSystem::Instance().curVipLevel();
    ShowStatus();
    SetLimiteTime();
    SetRecruitTask();
    OpenPop();
    OpenGradePop();
    OnGiftTicket();
    // The new-gift check: its rule offers a pack to a player rich in divine-skill points and short of gold.
    QueuePushedGiftPack(PushTime::P2, Args{});
    // Reward pop-ups wait while this guide flag is set; the compensation in OnPanelOpen checks the
    // same flag.
    if (!GuideSystem::Instance().isStarGuid) TryPopMonthCardRewards();
    StartExpButton();
    SetAdButton();
    isOpenExpCard = false;
    // ShowStatus does not write the vigor text, and the vigor event comes with a change, so the
    // handler is called by hand for the first value.
    OnVigorChange(VigorSystem::Instance().playerVigorData->curVigor);
    OpenBattleEndAd();
    // Comes last, after the calls above have had their chance to show or hide buttons in the
    // middle.
    RelayoutMiddle();
}

// Switches the middle layout off and, kRelayoutSeconds later, on again, which makes it arrange its
// items anew. Without a layout widget there is nothing to do.
void TopMenuPanelView::RelayoutMiddle() {
    const Ref<Engine::Layout> middle = Widgets().horizontal;
    if (!middle) return;
    middle->SetEnabled(false);
    TimeTask::Allocate(kRelayoutSeconds, 1, false)
        ->AddEndListener(Bind(this,
                              [this] {
                                  // The widget is fetched and checked again because it may be gone
                                  // by the time the timer ends.
                                  if (const Ref<Engine::Layout> layout = Widgets().horizontal) layout->SetEnabled(true);
                              }))
        .Start();
}

// Stops the timers that would otherwise fire on a hidden bar. Each is checked first, since it may
// not have been created yet.
void TopMenuPanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    PanelView::OnHideStart(transitionType, mode);
    if (expTask) expTask->Stop();
    if (savTask) savTask->Stop();
    // Cancels the compensation that OnPanelOpen scheduled for one second after the home screen
    // opened.
    if (popTT) popTT->Stop();
    Hide(Widgets().buySuccObj);
}

void TopMenuPanelView::RefreshNavigationLock() {
    // A player who has not reached the level may have no record; that counts as not passed.
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(kNavigationLevel);
    const bool isOpen = record && record->isPass;
    Widgets().petBtn->interactable = isOpen;
    Widgets().taskBtn->interactable = isOpen;
    for (const Ref<Image>& image : Widgets().images) {
        image->color = isOpen ? kWhite : greyColor;
    }
}

// The player's status

void TopMenuPanelView::ShowStatus() {
    const TopMenuPanelViewComponent& view = Widgets();
    view.playerName->SetText(Player().name());
    // Must come before the count texts, which read the fields it fills.
    RememberAmounts();
    view.soulCount->SetText(CappedCount(curSoul));
    view.demonGoldCount->SetText(CappedCount(curGold));
    view.mithrilText->SetText(CappedCount(mithrilOre));
    // The medal has no plain count text in the bar, so the amount goes into the text of its
    // rolling counter; OnCurrencyAdd does the same.
    view.medalChange->countText->SetText(CappedCount(curMedal));
    ShowLevel();
    ShowHead(Player().headPicture());
    ShowFrame(Player().headFrame());
    OnRoleExpChanged();
    SetExpLock();
}

// These fields hold the amounts the bar shows now. The currency handlers use them as the starting
// value of a roll, so they may be overwritten only after the rolls have been started.
void TopMenuPanelView::RememberAmounts() {
    const CurrencyInfo& amounts = *Player().currencyInfo();
    curSoul = amounts.soulFragment;
    curGold = amounts.demonGold;
    mithrilOre = amounts.mithrilOre;
    curMedal = amounts.medal;
}

/// The texts that are formatted once, and so do not follow the language by themselves.
void TopMenuPanelView::OnSwitchLanguage() {
    ShowLevel();
    ShowRecruitDay();
}

// Joins the localized prefix and the level into one string, so it has to run again after a change
// of level or of language.
void TopMenuPanelView::ShowLevel() {
    Widgets().levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), Player().level()));
}

// An id without a row leaves the previous icon in place.
void TopMenuPanelView::ShowHead(int id) {
    const Ptr<HeadPictureData> row = Player().GetHeadPictureDataById(id);
    if (row) Widgets().icon->sprite = UICache::GetSprite(row->icon);
}

// Frames are looked up in the same table as head pictures. An id without a row hides the frame.
void TopMenuPanelView::ShowFrame(int id) {
    const TopMenuPanelViewComponent& view = Widgets();
    const Ptr<HeadPictureData> row = Player().GetHeadPictureDataById(id);
    ShowIfOrHide(view.frame, row != nullptr);
    if (!row) return;
    view.frame->sprite = UICache::GetSprite(row->icon);
    // The animated frame's still image is made fully transparent instead of hidden, so that
    // frameEffect alone is seen. Other frames get white back, which undoes the transparency after
    // a switch away from the animated one.
    view.frame->color = id == kAnimatedFrame ? Color(0, 0, 0, 0) : kWhite;
    ShowIfOrHide(view.frameEffect, id == kAnimatedFrame);
}

// Fills the bar with the share of experience needed at the current level: 30 of 120 gives 0.25.
void TopMenuPanelView::OnRoleExpChanged() {
    const Ptr<PlayerData> record = Player().playerData();
    const auto& rows = Player().roleUpgradDatas();
    const auto row = std::ranges::find(rows, record->curLevel, &RoleUpgradData::level);
    // Without a row for the level, or with a need of zero or less, the bar keeps its last fill;
    // this also rules out a division by zero.
    if (row == rows.end() || (*row)->needExp <= 0) return;
    // Both sides are converted first, as an integer division would give 0 until the bar is full.
    Widgets().expImgae->fillAmount = static_cast<float>(record->curExp) / static_cast<float>((*row)->needExp);
}

// Two limits apply: the highest level open at present and the highest for the player's rank. At
// level 30 with 60 open but a rank limit of 30, the lock shows. It therefore has to be checked
// again after a rank change as well as a level change.
void TopMenuPanelView::SetExpLock() {
    const int level = Player().level();
    const bool isCapped = level == Player().GetOpenMaxLevel() || level == Player().GetMaxLevel(Player().rank());
    ShowIfOrHide(Widgets().expLockIcon, isCapped);
}

// The numbers are written first and blanked afterwards if vigor is unlimited. In the opposite
// order the numbers would show beside the unlimited sign.
void TopMenuPanelView::OnVigorChange(int vigor) {
    const Ptr<PlayerVigorData> record = VigorSystem::Instance().playerVigorData;
    Widgets().vigorText->SetText(Format("{0}/{1}", vigor, record->maxVigor));
    ApplyUnlimitedVigor();
}

// Blanks the numbers but does not bring them back: once the cards lapse, they return with the next
// OnVigorChange.
void TopMenuPanelView::ApplyUnlimitedVigor() {
    const bool isUnlimited = IsUnlimitedVigor();
    if (isUnlimited) Widgets().vigorText->SetText("");
    ShowIfOrHide(Widgets().vigorMaxObj, isUnlimited);
}

// The currencies are tried in the order soul, gold, ore, medal, and the first with a gain of at
// least 1 gets the rolling counter and the "+N" label. With gains of 0, 50, 3 and 0, gold rolls
// from the old amount and ore is written directly. New totals are read from the player's record,
// not from the info argument.
void TopMenuPanelView::OnCurrencyAdd(Ptr<CurrencyInfo> info, std::int64_t soul, std::int64_t gold, std::int64_t ore,
                                     std::int64_t medal) {
    const TopMenuPanelViewComponent& view = Widgets();
    const CurrencyInfo& now = *Player().currencyInfo();
    // One gain rolls. The others are written at once, so that no amount stays behind.
    bool isRolling = false;
    // Handles one currency. Its second branch compares the totals and not the gain, so an amount
    // that changed without a reported gain is corrected too. Where plainText is null, the
    // counter's own text is used.
    const auto apply = [&](std::int64_t gain, const Ref<NumChange>& change, std::int64_t before, std::int64_t after,
                           const Ref<Text>& plainText, const auto& showGain) {
        if (gain >= 1 && !isRolling) {
            isRolling = true;
            change->Init(before, after, static_cast<int>(gain));
            showGain();
        } else if (before != after) {
            (plainText ? plainText : change->countText)->SetText(CappedCount(after));
        }
    };
    apply(soul, view.soulChange, curSoul, now.soulFragment, view.soulCount,
          [&] { ShowGain(view.soulObj, view.soul, soul, true); });
    // In the mall the gold gain appears without the coin sound.
    apply(gold, view.goldChange, curGold, now.demonGold, view.demonGoldCount,
          [&] { ShowGain(view.goldObj, view.gold, gold, curUiNmae != UIName::Mall); });
    apply(ore, view.mithrilChange, mithrilOre, now.mithrilOre, view.mithrilText,
          [&] { ShowGain(view.mithrilObj, view.mithrilText, ore, true); });
    apply(medal, view.medalChange, curMedal, now.medal, nullptr,
          [&] { ShowGain(view.medalChangeObj, view.medalText, medal, true); });
    // Must stay after the four calls, which use the remembered amounts as their "before" values.
    RememberAmounts();
}

// Shows the "+N" label and hides it again after kGainSeconds. The timer captures its own reference
// to the label object, as the parameter ends with this call.
void TopMenuPanelView::ShowGain(const Ref<SceneObject>& gainObj, const Ref<Text>& gainText, std::int64_t gain,
                                bool hasSound) {
    gainText->SetText(Format("+{0}", gain));
    if (hasSound) AudioSystem::PlayAudio(kCoinSound);
    Show(gainObj);
    TimeTask::Allocate(kGainSeconds, 1, false)->AddEndListener(Bind(this, [gainObj] { Hide(gainObj); })).Start();
}

// Spending rolls the counter down from the remembered amount, with no label or sound. For another
// currency type no counter moves, though the amounts are still remembered.
void TopMenuPanelView::OnCurrencyCost(Ptr<CurrencyInfo> info, CurrencyType type, std::int64_t amount) {
    const TopMenuPanelViewComponent& view = Widgets();
    const CurrencyInfo& now = *Player().currencyInfo();
    // The event reports the cost as a positive number, while the counters take a signed change: a
    // cost of 25 becomes -25.
    const int change = -static_cast<int>(amount);
    switch (type) {
        case CurrencyType::SoulFragment:
            view.soulChange->Init(curSoul, now.soulFragment, change);
            break;
        case CurrencyType::DemonGold:
            view.goldChange->Init(curGold, now.demonGold, change);
            break;
        case CurrencyType::MithrilOre:
            view.mithrilChange->Init(mithrilOre, now.mithrilOre, change);
            break;
        case CurrencyType::Medal:
            view.medalChange->Init(curMedal, now.medal, change);
            break;
    }
    RememberAmounts();
}

// The level-up pop-up is queued, so it waits its turn behind others, unlike the button pop-ups
// that open at once.
void TopMenuPanelView::OnLevelChange(const RolePropertyChange& change) {
    ShowLevel();
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopPlayerLevelUp, kLevelUpPriority, {Value::Box(change)}),
               PopType::Queue);
    RedDotTree::UpdateRedDot("RedDotPlayer7");
    SetExpLock();
}

// A new rank can raise the level limit, so the lock is checked again. The limited-time offer's
// timer is stopped together with hiding its button.
void TopMenuPanelView::OnRankChange(int type) {
    SetExpLock();
    StopLimiteTask();
    GameObjectEx::Hide(Widgets().giftBtn);
}

void TopMenuPanelView::OnPlayerNameChanged(const std::string& name) {
    Widgets().playerName->SetText(name);
}

void TopMenuPanelView::OnAddMail() {
    RedDotTree::UpdateRedDot("RedDotMail");
}

// Opens the small recovery window with the time to the next point and to a full bar, and keeps
// both counting while points are still due.
void TopMenuPanelView::OnVigorBtn() {
    const TopMenuPanelViewComponent& view = Widgets();
    const PlayerVigorData& record = *VigorSystem::Instance().playerVigorData;
    const CommonData& common = *CommonSystem::Instance().commonData;
    // A second press would otherwise leave the earlier timer running beside the new one.
    if (vigorNextTask) vigorNextTask->Stop();
    // Vigor recovers up to the record's maximum, which may lie below the configured cap: a full bar has no timer.
    const bool isRecovering = record.curVigor < std::min(common.vigorMaxCount, record.maxVigor);
    // With a maximum of 20, a configured cap of 30 and 20 points, the smaller limit of 20 is
    // reached and the clocks show zero. The interval check prevents a division by zero both here
    // and in RefreshVigorTimes, whose timer is started in this branch alone.
    if (isRecovering && common.vigorRecoverInterval > 0) {
        const VigorTimes times =
            GetVigorTimes(SecondsSince(record.lastTime), common.vigorRecoverInterval, record.curVigor, record.maxVigor);
        // Written at once, because the timer's first update comes a second later.
        view.vigorNextTime->SetText(VigorClock(times.next));
        view.vigorAllTime->SetText(VigorClock(times.total));
        vigorNextTask = TimeTask::Allocate(1, TimeTask::kForever, true)
                            ->SetFocusReset(true)
                            .AddEndListener(Bind(this, &TopMenuPanelView::RefreshVigorTimes));
        vigorNextTask->Start();
    } else {
        view.vigorNextTime->SetText(kZeroClock);
        view.vigorAllTime->SetText(kZeroClock);
    }
    Show(view.vigorCloseBtn);
}

// Runs once a second and reads the vigor record anew each time, so points gained or spent while
// the window is open change the clocks.
void TopMenuPanelView::RefreshVigorTimes() {
    const TopMenuPanelViewComponent& view = Widgets();
    const PlayerVigorData& record = *VigorSystem::Instance().playerVigorData;
    // Known to be above zero, since OnVigorBtn does not start the timer otherwise.
    const int interval = CommonSystem::Instance().commonData->vigorRecoverInterval;
    const std::int64_t elapsed = SecondsSince(record.lastTime);
    if (elapsed / interval == record.maxVigor) {
        if (vigorNextTask) vigorNextTask->Stop();
        view.vigorNextTime->SetText(kZeroClock);
        view.vigorAllTime->SetText(kZeroClock);
        return;
    }
    const VigorTimes times = GetVigorTimes(elapsed, interval, record.curVigor, record.maxVigor);
    view.vigorNextTime->SetText(VigorClock(times.next));
    view.vigorAllTime->SetText(VigorClock(times.total));
}

// The timer runs without end by itself, so closing the window has to stop it.
void TopMenuPanelView::OnVigorCloseBtn() {
    Hide(Widgets().vigorCloseBtn);
    if (vigorNextTask) vigorNextTask->Stop();
}

void TopMenuPanelView::OnVigorPopBtn() {
    Hide(Widgets().vigorCloseBtn);
    UIMgr::Pop(PopPanel::Create(PopName::PopBuyVigorShow, {true}).SetBlur(true), PopType::Now);
}

// The groups

void TopMenuPanelView::HideAllItem() {
    // Ore, vigor and medal take turns as the third item of the bar; hiding one alone would not
    // clear the place.
    Hide(Widgets().mithrilOreBtn);
    Hide(Widgets().vigorObj);
    Hide(Widgets().medalObj);
}

// The three setters of this kind are not plain switches: true shows the named item alone, while
// false hides it and shows the other two. To clear the place, use HideAllItem.
void TopMenuPanelView::SetMedalItemShow(bool isShow) {
    ShowIfOrHide(Widgets().medalObj, isShow);
    ShowIfOrHide(Widgets().mithrilOreBtn, !isShow);
    ShowIfOrHide(Widgets().vigorObj, !isShow);
}

void TopMenuPanelView::SetMithrilOreItemShow(bool isShow) {
    ShowIfOrHide(Widgets().mithrilOreBtn, isShow);
    ShowIfOrHide(Widgets().vigorObj, !isShow);
    ShowIfOrHide(Widgets().medalObj, !isShow);
}

void TopMenuPanelView::SetVigorItemShow(bool isShow) {
    // Where the mode costs no vigor, showing vigor leaves the place empty, because the other two
    // are hidden as well.
    ShowIfOrHide(Widgets().vigorObj, isShow && VigorSystem::Instance().isNeedCostVigor);
    ShowIfOrHide(Widgets().mithrilOreBtn, !isShow);
    ShowIfOrHide(Widgets().medalObj, !isShow);
    // The unlimited sign may be out of date if the cards changed while the item was hidden.
    if (isShow) ApplyUnlimitedVigor();
}

void TopMenuPanelView::SetMoneyObjShowOrHide(bool isShow) {
    ShowIfOrHide(Widgets().moneyObj, isShow);
}

void TopMenuPanelView::SetPlayerObjShowOrHide(bool isShow) {
    const TopMenuPanelViewComponent& view = Widgets();
    ShowIfOrHide(view.playerBtn, isShow);
    ShowIfOrHide(view.infoBtn, isShow);
    ShowIfOrHide(view.expAndAdObj, isShow);
    ShowIfOrHide(view.mailBtn, isShow);
}

// The saving pot is set again on each call, whether the middle is shown or hidden.
void TopMenuPanelView::SetMideShowIfOrHide(bool isShow) {
    ShowIfOrHide(Widgets().mideObj, isShow);
    SetSavingPot();
}

void TopMenuPanelView::PvpHideOrShow(bool isShow) {
    ShowIfOrHide(Widgets().pvpHideObj, isShow);
}

// Replaces the money with the red and orange skin-fragment counts. LayoutOf has no entry for the
// fragment screen, so OnPanelOpen does not undo this arrangement; when another screen opens it
// hides the counts, and the money returns with a layout that asks for it.
void TopMenuPanelView::OnSkinFramOpen() {
    const TopMenuPanelViewComponent& view = Widgets();
    SetMideShowIfOrHide(false);
    const auto countOf = [](Quality quality) {
        // A player who has no fragments of a quality may have no row for it, which is shown as 0.
        const Ptr<PlayerSkinFragmentData> row = Player().GetGeneralDataByQuality(quality);
        return row ? std::to_string(row->count) : std::string("0");
    };
    view.redCount->SetText(countOf(Quality::Red));
    view.orangCount->SetText(countOf(Quality::Orange));
    Hide(view.moneyObj);
    Show(view.skinFormateObj);
}

void TopMenuPanelView::RefreshRedDot() {
    RedDotTree::UpdateRedDot("RedDotPlayer1");
}

// Switching screens

void TopMenuPanelView::OnPanelOpen(Panel& panel, const Args& args) {
    // Screens are identified by name in their panel info, so the name has to match a UIName entry.
    const UIName name = ToEnum<UIName>(panel.panelInfo.name);
    curUiNmae = name;
    if (!IsOverlay(name)) SetButton();
    Hide(Widgets().goldAddObj);
    Hide(Widgets().soulAddObj);
    // Keeps a pointer to the panel without owning it. The bar itself can end up here, which is why
    // OpenPanel has a separate case for TopMenu.
    topPanel = &panel;
    if (name == UIName::Main) OpenBtn();
    if (!IsOverlay(name)) TryPushGiftPackAfterBattle();
    // The home screen's delayed compensation still comes when the next screen opens within the second, but not once
    // the bar has made way for a battle.
    popTT = TimeTask::Allocate(1, 1, false);
    popTT
        ->AddEndListener(Bind(this,
                              [this, name] {
                                  // Checked when the timer fires and not when the screen opened:
                                  // the guide may have started or the bar been hidden in that
                                  // second. The name, by contrast, is the one captured at opening.
                                  if (name == UIName::Main && !GuideSystem::Instance().isStarGuid &&
                                      gameObject->IsActive()) {
                                      SetCompensation();
                                  }
                              }))
        .Start();
    // Comes after the general steps above, so the screen's own arrangement has the last word on
    // the groups.
    LayOut(name);
    if (name != UIName::SkinFragment) Hide(Widgets().skinFormateObj);
}

void TopMenuPanelView::TryPushGiftPackAfterBattle() {
    // The first lobby screen after a battle tries once.
    if (!BattleMediation::isExitBattle || BattleMediation::isTryPopGiftPackOnBattleResult) return;
    // Both flags are set before the attempt, so a push that yields nothing is not repeated on the
    // next screen.
    BattleMediation::isTryPopGiftPackOnBattleResult = true;
    BattleMediation::isExitBattle = false;
    // The countdown is refreshed just when a pack was really pushed.
    if (GiftPackPushSystem::Instance().TryPushGiftPack(PushTime::BattleResult)) SetLimiteTime();
}

void TopMenuPanelView::LayOut(UIName name) {
    const std::optional<Layout> layout = LayoutOf(name);
    if (!layout) return;
    // False goes to HideAllItem and not to SetVigorItemShow(false), which would bring up ore and
    // medal instead of clearing the place.
    if (layout->vigor) *layout->vigor ? SetVigorItemShow(true) : HideAllItem();
    if (layout->player) SetPlayerObjShowOrHide(*layout->player);
    if (layout->middle) SetMideShowIfOrHide(*layout->middle);
    if (layout->money) SetMoneyObjShowOrHide(*layout->money);
}

// With a single panel open there is nothing to go back to, so settings takes the place of the back
// button; with two or more it is the other way round.
void TopMenuPanelView::SetButton() {
    const bool isRoot = UIMgr::GetPanelsCount() == 1;
    ShowIfOrHide(Widgets().settingBtn, isRoot);
    ShowIfOrHide(Widgets().backBtn, !isRoot);
}

// The update callback does not depend on the bar being visible, so the active check keeps Escape
// from acting while the bar is hidden, as during a battle.
void TopMenuPanelView::OnUpdate() {
    if (gameObject->IsActive() && TouchUtil::IsKeyDownEscape()) BackUI();
}

// Shared by the back button and Escape. When UIMgr has no screen to step back from, the player is
// asked whether to leave, and the game quits from that pop-up's listener alone.
void TopMenuPanelView::BackUI() {
    if (UIMgr::TryBackUI()) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopExit).AddListener(Bind(this, [] { GM::Instance().QuitGame(); })),
               PopType::Now);
}

void TopMenuPanelView::SendClosePop() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

void TopMenuPanelView::HideTopPanel() {
    if (topPanel) topPanel->Back(UICloseMode::Hide);
}

// Four situations are told apart: another screen is on top, the bar itself is on top, the wanted
// screen is already on top, or no screen has been recorded yet. A screen that is already open is
// not opened again: the player screen is reset, others give a short message.
void TopMenuPanelView::OpenPanel(UIName name, UISubPage uISubPage) {
    if (topPanel && topPanel->panelInfo.name != EnumName(name)) {
        if (topPanel->panelInfo.name != EnumName(UIName::TopMenu)) {
            // The old screen must be hidden before the new one opens, because OnPanelOpen then
            // points topPanel at the new one and this call would hide that instead.
            HideTopPanel();
            UIMgr::OpenUI(name, true, {uISubPage});
            SendClosePop();
        } else if (name == UIName::Mall) {
            LobbyUI::Toast("uit27");
        } else {
            HideTopPanel();
            UIMgr::OpenUI(name, true, {uISubPage});
            // With the bar on top, the mall may lie open beneath it, so it is closed here.
            // HideTopPanel has hidden the bar itself, which is why it is opened again at the end.
            UIMgr::CloseUI(UIName::Mall, UICloseMode::Hide);
            SendClosePop();
            UIMgr::OpenUI(UIName::TopMenu);
        }
    } else if (topPanel && name == UIName::Player) {
        if (const Ref<PlayerPanelView> player = PlayerPanelView::staticView) player->TopSelectAll();
        SendClosePop();
        // The stored marks have to be cleared before RefreshRedDot, so that the refresh sees the
        // new state.
        ClearBackpackRedDots();
        RefreshRedDot();
    } else if (topPanel) {
        LobbyUI::Toast("uit27");
    } else {
        UIMgr::OpenUI(name);
        SendClosePop();
    }
    curUiNmae = name;
}

// The red-dot state exists twice, in the saved rows and in the backpack's live items, and both are
// set to clicked so they agree. Rows already clicked are skipped, which spares a table update.
void TopMenuPanelView::ClearBackpackRedDots() {
    const auto table = DataSystem::GetPlayerTable<PlayerBackPackData>();
    for (const Ptr<PlayerBackPackData>& row : table->All()) {
        if (row->redDotState == RedDotState::Clicked) continue;
        row->redDotState = RedDotState::Clicked;
        table->Update(row);
    }
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetAllItem()) {
        entry->redDotState = RedDotState::Clicked;
    }
}

// Unlike OpenPanel this makes no check for a screen that is already on top; it hides the top one
// and opens the target in any case.
void TopMenuPanelView::OpenUI(UIName uIName) {
    HideTopPanel();
    UIMgr::OpenUI(uIName);
    SendClosePop();
    curUiNmae = uIName;
}

void TopMenuPanelView::OpenDealShop(UISubPage uISubPage, int index) {
    if (topPanel) {
        HideTopPanel();
        // The mall may stay open beneath the screen on top, and the merchant must not open over it.
        if (MallPanelView::panelView) UIMgr::CloseUI(UIName::Mall, UICloseMode::Hide);
    }
    UIMgr::OpenUI(UIName::Deal, true, {uISubPage, index});
    SendClosePop();
}

void TopMenuPanelView::OpenDeal() {
    OpenUI(UIName::Deal);
}

// The tower has no screen of its own here: it uses the level choice screen, with the battle mode
// passed as argument.
void TopMenuPanelView::OpenTower() {
    HideTopPanel();
    UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Tower});
    SendClosePop();
}

void TopMenuPanelView::CloseTopPanel() {
    HideTopPanel();
}

ItemShows TopMenuPanelView::SetSpecialList(const ItemShows& rows) const {
    using enum ItemShowType;
    return RewardRows::Merge(rows, {Skin, PetSkin, HeadBox, Consumables, Soul, Gold, Exp, DealChest, Material});
}

// The keys are passed on in swapped order: a call with "click_setting" and "anniu_setting" sends
// "anniu_setting" first.
void TopMenuPanelView::SetAnalyticsSDK(const std::string& key1, const std::string& key2) {
    LobbyUI::SendClick(key2, key1);
}

// The lobby's pop-ups and records

void TopMenuPanelView::OnRolePropertyChanged(RolePropertyChangedType type,
                                             const std::optional<RolePropertyChange>& properties,
                                             const CombatScoreChange& combat) {
    // Everything but a rank-up is shown at once. The delayed call captures its three values by
    // copy, because the references passed in are no longer valid when the timer ends.
    if (type != RolePropertyChangedType::RankUp) {
        WzUIManager::ShowRolePropertyChangedTips(type, properties, combat);
        return;
    }
    // The rank-up's own presentation goes first.
    TimeTask::Allocate(kRankUpTipsDelay, 1)
        ->AddEndListener(Bind(
            this, [type, properties, combat] { WzUIManager::ShowRolePropertyChangedTips(type, properties, combat); }))
        .Start();
}

// Clears the lobby away for a battle: the top screen and the home screen are hidden, and property
// tips still showing are removed. The ad timers stay paused until OnOpen resumes them.
void TopMenuPanelView::OnBattleFlowEnter() {
    if (topPanel) topPanel->Back(UICloseMode::Hide);
    UIMgr::CloseUI(UIName::Main, UICloseMode::Hide);
    ADSystem::Instance().PauseTimeTask();
    WzUIManager::HideRolePropertyChangedTips();
}

}  // namespace Game::UI
