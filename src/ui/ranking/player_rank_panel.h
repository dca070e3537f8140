#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game::UI {

class PersonRank;
class PersonReward;
class RankTeamTask;
class TeamRank;
class TeamRankInfo;
class TeamReward;

/// The board families of the ranking screen.
TORVEX_ENUM(Sub, Score_Person = 0, PVPCup_Person = 1, Score_Team = 2, Combat_Team = 3, None = 4);

/// The key type of a family and a range, such as `Score_Team_Company`.
KeyType KeyTypeOf(Sub sub, RangeType range);

TORVEX_PLAIN_PANEL(PlayerRank);

struct PlayerRankPanelViewComponent final : PanelViewComponent {
    Ref<Button> personScoreBtn;
    Ref<Button> pVPCupBtn;
    Ref<Button> teamScoreBtn;
    Ref<Button> teamCombatBtn;
    Ref<Button> classBtn;
    Ref<Button> companyBtn;
    Ref<Button> groupBtn;
    Ref<Text> classText1;
    Ref<Text> classText2;
    Ref<Text> companyText1;
    Ref<Text> companyText2;
    Ref<Text> groupText1;
    Ref<Text> groupText2;
    Ref<SceneObject> classSelect;
    Ref<SceneObject> companySelect;
    Ref<SceneObject> groupSelect;
    Ref<Button> rankBtn;
    Ref<Button> rankBtn2;
    Ref<Button> rewardBtn;
    Ref<Button> rewardBtn2;
    Ref<Button> tramRankInfoBtn;
    Ref<Button> teamInfoBtn;
    Ref<Button> teamTaskBtn;
    Ref<SceneObject> tramRankSelect;
    Ref<SceneObject> teamInfoSelect;
    Ref<SceneObject> teamTaskSelect;
    Ref<SceneObject> personSelect;
    Ref<SceneObject> rank;
    Ref<SceneObject> team;
    Ref<PersonRank> personRank;
    Ref<TeamRank> teamRank;
    Ref<PersonReward> personReward;
    Ref<TeamReward> teamReward;
    Ref<TeamRankInfo> teamRankInfo;
    Ref<RankTeamTask> rankTeamTask;
    Ref<SceneObject> downObj;
    /// Each named after its board.
    std::vector<Ref<SceneObject>> selectImage;
    Ref<Text> dayText;
    Ref<Text> refreshText;
    Ref<RawImage> rawImage;
    Ref<Button> infoBtn;
    Ref<Button> timeBtn;
    Ref<Button> timeCloseBtn;
    std::vector<Ref<TweenAnimation>> tweens;
    Ref<Image> groupImage;
    Ref<Image> groupSelectImage;
    std::string sprite1;
    std::string sprite2;
    std::string selectSp1;
    std::string selectSp2;
    Ref<SceneObject> loadingicon1;
    Ref<SceneObject> loadingicon2;
};

/// The season leaderboards: four boards in three ranges each, their rewards, the player's teams and team tasks, the
/// time left in the season, and the selected player's look on the ranking stage.
class PlayerRankPanelView final : public PanelViewOf<PlayerRankPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode closeMode) override;

    void OnPersonBtn();
    void OnTeamBtn();
    void OnPersonScoreBtn();
    void OnPVPCupBtn();
    void OnTeamScoreBtn();
    void OnTeamCombatBtn();
    void OnDownBtn(RangeType range);
    void OnRankBtn();
    void OnRewardBtn();
    void OnTramRankInfoBtn();
    void OnTeamInfoBtn();
    void OnTeamTaskBtn();
    void GetList(KeyType keyType);
    void GetInfo(const std::map<KeyType, RankListCacheData>* dictionary);
    /// Shows a ranked player's look on the ranking stage.
    void DownLoadPlayer(RankListType rankListType, const RankListInfo& rankListInfo);
    /// Queues a reward pop-up for each board of the finished season, and clears the season cache.
    void RankDayAndWeakEnd();
    void SetSelectIcon(const std::string& name);
    void SetDownBtnSelect();

    Sub curSub = Sub::Score_Person;
    KeyType curType = KeyType::Score_Person_Class;
    bool isClass = true;
    bool isCompany = false;
    bool isGroup = false;
    bool isReward = false;
    bool isteam = false;
    bool isTeamTask = false;
    bool isHaveInfos = false;
    bool isClose = false;

private:
    /// The leaderboard activity is open; otherwise the toast is shown.
    bool PassGate() const;
    void SelectBoard(Sub sub, const char* mark, const char* classKey, const char* companyKey, const char* groupKey);
    /// The personal score board with its reward and team-task buttons.
    void ShowPersonScore();
    /// The player's teams with their champions.
    void ShowTeamOverview();
    void SetRangeFlags(RangeType range);
    void SetTask();
    void WriteTimeLeft();
    void OnTimeBtn();
    void OnListTimeOut();
    void OnSeasonRewardCacheDataChanged(const RankRewardCache& cache);
    void OnPlayerLoaded(int request, const RankListPlayerInfo* player);
    void OnRoleLoaded(int request, RankListPlayerInfo player);
    void OnBoothLoaded(int request);
    void OnRankCircleLoaded(int request, int petSkin);

    TimerSlot task_;
    TimerSlot timeClosBtnTask_;
    /// Offline a list may never answer: its loading mark closes after a while.
    TimerSlot listTimeOut_;
    /// Counts the previews, so that the steps of an earlier one stop.
    int preview_ = 0;
};

}  // namespace Game::UI
