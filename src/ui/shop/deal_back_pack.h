/*
 * Declares the bag view, whose tab and sort handlers share curType, curSortType and itemList. The
 * two current kinds decide whether a press changes anything, and itemList is what gets paired with
 * the boxes.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "framework/ui/widgets/m_scroll_view.h"
#include "game/items/backpack/backpack_item.h"
#include "game/items/backpack/backpack_system.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
struct PlayerData;
}

namespace Game::UI {

/// The bag as a recycling list of its boxes, with five kind tabs, three sort choices behind a drop-down, and the
/// count of the boxes in use.
class DealBackPack final : public Component {
public:
    // Goes back to the All tab and refills the list, but keeps curSortType, so an earlier sort
    // choice stays marked.
    void Init();
    // With isDataChange false, a call for the current tab only sends the close event.
    void SelectBackPackType(PlayerBackPackType itemType, bool isDataChange);
    void OnRankBtn(BackPackSortType type, bool isDataChange);
    void OnDropDownBtn();
    void OnCloseDropBtn();
    void OnPopCloseBtn();
    void ShowBoxCount();
    void SetItemList(PlayerBackPackType type);
    void SetDataList();
    void SetRankList(BackPackSortType type, bool isDataChange);
    void ChoiceButtonState();

    Ref<Button> allBtn;
    Ref<Button> weaponBtn;
    Ref<Button> armorcoreBtn;
    Ref<Button> otherBtn;
    Ref<Button> material;
    std::vector<Ref<SceneObject>> imageShow;
    Ref<Button> defaultBtn;
    Ref<Button> qualityBtn;
    Ref<Button> valueBtn;
    // The marks of the sort choices, as imageShow holds those of the tabs.
    std::vector<Ref<SceneObject>> imageList;
    Ref<Button> dropDownBtn;
    Ref<SceneObject> dropDownBtnShow;
    Ref<Button> closeDropBtn;
    Ref<Text> unlockInfoText;
    Ref<MScrollViewComponent> scrollViewComponent;
    Ref<UIRect> trans;
    // Read once, when OnCreated builds the scroll view.
    int maxItemCount = 20;

    BackpackEntries itemList;
    Ptr<PlayerData> playerData;
    PlayerBackPackType curType = PlayerBackPackType::All;
    BackPackSortType curSortType = BackPackSortType::Default;

private:
    void OnCreated() override;
    void ResetScroll();

    // Null until OnCreated, so the list cannot be filled before that.
    std::unique_ptr<MScrollView<Ptr<WzBackPackData>>> scrollView_;
};

}  // namespace Game::UI
