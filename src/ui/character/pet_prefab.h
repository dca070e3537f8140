#pragma once

#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/effects/disable_out_screen_ui.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/pet_data.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace SDK {
enum class E_AdCallBackState;
}

namespace Game {
class ADItem;
class LeftPetInfoShow;
class Pet;
}  // namespace Game

namespace Game::UI {

class PetPanelView;

/// A card of the pet strip: an owned pet with its state, level, name, skill tip and live 3D picture, a free slot, or
/// a locked one.
class PetPrefab final : public PrefabPoolable<PetPrefab>, public IRedDotKey {
public:
    static constexpr char kTexturePre[] = "PetPanelView_";
    static constexpr int kTextureSize = 720;

    static Ref<PetPrefab> Allocate(const std::string& name);
    std::string redKey() const override;

    void ShowPrefab(const Ref<SceneObject>& parent);
    void SetView(Ref<PetPanelView> panel) { panelView = panel; }
    void PetInit(Ptr<Pet> pet, Ref<LeftPetInfoShow> leftPetInfo, bool isDoPetShow);
    void NoPet();
    void PetStateUpdate();
    void ShowPrefabCantUse();
    void RefreshLevelText();
    void SetSkill();
    void OnPetSkinChange();
    void SetRawTexture();
    void SetGoldText();
    void ShowTime(int seconds);
    void OnSlect(bool isShow);
    /// Clears the selection on every card of the screen.
    void OnFirstOnpenShow();
    void OnPetStateChange();
    void StopGoldTask();

    Ref<PetPanelView> panelView;
    Ref<SceneObject> fullObj;
    Ref<Text> seektext;
    Ref<Text> eggText;
    Ref<Text> eggText2;
    Ref<SceneObject> hellRoadIcon;
    Ref<SceneObject> selectImage;
    Ref<SceneObject> petImage;
    Ref<Button> tupleBtn;
    Ref<Button> seekBtn;
    Ref<Button> battleBtn;
    Ref<Button> recallBtn;
    Ref<Button> adBtn;
    Ref<SceneObject> incubatImage;
    Ref<SceneObject> seekingImage;
    Ref<SceneObject> seekedImage;
    Ref<SceneObject> battleImage;
    Ref<SceneObject> clock;
    Ref<Button> clockBtn;
    Ref<Text> incubatTimeText;
    Ref<Text> seekTimeText;
    Ref<Button> petBtn;
    Ref<Text> petName;
    Ref<Button> skillBtn;
    Ref<Image> skillBtnImage;
    Ref<Button> closeBtn;
    Ref<SceneObject> skillInfo;
    Ref<Image> skillImage;
    Ref<Text> skillName;
    Ref<Text> skillDescribe;
    Ref<Text> nullText;
    Ref<Text> intensifyLevelText;
    Ref<Text> adText;
    Ref<RawImage> rawImage;
    Ref<SceneObject> nameBg;
    Ref<SceneObject> eggImage;
    std::vector<Ref<Image>> skillQualitys;
    Ref<Button> soulbtn;
    Ref<Text> soulText;
    Ref<Text> goldText;

    bool isShow = false;
    bool boxIsShow = false;
    Ptr<Pet> petItem;
    Ptr<PetSkillData> skillData;
    Ref<LeftPetInfoShow> leftPetInfo;
    bool isDoPetShow = false;
    Ptr<TimeTask> goldTask;
    /// The advert placement that shortens exploring; none until the lobby's systems are up.
    Ptr<ADItem> adItem;
    /// False from an advert click until the advert reports back.
    bool canAd = true;

private:
    void OnCreate() override;
    void OnSeekBtn();
    void OnRecallBtn();
    void OnTupleBtn();
    void OnSoulBtn();
    void OnClockBtn();
    void OnSkillBtn();
    void OnAdBtn();
    void ReduceSeekByAdvert();
    void OnGoldTick();
    /// Writes the patrol time; false once it reached a day.
    bool WriteGoldTime();
    /// The patrol clock stops and its caption goes.
    void ClearPatrolClock();
    void BindPicture(bool isPutSkin);

    bool isSkinSubscribed_ = false;
};

/// Switches the cameras of a card's pet off while the card is scrolled off the screen, so that only the pets in view
/// are drawn; the chosen card's pet keeps drawing for the pane.
class DisableOutScreeUI_Pet final : public DisableOutScreenUI {
public:
    Ref<PetPrefab> petPrefab;
    std::string guid;

private:
    void OnHide() override;
    void OnShow() override;
    void SwitchCameras(bool isOn);
};

}  // namespace Game::UI
