#pragma once

#include <map>
#include <optional>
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

namespace Torvex {
class PopPanel;
}

namespace Game::UI {

class PersonRank;
class PlayerRankPanelView;

/// One player of a personal leaderboard: place, name, head, frame, pendant and value, styled by the place.
class PresonRankPrefab final : public RankRowPrefab<PresonRankPrefab> {
public:
    static Ref<PresonRankPrefab> Allocate(std::string_view name = "PresonRankPrefab");

    void Init(const RankListInfo& info, Ref<PersonRank> owner);
    void SetTrans(const Ref<SceneObject>& trans);
    /// Selects the row and shows its player on the stage.
    void OnBtn();
    void OnInfoBtn();

    Ref<Image> pendantIcon;
    Ref<PersonRank> personRank;

private:
    void OnCreated() override;
};

/// The personal leaderboard of the ranking screen: a pooled row for each entry, the player's own row, the team and
/// season lines, the jump to the own row and the description.
class PersonRank final : public SubPanelView<PlayerRankPanelView> {
public:
    using RankDic = std::map<KeyType, RankListCacheData>;

    void Init(KeyType keyType, const RankDic* rankDic);
    void OnSelfeBtn();
    void OnInfoBtn();
    /// Selects that row only, or none for null.
    void SelectOnly(const PresonRankPrefab* row);
    void SetItemShow();

    std::string presonRankPrefab = "PresonRankPrefab";
    Ref<SceneObject> trans;
    Ref<Text> rank;
    Ref<Text> nameText;
    Ref<Text> scale;
    Ref<Image> icon;
    Ref<Image> frame;
    Ref<Image> pendantIcon;
    Ref<SceneObject> iconBg;
    Ref<Text> scaleTt;
    Ref<Text> idText1;
    Ref<Text> idText2;
    Ref<SceneObject> noRankObl;
    Ref<SceneObject> hideObj;
    Ref<ScrollBar> scrollbar;
    Ref<Button> selfeBtn;
    Ref<Button> infoBtn;
    std::vector<Ref<TweenAnimation>> animationList;

    KeyType keyType = KeyType::Score_Person_Class;
    std::vector<RankListInfo> cacheDatas;
    RankListInfo cacheSelfData;
    bool hasSelf = false;
    std::vector<Ref<PresonRankPrefab>> presonRankPrefabs;

private:
    void OnCreated() override;
    void LayOut();
    void FillSelf();
    void ShowPlaceholders();
    void RequestTeamLines();
    void OnGroupInfo(const std::map<RangeType, RankListPlayerTeamInfo>* teams);

    /// Counts the fills, so that a team answer for an earlier one is dropped.
    int fill_ = 0;
    TimerSlot timeTask_;
};

/// A player of the top-fifty strip: place, name, value rounded up, head and frame; a tap opens the player's card.
class PlayerRankPrefab final : public PrefabPoolable<PlayerRankPrefab> {
public:
    static Ref<PlayerRankPrefab> Allocate(std::string_view name = "PlayerRankPrefab");

    void Init(const RankListInfo& info, const Ref<SceneObject>& trans, const Ref<SceneObject>& loadingIcon);
    void OnBtn();

    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> scoreText;
    Ref<Image> headIcon;
    Ref<Image> frameIcon;
    Ref<SceneObject> effectObj;
    Ref<SceneObject> no1Effect;
    Ref<SceneObject> no2Effect;
    Ref<Button> btn;
    Color color1;
    Color color2;
    Color color3;
    Color otherColor;

    RankListInfo rankListPlayerInfo;
    Ref<PopPanel> popLoading;
    Ref<PopPanel> playerInfoPop;

private:
    void OnCreated() override;
    void OnPlayerInfo(int request, const RankListPlayerInfo* info);
    void OnTimeOut();

    TimerSlot popOpenTask_;
    int request_ = 0;
};

/// The top fifty of a list as a strip, with the player's own entry beside it, for a host that hands them in.
class PlayerRank_Top50 final : public SubPanelView<PlayerRankPanelView> {
public:
    /// Null entries are passed over.
    void Init(const std::vector<const RankListInfo*>& rankListDatas, const RankListInfo* selfInfo);
    void SetNoneDataItem();
    /// The own block from the player's profile, without place or score.
    void SetNoneSelfeInfo();

    std::string playerRankPrefab = "PlayerRankPrefab";
    Ref<SceneObject> prefabTrans;
    Ref<SceneObject> loadingIcon;
    Ref<Text> nameText;
    Ref<Text> score;
    Ref<Text> rank;
    Ref<Image> icon;
    Ref<Image> frame;
    Ref<ScrollBar> horizontalScor;
    std::vector<Ref<TweenAnimation>> tweens;

    std::vector<Ref<PlayerRankPrefab>> playerRankPrefabs;
    std::optional<RankListInfo> selfInfo;
    bool isShow = false;
};

/// The first places of a list on a podium, for a host that hands them in.
class PlayerRank_TopThree final : public SubPanelView<PlayerRankPanelView> {
public:
    void Init(const std::vector<const RankListInfo*>& playerInfos, const RankListInfo* selfeInfo,
              Ref<PlayerRankPanelView> view);
    void SetNoneDataItem();

    /// One element of each list per place.
    std::vector<Ref<SceneObject>> objList;
    std::vector<Ref<Text>> numTextList;
    std::vector<Ref<Text>> countTextList;
    std::vector<Ref<Text>> nameTextList;
    std::vector<Ref<Image>> iconList;
    std::vector<Ref<Image>> frameList;
    std::vector<Ref<TweenAnimation>> tweens;

    std::vector<std::optional<RankListInfo>> playerInfos;
    std::optional<RankListInfo> selfeInfo;
    Ref<PlayerRankPanelView> view;

private:
    void FillPlace(std::size_t place, const RankListInfo* info);
};

}  // namespace Game::UI
