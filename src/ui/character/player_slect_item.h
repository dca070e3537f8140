#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {
class PopPanel;
}

namespace Game {
class IItemInfo;
class ItemShow;
}  // namespace Game

namespace Game::UI {

class PlayerPanelView;

/// The bar under the backpack that picks several items and sells or dismantles them, or clears the backpack's
/// leftovers in one go.
class PlayerSlectItem final : public Component {
public:
    void Init(const Ref<PlayerPanelView>& panel);
    /// Closes the bar, which the screen does as it hides with the bar open.
    void ResetTrans();

    void OnUpBtn();
    void OnSellBtn();
    void OnOneClick();
    /// The confirmed sale of the selection.
    void Sell();
    /// Sells the picked litter and eggs, and leaves the rest of the pick for dismantling.
    void SellLitterAndEggs();
    /// The colour of the one-click label when nothing is picked.
    Color OneClickColor() const { return oneClickColor_; }

    Ref<SceneObject> selectObj;
    Ref<Button> sellBtn;
    Ref<Button> cancelBtn;
    Ref<Button> upBtn;
    Ref<Button> oneclicksalebtn;
    Color selectColor;
    Color noColor;
    Color closeColor;
    Ref<Image> bgGreen;
    Ref<Image> icon;
    Ref<Text> selectText;
    Ref<Text> selectAllText;
    Ref<Text> sellText;
    /// True while the bar is closed.
    bool isShow = true;
    float upDownSpeed = 0.3f;
    Ref<SceneObject> effobj;
    Ptr<Tween> tweener;
    Ref<PlayerPanelView> view;
    Vector2 beginVec{0, 0};
    Ref<PopPanel> popPanel;
    std::vector<Ptr<IItemInfo>> selectInfos;
    int sellGetGold = 0;
    int disMantleSoul = 0;
    std::vector<Ptr<ItemShow>> itemShowList;
    std::vector<Ptr<IItemInfo>> dismantleItems;
    OrderedMap<int, int> disDic;

private:
    void OnCreated() override;
    void ResetSale();
    void SlideTo(float y);
    Color oneClickColor_{1, 1, 1, 1};

    void ConfirmOneClick(std::vector<Ptr<IItemInfo>> sales, std::vector<Ptr<IItemInfo>> candidates);
};

}  // namespace Game::UI
