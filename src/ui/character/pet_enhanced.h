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
class TweenAnimation;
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
    /// The same texts in the layout shown before an attempt.
    Ref<Text> enterDesc;
    Ref<Text> enterLevel1;
    Ref<Text> enterLevel2;
    Ref<Text> enterdesc2;
    Ref<SceneObject> skillUpEffect;
    Ref<SceneObject> skillUpEffect2;
    Ref<SceneObject> skillFillEffect3;
    Ref<SceneObject> notMax;
    std::vector<Ref<Text>> haveTexts;
    std::vector<Ref<Text>> needtexts;
    std::vector<Ref<SceneObject>> needObjects;
    /// The layout shown before an attempt, and the one that follows a success.
    std::vector<Ref<SceneObject>> enterObjs;
    std::vector<Ref<SceneObject>> upObjs;
    /// Played again after each success.
    std::vector<Ref<TweenAnimation>> tweens;
    std::vector<Ref<Image>> itemIcons;
    /// The two frames of each needed item, and their sprites by `Quality`.
    std::vector<Ref<Image>> qualityIcons;
    std::vector<Ref<Image>> qualityIcons2;
    std::vector<std::string> qualitySprs1;
    std::vector<std::string> qualitySprs2;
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
    void ShowEffectFor(std::vector<Ref<SceneObject>> effects, float seconds);
    void ShowLayout(bool isAfterSuccess) const;
    /// Prices and needs read 0 before the enhancing guide's first press, which costs nothing.
    bool IsFreeStep() const;

    Ptr<TimeTask> timeTask_;
    Ptr<TimeTask> modelEffectTask_;
};

}  // namespace Game::UI
