/*
 * Runs the whole start of the game as one chain of coroutines, from the creation of the entry
 * component to the lobby or the tutorial. `BringUp` starts the framework, the data and the game
 * systems, then the lobby systems for players past the tutorial, fetches the skin download and
 * hands over to `StartGame`. Most steps share `process_` and are awaited one by one, so their
 * order in the code is the order of dependence. The stages move the loading bar, and the "loading"
 * events record how far a start has come. `Run` reports the outcome to `GameVersionSystem`.
 */
#include "game/startup/game_entry.h"

#include "device/sdk_system.h"
#include "engine/core/reflection.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/threads/thread_system.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/resources/effects/render_system.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/resources/loading/scene_mgr.h"
#include "framework/resources/shield_words.h"
#include "framework/resources/vibrations.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/sprite_atlas_system.h"
#include "game/battle/cameras/main_scene_camera.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/scene_name.h"
#include "game/battle/owed_level_reward.h"
#include "game/battle/themes/battle_fun_system.h"
#include "game/data/currency_system.h"
#include "game/data/data_system.h"
#include "game/data/enums/enum_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/battle_guide_system.h"
#include "game/engagement/guide_system.h"
#include "game/engagement/mail_system.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/monster_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/handbook_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/divine_skill_system.h"
#include "game/role/entries/entry_system.h"
#include "game/role/weapons/weapon_system.h"
#include "game/screens/screen_start.h"
#include "game/services/account/account_system.h"
#include "game/services/net_system.h"
#include "game/services/rank_list_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/app_starter.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "game/startup/frame_drivers.h"
#include "game/startup/game_version_force_change_system.h"
#include "game/startup/game_version_system.h"
#include "game/startup/gm.h"
#include "game/startup/setting_system.h"
#include "game/startup/start_failure.h"

namespace Game {

TORVEX_TYPE(GameEntry, Component, loadingImage);

namespace {

using SDK::SdkSystem;

// The guide whose completion decides between lobby and tutorial, through `IsPastTutorial`.
constexpr int kFirstGuide = 101;
// Serves as the key with which `DoInitOtherSystem` starts the lobby systems.
constexpr int kSecondTutorialLevel = KnownLevel::kTutorial + 1;
constexpr float kSkinTimeOutSeconds = 10;

/// A tip on the loading screen, and the stretch that the bar runs meanwhile.
struct Stage {
    const char* tip;
    float from;
    float to;
};

// Each stage begins where the one before it ends, so the bar does not jump. They stand in running
// order, which is why loadtip6 comes before loadtip5. A new stage has to split an existing
// stretch.
constexpr Stage kDataStage{"loadtip0", 0.01f, 0.2f};
constexpr Stage kPlayerStage{"loadtip1", 0.2f, 0.35f};
constexpr Stage kBattleStage{"loadtip2", 0.35f, 0.55f};
constexpr Stage kLobbyStage{"loadtip3", 0.55f, 0.75f};
constexpr Stage kFinishingStage{"loadtip4", 0.75f, 0.85f};
constexpr Stage kSkinStage{"loadtip6", 0.85f, 0.95f};
constexpr Stage kSceneStage{"loadtip5", 0.95f, 1};

void ShowStage(const Stage& stage) {
    UIMgr::UILoading().SetLoadingLeftTips(ToLocalizationText(stage.tip)).SetLoadingProgress(stage.from, stage.to);
}

void OpenLoadingScreen() {
    UILoading& loading = UIMgr::UILoading();
    // Names the background pictures for the screen before it opens. The first stage is shown right
    // after, so the bar never stands without a tip.
    loading.Init({"LoadingBG", "LoadingBG_2", "LoadingBG_3"});
    loading.ShowLogo(true).Open(0, true, false, false);
    ShowStage(kDataStage);
}

void LogReady(std::string_view name) {
    GameLog::LogFormat("--->>>初始化：初始化{0} 完毕", name);
}

// The process is taken by value so that the coroutine holds it while it waits. The name is only a
// view and must outlive the wait, which the literals passed here do.
Routine Await(Ptr<AsyncProcess> process, std::string_view name) {
    co_await process;
    LogReady(name);
}

template <class System>
Routine Step(const Ptr<AsyncProcess>& process, std::string_view name) {
    // This overload is no coroutine, so `Init` runs as soon as it is called and only the waiting
    // is left to the returned routine. Await one step before calling the next on the same process.
    return Await(System::Instance().Init(process), name);
}

/// The step of a 3D stage, which the screens above the game bring. Without them, there is no step.
Routine Step(ScreenStart::Stage stage, Ptr<AsyncProcess> process, std::string_view name) {
    // Returns without touching the process or logging, so a build without the stage simply moves
    // on to the next step.
    if (!ScreenStart::HasStage(stage)) co_return;
    co_await ScreenStart::InitStage(stage, process);
    LogReady(name);
}

bool IsPastTutorial() {
    return GuideMgr::IsGuideDone(kFirstGuide);
}

/// A screen that the package lacks is left to fail when it is opened.
void PreLoadUI(UIName name) {
    if (ResMgr::Has(EnumName(name), ResSuffix::prefab)) UIMgr::PreLoadUI(name);
}

void PreLoadScreens() {
    // An event stands between every two preloads, so the last one received tells which screen a
    // start had reached.
    GameEntry::LoadingAnalytics("d12");
    ScreenStart::PreloadTips();
    GameEntry::LoadingAnalytics("d13");
    PreLoadUI(UIName::DivineSkill);
    GameEntry::LoadingAnalytics("d14");
    PreLoadUI(UIName::Player);
    GameEntry::LoadingAnalytics("d15");
    PreLoadUI(UIName::TopMenu);
    GameEntry::LoadingAnalytics("d16");
    if (ResMgr::Has(EnumName(PopName::PopSetting), ResSuffix::prefab)) UIMgr::PreLoadPop(PopName::PopSetting);
    GameEntry::LoadingAnalytics("d17");
}

void UnloadImages() {
    UIManager::Instance().UnloadImage();
}

void EnterLobby() {
    ShowStage(kSceneStage);
    // Runs when the scene has loaded, so the loading screen covers the game until the main screen
    // can take its place.
    const auto onLoaded = [](SceneRes&) {
        UIMgr::UILoading().Close(0, 0);
        UIMgr::OpenUI(UIName::Main);
        MainSceneCamera::LendToBlur();
        UnloadImages();
    };
    SceneMgr::LoadScene(SceneName::Scene_Main)->SetLoadMode(LoadSceneMode::Single).SetComeplete(onLoaded).StartLoad();
}

void EnterTutorial() {
    GameEntry::LoadingAnalytics("d18");
    GameSettingData::TagPost(EnumName(SettingSystem::Instance().settingData.curGameQualityType));
    const Ptr<BattleModeBase> story =
        BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
    if (story) story->StartBattle({KnownLevel::kTutorial});
    GameEntry::LoadingAnalytics("d19");
    // The timer advances only because `GameUpdater` ticks `TimeTask`, which `StartData` has set
    // going by now.
    TimeTask::Allocate(1, 1)->AddEndListener(UnloadImages).Start();
}

// Runs inside `DoInitOtherSystem`, on a process of its own that begins complete. A system whose
// `Init` leaves the process alone therefore does not hold up the chain.
Routine StartLobbySystems(Ptr<AsyncProcess> process) {
    co_await Step(ScreenStart::Stage::Pet, process, "UI3D宠物系统");
    co_await Step(ScreenStart::Stage::Npc, process, "UI3DNpc系统");
    co_await Step<SignForActivitySystem>(process, "活动签到系统");
    co_await Step<SignForMonthSystem>(process, "月签到系统");
    co_await Step(ScreenStart::Stage::Rank, process, "排行榜模型系统");
    co_await Step(ScreenStart::Stage::ChestDrop, process, "开箱展示系统");
    co_await Step(ScreenStart::Stage::DevilGuide, process, "UI3D怪物系统");
    co_await Step<DealShopSystem>(process, "商店系统");
    co_await Step<ADSystem>(process, "广告系统");
    // Reads `commonData` in its `Init`, so `CommonSystem` has to be started before this routine
    // runs.
    co_await Step<VipSystem>(process, "VIP系统");
    co_await Step<SavingPotSystem>(process, "存钱罐系统");
    co_await Step<BattleFunSystem>(process, "战斗主题系统");
    co_await Step<PVPSystem>(process, "PVP系统");
    co_await Step<PVPRoadSystem>(process, "赛季通行证系统系统");
    co_await Step<TaskSystem>(process, "任务系统");
    co_await Step<RecruitTaskSystem>(process, "新兵任务系统");
    co_await Step<HellWaySystem>(process, "地狱之路系统");
    co_await Step<RankListSystem>(process, "排行榜系统");
    co_await Step<GiftPackPushSystem>(process, "礼包推送系统");
    // Must follow the `RankListSystem` step above, which does the first half of that system's
    // start.
    co_await RankListSystem::Instance().InitFinally(process);
    // Orders paid for in an earlier run reach the pot, the pushes and the VIP levels only now that they exist.
    IapSystem::Instance().OnLobbySystemsStarted();
}

}  // namespace

void GameEntry::OnCreated() {
    StartRoutine(Run());
}

Routine GameEntry::Run() {
    try {
        co_await BringUp();
    } catch (...) {
        // Covers exceptions only, and passes them on after marking the start. A step that stays
        // pending, as `APPStarter` does when a file cannot be copied, reaches neither this line
        // nor `ConfirmData`.
        GameVersionSystem::Instance().MarkFailedStart();
        throw;
    }
    // Reached only after every step has finished and `StartGame` has returned. It is the
    // counterpart of `ForgoUnprovenData`, which `StartData` calls before the databases open.
    GameVersionSystem::Instance().ConfirmData();
}

Routine GameEntry::BringUp() {
    // Comes first, so that the switch holds for all the start-up logging that follows.
    GameLog::SetEnable(startsWithLog);
    co_await NextFrame();
    co_await StartFramework();
    co_await StartData();
    co_await StartGameSystems();

    LoadingAnalytics("d11");
    ShowStage(kLobbyStage);
    // A player still in the tutorial starts without the network and lobby systems.
    // `DoInitOtherSystem` brings them up when it is called with the matching level. The network
    // step comes first, before the lobby systems.
    if (IsPastTutorial()) {
        co_await DoInitOtherSystem(KnownLevel::kTutorial);
        co_await DoInitOtherSystem(kSecondTutorialLevel);
    }
    OwedLevelReward::PayLeftOver();

    co_await FinishSystems();
    ShowStage(kSkinStage);
    // Waits for the download to end in one way or another. A failed one also completes the
    // process, so it does not keep the player out.
    co_await DownloadSkin(process_);
    PreLoadScreens();
    // When the hook is set, it replaces the last step and neither lobby nor tutorial is entered
    // from here.
    insteadOfStartGame ? insteadOfStartGame() : StartGame();
}

Routine GameEntry::StartFramework() {
    // Has to be the first step, because each `LoadingAnalytics` call goes through the SDK's
    // analytics object.
    co_await Step<SdkSystem>(process_, "SDK系统");
    LoadingAnalytics("d1");
    SdkSystem::Instance().MyAnalyticsSDK->OnEvent("Launch", SDK::E_AnalyticsType::FireBase);
    SdkSystem::Instance().MyCommonSDK->HideSplash();
    GameLog::Log("--->>>关闭闪屏");
    GM::Instance().Init(process_);
    co_await Step<ThreadSystem>(process_, "线程系统");
    co_await Step<CoroutineManager>(process_, "协程系统");
    // Connected before the step runs, because `APPStarter` raises the signal during its start and
    // a later listener would miss it.
    APPStarter::Instance().onFailed.Add(StartFailure::ShowBrokenFiles);
    co_await Step<APPStarter>(process_, "AppStarter系统");
    LoadingAnalytics("d2");
    co_await Step<SettingSystem>(process_, "设置系统");
    LoadingAnalytics("d2_1");
    // Must precede `OpenLoadingScreen`, whose tips are localized texts.
    LocalizationMgr::Init();
    LogReady("多语言系统");
    LoadingAnalytics("d2_2");
    co_await Await(UIMgr::Init(process_), "UI系统");

    OpenLoadingScreen();
    // Removed only once the loading screen is open, so the player does not look at an empty screen
    // in between.
    loadingImage->Destroy();
    LoadingAnalytics("d3");
    EnumMgr::InitEnum();
    // The pools are filled before `AsyncSystem` starts to update the waits that use them.
    co_await PoolSystem::Instance().InitAsyncObject(process_);
    LoadingAnalytics("d3_1");
    co_await AsyncSystem::Instance().Init(process_);
    GameLog::Log("--->>>初始化：异步操作系统 完毕");
}

Routine GameEntry::StartData() {
    LoadingAnalytics("d3_2");
    co_await PlayerTagSystem::Instance().Init(process_);
    // Connected before the database step, so that a failure to open reaches the player as a
    // message.
    DataSystem::Instance().onOpenFailed.Add(StartFailure::ShowById);
    // This call and the next deal with the saved data before the `DataSystem` step opens it, so
    // they must not move below that step.
    GameVersionForceChangeSystem::Instance().MoveOldSave();
    GameVersionSystem::Instance().ForgoUnprovenData();
    LoadingAnalytics("d4");
    co_await Step<DataSystem>(process_, "数据库系统");
    LoadingAnalytics("d5");
    co_await Step<GameVersionForceChangeSystem>(process_, "版本更新强制修正");
    LoadingAnalytics("d6");
    co_await Step<GameVersionSystem>(process_, "GameUpdateSystem系统");
    // A second pass over the data, after both version systems have had their turn, so that later
    // steps work with whatever those two left behind.
    co_await DataSystem::Instance().ReInit(process_);
    LoadingAnalytics("d7");
    co_await Step<BlurUIManager>(process_, "高斯模糊UI系统");

    // Known only after the `GameVersionSystem` step, which is why the loading screen shows the
    // version from here on.
    const std::string& version = GameVersionSystem::Instance().localVersion.version;
    UIMgr::UILoading().ShowLogo(true).SetVersion(ToLocalizationTextFormat("version", version));
    ShowStage(kPlayerStage);
    // From here to the end nothing is awaited, so no frame passes between the start of the ticking
    // and the set-up of the time, daily and audio systems.
    GameUpdater::Instance().Init(process_);
    TimeUtil::InitNetTime();
    LogReady("时间系统");
    DailySystem::Instance().Init(process_);
    LogReady("刷新系统");
    // Reads files that `APPStarter` copied and subscribes to `SettingSystem`, so it has to follow
    // both.
    AudioSystem::Init();
    LogReady("声音系统");
}

Routine GameEntry::StartGameSystems() {
    LoadingAnalytics("d8");
    co_await Step<AccountSystem>(process_, "账号系统");
    LoadingAnalytics("d9");
    // Takes its row from the configuration database, and later systems read that row directly. It
    // therefore stands after `StartData` and ahead of systems such as `VipSystem`.
    co_await Step<CommonSystem>(process_, "通用系统");
    co_await Step<SpriteAtlasSystem>(process_, "图集系统");
    co_await Step<CurrencySystem>(process_, "货币系统");
    co_await Step<ItemSystem>(process_, "物品系统");
    co_await Step<EntrySystem>(process_, "词条系统");
    co_await Step<RoleSystem>(process_, "角色系统");
    co_await Step<UnlockFunctionSystem>(process_, "功能解锁系统");
    LoadingAnalytics("d10");
    co_await Step<PetSystem>(process_, "宠物系统");
    co_await Step<PlayerSystem>(process_, "玩家系统");
    co_await Step<AchievementSystem>(process_, "成就系统");
    co_await Step<MailSystem>(process_, "邮件系统");
    co_await Step<BackPackSystem>(process_, "背包系统");
    // Starts well before the pot, push and VIP systems that its orders feed. `StartLobbySystems`
    // calls it again once those are up.
    co_await Step<IapSystem>(process_, "内购系统");

    ShowStage(kBattleStage);
    co_await Step<WeaponSystem>(process_, "武器系统");
    co_await Step<BuffSystem>(process_, "Buff系统");
    co_await Step<ChapterSystem>(process_, "章节系统");
    co_await Step<BattleModeSystem>(process_, "战斗模式系统");
    co_await Step<LevelSystem>(process_, "关卡系统");
    co_await Step<VibrationsSystem>(process_, "震动系统");
    co_await Step<ShieldSystem>(process_, "屏蔽系统");
    co_await Step<StatisticsSystem>(process_, "统计系统");
    co_await Step<HandbookSystem>(process_, "图鉴洗头");
    co_await Step<RenderSystem>(process_, "渲染系统");
    // Only completes the process at this point. The pools were filled in `StartFramework` through
    // `InitAsyncObject`.
    co_await Step<PoolSystem>(process_, "对象池系统");
    co_await Step<MonsterSystem>(process_, "怪物系统");
    co_await Step<MonthCardSystem>(process_, "月卡系统");
    co_await Step<VigorSystem>(process_, "体力系统");
    co_await Step<DivineSkillSystem>(process_, "神性技能系统");
    co_await Step<GuideSystem>(process_, "教学系统");
    co_await Step<BattleGuideSystem>(process_, "战斗引导系统");
    co_await Step(ScreenStart::Stage::Role, process_, "UI3D角色系统");
}

Routine GameEntry::FinishSystems() {
    ShowStage(kFinishingStage);
    // A second round for systems whose last set-up has to wait until the others are running. Each
    // `InitFinally` relies on the system's own `Init` from an earlier stage.
    co_await GameVersionForceChangeSystem::Instance().InitFinally(process_);
    co_await GameVersionSystem::Instance().InitFinally(process_);
    // Without the tutorial done, `StartLobbySystems` has not run and the rank list has had no
    // `Init`, so it is left out.
    if (IsPastTutorial()) co_await RankListSystem::Instance().InitFinally(process_);
    co_await AccountSystem::Instance().InitFinally(process_);
    co_await RoleSystem::Instance().InitFinally(process_);
    co_await ChapterSystem::Instance().InitFinally(process_);
}

Routine GameEntry::DoInitOtherSystem(int level) {
    // Complete from the start, for the systems that have nothing to wait for and leave it as it is.
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    process->SetCompelete(true);

    // Each half runs once. The flag is set only after its steps have finished, so a call that
    // throws can be repeated, but two calls for one level must not overlap. Any other level does
    // nothing.
    if (level == KnownLevel::kTutorial && !isInitOtherSystem0) {
        co_await Step<NetSystem>(process, "网络系统");
        isInitOtherSystem0 = true;
    } else if (level == kSecondTutorialLevel && !isInitOtherSystem3) {
        co_await StartLobbySystems(process);
        isInitOtherSystem3 = true;
    }
}

Ptr<AsyncProcess> GameEntry::DownloadSkin(Ptr<AsyncProcess> progress) {
    // Offline the process is complete at once and the download is skipped. Online it is reopened,
    // because earlier steps left it complete, and from then on each callback path has to complete
    // it or the start would wait forever.
    progress->SetCompelete(!NetUtil::IsNet());
    if (progress->IsDone()) return progress;

    // The handlers hold the process by value, since they run after this function has returned.
    const auto onError = [progress](ResDownLoadError error) {
        progress->SetCompelete(true);
        GameLog::LogWarningFormat("热更新皮肤资源下载失败：错误：{0}", error);
    };
    const auto onEnd = [progress](bool succeeded) {
        progress->SetCompelete(true);
        GameLog::LogFormat("热更新皮肤资源下载结束：结果：{0}", succeeded);
    };
    const Ref<ResDownLoader> downloader = ResDownLoader::AllocateResDownloader("Download");
    // Copies the process, the downloader and both handlers, for the same reason. When nothing
    // needs downloading, the process is completed here and the other two handlers are never
    // attached.
    const auto onChecked = [=](bool isNeeded) {
        if (!isNeeded) return progress->SetCompelete(true);
        downloader->AddDownLoadErrorListener(Unowned(onError)).AddDownLoadEndListener(Unowned(onEnd)).Start();
        GameLog::Log("热更新皮肤资源正在下载...");
    };
    // The listener is attached before `Check`, so the result cannot arrive unheard.
    downloader->SetCacheKey("Download")
        .SetTimeOut(kSkinTimeOutSeconds)
        .AddCheckResultListener(Unowned(onChecked))
        .Check();
    return progress;
}

void GameEntry::StartGame() {
    // Comes ahead of either branch, so the guides are running before the first screen or battle
    // opens.
    GuideSystem::Instance().StartUp();
    IsPastTutorial() ? EnterLobby() : EnterTutorial();
}

// Usable only after the SDK step. The ids rise in running order from d1 to d19, with d18 and d19
// sent only on the way into the tutorial. A new step between two events takes a suffix, as d2_1
// does, so the others keep their meaning.
void GameEntry::LoadingAnalytics(std::string_view value) {
    SdkSystem::Instance().MyAnalyticsSDK->OnEvent("loading", DictionaryUtil::AppendPairJson({{"loading_id", value}}),
                                                  SDK::E_AnalyticsType::Zembra);
}

}  // namespace Game
