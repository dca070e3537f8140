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

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game::UI {

class PersonRank;
class PlayerRankPanelView;

/// One player of a personal leaderboard: place, name, head, frame, pendant and value, styled by the place.
class PresonRankPrefab final : public PrefabPoolable<PresonRankPrefab> {
public:
    static Ref<PresonRankPrefab> Allocate(std::string_view name = "PresonRankPrefab");

    void Init(const RankListInfo& info, Ref<PersonRank> owner);
    void SetTrans(const Ref<SceneObject>& trans);
    /// Selects the row and shows its player on the stage.
    void OnBtn();
    void SetObjShow();
    void SetSelect(bool select);
    void OnInfoBtn();

    Ref<SceneObject> obj;
    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> scaleText;
    Ref<Image> icon;
    Ref<Image> fram;
    Ref<SceneObject> framObj;
    Ref<Image> pendantIcon;
    Ref<Image> bg;
    Ref<SceneObject> selectIcon;
    Ref<SceneObject> effect1;
    Ref<SceneObject> effect2;
    Ref<SceneObject> effect3;
    Ref<SceneObject> effect4;
    Ref<Button> btn;
    Ref<Button> infoBtn;
    Color threeColor;
    Color otherColor;
    Color nameColor1;
    Color nameColor2;
    Color nameColor3;
    Color nameColor4;

    RankListInfo rankListInfo;
    Ref<PersonRank> personRank;
    bool isSelect = false;

private:
    void OnCreated() override;
    void OnPlayerInfo(const RankListPlayerInfo* info);

    TimerSlot task_;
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

}  // namespace Game::UI
