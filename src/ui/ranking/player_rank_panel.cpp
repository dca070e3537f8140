/*
 * Runs the ranking panel: picks a board and a range, fetches the matching list and stages the look
 * of a ranked player beside it. Board buttons set curSub, range buttons join it with a RangeType
 * into curType, and the lists and reward pages are filled by that key. The flags isReward, isteam
 * and isTeamTask record which page is open, and OnBoothLoaded reads them before it shows the
 * player's image. Staging is a chain of asynchronous loads whose steps compare their request
 * number with preview_, so a newer selection ends an older chain. A repeating task writes the
 * season's remaining time, and cached season rewards are popped up when that cache changes.
 */
#include "ui/ranking/player_rank_panel.h"

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/items/rewards/reward.h"
#include "game/services/activity_manager.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/ranking/person_rank.h"
#include "ui/ranking/rank_rewards.h"
#include "ui/ranking/ranked_look.h"
#include "ui/ranking/team_rank.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kRenderTexture[] = "PlayerRankPanelView";
constexpr int kRenderWidth = 924;
constexpr int kRenderHeight = 720;
constexpr float kTimeCloseSeconds = 5;
constexpr char kRevealSound[] = "us_ren";
constexpr int kSecondsADay = 86400;
// Seconds the loading mark stays up for a list request that gets no answer.
constexpr float kListTimeOut = 10;

// Returns void, so that a caller can refuse and leave in one statement, as GetList does without a
// network.
void Toast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

// Tests a span of the enumeration and so depends on its declaration order: personal key types must
// lie from Score_Person_Class to PVPCup_Person_Group, both included, with no team type between
// them.
bool IsPersonType(KeyType keyType) {
    return keyType >= KeyType::Score_Person_Class && keyType <= KeyType::PVPCup_Person_Group;
}

// Team boards are listed by name here. A further team board left out of this test would get the
// personal reward page from OnRewardBtn and OnDownBtn.
bool IsTeamSub(Sub sub) {
    return sub == Sub::Score_Team || sub == Sub::Combat_Team;
}

Ptr<PetSkinData> PetSkinRow(int id) {
    return DataSystem::GetConfigTable<PetSkinData>()->Where([id](const PetSkinData& row) { return row.ID == id; });
}

// Pads with a leading zero, so 7 becomes "07"; longer numbers keep their digits.
std::string TwoDigits(int number) {
    return Format("{0:D2}", number);
}

}  // namespace

// Joins the two enumerator names and looks the result up as a KeyType: Score_Person with Class
// gives "Score_Person_Class". This ties the names of the three enumerations together, so renaming
// a value in one of them breaks the lookup unless the others follow.
KeyType KeyTypeOf(Sub sub, RangeType range) {
    return TypeCastEx::ToEnum<KeyType>(Format("{0}_{1}", EnumName(sub), EnumName(range)));
}

TORVEX_TYPE(PlayerRankPanelViewComponent, PanelViewComponent, personScoreBtn, pVPCupBtn, teamScoreBtn, teamCombatBtn,
            classBtn, companyBtn, groupBtn, classText1, classText2, companyText1, companyText2, groupText1, groupText2,
            classSelect, companySelect, groupSelect, rankBtn, rankBtn2, rewardBtn, rewardBtn2, tramRankInfoBtn,
            teamInfoBtn, teamTaskBtn, tramRankSelect, teamInfoSelect, teamTaskSelect, personSelect, rank, team,
            personRank, teamRank, personReward, teamReward, teamRankInfo, rankTeamTask, downObj, selectImage, dayText,
            refreshText, rawImage, infoBtn, timeBtn, timeCloseBtn, tweens, groupImage, groupSelectImage, sprite1,
            sprite2, selectSp1, selectSp2, loadingicon1, loadingicon2);
TORVEX_TYPE(PlayerRankPanel, ::Torvex::Panel);
TORVEX_TYPE(PlayerRankPanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(PlayerRankPanelView, ::Torvex::PanelView);
TORVEX_TYPE(PlayerRankPanelCtrl, ::Torvex::PanelCtrl);

void PlayerRankPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    PlayerRankPanelViewComponent& w = Widgets();
    w.personScoreBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnPersonScoreBtn));
    w.pVPCupBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnPVPCupBtn));
    w.teamScoreBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTeamScoreBtn));
    w.teamCombatBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTeamCombatBtn));
    w.rankBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnRankBtn));
    w.rankBtn2->onClick.Add(Bind(this, &PlayerRankPanelView::OnRankBtn));
    w.rewardBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnRewardBtn));
    w.rewardBtn2->onClick.Add(Bind(this, &PlayerRankPanelView::OnRewardBtn));
    w.classBtn->onClick.Add(Bind(this, [this] { OnDownBtn(RangeType::Class); }));
    w.companyBtn->onClick.Add(Bind(this, [this] { OnDownBtn(RangeType::Company); }));
    w.groupBtn->onClick.Add(Bind(this, [this] { OnDownBtn(RangeType::Group); }));
    w.teamInfoBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTeamInfoBtn));
    w.teamTaskBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTeamTaskBtn));
    w.tramRankInfoBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTramRankInfoBtn));
    w.infoBtn->onClick.Add(Bind(this, [] {
        UIMgr::Pop(PopPanel::Create(PopName::PopDescInfo,
                                    {"rank67", std::vector<std::string>{"rank68"}, std::vector<std::string>{"rank82"}})
                       .SetBlur(true),
                   PopType::Now);
    }));
    w.timeBtn->onClick.Add(Bind(this, &PlayerRankPanelView::OnTimeBtn));
    w.timeCloseBtn->onClick.Add(Bind(this, [this] { Hide(Widgets().timeCloseBtn); }));
}

void PlayerRankPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    // Cleared before the first board is requested, because loads that find isClose set stop
    // partway.
    isClose = false;
    OnPersonBtn();
    SetTask();
}

void PlayerRankPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    // The slot is assigned, not added to, so this view replaces an earlier handler.
    // OnUnRegistEvent empties it again, which keeps the system from calling a view that no longer
    // listens.
    RankListSystem::Instance().onSeasonRewardCacheDataChanged =
        Bind(this, &PlayerRankPanelView::OnSeasonRewardCacheDataChanged);
}

void PlayerRankPanelView::OnUnRegistEvent() {
    RankListSystem::Instance().onSeasonRewardCacheDataChanged = nullptr;
    PanelView::OnUnRegistEvent();
}

void PlayerRankPanelView::OnHideComplete(UICloseMode closeMode) {
    // Loads under way are not cancelled on closing. This flag is what stops a player record that
    // arrives later from starting the role load in OnPlayerLoaded.
    isClose = true;
    task_.Stop();
    listTimeOut_.Stop();
    timeClosBtnTask_.Stop();
    isteam = false;
    isReward = false;
    PlayerRankPanelViewComponent& w = Widgets();
    Hide(w.rawImage);
    Hide(w.team);
    Hide(w.timeCloseBtn);
    Hide(w.teamTaskSelect);
    PanelView::OnHideComplete(closeMode);
}

// Refuses a missing activity as well as one whose status is Close. The toast is raised here, so
// callers only need to return.
bool PlayerRankPanelView::PassGate() const {
    const Ptr<ActivityBase> ranking = ActivityManager::Instance().GetActivity(ActivityType::RankList);
    if (ranking && ranking->status != ActivityStatus::Close) return true;
    Toast("rank59");
    return false;
}

// Boards and ranges.

void PlayerRankPanelView::SetRangeFlags(RangeType range) {
    // At most one flag ends up set. SetDownBtnSelect turns the flags into marks, so it has to run
    // after this.
    isClass = range == RangeType::Class;
    isCompany = range == RangeType::Company;
    isGroup = range == RangeType::Group;
}

// Common path of the board buttons: leaves the reward and task pages, goes back to the Class
// range, requests the list, then redraws marks and labels. The gate is the caller's job.
void PlayerRankPanelView::SelectBoard(Sub sub, const char* mark, const char* classKey, const char* companyKey,
                                      const char* groupKey) {
    PlayerRankPanelViewComponent& w = Widgets();
    isTeamTask = false;
    isReward = false;
    SetRangeFlags(RangeType::Class);
    curSub = sub;
    curType = KeyTypeOf(sub, RangeType::Class);
    // Without a network this only toasts and returns, yet the lines below still move the marks and
    // labels to the new board.
    GetList(curType);
    SetSelectIcon(mark);
    for (const auto& [text1, text2, key] :
         {std::tuple{w.classText1, w.classText2, classKey}, std::tuple{w.companyText1, w.companyText2, companyKey},
          std::tuple{w.groupText1, w.groupText2, groupKey}}) {
        text1->SetKey(key);
        text2->SetKey(key);
    }
    // Only the personal score board uses the second pair of group sprites. The PVP cup shares its
    // label keys but takes the first pair, like the team boards.
    const bool isScore = sub == Sub::Score_Person;
    const std::string& groupSprite = isScore ? w.sprite2 : w.sprite1;
    const std::string& groupMark = isScore ? w.selectSp2 : w.selectSp1;
    if (w.groupImage) w.groupImage->sprite = UICache::GetSprite(groupSprite);
    if (w.groupSelectImage) w.groupSelectImage->sprite = UICache::GetSprite(groupMark);
    SetDownBtnSelect();
}

// Makes no gate check of its own; OnPersonScoreBtn and OnPersonBtn both pass the gate before
// calling it.
void PlayerRankPanelView::ShowPersonScore() {
    PlayerRankPanelViewComponent& w = Widgets();
    SelectBoard(Sub::Score_Person, "PersonScore", "rank22", "rank23", "rank24");
    Show(w.rewardBtn2);
    Show(w.teamTaskBtn);
    Hide(w.teamTaskSelect);
}

void PlayerRankPanelView::OnPersonScoreBtn() {
    if (!PassGate()) return;
    ShowPersonScore();
    Hide(Widgets().rankTeamTask);
}

void PlayerRankPanelView::OnPVPCupBtn() {
    if (!PassGate()) return;
    PlayerRankPanelViewComponent& w = Widgets();
    SelectBoard(Sub::PVPCup_Person, "PVPCup", "rank22", "rank23", "rank24");
    Hide(w.rewardBtn2);
    Hide(w.teamTaskBtn);
    Hide(w.rankTeamTask);
}

void PlayerRankPanelView::OnTeamScoreBtn() {
    if (!PassGate()) return;
    SelectBoard(Sub::Score_Team, "TeamScore", "rank88", "rank89", "rank90");
    Hide(Widgets().teamTaskBtn);
    Hide(Widgets().rankTeamTask);
}

void PlayerRankPanelView::OnTeamCombatBtn() {
    if (!PassGate()) return;
    SelectBoard(Sub::Combat_Team, "TeamCombat", "rank88", "rank89", "rank90");
    Hide(Widgets().teamTaskBtn);
    Hide(Widgets().rankTeamTask);
}

void PlayerRankPanelView::OnPersonBtn() {
    if (!PassGate()) return;
    ShowPersonScore();
    PlayerRankPanelViewComponent& w = Widgets();
    Show(w.personSelect);
    Show(w.personRank);
    Hide(w.tramRankSelect);
    isteam = false;
}

void PlayerRankPanelView::OnTeamBtn() {
    PlayerRankPanelViewComponent& w = Widgets();
    if (!PassGate()) {
        if (w.teamRank) Hide(w.teamRank->downImage);
        return;
    }
    SetRangeFlags(RangeType::Class);
    curSub = Sub::Score_Team;
    // The same key KeyTypeOf builds from Score_Team and Class, written out here.
    curType = KeyType::Score_Team_Class;
    Show(w.teamRankInfo);
    Hide(w.personSelect);
    Hide(w.tramRankSelect);
    SetSelectIcon("TeamScore");
    Hide(w.team);
    Show(w.rank);
    isteam = false;
    GetList(curType);
}

// The name is compared with the scene objects' own names, so "PersonScore", "PVPCup", "TeamScore"
// and "TeamCombat" must match the objects in selectImage; a name that matches none leaves no board
// marked. It also leaves the team page, by bringing back the range buttons and clearing isteam.
void PlayerRankPanelView::SetSelectIcon(const std::string& name) {
    PlayerRankPanelViewComponent& w = Widgets();
    for (const Ref<SceneObject>& image : w.selectImage)
        ShowIfOrHide(image, image && image->Name() == name);
    Show(w.downObj);
    Hide(w.tramRankSelect);
    isteam = false;
    for (const Ref<TweenAnimation>& tween : w.tweens)
        if (tween) tween->Restart();
}

void PlayerRankPanelView::SetDownBtnSelect() {
    PlayerRankPanelViewComponent& w = Widgets();
    ShowIfOrHide(w.classSelect, isClass);
    ShowIfOrHide(w.companySelect, isCompany);
    ShowIfOrHide(w.groupSelect, isGroup);
}

// Changes the range and keeps the board: with curSub at Score_Team, Company makes curType
// Score_Team_Company. An open reward page is refilled in place for the new key; otherwise the list
// is requested.
void PlayerRankPanelView::OnDownBtn(RangeType range) {
    PlayerRankPanelViewComponent& w = Widgets();
    SetRangeFlags(range);
    isTeamTask = false;
    curType = KeyTypeOf(curSub, range);
    if (isReward) {
        if (IsTeamSub(curSub)) {
            w.teamReward->Init(curType);
            Hide(w.personReward);
        } else {
            w.personReward->Init(curType);
            Hide(w.teamReward);
        }
    } else {
        GetList(curType);
    }
    SetDownBtnSelect();
    Hide(w.teamTaskSelect);
    Hide(w.rankTeamTask);
}

// Requests the current key again. This is also the way back from the rewards, since GetList hides
// both reward panes and GetInfo clears isReward.
void PlayerRankPanelView::OnRankBtn() {
    GetList(curType);
}

// Lists.

void PlayerRankPanelView::GetList(KeyType keyType) {
    // Returns before anything is hidden, so the page on screen stays as it is.
    if (!NetUtil::IsNet()) return Toast("uiaccount10");
    PlayerRankPanelViewComponent& w = Widgets();
    Hide(w.rawImage);
    Hide(w.personRank->hideObj);
    Hide(w.teamRank->hideObj);
    Hide(w.personRank->noRankObl);
    Hide(w.teamRank->noRankObl);
    Show(w.rank);
    Hide(w.team);
    Hide(w.personReward);
    Hide(w.teamReward);
    // Hides only the list of the other kind; the requested one is filled by its Init in GetInfo.
    // The id texts are emptied so that the previous ids do not stand while the answer is awaited.
    if (IsPersonType(keyType)) {
        w.personRank->idText1->SetText("");
        w.personRank->idText2->SetText("");
        Hide(w.teamRank);
    } else {
        Hide(w.personRank);
    }
    Show(w.loadingicon1);
    // Started before the request, so that an answer delivered at once finds a running timer to
    // stop. In the reverse order the timer would start after GetInfo and report a time-out for a
    // list that had come.
    listTimeOut_.Start(kListTimeOut, Bind(this, &PlayerRankPanelView::OnListTimeOut));
    RankListSystem::Instance().GetRankListInfo(keyType, Bind(this, &PlayerRankPanelView::GetInfo));
}

// Gives up the waiting mark only. The request is not cancelled, and a late answer still goes
// through GetInfo.
void PlayerRankPanelView::OnListTimeOut() {
    Hide(Widgets().loadingicon1);
    Toast("uiaccount10");
}

// Fills the list for curType as it stands when the answer arrives, not for the key that was
// requested.
void PlayerRankPanelView::GetInfo(const std::map<KeyType, RankListCacheData>* dictionary) {
    listTimeOut_.Stop();
    PlayerRankPanelViewComponent& w = Widgets();
    if (IsPersonType(curType)) {
        w.personRank->Init(curType, dictionary);
    } else {
        w.teamRank->Init(curType, dictionary);
    }
    isReward = false;
    Hide(w.personReward);
    Hide(w.loadingicon1);
    Hide(w.teamReward);
    GameLog::Log("UI--->>>PlayerRankPanelView--->>>新赛季数据下载成功！");
}

// Rewards and team pages.

void PlayerRankPanelView::OnRewardBtn() {
    PlayerRankPanelViewComponent& w = Widgets();
    Hide(w.personReward->hideObj);
    // The cup board leaves here with a toast, so the list stays up and isReward keeps its value.
    if (curSub == Sub::PVPCup_Person) return Toast("uirank50");
    // From now on the range buttons refill the reward page instead of requesting lists, until
    // GetInfo or SelectBoard clears the flag.
    isReward = true;
    if (IsTeamSub(curSub)) {
        w.teamReward->Init(curType);
        Hide(w.personReward);
        Show(w.teamReward);
    } else {
        Hide(w.teamReward);
        w.personReward->Init(curType);
    }
    Hide(w.personRank);
    Hide(w.teamRank);
    Show(w.rank);
    Hide(w.team);
    Hide(w.rawImage);
    isTeamTask = false;
    Hide(w.teamTaskSelect);
    Hide(w.rankTeamTask);
    UI3DShowSystem_Rank::Instance().StopLoad();
}

void PlayerRankPanelView::OnTramRankInfoBtn() {
    if (!PassGate()) return;
    PlayerRankPanelViewComponent& w = Widgets();
    isTeamTask = false;
    Hide(w.downObj);
    Show(w.team);
    Hide(w.rank);
    ShowTeamOverview();
    Show(w.tramRankSelect);
    Hide(w.personSelect);
    Hide(w.teamTaskBtn);
    // Set directly, because SetSelectIcon, which would clear it, is not used on this path. With
    // isHaveInfos set, it keeps a booth that finishes loading later from bringing the player's
    // image over this page.
    isteam = true;
    for (const Ref<SceneObject>& image : w.selectImage)
        Hide(image);
    UI3DShowSystem_Rank::Instance().StopLoad();
}

// Shared by the team page's opening and its info tab; both callers pass the gate first.
void PlayerRankPanelView::ShowTeamOverview() {
    PlayerRankPanelViewComponent& w = Widgets();
    Show(w.teamRankInfo);
    w.teamRankInfo->Init();
    Hide(w.rankTeamTask);
    Show(w.teamInfoSelect);
    Hide(w.teamTaskSelect);
    Hide(w.rawImage);
}

void PlayerRankPanelView::OnTeamInfoBtn() {
    if (PassGate()) ShowTeamOverview();
}

void PlayerRankPanelView::OnTeamTaskBtn() {
    if (!PassGate()) return;
    PlayerRankPanelViewComponent& w = Widgets();
    isTeamTask = true;
    w.rankTeamTask->Init();
    Hide(w.teamRankInfo);
    Hide(w.teamInfoSelect);
    Show(w.teamTaskSelect);
    Hide(w.rawImage);
    // The task page takes no key type, so no range is marked. OnDownBtn redraws the marks when a
    // range is chosen and closes the task page.
    Hide(w.classSelect);
    Hide(w.companySelect);
    Hide(w.groupSelect);
    Hide(w.personRank);
    Hide(w.team);
    Hide(w.personReward);
}

// The ranked player's look.

void PlayerRankPanelView::DownLoadPlayer(RankListType rankListType, const RankListInfo& rankListInfo) {
    PlayerRankPanelViewComponent& w = Widgets();
    Show(w.loadingicon2);
    RenderTextureMgr::AllocateRenderTexture(kRenderTexture, UI3DShowSystem_Rank::Instance().rankCamera, kRenderWidth,
                                            kRenderHeight, 0, {w.rawImage});
    // Numbers this selection. If preview_ was 4, this chain carries 5; another selection raises
    // preview_ to 6, and the steps still carrying 5 return at their comparison.
    const int request = ++preview_;
    RankListSystem::Instance().GetPlayerInfo(
        rankListType, rankListInfo.playerId,
        Bind(this, [this, request](const RankListPlayerInfo* player) { OnPlayerLoaded(request, player); }));
}

void PlayerRankPanelView::OnPlayerLoaded(int request, const RankListPlayerInfo* player) {
    // The look of a player selected since is on its way.
    if (request != preview_) return;
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    stage.HideAllItem();
    // The look's loading mark closes whether or not the player came.
    Hide(Widgets().loadingicon2);
    if (!player) return Toast("rank46");
    if (isClose) return;
    // Captures a copy of the record, because the role finishes loading after this callback has
    // returned and the pointer need not be valid by then.
    stage.LoadRoleMode(player->skinId, Bind(this, [this, request, info = *player] { OnRoleLoaded(request, info); }),
                       stage.rankTans);
}

void PlayerRankPanelView::OnRoleLoaded(int request, RankListPlayerInfo player) {
    if (request != preview_) return;
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    // A boothId of 0 stands for no choice and takes kDefaultBooth. The booth loads alongside the
    // weapon chain below, which does not wait for it.
    stage.LoadBooth(player.boothId != 0 ? player.boothId : kDefaultBooth,
                    Bind(this, [this, request] { OnBoothLoaded(request); }), stage.rankBoothTans);
    if (isClose) return;
    stage.ModeShowOrHide(true);
    if (stage.cur3DPlayer) GameObjectEx::SetParentZero(&stage.cur3DPlayer->Owner(), stage.rankTans);
    // A player without a pistol or rifle still shows the melee weapon, the circle and the pet.
    const auto melee = [this, request, player] {
        if (request != preview_) return;
        UI3DShowSystem_Rank::Instance().LoadMeleeWeapon(
            player.meleeWeaponSkin, Bind(this, [this, request, player] {
                if (request != preview_) return;
                UI3DShowSystem_Rank::Instance().LoadRankCircle(
                    RankOf(player.roleRank),
                    Bind(this, [this, request, player] { OnRankCircleLoaded(request, player.petSkin); }));
            }));
    };
    // The steps run in the order weapon, melee weapon, rank circle, pet. An id of 0 means there is
    // no weapon to show, and the chain starts at the melee step.
    const int weaponId = ShownWeaponId(DecodeEquipment(player.equipWeapons));
    if (weaponId == 0) return melee();
    stage.LoadWeapon(weaponId, Bind(this, [weaponId, melee] {
                         GameLog::LogFormat("UI--->>>PlayerRank_PlayerWeaponInfo--->>>武器Id{0}", weaponId);
                         melee();
                     }));
}

void PlayerRankPanelView::OnBoothLoaded(int request) {
    if (request != preview_) return;
    PlayerRankPanelViewComponent& w = Widgets();
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    // The player may have opened the rewards, team or task page while the booth was loading. With
    // isHaveInfos set, the image then stays hidden; otherwise it is shown here, once there is a
    // booth to stand on.
    if ((isReward || isteam || isTeamTask) && isHaveInfos) return Hide(w.rawImage);
    Show(w.rawImage);
    if (stage.curBooth) GameObjectEx::SetParentZero(&stage.curBooth->Owner(), stage.rankBoothTans);
}

// Last step of the staging. A petSkin without a row in the table only skips the pet; the sound and
// the effect still follow.
void PlayerRankPanelView::OnRankCircleLoaded(int request, int petSkin) {
    if (request != preview_) return;
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    if (const Ptr<PetSkinData> row = PetSkinRow(petSkin)) stage.LoadPet(row);
    AudioSystem::PlayAudio(kRevealSound);
    stage.ShowEffect();
}

// The season's clock and its end.

void PlayerRankPanelView::SetTask() {
    if (!ActivityManager::Instance().GetActivity(ActivityType::RankList)) return;
    // Written once directly, so that the labels do not depend on the first tick of the repeat.
    WriteTimeLeft();
    task_.Repeat(1, Bind(this, &PlayerRankPanelView::WriteTimeLeft));
}

// Splits the remaining seconds into days and a clock. With 93784 left, the day count is 1 and
// inDay is 7384, which gives "02:03:04".
void PlayerRankPanelView::WriteTimeLeft() {
    const Ptr<ActivityBase> ranking = ActivityManager::Instance().GetActivity(ActivityType::RankList);
    if (!ranking) return;
    // A season already past its end reads as zero, not as negative parts.
    const int left = std::max(ranking->SecondsLeft(), 0);
    const int inDay = left % kSecondsADay;
    PlayerRankPanelViewComponent& w = Widgets();
    w.dayText->SetText(ToLocalizationTextFormat("exw92", left / kSecondsADay));
    w.refreshText->SetText(
        Format("{0}:{1}:{2}", TwoDigits(inDay / 3600), TwoDigits(inDay % 3600 / 60), TwoDigits(inDay % 60)));
}

void PlayerRankPanelView::OnTimeBtn() {
    Show(Widgets().timeCloseBtn);
    // Closes the opened overlay after the delay; a click on timeCloseBtn closes it sooner.
    timeClosBtnTask_.Start(kTimeCloseSeconds, Bind(this, [this] { Hide(Widgets().timeCloseBtn); }));
}

// The cache passed in is not used: RankDayAndWeakEnd reads the one held by the system, which it
// also has to empty.
void PlayerRankPanelView::OnSeasonRewardCacheDataChanged(const RankRewardCache&) {
    RankDayAndWeakEnd();
}

// Turns each cached season reward into a pop-up request, empties the cache, then queues the
// requests together. They are built first because the loop reads the cache that is reset
// afterwards.
void PlayerRankPanelView::RankDayAndWeakEnd() {
    RankListSystem& ranks = RankListSystem::Instance();
    if (!ranks.seasonRewardCacheData) return;
    std::vector<PopPanelInfo> requests;
    std::string entries;
    for (const auto& [type, info] : *ranks.seasonRewardCacheData) {
        const Ptr<Reward> reward = Reward::CreateReward(info.rewardId, RewardFrom::Other);
        // A reward id that yields no reward still gets its pop-up, with an empty item list.
        const ItemShows items = reward ? reward->GetAllItemShow() : ItemShows{};
        // The arguments are positional, so their order and types must match what PopRankGetReward
        // reads.
        requests.push_back(
            PopPanel::Create(PopName::PopRankGetReward, {false, items, info.type, false, info.rank, info.seasonId}));
        entries += Format("|{0}_{1}", EnumName(type), info.rewardId);
    }
    GameLog::LogFormat("赛季结算榜单_奖励：{0}", entries);
    // The home screen shows what is left in the cache: these are shown here, once.
    ranks.seasonRewardCacheData.reset();
    if (!requests.empty()) UIMgr::PopQueue(requests);
}

}  // namespace Game::UI
