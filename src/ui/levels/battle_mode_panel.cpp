/*
 * Lets the player pick a battle mode from a set of tabs and enter the current one. On opening, the
 * panel tells each tab about the others, so that enlarging one shrinks the rest without the
 * panel's help. The hell land's block adds two ways of play with a difficulty menu each, and
 * follows the network state. Starting goes through BattleModeSystem, and a start that fails leads
 * to the vigor pop-up.
 */
#include "ui/levels/battle_mode_panel.h"

#include <algorithm>
#include <array>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/services/net_system.h"

namespace Game::UI {

TORVEX_SCREEN(BattleMode, battleModeItem, enterBattleBtn, backPackBtn);
TORVEX_TYPE(DropMenuRoot, Component, menuType, space, item);
TORVEX_TYPE(BattleModeItemContent, Component);
TORVEX_TYPE(BattleModeItemContent_HellLand, BattleModeItemContent, noNetMask, singleToggle, multipleToggle,
            singleDropMenu, multipleDropMenu);
TORVEX_TYPE(BattleModeItemContent_MainStory, BattleModeItemContent, levelName, levelDescribe);
TORVEX_TYPE(BattleModeItem, Component, modeName, bindContent, hellLandMode, info, select, unSelect, icon, line, btn,
            selectPos, unSelectPos, selectColor, unSelectColor, rectTransform);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

/// The tabs whose selection closes the hell land's difficulty menus.
constexpr std::array kModesWithDifficulty{BattleMode::BattleMode_Conquer, BattleMode::BattleMode_Tower};

}  // namespace

// The difficulty menu

void DropMenuRoot::OnCreated() {
    dropMenu = New<DropMenu<HardMode>>(Owner(), menuType, space, item);
    dropMenu->InitText({"uic15", "uic16", "uic17", "uic18"});
    dropMenu->AddClickListener(Unowned([](HardMode) {}));
}

void DropMenuRoot::HideAll() {
    // The menu exists only after OnCreated, and a call before that does nothing.
    if (dropMenu) dropMenu->HideAll();
}

// The hell land's block

void BattleModeItemContent_HellLand::OnCreated() {
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &BattleModeItemContent_HellLand::OnNetChanged));
    // The listener reports changes, so the present state has to be applied once by hand.
    ShowIfOrHide(noNetMask, !NetUtil::IsNet());
    // Choosing one way of play closes the difficulty menu of the other.
    if (singleToggle) {
        singleToggle->OnShow.Add(Bind(this, [this] {
            if (multipleDropMenu) multipleDropMenu->HideAll();
        }));
    }
    if (multipleToggle) {
        multipleToggle->OnShow.Add(Bind(this, [this] {
            if (singleDropMenu) singleDropMenu->HideAll();
        }));
    }
}

void BattleModeItemContent_HellLand::OnDestroyed() {
    // Paired with the add in OnCreated: the block follows the network while it is disabled as
    // well, until it is destroyed.
    NetSystem::Instance().RemoveOnNetChangedListener(Bind(this, &BattleModeItemContent_HellLand::OnNetChanged));
}

void BattleModeItemContent_HellLand::OnNetChanged(bool isNet) {
    ShowIfOrHide(noNetMask, !isNet);
    // A lost connection falls back to the single way of play; a regained one leaves the choice
    // alone.
    if (!isNet && singleToggle) singleToggle->Open();
}

// The story's block

void BattleModeItemContent_MainStory::OnEnabled() {
    // With no main task running the text stays as it is.
    for (const Ptr<Task>& task : TaskSystem::Instance().doingTaskList) {
        // The first main task in the list supplies the text, and later ones are ignored.
        if (task->data()->type != TaskType::Main) continue;
        if (levelDescribe) levelDescribe->SetKey(task->data()->describe);
        return;
    }
}

// A mode tab

void BattleModeItem::OnCreated() {
    // The tabs are found by their mode.
    Owner().SetName(EnumName(modeName));
    if (btn) btn->onClick.Add(Bind(this, &BattleModeItem::OnBtn));
}

void BattleModeItem::AddOtherItem(Ref<BattleModeItem> item) {
    // Told again at each opening of the panel: one entry per tab.
    if (std::find(otherItems.begin(), otherItems.end(), item) == otherItems.end()) otherItems.push_back(item);
}

void BattleModeItem::OnBtn() {
    ToBig();
}

// The other tabs are shrunk first, so a content object bound to two tabs would still end up shown.
// otherItems is filled by the panel's OnOpen; before that, no other tab would shrink.
void BattleModeItem::ToBig() {
    for (const Ref<BattleModeItem>& other : otherItems)
        other->ToNormal();
    Show(bindContent);
    isShow = true;
    Show(select);
    Hide(unSelect);
    if (info) info->SetLocalPosition(selectPos);
    if (icon) icon->color = selectColor;
    if (line) line->color = selectColor;
    // The menus belong to the hell land's block, not to this tab, so they are reached through
    // hellLandMode; a tab without that reference skips the step.
    if (std::ranges::find(kModesWithDifficulty, modeName) != kModesWithDifficulty.end() && hellLandMode) {
        if (hellLandMode->singleDropMenu) hellLandMode->singleDropMenu->HideAll();
        if (hellLandMode->multipleDropMenu) hellLandMode->multipleDropMenu->HideAll();
    }
}

void BattleModeItem::ToNormal() {
    Hide(bindContent);
    isShow = false;
    Hide(select);
    Show(unSelect);
    if (info) info->SetLocalPosition(unSelectPos);
    if (icon) icon->color = unSelectColor;
    if (line) line->color = unSelectColor;
}

// The panel

void BattleModePanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    Widgets().enterBattleBtn->onClick.Add(Bind(this, &BattleModePanelView::EnterBattle));
    Widgets().backPackBtn->onClick.Add(Bind(this, &BattleModePanelView::OpenBackPack));
}

void BattleModePanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    UIMgr::OpenUI(UIName::TopMenu, true);
    const std::vector<Ref<BattleModeItem>>& items = Widgets().battleModeItem;
    for (const Ref<BattleModeItem>& item : items) {
        // Links every ordered pair and leaves out the tab itself: with three tabs, each one gets
        // two others.
        for (const Ref<BattleModeItem>& other : items) {
            if (other != item) item->AddOtherItem(other);
        }
    }
}

// Starts curBattleMode, which ToBig does not itself set when a tab is enlarged. Having no current
// mode and having a start refused end alike: the panel stays open under the vigor pop-up.
void BattleModePanelView::EnterBattle() {
    const Ptr<BattleModeBase> mode = BattleModeSystem::Instance().curBattleMode;
    if (mode && mode->StartBattle({})) {
        // The top menu was opened by OnOpen as a separate screen, so it has to be closed
        // separately.
        UIMgr::CloseUI(UIName::TopMenu, UICloseMode::Hide);
        Back(UICloseMode::Hide);
        return;
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopBuyVigorShow).SetBlur(true), PopType::Now);
}

}  // namespace Game::UI
