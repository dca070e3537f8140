#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class LeftPetInfoShow;
class Pet;
}  // namespace Game

namespace Game::UI {

class Pet_PetEnhanced;
class Pet_PetInfo;
class PetPrefab;

TORVEX_PLAIN_PANEL(Pet);

struct PetPanelViewComponent final : PanelViewComponent {
    std::string petPrefab = "PetPrefab";
    Ref<UIRect> petPrefabTrans;
    Ref<ScrollBar> horizontalScrollbar;
    std::vector<Ref<SceneObject>> pageImages;
    Ref<LeftPetInfoShow> leftPetInfo;
    Ref<Button> seekBtn;
    Ref<Button> incubatBtn;
    Ref<Button> petUpGradBtn;
    Ref<Image> upGradIcon;
    Ref<SceneObject> upLockIcon;
    std::string graySpr;
    std::string greenSpr;
    Ref<Button> buyBtn;
    Ref<Button> closePetInfoBtn;
    Ref<SceneObject> modeObj;
    Ref<SceneObject> baseInfoObj;
    Ref<SceneObject> downObj;
    Ref<SceneObject> topObj;
    Ref<SceneObject> petsObj;
    Ref<Pet_PetInfo> petInfo;
    Ref<Pet_PetEnhanced> enhanced;
    Ref<Text> canSeekPetCountText;
    /// The frames of the skill tips by quality, Gray to Pink.
    std::vector<Color> skillQualitys;
};

/// The pet screen: a strip of cards, one for each slot of the pet bar (the owned pets, then free and locked slots),
/// and the pane of the selected pet, from which a pet is sent to battle, an egg incubated, or the egg shop reached.
class PetPanelView final : public PanelViewOf<PetPanelViewComponent> {
public:
    // Guides whose end changes the screen.
    static constexpr int kEnhanceGuide = 1501;
    static constexpr int kSeekGuide = 1901;

    /// The one view, once made; the pop-ups close the screen through it.
    static inline Ref<PetPanelView> staticPet;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode mode) override;

    void SetPet(Ptr<Pet> pet);
    void PetPrefabUpdate(bool isDoPetShow, bool isNeedGetlist);
    void ShowText();
    /// "pets" shows the overview, "petInfo" the detail of the selected pet.
    void SetInfoShow(const std::string& showStr);
    /// Rebuilds the strip after the pet list changed.
    void Reresh();
    void ClosePanel();
    void OnValueChange(float value);
    /// The pictures of the pets follow the quality settings, whether or not the screen is open.
    void OnSetChanged(SettingItem item);

    const std::vector<Ref<PetPrefab>>& PetPrefabs() const { return petPrefabs_; }
    Ptr<Pet> SelectedPet() const { return petInfo_; }
    /// The colour of a quality's skill frames; white beyond the list.
    Color QualityColor(int quality) const;

private:
    void InitPetPrefab();
    void OnFirstOpenShow();
    void ShowEnhanceControls(const Pet& pet);
    void ShowSkinOf(const Pet& pet);
    void OnPetBattle();
    void Battle();
    void OnBtattleBtn();
    void OnIncubatBtn();
    void PetUpGroud();
    void OnCloseInfoBtn();
    void OnBuyBtn();

    std::vector<Ptr<Pet>> petItemList_;
    std::vector<Ref<PetPrefab>> petPrefabs_;
    Ptr<Pet> petInfo_;
    int maxPosCount_ = 0;
    int maxPetCount_ = 0;
};

}  // namespace Game::UI
