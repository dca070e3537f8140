/*
 * Runs the lobby's home screen: buttons lead to other panels, while an advert button, a shop badge
 * and popups for ranking rewards and the open challenge are kept up to date. OnInit runs once per
 * view and wires buttons, system callbacks and the look download, which later handlers use without
 * a null check. OnOpen then refreshes the widgets on each opening, and OnHideComplete stops the
 * badge timer and marks the screen closed. Button handlers check download, unlock and network
 * state before they hide this panel. The small controller and model pair only passes a number to
 * the view, which logs it.
 */
#include "ui/lobby/main_panel.h"

#include "device/sdk_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "framework/core/config/game_config.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_locks.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/battle/battle_flow.h"
#include "game/battle/controllers/battle_pool_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/guide_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/activity_manager.h"
#include "game/services/net_system.h"
#include "game/services/rank_list_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/game_entry.h"
#include "game/startup/setting_system.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/shop/advert_offer.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::ShowIfOrHide;

// Until this level is passed, the summlock widget shows and OnAchievement answers with a toast
// instead of opening Summary. Both places test the same id, so the lock and the button agree.
constexpr int kSummaryLevel = 110102;
// Passing this level changes the start button: from then on it opens the ModeChose panel rather
// than going straight to the level list of the main mode.
constexpr int kModeChoiceLevel = 110106;
// The guide that must be done before upGradeBtn appears. It is also one of the three conditions
// for showing the advert button.
constexpr int kRankUpGuide = 402;
constexpr int kDefaultBooth = 301;
// The key under which OnOpen allocates the stage's texture and OnSetChanged resizes it. Both must
// use this constant, or a quality change would not reach the texture on screen.
constexpr char kRenderTexture[] = "MainPanelView";
// The size at allocation, and also the size that the High and Equilibrium quality settings go back
// to.
constexpr int kTextureWidth = 2400;
constexpr int kTextureHeight = 1080;
constexpr char kAdPosition[] = "main_interface";
constexpr int kOpenActivityPriority = 6;

// A level without a player record counts as not passed, so callers need no null check of their
// own.
bool IsPassLevel(int id) {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(id);
    return record && record->isPass;
}

// The click event that OpenPanel sends for a panel, found by its name with a linear search.
struct PanelAnalytics {
    UIName name;
    std::string_view eventName;
    std::string_view key;
};

// Each name should appear once, since the search stops at the first match. A panel without a row,
// such as HellWay or DevilGuide, still sends a click, with two empty strings.
constexpr PanelAnalytics kPanelAnalytics[] = {
    {UIName::Player, "area_charc", "touch_charc"},           {UIName::Deal, "anniu_shangren", "click_shangren"},
    {UIName::PlayerUpGrade, "anniu_ascend", "click_ascend"}, {UIName::Pet, "anniu_imp", "click_imp"},
    {UIName::Mall, "anniu_mizang", "click_mizang"},          {UIName::Summary, "anniu_charc", "click_charc"},
    {UIName::VipPanel, "anniu_chosen", "click_chosen"},      {UIName::SignIn, "anniu_checkin", "click_checkin"},
};

}  // namespace

TORVEX_TYPE(MainPanel, Panel);
TORVEX_TYPE(MainPanelCtrl, PanelCtrl);
TORVEX_TYPE(MainPanelModel, PanelModel);
TORVEX_TYPE(MainPanelView, PanelView);
TORVEX_TYPE(MainPanelViewComponent, PanelViewComponent, startBtn, DevilBtn, petBtn, taskBtn, shopBtn, hellWayBtn,
            achievementBtn, upGradeBtn, signInBtn, rankBtn, ad1Btn, playerBtn, petBtn2, discoreBtn, activityBtn,
            devilGuideBtn, talentBtn, downBtn, ad1RewardText1, ad1LeftCount, shopText, mainRawImage, summlock,
            lockUpIcon, ui3DDownLoad);

// EnterLevel needs a LevelInfo as its first argument. With no arguments, or with a null level, the
// command is dropped without a log or a reply.
void MainPanelCtrl::OnGetCommand(const std::string& commandID, const Args& args) {
    if (commandID == "EnterLevel" && !args.empty()) {
        if (const Ptr<LevelInfo> level = args[0].As<Ptr<LevelInfo>>()) {
            GameLog::LogFormat("收到进入关卡 {0} 的请求", level->ID);
            BattleFlow::Instance().EnterBattle(level);
        }
    }
    // The reply is a fixed "0" whatever the arguments. The model's OnGetResult handles the same
    // command id and turns that text into TestNum 0.
    if (commandID == MainPanelCommand::Request_LastPlayMode) SendCommandResult(commandID, {"0"});
}

// Notifies on every call, even when the value is unchanged. The text "TestNum" must match the one
// that the view compares in OnModlePropertyChanged, or the view ignores the change.
void MainPanelModel::SetTestNum(int value) {
    testNum_ = value;
    OnPropertyChanged("TestNum");
}

void MainPanelModel::OnGetResult(const std::string& commandID, const Args& args) {
    // Three arguments are required because the log reads up to args[2], although only the first is
    // stored.
    if (commandID == "MVCTest" && args.size() >= 3) {
        GameLog::LogFormat("收到了主界面ctrl层的处理结果{0},{1},{2}", args[0].ToString(), args[1].ToString(),
                           args[2].ToString());
        SetTestNum(TypeCastEx::ToInt(args[0]));
    }
    if (commandID == MainPanelCommand::Request_LastPlayMode && !args.empty()) SetTestNum(TypeCastEx::ToInt(args[0]));
}

void MainPanelViewComponent::OnCreated() {
    UIItemLocker::InitPanel(&Owner());
}

// The cast is unchecked, so the view must be paired with a MainPanelModel. Properties other than
// TestNum return before the cast is reached.
void MainPanelView::OnModlePropertyChanged(PanelModel& panelModel, const std::string& propertyName) {
    if (propertyName != "TestNum") return;
    GameLog::Log("主界面视图层 因模型层的数据改变而改变 ：testNum = " +
                 std::to_string(static_cast<MainPanelModel&>(panelModel).TestNum()));
}

void MainPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    // ShowHomeButtons reaches the widgets through this pointer and does nothing while it is null.
    staView = this;
    BindButtons();

    // The advert texts are localized when they are set, so a language switch has to build them
    // again.
    EventCenter::AddListener(EventType::Battle, EventID::SwitchLanguage, Bind(this, &MainPanelView::SetAd));
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &MainPanelView::OnSetChanged));
    BackPackSystem::Instance().onBackpackChanged.Add(Bind(this, &MainPanelView::OnBackpackChanged));
    // Only a change to ready refreshes the button. A report of not ready leaves it as it is until
    // the next SetAd.
    ADSystem::Instance().onRewardedVideoAdReady.Add(Bind(this, [this](bool isReady) {
        if (isReady) SetAd();
    }));

    // The first tutorial battle has its own music, which goes on into the lobby.
    if (!BattleFinallyCtrl::Instance().isNew) {
        AudioSystem::PlayMusic(MusicType::BG, AudioSystem::GetRandomZhuJieMianBgm());
    }

    // The three log formats stand in the same order as the keys from LookKeys: booth, role skin,
    // melee skin. Change one list and the other has to follow.
    lookDownload_ = New<PreviewDownload>(
        Widgets().ui3DDownLoad, &MainPanelView::LookKeys,
        Bind(this, [] { UI3DShowSystem::Instance().OnMainPanelOpen(); }),
        std::vector<std::string>{"UI--->>>主界面下载--->>>单个下载：玩家台子模型 key={0},result={1},长度={2}",
                                 "UI--->>>主界面下载--->>>单个下载：玩家皮肤 key={0},result{1},长度={2}",
                                 "UI--->>>主界面下载--->>>单个下载：近战皮肤 key={0},result{1},长度={2}"});
    Widgets().downBtn->onClick.Add(Bind(this, &MainPanelView::OnDownBtn));
    // Registered after lookDownload_ is made, because OnNetChanged uses it without a null check.
    // The same holds for the downBtn handler above.
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &MainPanelView::OnNetChanged));
    RankDayAndWeakEnd();
}

void MainPanelView::BindButtons() {
    const MainPanelViewComponent& view = Widgets();
    view.startBtn->onClick.Add(Bind(this, &MainPanelView::OnStart));
    view.taskBtn->onClick.Add(Bind(this, &MainPanelView::OnTask));
    view.upGradeBtn->onClick.Add(Bind(this, &MainPanelView::OnUpGrade));
    // Opens Deal directly because OpenPanel cannot pass arguments such as the sub page. No click
    // event is sent from this handler.
    view.DevilBtn->onClick.Add(Bind(this, [this] {
        UIMgr::OpenUI(UIName::Deal, true, {UISubPage::GoldPackage, 2});
        Back(UICloseMode::Hide);
    }));
    view.petBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Pet); }));
    view.shopBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Mall); }));
    view.hellWayBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::HellWay); }));
    view.achievementBtn->onClick.Add(Bind(this, &MainPanelView::OnAchievement));
    view.playerBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::Player); }));
    view.devilGuideBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::DevilGuide); }));
    view.talentBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::DivineSkill); }));
    view.petBtn2->onClick.Add(Bind(this, &MainPanelView::OnPetBtn2));
    view.signInBtn->onClick.Add(Bind(this, [this] { OpenPanel(UIName::SignIn); }));
    view.rankBtn->onClick.Add(Bind(this, &MainPanelView::OnRank));
    view.ad1Btn->onClick.Add(Bind(this, &MainPanelView::OnAdBtn));
    view.discoreBtn->onClick.Add(Bind(this, &MainPanelView::OnDiscore));
    view.activityBtn->onClick.Add(Bind(this, &MainPanelView::OnActivity));
}

// Listeners added here are removed in OnUnRegistEvent with the same method pointers, so a listener
// added to one must be added to the other. Those added in OnInit are not part of this pair.
void MainPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    EventCenter::AddListener(EventType::UI, EventID::CurrencyAdd, Bind(this, &MainPanelView::OnCurrencyAdd));
    ActivityManager::Instance().onActivityRequest.Add(Bind(this, &MainPanelView::OnActivityRequest));
}

// Mirrors OnRegistEvent in reverse: the panel's own listeners go first and the base class last.
void MainPanelView::OnUnRegistEvent() {
    EventCenter::RemoveListener(EventType::UI, EventID::CurrencyAdd, Bind(this, &MainPanelView::OnCurrencyAdd));
    ActivityManager::Instance().onActivityRequest.Remove(Bind(this, &MainPanelView::OnActivityRequest));
    PanelView::OnUnRegistEvent();
}

void MainPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // The stage's camera is there once the stage has loaded.
    if (const Ref<Camera> camera = UI3DShowSystem::Instance().mainCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, camera, kTextureWidth, kTextureHeight, 0,
                                                {Widgets().mainRawImage});
    }
    // The check below decides again whether the look is missing; until it answers, nothing is blocked.
    if (lookDownload_) lookDownload_->isNeedDownLoad = false;
    SetAdBtn();
    // With no community address configured the button is hidden, which is why OnDiscore opens the
    // address without testing it.
    ShowIfOrHide(Widgets().discoreBtn, !GameConfig::Config().communityUrl.empty());
    isMainOpen = true;
    SetShopBadge();
    if (GameEntry::isInitOtherSystem3) adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_Main);
    CheckNeedDownLoad();

    const bool isRankUpOpen = UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::RankUp);
    // The button and its lock follow different conditions. With the guide done but RankUp still
    // locked, the button shows with the lock icon, and pressing it gives the "uir38" toast from
    // OnUpGrade.
    ShowIfOrHide(Widgets().upGradeBtn, GuideMgr::IsGuideDone(kRankUpGuide));
    ShowIfOrHide(Widgets().lockUpIcon, !isRankUpOpen);

    // The earlier timer is stopped before its handle is replaced. Otherwise OnHideComplete could
    // stop only the newest one. The badge is set once at opening and again when this timer ends.
    if (weatTask) weatTask->Stop();
    weatTask = TimeTask::Allocate(1, 1, false)->AddEndListener(Bind(this, &MainPanelView::SetShopBadge)).Start();
    ShowIfOrHide(Widgets().summlock, !IsPassLevel(kSummaryLevel));
    // The first opening follows the screen's making, which has done the same.
    if (std::exchange(isOpenedBefore_, true)) OnReturnHome();
}

void MainPanelView::OnShowStart(TransitionType transitionType) {
    PanelView::OnShowStart(transitionType);
    UIMgr::OpenUI(UIName::TopMenu);
}

// Messages still waiting in the achievement and task lists are dropped when the screen goes away.
// The task list is touched only once isInitOtherSystem3 is set. OnNetChanged passes isMainOpen on
// to the look download, so the flag has to be cleared here.
void MainPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    AchievementSystem::Instance().showMsg.clear();
    if (GameEntry::isInitOtherSystem3) TaskSystem::Instance().showMsgList.clear();
    isMainOpen = false;
    if (weatTask) weatTask->Stop();
}

// Hides this panel, opens the other and then reports the click. Handlers that may refuse a press
// must do so before calling this, as the home screen is already hidden by its first line.
void MainPanelView::OpenPanel(UIName name) {
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(name);
    const auto found = std::ranges::find(kPanelAnalytics, name, &PanelAnalytics::name);
    if (found == std::end(kPanelAnalytics)) {
        LobbyUI::SendClick("", "");
    } else {
        LobbyUI::SendClick(found->eventName, found->key);
    }
}

// A pending look download blocks play first. After that, level 110106 decides: passed opens
// ModeChose through OpenPanel with its click event, not passed opens LevelChose for the main mode
// without one.
void MainPanelView::OnStart() {
    if (isNeedDownLoad()) return LobbyUI::Toast("uiaccount43");
    if (IsPassLevel(kModeChoiceLevel)) return OpenPanel(UIName::ModeChose);

    Back(UICloseMode::Hide);
    UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Main});
}

// The download is checked before the network, so a player lacking both sees the download toast.
void MainPanelView::OnTask() {
    if (isNeedDownLoad()) return LobbyUI::Toast("uiaccount43");
    if (!NetUtil::IsNet()) return LobbyUI::Toast("uiaccount10");
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(UIName::Task);
}

void MainPanelView::OnUpGrade() {
    if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::RankUp)) return LobbyUI::Toast("uir38");
    // Comes after the unlock check, so a refused press leaves the 3D player visible on the home
    // screen.
    UI3DShowSystem::Instance().HideCur3DPlayer();
    OpenPanel(UIName::PlayerUpGrade);
}

void MainPanelView::OnAchievement() {
    if (!IsPassLevel(kSummaryLevel)) return LobbyUI::Toast("uir40");
    OpenPanel(UIName::Summary);
}

// One press sends two events: OpenPanel reports the Pet row of the table, and this line adds
// "area_imp", which sets the area apart from petBtn.
void MainPanelView::OnPetBtn2() {
    OpenPanel(UIName::Pet);
    GameLog::LogFormat("area_imp:str={0}", LobbyUI::SendEvent("area_imp", "touch_imp"));
}

// The click event goes out on both paths, so presses blocked by the download are counted too. The
// panel itself opens later, in TryRequestActivity, when the request answers.
void MainPanelView::OnActivity() {
    if (isNeedDownLoad()) {
        LobbyUI::Toast("uiaccount43");
    } else {
        ActivityManager::Instance().TryRequestActivity(Bind(this, &MainPanelView::TryRequestActivity));
    }
    GameLog::LogFormat("click_activities:str={0}", LobbyUI::SendEvent("anniu_activities", "click_activities"));
}

// The network is tested again here because it may have gone while the request was under way. The
// home screen is hidden only after a good answer.
void MainPanelView::TryRequestActivity(bool ok) {
    if (!NetUtil::IsNet() || !ok) return LobbyUI::Toast("uiaccount10");
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(UIName::BattleModeLord, true, {UISubPage::BattleLevelChose_LordChallenge});
}

// Ranking rewards come first: if any are queued, the activity list is not requested here.
// OnReturnHome makes up for that on a later opening if the list is still unread.
void MainPanelView::RankDayAndWeakEnd() {
    if (PopPaidRankRewards()) return;
    ActivityManager::Instance().TryRequestActivity(Bind(this, &MainPanelView::FirstRequestActivity));
}

// Queues season, then daily, then weekly rewards, and returns whether there were any. The caches
// are emptied as they are read, so a second call does not show the same rewards again. While Rank
// is locked they are left untouched for a later call.
bool MainPanelView::PopPaidRankRewards() {
    std::vector<PopPanelInfo> requests;
    if (UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Rank)) {
        RankListSystem& ranks = RankListSystem::Instance();
        QueueRankRewards(ranks.seasonRewardCacheData, RankRewardKind::Season, requests);
        QueueRankRewards(ranks.dailyRewardCacheData, RankRewardKind::Daily, requests);
        QueueRankRewards(ranks.weeklyRewardCacheData, RankRewardKind::Weekly, requests);
        ranks.dailyRewardCacheData.reset();
        ranks.weeklyRewardCacheData.reset();
        ranks.seasonRewardCacheData.reset();
    }
    if (requests.empty()) return false;
    UIMgr::PopQueue(requests);
    return true;
}

// Unlike RankDayAndWeakEnd, reward popups do not hold back the activity request here; only a list
// that has already been read does.
void MainPanelView::OnReturnHome() {
    PopPaidRankRewards();
    ActivityManager& activities = ActivityManager::Instance();
    if (!activities.IsListRead()) activities.TryRequestActivity(Bind(this, &MainPanelView::FirstRequestActivity));
}

// Adds one popup request per cache entry, and none for an unset cache.
void MainPanelView::QueueRankRewards(const std::optional<RankRewardCache>& cache, RankRewardKind kind,
                                     std::vector<PopPanelInfo>& requests) const {
    if (!cache) return;
    // Indexed by the numeric value of kind, so the order must follow the enumerators: season,
    // daily, weekly. A new kind needs a text here too.
    static constexpr const char* kLogs[] = {"UI--->>>排行榜赛季结算榜单_奖励：{0}", "UI--->>>排行榜天奖励：{0}",
                                            "UI--->>>排行榜周奖励{0}"};
    std::string entries;
    for (const auto& [type, info] : *cache) {
        const Ptr<Reward> reward = Reward::CreateReward(info.rewardId, RewardFrom::Other);
        // An entry whose reward cannot be created still gets its popup, with an empty item list.
        const ItemShows items = reward ? reward->GetAllItemShow() : ItemShows{};
        // The two flags tell the kinds apart: season passes false and false, daily true and false,
        // weekly true and true. Season alone appends its id, giving six arguments instead of five.
        Args args{kind != RankRewardKind::Season, items, info.type, kind == RankRewardKind::Weekly, info.rank};
        if (kind == RankRewardKind::Season) args.push_back(info.seasonId);
        requests.push_back(PopPanel::Create(PopName::PopRankGetReward, std::move(args)));
        // Each entry is put after a bar, the first one included. Rewards 5 and 7 of types A and B
        // give "|A_5|B_7".
        entries = Format("{0}|{1}", entries, Format("{0}_{1}", EnumName(info.type), info.rewardId));
    }
    GameLog::LogFormat(kLogs[static_cast<int>(kind)], entries);
}

void MainPanelView::FirstRequestActivity(bool ok) {
    if (ok && UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::LordChallenge)) TryPopOpenActivity();
}

// Runs for answers to requests made anywhere, and hides activityBtn when one fails. The same
// answer can also reach FirstRequestActivity; the flag in TryPopOpenActivity keeps the
// announcement from showing twice.
void MainPanelView::OnActivityRequest(bool ok) {
    ShowIfOrHide(Widgets().activityBtn, ok);
    // A list that comes later, as the daily reset asks for one, announces the challenge only over the home screen and
    // only when the player can enter it: not over a battle, nor during the tutorial.
    if (ok && IsActive() && UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::LordChallenge)) {
        TryPopOpenActivity();
    }
}

// Works on the view kept in staView, so callers need no view of their own. The two buttons are set
// separately, so start can be shown while pet stays hidden.
void MainPanelView::ShowHomeButtons(bool isShown, bool isPetShown) {
    if (!staView) return;
    ShowIfOrHide(staView->Widgets().startBtn, isShown);
    ShowIfOrHide(staView->Widgets().petBtn, isPetShown);
}

void MainPanelView::TryPopOpenActivity() {
    const Ptr<ActivityBase> activity = ActivityManager::Instance().GetActivity(ActivityType::LordChallenge);
    if (!activity || activity->status != ActivityStatus::Open || GuideSystem::Instance().isStarGuid) return;
    // The flag is set only after the checks above pass. An attempt made while the challenge is
    // closed or the guide is running does not use up the one announcement.
    if (std::exchange(isActivityAnnounced_, true)) return;
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopOpenActivity, kOpenActivityPriority).SetBlur(true),
               PopType::Queue);
}

// A player who has never been renamed gets the rename popup first, and OpenRank runs from its
// listener. With a count of 1 or more the ranking opens directly.
void MainPanelView::OnRank() {
    if (PlayerSystem::Instance().reNameCount() > 0) return OpenRank();
    UIMgr::Pop(PopPanel::Create(PopName::PopReName, {ReName::PlayerReName})
                   .AddListener(Bind(this, &MainPanelView::OpenRank))
                   .SetBlur(true),
               PopType::Now);
}

// A missing or closed ranking activity is reported before the network is tested. Until the season
// query answers, a loading popup stays up and the home screen remains open beneath it.
void MainPanelView::OpenRank() {
    const Ptr<ActivityBase> ranking = ActivityManager::Instance().GetActivity(ActivityType::RankList);
    if (!ranking || ranking->status == ActivityStatus::Close) return LobbyUI::Toast("rank59");
    if (!NetUtil::IsNet()) return LobbyUI::Toast("uiaccount10");
    const Ref<PopPanel> loading = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, false}), PopType::Now);
    // The lambda holds its own reference to the loading popup and closes it before looking at the
    // answer, so both outcomes take it down.
    RankListSystem::Instance().IsSeasonStart(Bind(this, [this, loading](bool isStarted) {
        if (loading) loading->Close();
        if (!isStarted) return LobbyUI::Toast("rank45");
        // The ranking sends no button event of its own.
        Back(UICloseMode::Hide);
        UIMgr::OpenUI(UIName::PlayerRank);
    }));
}

void MainPanelView::OnDiscore() {
    Host::OpenUrl(GameConfig::Config().communityUrl);
    StatisticsSystem::Instance().UpdateAnalytics(AnalyticsType::discord, true);
}

// Without an adItem the button is hidden and the method ends, since RefreshAdText uses the item
// unchecked.
void MainPanelView::SetAd() {
    if (!adItem) return Hide(Widgets().ad1Btn);
    RefreshAdText();
    // An advert is offered only while watching it can still pay.
    ShowIfOrHide(Widgets().ad1Btn, GuideMgr::IsGuideDone(kRankUpGuide) && adItem->IsCanPlay() && adItem->IsCanReward());
}

// Requires a non-null adItem. The count label depends only on whether the placement's record
// exists with a non-zero count. The reward text uses just the first item: a first count of 50
// fills "adtips3" with 50, and no items clear the text.
void MainPanelView::RefreshAdText() {
    const std::string adPoint = adItem->adData ? adItem->adData->adPoint : std::string();
    const Ptr<PlayerAdData> record = ADSystem::Instance().GetPlayerAdData(adPoint);
    Widgets().ad1LeftCount->SetText(ToLocalizationText(record && record->count != 0 ? "uii62" : "uii60"));
    const ItemShows rewards = adItem->reward ? adItem->reward->GetAllItemShow() : ItemShows{};
    Widgets().ad1RewardText1->SetText(rewards.empty() ? ""
                                                      : ToLocalizationTextFormat("adtips3", rewards.front()->count));
}

void MainPanelView::SetAdBtn() {
    SetAd();
    if (canAd) AdvertOffer::ReportShown(kAdPosition);
}

void MainPanelView::OnAdBtn() {
    // At its daily limit the placement would grant nothing, so no advert card is spent on it.
    if (adItem && adItem->IsCanJump() && !adItem->IsCanReward()) return LobbyUI::Toast("adtips11");
    // A reward can come by two routes, an advert card or a watched advert, and both end in
    // GrantAdReward. Only the watched advert sets canAd.
    const AdvertOffer offer{
        .type = ADType::AD_Main,
        .position = kAdPosition,
        .onCardUsed = Bind(this, &MainPanelView::GrantAdReward),
        .onRewarded = Bind(this,
                           [this] {
                               canAd = true;
                               GrantAdReward();
                           }),
    };
    offer.Press(adItem);
    canAd = false;
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("RewardVideoClick", SDK::E_AnalyticsType::FireBase);
}

// The result picks both the toast and its colour, while the item popup depends on the rows passed
// to the callback; no rows means no popup. SetAd comes last so that the button and its label
// reflect the reward just taken.
void MainPanelView::GrantAdReward() {
    // A placement at its daily limit grants nothing, and says so.
    const bool isGranted = adItem->GetReward(Bind(this, [](const ItemShows& rows) {
        if (rows.empty()) return;
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
    }));
    LobbyUI::Toast(isGranted ? "adtips102" : "adtips11", isGranted ? NotifySubType::Blue : NotifySubType::Red);
    SetAd();
}

// Before isInitOtherSystem3 is set the count is taken as 0 without asking DealShopSystem, so the
// badge is hidden.
void MainPanelView::SetShopBadge() {
    const int count = GameEntry::isInitOtherSystem3 ? DealShopSystem::Instance().GetSkinSecretKeyCount() : 0;
    Widgets().shopText->SetText(std::to_string(count));
    ShowIfOrHide(Widgets().shopText, count > 0);
}

// The amounts are not used; the event only triggers the red dot update. The parameters are still
// needed to match the listener's signature.
void MainPanelView::OnCurrencyAdd(Ptr<CurrencyInfo> info, std::int64_t soul, std::int64_t gold, std::int64_t ore,
                                  std::int64_t medal) {
    RedDotTree::UpdateRedDot("RedDotUpGrade");
}

// Resizes the stage texture for two settings, and whichever changed last decides the size. A
// resolution of 480 gives 830 by 640, and 720 or 1080 both give 924 by 720. Performance quality
// gives 2155 by 970. Values not listed leave the texture alone.
void MainPanelView::OnSetChanged(SettingItem item) {
    const GameSettingData& setting = SettingSystem::Instance().settingData;
    const auto resize = [](int width, int height) {
        RenderTextureMgr::ChangeRenderTextureSize(kRenderTexture, width, height, 0);
    };
    if (item == SettingItem::TextureQuality) {
        if (setting.resolution == 480) resize(830, 640);
        if (setting.resolution == 720 || setting.resolution == 1080) resize(924, 720);
    } else if (item == SettingItem::Quality) {
        if (setting.curGameQualityType == GameQuality::High || setting.curGameQualityType == GameQuality::Equilibrium) {
            resize(kTextureWidth, kTextureHeight);
        }
        if (setting.curGameQualityType == GameQuality::Performance) resize(2155, 970);
    }
}

// Only items added to B2 matter here. The badge is set at once and again when the timer ends, as
// in OnOpen.
void MainPanelView::OnBackpackChanged(BackpackType type, BackpackChange change, Ptr<IItemInfo> item, int count) {
    if (change != BackpackChange::Add || type != BackpackType::B2 || !GameEntry::isInitOtherSystem3) return;
    SetShopBadge();
    TimeTask::Allocate(1, 1, false)->AddEndListener(Bind(this, &MainPanelView::SetShopBadge)).Start();
}

/// The booth first, then the role skin, then the melee skin.
std::vector<std::string> MainPanelView::LookKeys() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // A booth of 0 is replaced by the default, so the key is built for 301. The two skins are used
    // as they are.
    const int booth = player.curBooth() == 0 ? kDefaultBooth : player.curBooth();
    return {PreviewDownload::SetKey(SkinType::Booth, booth), PreviewDownload::SetKey(SkinType::Role, player.curSkin()),
            PreviewDownload::SetKey(SkinType::MeleeWeapon, player.curMeleeWeaponSkin())};
}

void MainPanelView::CheckNeedDownLoad() {
    lookDownload_->CheckNeedDownLoad();
}

void MainPanelView::OnDownBtn() {
    lookDownload_->OnDownBtn();
}

// Passes isMainOpen along, so the download also learns whether the home screen is showing when the
// network changes.
void MainPanelView::OnNetChanged(bool isNet) {
    lookDownload_->OnNetChanged(isNet, isMainOpen);
}

}  // namespace Game::UI
