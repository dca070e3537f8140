#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Sprite;
class Text;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Game {
class Chapter4HellWay;
class HellWayReward;
}  // namespace Game

namespace Game::UI {

class HellWayPanelView;
class ItemPrefab;

/// The width of a reached level's bar, and the most that the bar of the level being worked toward fills.
inline constexpr float kHellWayFullBar = 286;
inline constexpr float kHellWayPartBar = 230;

/// One level of a chapter's hell way: its free reward and claim, its advanced rewards and claim, its bar, and the
/// claim of all that waits on the road.
class HellWayRewardPrefab final : public PrefabPoolable<HellWayRewardPrefab> {
public:
    static Ref<HellWayRewardPrefab> Allocate(std::string_view name = "HellWayRewardPrefab");

    void ShowPrefab(const Ref<SceneObject>& parent);
    void GeneralInit(const Ref<HellWayPanelView>& view, const Ptr<HellWayReward>& normal, int chapterLevel,
                     const Ptr<HellWayReward>& advanced, const Ptr<Chapter4HellWay>& road, int rowIndex,
                     int lastReward);
    void SetItem(const Ref<ItemPrefab>& item, const Ptr<ItemShow>& row);
    void SetItemsInfo(const Ptr<HellWayReward>& advanced);
    void ShowGetBtn(const Ref<ItemPrefab>& item, const Ref<SceneObject>& image, const Ref<Button>& button);
    void SetGetBtn();
    void SetExpSlider(float fill, float count, int need);
    void SetSpecialLevel(int rowLevel);

    Ref<Text> levelText;
    Ref<Text> expText;
    Ref<ItemPrefab> itemPrefab1;
    std::vector<Ref<ItemPrefab>> itemPrefab;
    std::vector<Ref<SceneObject>> lookImage;
    /// The free reward's taken mark, then the advanced one's.
    std::vector<Ref<SceneObject>> getImage;
    Ref<SceneObject> curImage;
    Ref<SceneObject> lightImage;
    Color unLockColor;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> specialIcon;
    Ref<Image> jinDuImage;
    Ref<UIRect> jinDuRect;
    Ref<SceneObject> rightImage;
    Ref<Button> generalBtn;
    Ref<Button> advanceBtn;
    Ref<Button> getBtn;

    Ptr<HellWayReward> hellWayReward;
    Ptr<HellWayReward> highReward;
    Ref<HellWayPanelView> panelView;
    int level = 0;
    Ptr<Chapter4HellWay> chapter;
    int index = 0;
    int lastRewardIndex = -1;

protected:
    void OnCreated() override;

private:
    void OnGenEralGetBtn();
    void OnAdvanceGetBtn();
    void OnGetBtn();
};

TORVEX_PLAIN_PANEL(HellWay);

struct HellWayPanelViewComponent final : PanelViewComponent {
    Ref<Button> getCountBtn;
    Ref<Button> higherRewardBtn;
    Ref<Button> curChapterIcon;
    Ref<Button> nextChapterIcon;
    Ref<SceneObject> leftIcon;
    Ref<SceneObject> rightIcon;
    Ref<SceneObject> hellWayRewardPrefabTrans;
    std::string hellWayRewardPrefab = "HellWayRewardPrefab";
    Ref<ScrollBar> horizontalScrollbar;
    Ref<UIRect> midObj;
    Ref<TweenAnimation> midTween;
    int level3 = 3;
    int level67 = 7;
    Ref<Text> curCount;
    Ref<Text> curChapter;
    Ref<Text> curchapterName;
    Ref<Text> nextChapterName;
    /// By chapter, from chapter 1; the next-chapter button shows chapter 8 while chapter 7 is shown.
    std::vector<Ptr<Sprite>> chapterSprites;
};

/// A chapter's hell way: ten levels reached by its conquer medals, each with a free and an advanced reward, the
/// advanced track bought once a chapter. The player takes rewards one by one or all at once, and steps between the
/// chapters that have a road.
class HellWayPanelView final : public PanelViewOf<HellWayPanelViewComponent> {
public:
    static constexpr int kFirstChapter = 1;
    static constexpr int kLastChapter = 7;

    /// The live view, for the reward pop-up's offer of the advanced track.
    static inline Ref<HellWayPanelView> hellWayPanelView;

    void InitPrefabs(const Ptr<Chapter4HellWay>& road);
    void Refresh();
    void SetInfoShow();
    void OnOpenScilViewShow();
    /// The highest level with a reward to take, the advanced track counting once bought; -1 for none.
    int GetLastRewardIndex() const;
    void OnCurChapterBtn(int step);
    void OnhigherRewardBtn();
    /// After the advanced track is bought.
    void SetLock();
    void OnGetCountBtn();
    void GetAllReward(bool isAdvanced);
    /// The rows of the advanced rewards of every level reached, in level order.
    ItemShows ShowHightReward() const;
    /// Opens the reward pop-up in the form that the track's purchase calls for.
    void ShowRewardPop(const ItemShows& granted) const;

    Ptr<Chapter4HellWay> chapter;
    std::vector<Ptr<Chapter4HellWay>> chapters;
    std::string chapterText;
    std::vector<Ref<HellWayRewardPrefab>> hellWayRewardPrefabsList;
    int curChapterID = 1;
    int befoChapterID = 1;

protected:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode mode) override;

private:
    /// The chapter's road, when it has levels.
    Ptr<Chapter4HellWay> RoadOf(int chapterId) const;
    void ShowCounts();
};

}  // namespace Game::UI
