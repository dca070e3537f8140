#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Game {
class IItemInfo;
}

namespace Game::UI {

class ArmorCoreShow;
class BackPackItemPrefab;
class DealChestShow;
class EntryWashing;
class MaterialShow;
class OtherShow;
class PetShow;
class WeaponShow;

/// The detail of an owned item, from a backpack cell or an equipment slot: {item, from the backpack, optional cell,
/// optional screen, optional select flag}. It shows one body by kind, with the tables the bodies share, slides in
/// beside the screen it was opened from, and tidies that screen's cells and slots when it closes.
class PopItemInfo final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<WeaponShow> weaponShow;
    Ref<ArmorCoreShow> armorCoreShow;
    Ref<MaterialShow> materialShow;
    Ref<DealChestShow> dealChestShow;
    Ref<PetShow> petShow;
    Ref<OtherShow> otherShow;
    Ref<EntryWashing> entryWashing;
    Ref<Button> closeBtn;
    Ref<SceneObject> alloyObj;
    /// The bodies' figure and entry panes, which a closing hides.
    std::vector<Ref<SceneObject>> detailList;
    Ref<Image> infoQualityBg;
    std::vector<Color> qualityColor;
    Ref<Image> show;
    std::vector<Color> showColor;
    /// The normal colour of a level that the player meets and of the equipment slots, and of the labels of buttons
    /// that cannot be pressed.
    Color nomroColor{1, 1, 1, 1};
    Color cantSelectBtnColor{0.58f, 0.63f, 0.7f, 1};
    /// Keys by `Quality` and by `ItemType` minus 1.
    std::vector<std::string> qualityList;
    std::vector<std::string> typeLIst;
    /// Where the coin of a sale starts on the player's screen: at the question's answer, or at once.
    Vector2 beginTrans1;
    Vector2 beginTrans2;

    // The sliding layout
    Ref<SceneObject> player;
    Ref<SceneObject> summ;
    Ref<SceneObject> playerMask;
    Ref<SceneObject> playerBefoTrans;
    Ref<SceneObject> playerMoveTrans;
    Ref<SceneObject> summBefoTrans;
    Ref<SceneObject> summMoveTrans;
    float moveSpeed = 0.3f;
    Ref<SceneObject> rightTrans;
    Ref<SceneObject> rightTrans2;
    Ref<SceneObject> rightDetailTrans;
    Ref<SceneObject> leftTrans;
    Ref<SceneObject> rightEntry;
    Ref<SceneObject> rightDetail;
    Ref<SceneObject> leftEntry;

    Ptr<IItemInfo> itemInfo;
    bool fromBackpack = false;
    Ref<BackPackItemPrefab> itemPrefab;
    UIName uiName = UIName::Player;
    bool isSelect = true;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnCloseBtn();
    void ShowBody();
    std::vector<Ref<SceneObject>> Bodies() const;
    void PlaceBodies();
    void Lend(const Ref<SceneObject>& pane, const Ref<SceneObject>& anchor);
    void ReturnPanes();
    void SlideIn();
    void StopSlides();
    static void ResetCell(const Ref<BackPackItemPrefab>& cell);
    void TidyEquipmentSlots();

    std::vector<Ptr<ValueTween<Vector3>>> slides_;
    /// Where the opening put the bodies, which the closing undoes.
    bool placedOnPlayer_ = false;
    bool isListening_ = false;
};

}  // namespace Game::UI
