#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "ui/progression/hell_way_reward_prefab.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Sprite;
class Text;
class Tween;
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
    /// How long the road takes to scroll to the chapter's progress.
    static constexpr float kScrollTime = 0.3f;

    /// The chapter's road, when it has levels.
    Ptr<Chapter4HellWay> RoadOf(int chapterId) const;
    void ShowCounts();

    Ptr<Tween> scroll_;
};

}  // namespace Game::UI
