#pragma once

#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/level_enums.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class ScrollView;
class Slider;
class Text;
class Tween;
class TweenAnimation;
}  // namespace Engine

namespace Game {
struct ChapterData;
class LevelInfoInBattle;
class Reward;
}  // namespace Game

namespace Game::UI {

class BattleLevelPrefab;
class ChainedResDownloader;
class DownLoadItem;
class BattleLevel_MainStory;
class BattleLevel_Tower;
class RewardList;

TORVEX_PLAIN_PANEL(LevelChose);

struct LevelChosePanelViewComponent final : PanelViewComponent {
    Ref<BattleLevel_MainStory> mainStory;
    Ref<BattleLevel_Tower> tower;
    /// One container for each mode, named after it.
    std::vector<Ref<SceneObject>> objList;
    Ref<Image> lockImage;
    Ref<Text> lockText;
};

/// The choice of what to play within one battle mode.
class LevelChosePanelView final : public PanelViewOf<LevelChosePanelViewComponent> {
public:
    void OnOpen(const Args& args) override;
    void SetShowMode(BattleMode showMode);
    /// Hides the claim button and closes the screen: the way out to a battle or another screen.
    void UIHide();
    void SetItemShow(BattleMode showMode);

    BattleMode mode = BattleMode::BattleMode_Main;
    int chapter = 1;
    bool isFirst = true;
    /// A chapter download started on the map is running.
    bool isDownLoad = false;
};

/// The list of one mode, within the container named after it; the panel opens it each time it shows the mode.
class ModeLevelList : public SubPanelView<LevelChosePanelView> {
public:
    virtual void OpenList(Ref<LevelChosePanelView> panelView, int chapter) = 0;
};

/// The main story's chapter map: one chapter at a time, its level nodes, and the star boxes.
class BattleLevel_MainStory final : public ModeLevelList {
public:
    void OpenList(Ref<LevelChosePanelView> panelView, int chapterArg) override { Init(panelView, chapterArg); }
    using LevelEntries = std::vector<Ptr<LevelInfoInBattle>>;

    /// The chapter shown, for the whole process; 0 before any.
    static inline int curChapterId = 0;

    void Init(Ref<LevelChosePanelView> panelView, int chapterArg);
    void SetChapter(int curId);
    void SetBtnInter(bool isDownLoading);
    void OnLoadEnd();
    void RefreshItem();
    void OpenChest(const ItemShows& openList, Ptr<Reward> reward);
    const std::vector<Ref<BattleLevelPrefab>>& SetPrefabList() const { return battleLevelPrefabs; }
    const LevelEntries& SetLevelList();
    int GetLastUnlockLevelIndex() const;
    void OnParentPanelClose() override;

    BattleMode mode = BattleMode::BattleMode_Main;
    int maxId = 0;
    int minId = 1;
    int openChapter = 0;
    std::pair<Ptr<ChapterData>, Ptr<LevelInfoInBattle>> tuple;
    Ptr<ChapterData> chapterData;
    LevelEntries levelList;
    LevelEntries leveDatalList;
    bool isDownLoad = false;
    bool isCheckLoading = false;
    int needStatCount = 0;
    int curStarCount = 0;

    // Set on the template.
    std::vector<Ref<BattleLevelPrefab>> battleLevelPrefabs;
    /// The rank that each chapter from the second on asks for.
    std::vector<std::string> rankList;
    std::vector<Ref<SceneObject>> nearRects;
    std::vector<Ref<SceneObject>> centerRects;
    std::vector<Ref<SceneObject>> farRects;
    /// What the layers of each depth stand in; its width is how far they move as the strip scrolls.
    Ref<SceneObject> nearRectTrans;
    Ref<SceneObject> centreRectTrans;
    Ref<SceneObject> farRectTrans;
    float nearSpead = 1;
    float centreSpead = 0.6f;
    float farSpead = 0.3f;
    float time = 0.5f;
    float resectTime = 0.5f;
    Ref<Text> chapterName;
    Ref<Text> nameText;
    Ref<Text> describeText;
    Ref<Text> residueText;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<Button> goUpRank;
    Ref<SceneObject> unlockImage;
    Ref<Text> unlockText;
    Ref<SceneObject> downLoadImage;
    Ref<Button> downLoadBtn;
    Ref<ScrollBar> horizontalScor;
    Ref<ScrollView> scrollRect;
    Ref<SceneObject> progress;
    Ref<Slider> otherSlider;
    Ref<SceneObject> chapter1Progress;
    Ref<Slider> chapter1Slider;
    /// The bars of the eight-level layout and of the other chapters, and the one in use, which follows the strip.
    Ref<SceneObject> sliderRectTrans1;
    Ref<SceneObject> sliderRectTrans2;
    Ref<SceneObject> sliderRectTrans;
    Ref<Slider> starSlider;
    Ref<Button> rewardShowBtn;
    Ref<Button> getBtn;
    Ref<SceneObject> getImage;
    Ref<SceneObject> canRewardChapter;
    Ref<SceneObject> chestObj;
    Ref<Button> infoCloseBtn;
    Ref<RewardList> transParent;
    Ref<DownLoadItem> downLoadItem;
    /// Played when another chapter is shown: the level strip comes in, and with it its scrollbar and progress bar.
    std::vector<Ref<TweenAnimation>> levelAnimation;
    Ref<TweenAnimation> scorllAnimation;
    Ref<TweenAnimation> progressAnimation;
    /// The shown chapter's download, or none.
    Ptr<ChainedResDownloader> chainedResDownloader;

protected:
    void OnCreated() override;

private:
    void ChaperIsOpen(bool isDoMove);
    void OpenPop(int chapterID);
    void OpenOnlinePop(int chapterID);
    void OnChapterPresent(int chapter);
    void OnChapterFailed(int chapter);
    void SetList();
    void ViewShowOrHide(bool isShow);
    /// From the first drawn level's centre to the last one's.
    float LevelSpan() const;
    void SetLevelPrefab();
    void SetValue();
    void OnHorizontalValueChange(float value);
    void SetBgShow(bool isDoMove);
    void OnBtn(int step);
    void SetOnOpenBtn();
    void SetStarSlider();
    void OnRewardShow();
    void OnInfoClose();
    void OnGetBtn();
    void ClaimStarBox();
    void OnGoUpRank();
    void OnDownLoadBtn();
    void ShowLockShade(const std::string& text);

    Ref<LevelChosePanelView> view_;
    Ptr<Tween> horizonTween_;
    Ptr<Tween> sliderTween_;
};

}  // namespace Game::UI
