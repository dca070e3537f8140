#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/config/pet_data.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class IItemInfo;
class Pet;
struct RoleSkillData;
struct RoleSkillUpgradData;
}  // namespace Game

namespace Game::UI {

class PetPanelView;

/// The pet screen's enhancing view: the lent role skill at its level and the next, the chance of success and the
/// failures towards the sure one, the prices and the items of the step, and the attempt with gold or with soul.
class Pet_PetEnhanced final : public SubPanelView<PetPanelView> {
public:
    void Init(Ptr<Pet> pet, Ref<PetPanelView> petPanelView);
    void SetText();
    void SetItem();
    std::string SetDesc(const RoleSkillUpgradData& skilUpdata) const;
    void OnUpBtn(bool isCostGold);
    void OnOpenPopBtn(int index);
    void OnCloseBtn();
    void OnParentPanelClose() override;

    std::vector<Ref<Image>> petSkillQualitys;
    Ref<Image> roleSkillIcon;
    Ref<Text> roleSkillName;
    Ref<Text> curlevel;
    Ref<Text> nextLevel;
    Ref<Text> desc1;
    Ref<Text> desc2;
    Ref<Text> successRate;
    Ref<Text> failText;
    Ref<Text> goldText;
    Ref<Text> soulText;
    Ref<SceneObject> levelText;
    Ref<SceneObject> maxText;
    Ref<SceneObject> maxLevelIcon;
    Ref<SceneObject> skillUpEffect;
    Ref<SceneObject> skillFillEffect3;
    Ref<SceneObject> notMax;
    std::vector<Ref<Text>> haveTexts;
    std::vector<Ref<Text>> needtexts;
    std::vector<Ref<SceneObject>> needObjects;
    std::vector<Ref<Image>> itemIcons;
    Color finishColor{0.3f, 0.76f, 0.54f, 1};
    Color defoColor{0.9f, 0.28f, 0.3f, 1};
    Ref<Button> soulBtn;
    Ref<Button> upBtn;
    Ref<Button> closeBtn;
    Ref<Button> btnGreen;
    Ref<Button> btnBlue;

    Ptr<Pet> pet;
    Ref<PetPanelView> panelView;
    Ptr<PetIntensifyData> pid;
    Ptr<RoleSkillData> skillData;
    std::vector<Ptr<IItemInfo>> infos;
    int maxLevel = 0;
    int upCount = 0;

private:
    void OnCreated() override;
    void ShowEffectFor(const Ref<SceneObject>& effect, float seconds);
    /// Prices and needs read 0 before the enhancing guide's first press, which costs nothing.
    bool IsFreeStep() const;

    Ptr<TimeTask> timeTask_;
    Ptr<TimeTask> modelEffectTask_;
};

}  // namespace Game::UI
