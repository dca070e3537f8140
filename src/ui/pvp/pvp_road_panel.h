#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/item_show.h"
#include "ui/lobby/scroll_batches.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class UIRect;
}  // namespace Engine

namespace Game::UI {

class ItemPrefab;
class PVPRoadPanelView;

/// The width of a full progress bar between two road levels.
inline constexpr float kRoadBarWidth = 286;
/// Road points a level; the panel's level is the points over this, rounded up.
inline constexpr int kRoadPointsALevel = 500;

/// One level of the season's road: its two rewards, their claim buttons and marks, and the bar to the next level.
class PvpRoadPrefab final : public PrefabPoolable<PvpRoadPrefab> {
public:
    static Ref<PvpRoadPrefab> Allocate(std::string_view name = "PvpRoadPrefab");

    void SetTrans(const Ref<SceneObject>& trans);
    void Init(const Ptr<PVPRoad>& road, const Ptr<PVPRoadReward>& first, const Ptr<PVPRoadReward>& second,
              const Ref<PVPRoadPanelView>& panel, int rowIndex, int roadLevel, int lastReward);
    /// `fillValue` is the share of this level's points reached; `oneCount` the level's points.
    void SetExpSlider(float fillValue, int oneCount);

    Ref<Text> levelText;
    Ref<Text> curExpText;
    Ref<SceneObject> icon1;
    Ref<SceneObject> icon2;
    Ref<ItemPrefab> itemPrefab1;
    Ref<ItemPrefab> itemPrefab2;
    Ref<SceneObject> adGetImage;
    Ref<SceneObject> generalGetImage;
    Ref<SceneObject> curImage;
    Ref<SceneObject> lightImage;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> specialIcon;
    Ref<Image> jinDuImage;
    Ref<UIRect> jinDuRect;
    Ref<SceneObject> rightImage;
    Ref<Button> generalBtn;
    Ref<Button> advanceBtn;
    Ref<Button> getBtn;
    /// The keys of the badges of the free and the paid reward: their reward ids.
    Ref<RedDotKey> generalKey;
    Ref<RedDotKey> advanceKey;

    int level = 0;
    int index = 0;
    int lastRewardIndex = -1;
    Ptr<PVPRoad> pVPRoad;
    Ptr<PVPRoadReward> reward1;
    Ptr<PVPRoadReward> reward2;
    Ref<PVPRoadPanelView> view;

protected:
    void OnCreated() override;

private:
    void ShowReward(const Ptr<PVPRoadReward>& reward, const Ref<ItemPrefab>& item, const Ref<SceneObject>& icon);
    bool HasSomethingToClaim() const;
    void OnGeneralBtn();
    void OnAdvanceBtn();
    void OnGetBtn();
};

TORVEX_PLAIN_PANEL(PVPRoad);

struct PVPRoadPanelViewComponent final : PanelViewComponent {
    int firstLoad = 25;
    int againInitCount = 25;
    std::string pvpRoadPrefab = "PvpRoadPrefab";
    Ref<UIRect> prefabTrans;
    Ref<ScrollBar> hScorllBar;
    Ref<Text> countText;
    Ref<Button> higthBtn;
    Ref<Button> infoBtn;
};

/// The season's reward road: a row of level cells, filled in batches as it is scrolled, where rewards are claimed one
/// by one or all at once, and the paid track is offered.
class PVPRoadPanelView final : public PanelViewOf<PVPRoadPanelViewComponent> {
public:
    /// The open road, for the reward pop-up's offer of the paid track.
    static inline Ref<PVPRoadPanelView> staticView;

    void RefreshItem();
    void OnHightBtn();
    /// The rows of every paid reward of the road, in level order.
    ItemShows GetAllAdvanceItem() const;
    void GetAllReward(bool isAdvanced);
    /// The level of the last one with a reward to claim, the paid track counting once unlocked; -1 for none.
    static int GetLastRewardIndex();

    std::vector<Ptr<PVPRoad>> roadList;
    std::vector<Ref<PvpRoadPrefab>> pvpRoadPrefabs;
    float curCount = 0;
    bool isFirstOpen = true;
    ScrollBatches batches;

protected:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode mode) override;

private:
    void FirstLoad();
    void FillCell(int i);
    void OnViellChange(float value);
    Routine InitBackPackAgain();
    void OnUnlockHigh(bool isBest);
    void ShowHighState();
};

}  // namespace Game::UI
