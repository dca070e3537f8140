#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Engine {
class Button;
class Image;
class Layout;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class ADItem;
class BattleValueData;
class ExpCard;
class Iap_GiftPackage;
class Reward;
class CurrencyInfo;
}  // namespace Game

namespace Game::UI {

class NumChange;

TORVEX_PLAIN_PANEL(TopMenu);

/// The commands of the top bar's controller: it has none.
struct TopMenuPanelCommand {};

struct TopMenuPanelViewComponent final : PanelViewComponent {
    // The corner.
    Ref<Button> settingBtn;
    Ref<Button> backBtn;

    // The player.
    Ref<Button> playerBtn;
    Ref<Image> icon;
    Ref<Image> frame;
    Ref<SceneObject> frameEffect;
    Ref<Text> playerName;
    Ref<Text> levelText;
    Ref<Button> infoBtn;
    Ref<Image> expImgae;
    Ref<Image> expLockIcon;
    Ref<Button> mailBtn;
    Ref<SceneObject> expAndAdObj;

    // The money.
    Ref<SceneObject> moneyObj;
    Ref<Text> soulCount;
    Ref<Text> demonGoldCount;
    Ref<Button> addGoldBtn;
    Ref<Button> addSoulBtn;
    Ref<SceneObject> goldAddObj;
    Ref<SceneObject> soulAddObj;
    Ref<NumChange> soulChange;
    Ref<NumChange> goldChange;
    Ref<Text> gold;
    Ref<Text> soul;
    Ref<SceneObject> goldObj;
    Ref<SceneObject> soulObj;

    // The third item: mithril ore, medals or vigor.
    Ref<Button> mithrilOreBtn;
    Ref<Text> mithrilText;
    Ref<NumChange> mithrilChange;
    Ref<SceneObject> mithrilObj;
    Ref<SceneObject> medalObj;
    Ref<Text> medalText;
    Ref<NumChange> medalChange;
    Ref<SceneObject> medalChangeObj;
    Ref<SceneObject> vigorObj;
    Ref<Text> vigorText;
    Ref<Button> vigorBtn;
    Ref<SceneObject> vigorMaxObj;
    Ref<Text> vigorNextTime;
    Ref<Text> vigorAllTime;
    Ref<Button> vigorCloseBtn;
    Ref<Button> vigorAddBtn;

    // The middle and the navigation.
    Ref<SceneObject> mideObj;
    Ref<Button> taskBtn;
    Ref<Button> petBtn;
    std::vector<Ref<Image>> images;
    /// Lays out the middle items.
    Ref<Layout> horizontal;

    // The offer buttons.
    Ref<Button> giftBtn;
    Ref<Text> limiteTime;
    Ref<Button> giftBtn1;
    Ref<Button> adBtn;
    Ref<Image> adImage;
    Ref<Button> savingPotBtn;
    std::vector<Ref<Image>> savingIcons;
    Ref<SceneObject> buySuccObj;
    Ref<Button> expBtn;
    Ref<SceneObject> adOrExpObj;
    Ref<Button> adOrExpCloseBtn;
    std::vector<Ref<Text>> descTexts;
    Ref<Button> recruitTaskBtn;
    Ref<Text> recruitDayText;

    // Variants.
    Ref<SceneObject> pvpHideObj;
    Ref<SceneObject> skinFormateObj;
    Ref<Text> orangCount;
    Ref<Text> redCount;

protected:
    void OnCreated() override;
};

/// The strip over every lobby screen: the player's status and money, and the one way by which the screens switch.
class TopMenuPanelView final : public PanelViewOf<TopMenuPanelViewComponent> {
public:
    /// The bar, for the screens below it.
    static inline Ref<TopMenuPanelView> topMenuPanelView;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;

    // The groups of the bar.
    void HideAllItem();
    void SetMedalItemShow(bool isShow);
    void SetMithrilOreItemShow(bool isShow);
    void SetVigorItemShow(bool isShow);
    void SetMoneyObjShowOrHide(bool isShow);
    void SetPlayerObjShowOrHide(bool isShow);
    void SetMideShowIfOrHide(bool isShow);
    void PvpHideOrShow(bool isShow);
    void OnSkinFramOpen();
    void RefreshRedDot();

    // Switching screens.
    void OpenPanel(UIName name, UISubPage uISubPage);
    void OpenUI(UIName uIName);
    void OpenDealShop(UISubPage uISubPage, int index);
    void OpenDeal();
    void OpenTower();
    void CloseTopPanel();
    void BackUI();

    void SetAnalyticsSDK(const std::string& key1, const std::string& key2);
    /// Reward rows merged and ordered for display; the rows given are left as they are.
    ItemShows SetSpecialList(const ItemShows& rows) const;

    // The offer buttons.
    void SetLimiteTime();

    // The lobby's pop-ups and records.
    /// The soul fragments that replace mithril ore.
    static std::int64_t MithrilOreSoul(std::int64_t ore);
    void SetCompensation();
    void OpenGradePop();
    void OpenPop();
    void OnGiftTicket();
    void OpenBattleEndAd();
    void OpenBtn();
    void OnLevelPass(int index);
    void OnLevelPase(int levelId);
    void OnModeUnLock(BattleMode mode);

    /// The experience-card box is open.
    bool isOpenExpCard = false;
    int vipLevel = 0;
    std::vector<std::string> unlcokStrs;
    /// The screen opened last, the bar included.
    Ref<Panel> topPanel;
    std::int64_t curGold = 0;
    std::int64_t curSoul = 0;
    std::int64_t mithrilOre = 0;
    std::int64_t curMedal = 0;
    Ptr<TimeTask> vigorNextTask;
    Ptr<TimeTask> popTT;
    Ptr<ADItem> aDItem;
    /// The play for which the lost-battle advert was last considered.
    Ref<BattleValueData> adConsideredPlay_;
    Ptr<TimeTask> expTask;
    Ptr<TimeTask> limiteTask;
    Ptr<TimeTask> savTask;
    Ptr<TimeTask> aniTT;
    std::int64_t befoSoul = 0;
    Ptr<TimeTask> vipTask;
    UIName curUiNmae = UIName::Main;
    Color greyColor{169 / 255.f, 169 / 255.f, 169 / 255.f, 1};

private:
    void BindButtons();
    void OnPanelOpen(Panel& panel, const Args& args);
    void LayOut(UIName name);
    void TryPushGiftPackAfterBattle();
    void SetButton();
    void OnUpdate();
    void RefreshNavigationLock();
    /// Switches the middle items' layout off, and on again a moment later.
    void RelayoutMiddle();
    void SendClosePop();
    void HideTopPanel();
    void ClearBackpackRedDots();

    // The player's status.
    void ShowStatus();
    void RememberAmounts();
    void OnSwitchLanguage();
    void ShowLevel();
    void ShowHead(int id);
    void ShowFrame(int id);
    void SetExpLock();
    void OnVigorChange(int vigor);
    void ApplyUnlimitedVigor();
    void OnCurrencyAdd(Ptr<CurrencyInfo> info, std::int64_t soul, std::int64_t gold, std::int64_t ore,
                       std::int64_t medal);
    void OnCurrencyCost(Ptr<CurrencyInfo> info, CurrencyType type, std::int64_t amount);
    void OnLevelChange(const RolePropertyChange& change);
    void OnRolePropertyChanged(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                               const CombatScoreChange& combat);
    void OnBattleFlowEnter();
    void StopLimiteTask();
    void OnGiftBtn();
    void OnGiftBtn1();
    void OnGiftPackPushed(Ptr<Iap_GiftPackage> pack);
    void OnGiftPackInserted(Ptr<Iap_GiftPackage> pack);
    void OnGiftPackPurchased(Ptr<Iap_GiftPackage> pack);
    void OnGiftPopClose(bool isBuy);
    void OnBuyIap();
    void OnBuyIapSuccess();
    void SetAdButton();
    void SetExpButton();
    void StartExpButton();
    void OnUseExpCard();
    void OnExpCardRemoved(Ptr<ExpCard> card);
    std::vector<std::string> ExpCardLines(bool withMinutes) const;
    void FillDescTexts(const std::vector<std::string>& lines);
    void OnAdOrExpBtn();
    void OnAdOrExpCloseBtn();
    void SetRecruitTask();
    void ShowRecruitDay();
    void OnGameTimeChange(int day);
    void TryPopMonthCardRewards();
    void OnRecruitTaskBtn();
    void SetSavingPot();
    void RefreshSavingPot();
    void OnSavingPotBtn();
    void OnSavingPotBought();
    void OnChangeSkinFragment(int count);
    void OnFractureFragmentsMax(int count);
    void OnDivineSkillPointMax(int maximum);
    void OnSpecialItemReplace(const ItemShows& list);
    void OnBattleGuideRewardShow(int count, const ItemShows& list);
    void OnResurrectionCurrency(int count, int soul, int gold);
    void OnVipChanged(int level, const std::vector<Ptr<Reward>>& rewards);
    void OnRoleExpChanged();
    void OnRankChange(int type);
    void OnPlayerNameChanged(const std::string& name);
    void OnAddMail();
    void OnVigorBtn();
    void RefreshVigorTimes();
    void OnVigorCloseBtn();
    void OnVigorPopBtn();
    void ShowGain(const Ref<SceneObject>& gainObj, const Ref<Text>& gainText, std::int64_t gain, bool hasSound);
};

/// Seconds as "hh:mm:ss", the hours counting whole days too.
std::string CountdownText(std::int64_t seconds);
/// The day of the recruit tasks shown for the days played: 1 to 5.
int RecruitDay(int gameTime);

/// Seconds as "hh:mm:ss" within a day: whole days are dropped.
std::string VigorClock(std::int64_t seconds);

/// The seconds to the next point of vigor and to the full bar, for a record `elapsed` seconds into its interval.
struct VigorTimes {
    std::int64_t next = 0;
    std::int64_t total = 0;
};
VigorTimes GetVigorTimes(std::int64_t elapsed, int interval, int curVigor, int maxVigor);

}  // namespace Game::UI
