#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/widgets/choice_controls.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
class UIRect;
}  // namespace Engine

namespace Torvex {
class ToggleMask;
}  // namespace Torvex

namespace Game::UI {

/// A drop-down menu of the difficulties, built under its own object.
class DropMenuRoot final : public Component {
public:
    void HideAll();

    DropMenuType menuType = DropMenuType::Up;
    float space = 1;
    /// The name of the entry template, which has an `MButton` on its root.
    std::string item;
    Ptr<DropMenu<HardMode>> dropMenu;

private:
    void OnCreated() override;
};

/// The block that a mode tab shows while it is selected.
class BattleModeItemContent : public Component {};

/// The hell land's block: single or multiple play, each with its difficulty; multiple play needs the network.
class BattleModeItemContent_HellLand final : public BattleModeItemContent {
public:
    void OnNetChanged(bool isNet);

    Ref<SceneObject> noNetMask;
    Ref<ToggleMask> singleToggle;
    Ref<ToggleMask> multipleToggle;
    Ref<DropMenuRoot> singleDropMenu;
    Ref<DropMenuRoot> multipleDropMenu;

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// The story's block: the main task the player is on.
class BattleModeItemContent_MainStory final : public BattleModeItemContent {
public:
    Ref<Text> levelName;
    Ref<Text> levelDescribe;

private:
    void OnEnabled() override;
};

/// A mode tab: tapped, it grows, shows its block and shrinks the others.
class BattleModeItem final : public Component {
public:
    void AddOtherItem(Ref<BattleModeItem> item);
    void OnBtn();
    void ToBig();
    void ToNormal();

    BattleMode modeName = BattleMode::BattleMode_Main;
    Ref<SceneObject> bindContent;
    Ref<BattleModeItemContent_HellLand> hellLandMode;
    Ref<SceneObject> info;
    Ref<SceneObject> select;
    Ref<SceneObject> unSelect;
    Ref<Image> icon;
    Ref<Image> line;
    Ref<Button> btn;
    Vector3 selectPos{180, 0, 0};
    Vector3 unSelectPos{60, 0, 0};
    Color selectColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    Color unSelectColor = kWhite;
    std::vector<Ref<BattleModeItem>> otherItems;
    bool isShow = false;
    Ref<UIRect> rectTransform;

private:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(BattleMode);

struct BattleModePanelViewComponent final : PanelViewComponent {
    std::vector<Ref<BattleModeItem>> battleModeItem;
    Ref<Button> enterBattleBtn;
    Ref<Button> backPackBtn;
};

/// The mode tabs and the button that starts the current mode's battle.
class BattleModePanelView final : public PanelViewOf<BattleModePanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void EnterBattle();
    void OpenBackPack() {}
};

}  // namespace Game::UI
