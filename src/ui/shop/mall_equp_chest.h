#pragma once

#include <deque>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

class ItemPrefab;
class MallPanelView;
class RewardList;

/// The mall's equipment-chest page: alloy buys one draw or ten of the alloy chest. The chest plays on the chest stage,
/// the pieces are revealed one by one, and each red one is presented before the reveal goes on.
class MallEqupChest final : public SubPanelView<MallPanelView> {
public:
    /// Each time the mall's equipment tab is chosen.
    void Init();

    void OnOneBtn();
    void OnTenBtn();
    void OnGoOnBtn();
    void OnJumpBtn();
    void OnAllayBtn();
    /// The answer of the draw.
    void TryOpenEquipmentChest(bool isOk, const ItemShows& results);

    void SetText();
    void HideUIBtn(bool isHide);
    void OpenSuccess(const ItemShows& itemShows);
    void SetTimeLine();
    void LoadItem();
    void ShowItem();
    void SetItemshow(const Ptr<ItemShow>& itemShow);

    Ref<RawImage> rawImage;
    Ref<RawImage> rawImage2;
    Ref<Text> lastText;
    Ref<Text> haveText;
    Ref<Text> oneText;
    Ref<Text> tenText;
    Ref<Button> oneBtn;
    Ref<Button> tenBtn;
    Ref<Button> allayBtn;
    Ref<SceneObject> leftObj;
    Ref<SceneObject> showGetItemObj;
    Ref<RewardList> itemTrans;
    Ref<Button> jumpBtn;
    Ref<SceneObject> mallGetEquip;
    Ref<Button> goOnBtn;
    Ref<Text> equipTypeText;
    Ref<Text> equipNameText;
    Ref<Text> descText;
    Ref<Image> armorIcon;
    Ref<Image> armorIcon2;
    Ref<ItemPrefab> itemPrefab;
    Ref<SceneObject> pinkEffect;
    /// Seconds between two reveals.
    float weatTime = 0.3f;

    bool isFirst = false;
    int leftCount = 0;
    Ptr<ItemShow> allayItemShow;
    ItemShows items;
    std::deque<Ptr<ItemShow>> itemQueues;
    std::deque<Ref<ItemPrefab>> itemPrefabs;
    Ptr<ItemShow> curItemShow;
    Ref<ItemPrefab> curItemPrefab;
    Ptr<TimeTask> timeTask;

private:
    void OnCreated() override;
    void Draw(int count);
    void RevealNext();
    void StopTimeTask();
};

}  // namespace Game::UI
