#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/role_enums.h"
#include "game/role/divine_skill_system.h"

namespace Engine {
class Routine;
class ScrollBar;
class Tween;
class TweenAnimation;
class Button;
class Sprite;
class FadeGroup;
class Image;
class ScrollView;
class Text;
class UIRect;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
struct PlayerCacheData;
}

namespace Game::UI {

class DivineSkillPanelView;
class ItemPrefab;

/// One node of the hand-laid board, bound by its id to a node of the tree.
class DivineSkillItem final : public Component {
public:
    void SetView(Ref<DivineSkillPanelView> owner) { view = owner; }
    void Init(Ptr<DivineSkill> node, int chapter, bool isShow);
    /// Lights the links to the previous nodes that have been levelled.
    void SetPreviousIcons();
    /// A node of a closed chapter: the generic locked look.
    void SetLockIcon();
    void OnBtn();
    /// Hides the selection, the highlight, the levelled mark and the links.
    void Clear(bool keepIcon);

    int divineSkillId = 0;
    Color lockColor;
    /// The backing of an open node.
    Color unlockColor;
    Ref<Image> icon;
    Ref<Button> btn;
    Ref<Image> btnImage;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> unlockIcon;
    Ref<SceneObject> normalLockIcon;
    Ref<SceneObject> selectLockIcon;
    Ref<SceneObject> starLockIcon;
    Ref<SceneObject> bg;
    std::vector<Ref<SceneObject>> previousIcons;
    /// One for each kind of node, in the order of DivineSkillType.
    std::vector<Ptr<Sprite>> typeSprites;
    bool isSelect = false;
    Ref<SceneObject> upObj;
    Ref<Image> typeIcon;
    Ptr<DivineSkill> divineSkill;
    Ref<DivineSkillPanelView> view;

protected:
    void OnCreated() override;
};

class DivineSkillPanel final : public Panel {};

class DivineSkillPanelCtrl final : public PanelCtrl {};

class DivineSkillPanelModel final : public PanelModel {};

struct DivineSkillPanelViewComponent final : PanelViewComponent {
    Ref<Button> goldBtn;
    Ref<Button> resetBtn;
    Ref<Button> closeBtn;
    Ref<Button> infoBtn;
    Ref<Button> jumpBtn;
    Ref<Button> btn;
    Ref<Text> curCountText;
    Ref<Text> haveCountText;
    Ref<Text> resetCountText;
    Ref<Text> levelText;
    Ref<Text> descText;
    Ref<Text> needCountText;
    Ref<Text> goldText;
    Ref<Text> unlockText;
    Ref<SceneObject> lockText;
    Ref<Text> lockText2;
    Ref<Text> skillNameText;
    Ref<Text> modeText;
    Ref<SceneObject> unlockIcon;
    Ref<Image> curSkillIcon;
    Ref<Image> moneyIcon;
    Ref<Image> modeIcon;
    Ref<SceneObject> teachingIcon;
    /// The generic look of a locked node.
    Ptr<Sprite> unlockSprite;
    Ptr<Sprite> goldSpr;
    Ptr<Sprite> soulSpr;
    /// One for each kind of node, in the order of DivineSkillType.
    std::vector<Ptr<Sprite>> spriteList;
    Ref<SceneObject> talentInfoObj;
    /// The detail block's appear animation, restarted each time a node is chosen.
    Ref<TweenAnimation> tweenAni;
    Ref<SceneObject> itemTransObj;
    std::vector<Ref<ItemPrefab>> itemPrefabList;
    std::vector<Ref<DivineSkillItem>> itemList;
    Color satisfyColor;
    Color dissatisfyColor;
    Ref<ScrollView> scrollRect;
    Ref<ScrollBar> horizontalScroll;
    Ref<ScrollBar> verticalScroll;
    Ref<SceneObject> trans;
    /// The point of the scroll view that a chosen node is brought to.
    Ref<UIRect> moveCenter;
    /// The board area, in which a chosen node's place is measured.
    Ref<UIRect> moveContent;
    /// Seconds of a move that centres a node.
    float moveTime = 1;
};

/// The divine-skill tree: its board of nodes, the detail block of the selected one, level-ups and the reset.
class DivineSkillPanelView final : public PanelViewOf<DivineSkillPanelViewComponent> {
public:
    /// The live view, through which other screens close the panel.
    static inline Ref<DivineSkillPanelView> panelView;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnHideComplete(UICloseMode mode) override;

    void SetItem();
    /// Selects the node and fills the detail block.
    void SetText(Ptr<DivineSkill> node);
    void ClosePanel();
    void ScrollToCenter(const DivineSkillItem& item);
    /// Centres by fixed offsets of the chapter instead; the panel's own flow does not use it.
    void ScrollToElement(const SceneObject& target);

    const std::vector<Ref<DivineSkillItem>>& items() const { return Widgets().itemList; }
    Ptr<DivineSkill> divineSkil;

private:
    void SetItemPrefab();
    void SetGuidText();
    void RefreshPoints();
    void OnUpBtn();
    void TryLevelUp(LevelUpResult result, LevelUpFailedReason reason);
    void OnResectBtn();
    void OnRevertSuccess(int points, int soul, int gold, std::vector<Ptr<IItemInfo>> items);
    void OnCloseBtn();
    void OnInfoBtn();
    void OnJumpBtn();
    void OpenGradePop();
    static Routine ScrollAgainAfterThisFrame(Ref<ScrollView> scroll);

    std::vector<Ptr<DivineSkill>> divineSkillList_;
    Ptr<PlayerCacheData> playerCacheData_;
    Ptr<TimeTask> upTask_;
    Ptr<Tween> hTw_;
    Ptr<Tween> vTw_;
    Ptr<Tween> centreTw_;
    int curCount_ = 0;
    int chapter_ = 0;
    bool isShow_ = false;
};

}  // namespace Game::UI
