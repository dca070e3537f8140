/*
 * Declares the views that show team rankings and team tasks inside the player ranking panel, with
 * the row types they fill. A view's Init loads or requests its data and passes it to its rows,
 * while a row holds what its own buttons need. The leaderboard row also refers back to its list,
 * so that a click can change the preview and the selection there. The public widget fields must be
 * set before Init runs, because they are mostly used without null checks.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/services/rank_list_system.h"
#include "ui/ranking/rank_row.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class Task;
}

namespace Game::UI {

class PlayerRankPanelView;
class TeamRank;

/// One entry of a team leaderboard: place, id, name, looks and value; the place colours the id.
class TeamRankPrefab final : public RankRowPrefab<TeamRankPrefab> {
public:
    static Ref<TeamRankPrefab> Allocate(std::string_view name = "TeamRankPrefab");

    void Init(const RankListInfo& info, Ref<TeamRank> owner, RankListType rankList);
    void SetTrans(const Ref<SceneObject>& trans);
    void OnBtn();
    void OnInfoBtn();

    Ref<Text> idText;
    Ref<Image> pendant;
    // Set by Init; until then it is null and OnBtn does nothing.
    Ref<TeamRank> teamRank;
    RankListType rankListType = RankListType::Score;

private:
    void OnCreated() override;
};

/// The team leaderboard of a range, by score or by combat score.
class TeamRank final : public SubPanelView<PlayerRankPanelView> {
public:
    using RankDic = std::map<KeyType, RankListCacheData>;

    // rankDic may be null or lack the key; both show the empty state.
    void Init(KeyType keyType, const RankDic* rankDic);
    /// Previews the entry's player and shows that player's level and name.
    void SetRankText(const RankListInfo& info);
    // Null stands for no selected row, as when the list is empty.
    void SelectOnly(const TeamRankPrefab* row);
    void OnSelfeBtn();
    void OnInfoBtn();
    void SetItemShow();

    // Names the template from which Init asks for new rows; trans is their parent.
    std::string teamRankPrefab = "TeamRankPrefab";
    Ref<SceneObject> trans;
    Ref<Text> rankText;
    Ref<Text> idText;
    Ref<Text> nameText2;
    Ref<Text> scaleText;
    Ref<Image> icon;
    Ref<Image> frame;
    Ref<Image> pendantIcon;
    Ref<SceneObject> iconBg;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Text> text1;
    Ref<Text> scaleTt;
    Ref<Text> titleText;
    Ref<Text> titleNameText;
    Ref<Text> idText1;
    Ref<SceneObject> downImage;
    Ref<SceneObject> downImage2;
    Ref<SceneObject> noRankObl;
    Ref<SceneObject> hideObj;
    Ref<ScrollBar> scrollbar;
    Ref<Button> selfeBtn;
    Ref<Button> infoBtn;
    std::vector<Ref<TweenAnimation>> tweens;

    // The key of the last Init. OnInfoBtn reads it to choose between the score and the combat
    // description.
    KeyType keyType = KeyType::Score_Team_Class;
    RankListType rankListType = RankListType::Score;
    // Entry i is shown by teamRankPrefabs[i].
    std::vector<RankListInfo> cacheDatas;
    // Valid while hasSelf is true; a key without data does not clear it.
    RankListInfo cacheSelfData;
    bool hasSelf = false;
    // May hold more rows than cacheDatas has entries; those beyond it are hidden.
    std::vector<Ref<TeamRankPrefab>> teamRankPrefabs;

private:
    void OnCreated() override;
    void OnDetails(int request, const RankListPlayerInfo* info);

    // Raised by each SetRankText; a reply with a lower number is out of date and ignored.
    int request_ = 0;
    TimerSlot timeTask_;
};

/// The player's three teams, each with its number and champion.
class TeamRankInfo final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init();
    void OnParentPanelClose() override;

    // This list and the five after it run in parallel: index 0 is the class, 1 the company and 2
    // the group. An index missing from one of them leaves that block unfilled.
    std::vector<Ref<Text>> idTexts;
    std::vector<Ref<Text>> levelTexts;
    std::vector<Ref<Text>> nameTexts;
    std::vector<Ref<Image>> icons;
    std::vector<Ref<Image>> frameIcons;
    std::vector<Ref<SceneObject>> bgs;
    // Restarted together by Init and not tied to a block; null entries are allowed.
    std::vector<Ref<TweenAnimation>> animations;

private:
    void OnGroupInfo(int request, const std::map<RangeType, RankListPlayerTeamInfo>* teams);
    void FillBlock(std::size_t block, const RankListPlayerTeamInfo* team);

    // The number of the latest group request, by which older replies are told apart.
    int request_ = 0;
};

/// A running team task: its name, progress and bar, and its description.
class TeamTaskPrefab final : public PrefabPoolable<TeamTaskPrefab> {
public:
    static Ref<TeamTaskPrefab> Allocate(std::string_view name = "TeamTaskPrefab");

    void Init(const Ptr<Task>& task);
    void SetTrans(const Ref<SceneObject>& trans);
    void OnInfoBtn();

    Ref<Text> taskName1;
    Ref<Text> taskName2;
    Ref<Text> needText;
    Ref<Text> finishText;
    Ref<Image> fullImage;
    Ref<SceneObject> notFullObj;
    Ref<SceneObject> fullObj;
    Ref<Button> infoBtn;

    Ptr<Task> task;
    // Both counts come from the task's "have/need" text and are 0 where it cannot be read.
    int haveCount = 0;
    int needCount = 0;
    // After Init, titles and descs hold one entry each, possibly empty, ready for the description
    // pop-up.
    std::vector<std::string> titles;
    std::vector<std::string> descs;

private:
    void OnCreated() override;
};

/// The running tasks of the leaderboard's task kind.
class RankTeamTask final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init();
    void OnParentPanelClose() override;

    std::string teamTaskPrefab = "TeamTaskPrefab";
    Ref<SceneObject> trans;
    std::vector<Ref<TweenAnimation>> tweens;

    // Task i is shown by teamTaskPrefabs[i].
    std::vector<Ptr<Task>> tasks;
    // Init adds rows but removes none, so this can be longer than tasks.
    std::vector<Ref<TeamTaskPrefab>> teamTaskPrefabs;
};

}  // namespace Game::UI
