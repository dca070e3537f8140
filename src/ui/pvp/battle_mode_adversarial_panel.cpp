/*
 * Runs the PVP lobby: it shows the player's record, season and chest slots, and carries a match
 * from search to battle. OnMatching starts a search clock and a short random wait, after which the
 * match is requested; OnMatchResult keeps the opponent and loads their models one after another;
 * OnOpponentShown fills the right card and swaps the search clock for the count-down that ends in
 * StartBattle. A cancel, a failed match and a refused battle all come back through ReturnToIdle.
 * The steps share the two tasks, the saved match and the 3D stage, so each exit has to put these
 * back.
 */
#include "ui/pvp/battle_mode_adversarial_panel.h"

#include <algorithm>
#include <cmath>

#include "device/sdk_system.h"
#include "engine/base/random.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/touch_util.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_pvp.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/startup/audio_system.h"
#include "game/startup/game_version_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/pvp/adversarial_item.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {

TORVEX_SCREEN(BattleMode_Adversarial, rankBtn, matchingBtn, practiceBtn, pvpRoadBtn, pvpInfoReardBtn, taskBtn, infoBtn1,
              infoBtn2, rankIcon1, rankIcon2, seasonText, seasonTime, rankText, cupText, cupText2, winRateText,
              winRateText2, leftEnterCount, leftChestCount, playerscore, weatMatchingObj, matchingObj, rawImage,
              idleCameraShift, adversarialItems, leftObj, leftRankIcon, leftScoreText, leftCupText, leftWinRateText,
              leftNameText, leftLevelText, leftIcon, leftIcon2, rightObj, rightRankIcon, rightScoreText, rightCupText,
              rightWinRateText, rightNameText, rightLevelText, rightIcon, rightIcon2, framEffect1, framEffect2, cdText,
              cdText2, showText1, showText2, rankSprs, playerFrameBg, playerFrame, playerPendant, playerFrameBg1,
              playerFrame2, playerPendant2);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The name under which the stage camera's picture is allocated for rawImage.
constexpr char kRenderTexture[] = "BattleMode_AdversarialPanelView";
constexpr int kRenderWidth = 2400;
constexpr int kRenderHeight = 1080;
// The most slots drawn, even if the screen or the player's data has more.
constexpr int kMaxChestSlots = 5;
constexpr int kMinWait = 1;
/// Exclusive: the wait is 1, 2, 3 or 4 seconds.
constexpr int kMaxWait = 5;
// The count starts at 5, and the ticks then show 4, 3, 2, 1 and 0.
constexpr int kCountDown = 5;
/// From this count on the search can no longer be cancelled.
constexpr int kNoCancelFrom = 2;
// Seconds until a ranking request is given up.
constexpr float kRankListTimeOut = 10;
// The booth and, below it, the animation for an opponent whose own id is 0.
constexpr int kDefaultBooth = 301;
constexpr int kDefaultAnimation = 401;
/// The head frame that has an effect of its own.
constexpr int kEffectFrame = 64;
constexpr int kGiftPackPriority = 5;
constexpr int kPopRankShowPriority = 12;
constexpr int kPopRankShow2Priority = 13;
constexpr char kRifle[] = "Rifle";
constexpr char kSearchSound[] = "us_jishi";
constexpr char kCountDownSound[] = "us_jishi1";
// Applied to rawImage only when the screen is exactly 1920 by 1080.
constexpr float kSmallScreenScale = 0.95f;
constexpr int kSmallScreenWidth = 1920;
constexpr int kSmallScreenHeight = 1080;

void Toast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

/// "{0}%" of the rate taken to two decimals, ties to even.
std::string RateText(float winRate) {
    // A rate of 0.125 is 12.5 percent and shows as 12%, while 0.375 is 37.5 and shows as 38%. This
    // relies on the default rounding mode, which nearbyint follows.
    return Format("{0}%", static_cast<int>(std::nearbyint(static_cast<double>(winRate) * 100)));
}

// Month first, with no padding.
std::string DateText(const DateTime& time) {
    return Format("{0}.{1}.{2}", time.Month(), time.Day(), time.Year());
}

// An unknown id gives an empty name, which the callers take as a sign not to load a sprite.
std::string HeadSprite(int id) {
    const Ptr<HeadPictureData> row = PlayerSystem::Instance().GetHeadPictureById(id);
    return row ? row->icon : std::string();
}

/// A decoration image shows only when the id is not 0.
void SetDecoration(const Ref<Image>& image, int id) {
    if (!image) return;
    ShowIfOrHide(image, id != 0);
    if (id == 0) return;
    // An id that is not 0 but has no picture leaves the image visible with the sprite it already
    // had.
    const std::string sprite = HeadSprite(id);
    if (!sprite.empty()) image->sprite = UICache::GetSprite(sprite);
}

// Does nothing while the top menu has no live view.
void ShowTopBarPvp(bool show) {
    if (const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView) bar->PvpHideOrShow(show);
}

}  // namespace

// Setting up

void BattleMode_AdversarialPanelView::OnInit(const PanelInfo& info) {
    // The buttons are bound here, once for the view, while whatever must be fresh at each visit is
    // set in OnOpen.
    PanelView::OnInit(info);
    BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_PVP, HardMode::Easy);
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    view.rankBtn->onClick.Add(Bind(this, &BattleMode_AdversarialPanelView::OnRankBtn));
    view.matchingBtn->onClick.Add(Bind(this, &BattleMode_AdversarialPanelView::OnMatching));
    // Despite its name, practiceBtn is the cancel button of a search: OnMatching shows it and
    // OnTick hides it near the end of the count-down.
    view.practiceBtn->onClick.Add(Bind(this, &BattleMode_AdversarialPanelView::OnCancel));
    view.pvpRoadBtn->onClick.Add(Bind(this, [this] { LeaveFor(UIName::PVPRoad); }));
    view.pvpInfoReardBtn->onClick.Add(Bind(this, [this] { LeaveFor(UIName::PvpCupRoad); }));
    view.taskBtn->onClick.Add(Bind(this, [] { UIMgr::Pop(PopPanel::Create(PopName::PopPVPRoadTask), PopType::Now); }));
    view.infoBtn1->onClick.Add(Bind(this, [] {
        UIMgr::Pop(
            PopPanel::Create(PopName::PopCountInfoShow, {UIName::BattleMode_Adversarial, Hint::Pvp1}).SetBlur(true),
            PopType::Now);
    }));
    view.infoBtn2->onClick.Add(Bind(this, [] {
        UIMgr::Pop(
            PopPanel::Create(PopName::PopCountInfoShow, {UIName::BattleMode_Adversarial, Hint::Pvp2}).SetBlur(true),
            PopType::Now);
    }));
    // Covers a season that is already new when the view is made; one that starts later arrives
    // through the PVPSeasonNew event.
    if (PVPRoadSystem::Instance().isNewSeason) QueueSeasonPopUps();
    if (view.rawImage && Screen::Width() == kSmallScreenWidth && Screen::Height() == kSmallScreenHeight)
        view.rawImage->Owner().SetLocalScale(Vector3(kSmallScreenScale));
}

// Hides this screen before the next one opens, so OnHideComplete gets to clear the stage.
void BattleMode_AdversarialPanelView::LeaveFor(UIName screen) {
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(screen);
}

// Queued and not shown at once, so they take their turn with the other pop-ups by priority.
void BattleMode_AdversarialPanelView::QueueSeasonPopUps() {
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopRankShow, kPopRankShowPriority), PopType::Queue);
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopRankShow2, kPopRankShow2Priority), PopType::Queue);
}

// Each listener added here needs its match in OnUnRegistEvent. Removal builds the same binding
// anew from this object and the method, so a handler written as a lambda would have nothing to be
// matched by.
void BattleMode_AdversarialPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    PVPSystem::Instance().onPlayerPVPDataChanged.Add(Bind(this, &BattleMode_AdversarialPanelView::SetPlayerInfoText));
    EventCenter::AddListener(EventType::Battle, EventID::PVPSeasonNew,
                             Bind(this, &BattleMode_AdversarialPanelView::OnPVPSeasonNew));
}

void BattleMode_AdversarialPanelView::OnUnRegistEvent() {
    PanelView::OnUnRegistEvent();
    PVPSystem::Instance().onPlayerPVPDataChanged.Remove(
        Bind(this, &BattleMode_AdversarialPanelView::SetPlayerInfoText));
    EventCenter::RemoveListener(EventType::Battle, EventID::PVPSeasonNew,
                                Bind(this, &BattleMode_AdversarialPanelView::OnPVPSeasonNew));
}

void BattleMode_AdversarialPanelView::OnPVPSeasonNew() {
    QueueSeasonPopUps();
}

void BattleMode_AdversarialPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    UIMgr::OpenUI(UIName::TopMenu, true);
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    playerPVPData = PVPSystem::Instance().pvpPlayerData;
    // Without player data the record texts and the chest slots keep what they had, because the
    // slots are refreshed from within SetPlayerInfoText.
    if (playerPVPData) SetPlayerInfoText(*playerPVPData);
    SetItemShowORHide(true);

    const PVPRoadSystem& road = PVPRoadSystem::Instance();
    view.seasonText->SetText(ToLocalizationTextFormat("pvpmain9", road.GetSeasonId()));
    view.seasonTime->SetText(Format("{0}~{1}", DateText(road.GetSeasonStartTime()), DateText(road.GetSeasonEndTime())));
    // The score is rounded up, so 1234.1 shows as 1235, the same way as on both match cards.
    view.playerscore->SetText(Format("{0}", static_cast<int>(std::ceil(RoleSystem::Instance().GetRoleCombatScore()))));

    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The 3D stage reaches the screen as a texture: pvpCamera draws into it and rawImage displays
    // it. The camera and the stage are switched on just after, and off again in OnHideComplete.
    if (stage.pvpCamera && view.rawImage) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.pvpCamera, kRenderWidth, kRenderHeight, 0,
                                                {view.rawImage});
    }
    Show(stage.pvpObj);
    Show(stage.pvpCamera);

    // The mode is kept because StartBattle calls it when the count-down ends.
    tempMode = BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_PVP, HardMode::Easy);
    // The cast gives null for a mode of another type, and then no gift pack is offered.
    if (const Ptr<BattleMode_PVP> pvpMode = tempMode.As<BattleMode_PVP>()) {
        if (const Ptr<Iap_NormalGiftPack> pack = pvpMode->TryPopGiftPack()) {
            UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopNewGiftPackage, kGiftPackPriority, {pack}),
                       PopType::Queue);
            GameLog::Log("ui--->>>推送pvp礼包");
        }
    }
    // Blank until a search starts, when SetTask writes them.
    view.showText1->SetText("");
    view.showText2->SetText("");
    SetPlayerIcons();
}

// Restores what the visit changed outside this view: the stage objects, its camera and the top
// bar. The idle layout is put back too, so the next opening does not begin with the match cards.
void BattleMode_AdversarialPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    SetItemShowORHide(true);
    Hide(Widgets().rightObj);
    // Stopped so that the ranking time-out cannot raise its toast after the player has left.
    if (loadingTask) loadingTask->Stop();
    loadingTask = nullptr;
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    Hide(stage.pvpObj);
    Hide(stage.pvpCamera);
    Hide(stage.defoBlackObj);
    Hide(stage.defoBlackBooth);
    ShowTopBarPvp(true);
}

// The season box and the chest slots

void BattleMode_AdversarialPanelView::SetPlayerInfoText(const PlayerP2PData& data) {
    // Called by OnOpen and also as the listener for changed PVP data, so every such change redraws
    // the chest slots as well as the texts.
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    const PVPSystem& pvp = PVPSystem::Instance();
    playerChestBox = pvp.playerChestBox;
    view.rankText->SetText(ToLocalizationTextFormat("pvpmain5", ToLocalizationText(EnumName(data.rank))));
    view.cupText->SetText(ToLocalizationTextFormat("pvpmain7", data.cup));
    view.cupText2->SetText(Format("{0}", data.cup));
    GameLog::LogFormat("pvp系统--->>>奖杯：{0}/{1}", data.cup, data.cup);
    // The names mislead here: winRateText2 carries the win rate, and winRateText carries maxCup.
    view.winRateText2->SetText(RateText(data.winRate));
    view.winRateText->SetText(ToLocalizationTextFormat("pvpmain13", data.maxCup));
    const std::string rankSprite = RankSprite(data.rank);
    // When no rank icons are set the name is empty, and both images keep their present sprite.
    for (const Ref<Image>& icon : {view.rankIcon1, view.rankIcon2})
        if (icon && !rankSprite.empty()) icon->sprite = UICache::GetSprite(rankSprite);
    view.leftChestCount->SetText(ToLocalizationTextFormat("pvpmain8", pvp.LeftChestCount()));
    view.leftEnterCount->SetText(ToLocalizationTextFormat("pvpmain10", pvp.LeftEnterCount()));
    RefreshItem();
}

// Fetches the box list afresh and draws as many slots as there are widgets and boxes for, up to
// kMaxChestSlots. Boxes and slots are paired by position.
void BattleMode_AdversarialPanelView::RefreshItem() {
    playerChestBox = PVPSystem::Instance().playerChestBox;
    const std::vector<Ref<AdversarialItem>>& slots = Widgets().adversarialItems;
    const std::size_t count = std::min({slots.size(), playerChestBox.size(), std::size_t{kMaxChestSlots}});
    // Starting at count means no slot matches when all are full. With chests in slots 0 and 1 and
    // none in 2 and 3, slot 2 alone gets the slider. Whether the slot is bought is not looked at
    // here; the item itself hides the slider on one that is not.
    std::size_t firstEmpty = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (!playerChestBox[i]->chest) {
            firstEmpty = i;
            break;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (slots[i]) slots[i]->Init(playerChestBox[i], this, i == firstEmpty);
}

std::string BattleMode_AdversarialPanelView::RankSprite(PVPRank rank) const {
    const std::vector<std::string>& sprites = Widgets().rankSprs;
    // Has to come before the clamp, whose upper bound would be -1 for an empty list; std::clamp is
    // undefined when the upper bound is below the lower one.
    if (sprites.empty()) return {};
    // A rank beyond the icons, which a snapshot may carry, takes the nearest one.
    const int index = std::clamp(static_cast<int>(rank) - 1, 0, static_cast<int>(sprites.size()) - 1);
    // Ranks count from 1 and icons from 0. With six icons, rank 1 takes icon 0, rank 9 takes icon
    // 5, and rank 0 takes icon 0.
    return sprites[static_cast<std::size_t>(index)];
}

// Switches between the idle group and the matching group, and moves the stage camera sideways to
// suit the layout.
void BattleMode_AdversarialPanelView::SetItemShowORHide(bool isIdle) {
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    ShowIfOrHide(view.weatMatchingObj, isIdle);
    ShowIfOrHide(view.matchingObj, !isIdle);
    if (const Ref<Camera>& camera = UI3DShowSystem::Instance().pvpCamera) {
        SceneObject& owner = camera->Owner();
        // The camera's own position is remembered once, and every shift is measured from it;
        // adding to the current position would push the camera further at each switch. From x 2
        // with a shift of 1.5, idle gives 3.5, matching gives 2, and idle again gives 3.5.
        if (!matchCameraPosition_) matchCameraPosition_ = owner.LocalPosition();
        owner.SetLocalPosition(*matchCameraPosition_ + Vector3(isIdle ? view.idleCameraShift : 0.0f, 0.0f, 0.0f));
    }
}

void BattleMode_AdversarialPanelView::SetPlayerIcons() {
    const PlayerSystem& player = PlayerSystem::Instance();
    SetDecoration(Widgets().playerFrame, player.backFrame());
    SetDecoration(Widgets().playerFrameBg, player.curBack());
    SetDecoration(Widgets().playerPendant, player.pendant());
}

// Does for the opponent, from the match snapshot, what SetPlayerIcons does for the player. The
// opponent's widgets are numbered unevenly: playerFrame2 and playerPendant2, but playerFrameBg1.
void BattleMode_AdversarialPanelView::SetAiIcons(const PlayerData& data) {
    SetDecoration(Widgets().playerFrame2, data.curBackFrame);
    SetDecoration(Widgets().playerFrameBg1, data.curBack);
    SetDecoration(Widgets().playerPendant2, data.curPendant);
}

// The match cards

AdversarialCard BattleMode_AdversarialPanelView::LeftCard() const {
    // The values are given by position, so their order must follow that of AdversarialCard.
    // Swapping two of the texts would still compile, as they have the same type.
    const BattleMode_AdversarialPanelViewComponent& v = Widgets();
    return {v.leftObj,      v.leftRankIcon,  v.leftScoreText, v.leftCupText, v.leftWinRateText,
            v.leftNameText, v.leftLevelText, v.leftIcon,      v.leftIcon2};
}

AdversarialCard BattleMode_AdversarialPanelView::RightCard() const {
    const BattleMode_AdversarialPanelViewComponent& v = Widgets();
    return {v.rightObj,      v.rightRankIcon,  v.rightScoreText, v.rightCupText, v.rightWinRateText,
            v.rightNameText, v.rightLevelText, v.rightIcon,      v.rightIcon2};
}

// Fills either card, so both sides are formatted alike. A missing head picture leaves the present
// sprite, while a missing frame hides the frame image. The card is shown last, once its contents
// are complete.
void BattleMode_AdversarialPanelView::SetOtherPlayerInfo(const AdversarialCard& card, const AdversarialCardInfo& info) {
    card.nameText->SetText(info.name);
    card.scoreText->SetText(Format("{0}", info.score));
    card.winRateText->SetText(RateText(info.winRate));
    card.cupText->SetText(Format("{0}", info.cup));
    const std::string rankSprite = RankSprite(info.rank);
    if (card.rankIcon && !rankSprite.empty()) card.rankIcon->sprite = UICache::GetSprite(rankSprite);
    card.levelText->SetText(ToLocalizationTextFormat("is54", info.level));
    if (card.icon && !info.headSprite.empty()) card.icon->sprite = UICache::GetSprite(info.headSprite);
    if (card.icon2) {
        if (!info.frameSprite.empty()) card.icon2->sprite = UICache::GetSprite(info.frameSprite);
        ShowIfOrHide(card.icon2, !info.frameSprite.empty());
    }
    Show(card.obj);
}

void BattleMode_AdversarialPanelView::ShowLeftCard() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // Dereferenced without a check: OnMatching, the one caller, returns early when there is no
    // player record.
    const PlayerP2PData& record = *PVPSystem::Instance().pvpPlayerData;
    AdversarialCardInfo info{.name = player.name(),
                             .score = static_cast<int>(std::ceil(RoleSystem::Instance().GetRoleCombatScore())),
                             .cup = record.cup,
                             .winRate = record.winRate,
                             .rank = record.rank,
                             .level = player.level(),
                             .headSprite = HeadSprite(player.headPicture())};
    // For a frame that is not found, frameSprite stays empty and SetOtherPlayerInfo hides the
    // frame.
    if (player.GetHeadPictureDataById(player.headFrame())) {
        info.frameSprite = HeadSprite(player.headFrame());
        ShowIfOrHide(Widgets().framEffect1, player.headFrame() == kEffectFrame);
    }
    SetOtherPlayerInfo(LeftCard(), info);
}

// Matching

void BattleMode_AdversarialPanelView::OnMatching() {
    PVPSystem& pvp = PVPSystem::Instance();
    // All refusals come before the first change to the screen, so a refused tap has nothing to
    // undo.
    if (!PVPRoadSystem::Instance().IsInPVPRoadTime()) return Toast("pvpend19");
    if (pvp.LeftEnterCount() < 1) return Toast("pvpend20");
    if (!pvp.pvpPlayerData) return;

    // Turned off for the whole search and count-down. StartBattle and ReturnToIdle turn it on
    // again, and any new way out has to do the same.
    TouchUtil::EnableEscape(false);
    ShowTopBarPvp(false);
    Show(Widgets().practiceBtn);
    SetTask(true);

    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Clears the previous opponent, then puts up dark placeholders, which stay until OnLookLoaded
    // replaces them with the loaded models.
    stage.HideAllOtherMode();
    Show(stage.defoBlackObj);
    Show(stage.defoBlackBooth);
    Show(stage.rightBoothTrans);
    Show(stage.rightTrans);
    stage.SetBlackPlayer();

    // The wait runs before the match is requested, so a cancel during it stops the task and no
    // request goes out.
    if (weatTask) weatTask->Stop();
    const int wait = Engine::Random::Shared().Range(kMinWait, kMaxWait);
    weatTask = TimeTask::Allocate(static_cast<float>(wait), 1);
    weatTask
        ->AddEndListener(Bind(this,
                              [this] {
                                  weatTask = nullptr;
                                  // Clears the mark of an earlier cancel, which would otherwise
                                  // keep the new opponent's side of the stage hidden.
                                  isClose = false;
                                  PVPSystem::Instance().StartMatch(
                                      Bind(this, &BattleMode_AdversarialPanelView::OnMatchResult));
                              }))
        .Start();

    SetItemShowORHide(false);
    ShowLeftCard();
}

void BattleMode_AdversarialPanelView::SetStatusLines(const char* first, const char* second) {
    Widgets().showText1->SetText(ToLocalizationText(first));
    Widgets().showText2->SetText(ToLocalizationText(second));
}

// Starts the one-second clock for either phase: the search, which counts up when isAdd is true, or
// the count-down to battle. Both counters are reset each time.
void BattleMode_AdversarialPanelView::SetTask(bool isAdd) {
    searchCount_ = 1;
    countDown_ = kCountDown;
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    if (isAdd) {
        // Agrees with searchCount_ starting at 1, so the first tick shows 00:02.
        view.cdText2->SetText("00:01");
        Show(view.cdText2);
        Hide(view.cdText);
        SetStatusLines("pvpmatch01", "pvpmatch02");
    }
    // Both phases use the same task, so the search clock must end before the count-down begins, or
    // its ticks would go on beside the new ones.
    if (timetask) timetask->Stop();
    GameLog::Log("pvp系统--->>>开始倒计时");
    timetask = TimeTask::Allocate(1, TimeTask::kForever);
    // isAdd is captured by value, so a clock keeps its phase until it is replaced.
    timetask->AddEndListener(Bind(this, [this, isAdd] { OnTick(isAdd); })).Start();
}

void BattleMode_AdversarialPanelView::OnTick(bool isAdd) {
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    if (isAdd) {
        AudioSystem::PlayAudio(kSearchSound);
        ++searchCount_;
        SetStatusLines("pvpmatch01", "pvpmatch02");
        // 75 seconds show as 01:15.
        view.cdText2->SetText(Format("{0:00}:{1:00}", searchCount_ / 60, searchCount_ % 60));
        return;
    }
    AudioSystem::PlayAudio(kCountDownSound);
    SetStatusLines("pvpmatch04", "pvpmatch05");
    --countDown_;
    GameLog::LogFormat("pvp系统--->>>进入战斗倒计时：{0}", countDown_);
    // Hidden at 2 and below, which leaves the player the counts 5, 4 and 3 in which to cancel.
    if (countDown_ <= kNoCancelFrom) Hide(view.practiceBtn);
    view.cdText->SetText(Format("{0}", std::max(countDown_, 0)));
    Show(view.cdText);
    Hide(view.cdText2);
    // Tested for exactly 0, so the battle is started on one tick only, even if the count went
    // further down.
    if (countDown_ == 0) StartBattle();
}

void BattleMode_AdversarialPanelView::OnMatchResult(Ptr<PVPMatchData> match) {
    // No match found: the lobby goes idle first, and the toast then appears over it.
    if (!match) {
        ReturnToIdle();
        Toast("pvpmatch09");
        return;
    }
    // Saved because the loading chain hands nothing on, and OnOpponentShown needs the match at the
    // end of it.
    pVPMatchData = match;
    if (match->playerData) SetAiIcons(*match->playerData);
    // Stays 0 when no row is a rifle; otherwise the first rifle in the list is used.
    int rifle = 0;
    for (const Ptr<PlayerEquippedData>& row : match->equippedData) {
        if (row->subType != kRifle) continue;
        rifle = row->itemId;
        break;
    }
    // A snapshot without a rifle shows the opponent empty-handed.
    const PlayerData& data = match->playerData ? *match->playerData : PlayerData{};
    // An id of 0 means nothing is chosen, so the booth falls back to 301 and the animation to 401.
    const int booth = data.curBoothId == 0 ? kDefaultBooth : data.curBoothId;
    // Only looked up here. It is played in OnOpponentShown, when the model exists.
    opponentAnimation_ =
        PlayerSystem::Instance().GetRoleSkinData(data.curAnimation == 0 ? kDefaultAnimation : data.curAnimation);
    LoadPlayerMode(data.curSkinId, rifle, data.curRank, data.curMeleeWeaponSkinId, match->petId, match->petSkin, booth);
}

void BattleMode_AdversarialPanelView::LoadPlayerMode(int skin, int weapon, RoleRank rank, int meleeSkin, int petId,
                                                     int petSkin, int booth) {
    // Each step starts when the one before has ended; a load with nothing to make ends all the same.
    look_ = {.skin = skin,
             .weapon = weapon,
             .rank = rank,
             .meleeSkin = meleeSkin,
             .petId = petId,
             .petSkin = petSkin,
             .booth = booth};
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The first link of the chain: booth, role, gun, rank, melee weapon, pet, then OnLookLoaded.
    // The callbacks take no arguments, so each step reads its ids from look_, which must stay
    // unchanged until the last one has run.
    stage.LoadOtherBooth(look_.booth, stage.rightBoothTrans, Bind(this, &BattleMode_AdversarialPanelView::LoadRole));
}

// Like the steps after it, this does not look at whether the search was cancelled; that is checked
// once, in OnOpponentShown.
void BattleMode_AdversarialPanelView::LoadRole() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    stage.LoadOtherMode(look_.skin, stage.rightTrans, Bind(this, &BattleMode_AdversarialPanelView::LoadGun));
}

void BattleMode_AdversarialPanelView::LoadGun() {
    UI3DShowSystem::Instance().LoadOtherWeapon(look_.weapon, Bind(this, &BattleMode_AdversarialPanelView::LoadRank));
}

void BattleMode_AdversarialPanelView::LoadRank() {
    UI3DShowSystem::Instance().LoadOtherRank(look_.rank, Bind(this, &BattleMode_AdversarialPanelView::LoadMelee));
}

void BattleMode_AdversarialPanelView::LoadMelee() {
    UI3DShowSystem::Instance().LoadOtherMellWeapon(look_.meleeSkin,
                                                   Bind(this, &BattleMode_AdversarialPanelView::LoadPet));
}

// The last load, which passes control to OnLookLoaded and so ends the chain.
void BattleMode_AdversarialPanelView::LoadPet() {
    UI3DShowSystem::Instance().LoadOtherPet(look_.petId, look_.petSkin,
                                            Bind(this, &BattleMode_AdversarialPanelView::OnLookLoaded));
}

void BattleMode_AdversarialPanelView::OnLookLoaded() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The placeholders go before the real models appear, so that the two are not seen together.
    Hide(stage.defoBlackObj);
    Hide(stage.defoBlackBooth);
    // A load that had nothing to make leaves its model out.
    if (stage.otherPlayer) Show(stage.otherPlayer);
    if (stage.otherBooth) Show(stage.otherBooth);
    if (stage.otherPet && stage.otherPet->petCamera) Hide(stage.otherPet->petCamera);
    OnOpponentShown();
}

void BattleMode_AdversarialPanelView::OnOpponentShown() {
    // The player can cancel while the models load. Going on from here would start a count-down to
    // battle in an idle lobby.
    if (!PVPSystem::Instance().isMatching) {
        GameLog::Log("pvp系统--->>>玩家取消了匹配");
        return;
    }
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (!isClose) Show(stage.rightObj);
    const Ptr<PVPMatchData> match = pVPMatchData;
    // Without the opponent's data there is no card to fill, and the count-down is not started.
    if (!match || !match->playerData) return;
    const PlayerData& data = *match->playerData;
    AdversarialCardInfo info{.name = data.nickName,
                             .score = static_cast<int>(std::ceil(match->combat)),
                             .cup = match->cup,
                             .winRate = match->winRate,
                             .rank = match->rank,
                             .level = data.curLevel,
                             .headSprite = HeadSprite(data.curHeadPicture)};
    if (PlayerSystem::Instance().GetHeadPictureDataById(data.curHeadFrame)) {
        info.frameSprite = HeadSprite(data.curHeadFrame);
        ShowIfOrHide(Widgets().framEffect2, data.curHeadFrame == kEffectFrame);
    }
    SetOtherPlayerInfo(RightCard(), info);

    // From here the clock counts down; the search clock ends inside this call.
    SetTask(false);
    if (stage.otherPlayer && opponentAnimation_) stage.otherPlayer->OnPlayAnimation(opponentAnimation_->skin);
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    // The switch to the count-down is drawn now, because the first tick comes a second later and
    // already shows 4.
    Hide(view.cdText2);
    view.cdText->SetText(Format("{0}", kCountDown));
    SetStatusLines("pvpmatch04", "pvpmatch05");
    Show(view.cdText);
}

// Runs from within the clock's own tick, and stops that clock before asking the mode to start.
void BattleMode_AdversarialPanelView::StartBattle() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    stage.HideAllPlayerMode();
    Hide(stage.rightBoothTrans);
    GameLog::Log("pvp系统--->>>进入战斗");
    TouchUtil::EnableEscape(true);
    if (timetask) timetask->Stop();
    timetask = nullptr;
    // A missing mode is treated like a refusal. On success both this screen and the top menu are
    // hidden.
    if (tempMode && tempMode->StartBattle({})) {
        Back(UICloseMode::Hide);
        UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
        return;
    }
    // The mode has told the player why it refused; the lobby goes back to idle rather than a count at 0.
    ReturnToIdle();
}

void BattleMode_AdversarialPanelView::OnCancel() {
    // Marks the search as cancelled, so that OnOpponentShown does not bring up the opponent's side
    // of the stage.
    isClose = true;
    ReturnToIdle();
}

// The common way back from any point of a match. The tasks may or may not exist at that point,
// hence the null checks, and they are stopped first so that neither can fire while the rest is put
// back.
void BattleMode_AdversarialPanelView::ReturnToIdle() {
    if (weatTask) weatTask->Stop();
    weatTask = nullptr;
    if (timetask) timetask->Stop();
    timetask = nullptr;
    TouchUtil::EnableEscape(true);
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    Hide(stage.rightObj);
    PVPSystem::Instance().StopMatch();
    // Removes whatever part of the opponent has been loaded so far, together with the placeholders
    // hidden below.
    stage.HideAllOtherMode();
    Hide(stage.defoBlackObj);
    Hide(stage.defoBlackBooth);
    SetItemShowORHide(true);
    const BattleMode_AdversarialPanelViewComponent& view = Widgets();
    Hide(view.rightObj);
    // The same starting look that SetTask gives the search clock, so no old count is left behind.
    view.cdText2->SetText("00:01");
    Show(view.cdText2);
    Hide(view.cdText);
    SetStatusLines("pvpmatch01", "pvpmatch02");
    ShowTopBarPvp(true);
}

// Rankings

void BattleMode_AdversarialPanelView::OnRankBtn() {
    // A player who has never set a name is asked for one first, and the rankings then open from
    // the pop-up's listener.
    if (PlayerSystem::Instance().reNameCount() < 1) {
        UIMgr::Pop(PopPanel::Create(PopName::PopReName, {ReName::PlayerReName})
                       .AddListener(Bind(this, &BattleMode_AdversarialPanelView::EnterRankList))
                       .SetBlur(true),
                   PopType::Now);
        return;
    }
    EnterRankList();
}

// The checks run in order and the first that fails gives its toast. Past them, the request races a
// ten-second time-out: whichever comes first closes the loading pop-up.
void BattleMode_AdversarialPanelView::EnterRankList() {
    if (RankListSystem::Instance().state == RankListSystemState::Uninitialized) {
        Toast("uirank45");
    } else if (!NetUtil::IsNet()) {
        Toast("uiaccount10");
    } else if (!GameVersionSystem::Instance().IsLatestVersion()) {
        Toast("updatetips05");
    } else {
        if (loadingTask) loadingTask->Stop();
        // The time-out and the pop-up are set up before the request, so that even an answer that
        // comes at once finds both to clear.
        loadingTask = TimeTask::Allocate(kRankListTimeOut, 1);
        loadingTask
            ->AddEndListener(Bind(this,
                                  [this] {
                                      loadingTask = nullptr;
                                      Toast("uiaccount10");
                                      if (loadingPop) loadingPop->Close();
                                  }))
            .Start();
        loadingPop = UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("loadtip0"), Hint::Setting}),
                                PopType::Now);
        RankListSystem::Instance().TryEnterRanklistSystem(nullptr,
                                                          Bind(this, &BattleMode_AdversarialPanelView::GetRewardDic));
    }
    // Sent for each call, whichever branch was taken above.
    const std::string json = DictionaryUtil::AppendPairJson({{"click_rankings", "success"}});
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("anniu_rankings", json, SDK::E_AnalyticsType::Zembra);
    GameLog::LogFormat("anniu_rankings:str={0}", json);
}

void BattleMode_AdversarialPanelView::GetRewardDic(const std::map<KeyType, RankListCacheData>* dic) {
    // The pop-up and the time-out are cleared before the result is judged, so both outcomes leave
    // neither behind. A null or empty result counts as a failed request and keeps the player in
    // the lobby.
    if (loadingPop) loadingPop->Close();
    if (loadingTask) loadingTask->Stop();
    loadingTask = nullptr;
    if (!dic || dic->empty()) return Toast("uiaccount10");
    LeaveFor(UIName::PlayerRank);
}

}  // namespace Game::UI
