#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/modes/pvp/pvp_season_reward.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class ScrollBar;
class Text;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Game::UI {

class ItemPrefab;
class PvpCupRoadPanelView;

/// One cup tier of the season road: its rewards, its minimum, its rank badge, whether it was taken, and the bar
/// towards the next tier.
class PVPSeasonRewardItem final : public Component, public IRedDotKey {
public:
    void Init(const Ptr<PVPSeasonRewardInfo>& info, const Ptr<PVPSeasonRewardInfo>& next, bool lastOrFirst, int index,
              const Ref<PvpCupRoadPanelView>& panel);
    std::string redKey() const override;
    void SetSortingOrder(int order);

    std::vector<Ref<ItemPrefab>> itemPrefabs;
    Ref<Image> rankIcon;
    Ref<Image> jinDuImage;
    Ref<SceneObject> yCircleIcon;
    Ref<SceneObject> bCircleIcon;
    Ref<SceneObject> curCountBg;
    Ref<SceneObject> getTextIcon;
    Ref<SceneObject> minTextBg;
    std::vector<Ref<SceneObject>> getImage;
    Ref<Text> curCountText;
    Ref<Text> minCountText;
    Ref<Text> minCountText2;
    Ref<Text> rankText;
    Ref<Text> typeText;
    /// The bar's full width.
    float maxLength = 245;
    Ref<Button> btn;
    Ref<UIRect> jinDuRect;
    /// Sprite names by rank, R1 first.
    std::vector<std::string> rankSprs;
    Ref<Canvas> canvas;

    Ptr<PVPSeasonRewardInfo> curInfo;
    Ptr<PVPSeasonRewardInfo> nextInfo;
    float curCupCount = 0;
    float median = 0;
    bool isLastOrFirst = false;
    Ref<PvpCupRoadPanelView> view;

protected:
    void OnCreated() override;

private:
    void SetBar();
    void SetBarWidth(float width, int order, bool bubble, std::string_view log);
    void OnBtn();
    void SetAllOrders(int order);
};

/// A cell of the cup road: the tier in its big form when it marks a rank, else in its small one.
class PVPInfoReardPrefab final : public PrefabPoolable<PVPInfoReardPrefab> {
public:
    static Ref<PVPInfoReardPrefab> Allocate(std::string_view name = "PVPInfoReardPrefab");

    void Init(const Ptr<PVPSeasonRewardInfo>& tier, const Ptr<PVPSeasonRewardInfo>& next, bool isLastOrFirst, int index,
              const Ref<PvpCupRoadPanelView>& panel);
    void SetTrans(const Ref<SceneObject>& trans);

    Ref<PVPSeasonRewardItem> bigItem;
    Ref<PVPSeasonRewardItem> smallItem;
    Ref<UIRect> rectTransform;
    Ptr<PVPSeasonRewardInfo> info;
};

TORVEX_PLAIN_PANEL(PvpCupRoad);

struct PvpCupRoadPanelViewComponent final : PanelViewComponent {
    Ref<SceneObject> showText;
    Ref<Text> seasonText;
    Ref<Text> seasonCountText;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<SceneObject> leftIcon;
    Ref<SceneObject> rightIcon;
    Ref<SceneObject> leftObj;
    Ref<SceneObject> rightObj;
    Ref<UIRect> trans;
    std::string pVPInfoReard = "PVPInfoReardPrefab";
    Ref<ScrollBar> hScr;
    Ref<ScrollBar> vecScor;
    std::vector<Ref<TweenAnimation>> tweens;
};

/// The season's cup road: the tiers of the ranks up to R8 on one page and from R9 on the other, scrolled to the last
/// rank tier still to take, with the season and the time it has left.
class PvpCupRoadPanelView final : public PanelViewOf<PvpCupRoadPanelViewComponent> {
public:
    /// The last tier of the first page.
    static constexpr PVPRank kFirstPageLast = PVPRank::R8;

    /// Where the bar starts and where it moves to, with `m` the tier to show among `n`.
    static std::pair<float, float> ScrollTargets(int m, int n);

    std::map<PVPRank, std::vector<Ptr<PVPSeasonRewardInfo>>> rankRewardDic;
    std::vector<Ptr<PVPSeasonRewardInfo>> rankRewards;
    std::vector<Ref<PVPInfoReardPrefab>> rewardPrefabs;
    TimeSpan timeSpan;

protected:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode mode) override;

private:
    void SetBtnTrans(bool first);
    void SetList(bool first);
    void LoadItems();
    void SetValue();
    void ShowTimeLeft();
    void OnLeftBtn();
    void OnRightBtn();
    void MoveBar(const Ref<ScrollBar>& bar, float to);

    TimerSlot dayTask_;
};

}  // namespace Game::UI
