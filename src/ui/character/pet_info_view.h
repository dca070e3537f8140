#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/config/pet_data.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
class LeftPetInfoShow;
class Pet;
struct BuffData;
struct RoleSkillData;
struct RoleSkillUpgradData;
}  // namespace Game

namespace Game::UI {

class PetPanelView;

/// The pet screen's information view: the pet's combat values and the three abilities it brings, the skill it lends
/// the role, its own battle skill and that skill's buff, each with icon, name, cool-down and description.
class Pet_PetInfo final : public SubPanelView<PetPanelView> {
public:
    void Init(Ptr<Pet> shown);
    void SetBaseText();
    void SetPlayerAndPetDes(bool isPlayer);
    void SetBuffDesc();
    void SetInfos();
    void OnParentPanelClose() override;
    /// The chance that a skill adds its buff, "50.0%" for a factor of 800.
    static std::string SupportText(float factor);

    Ref<Text> damageText;
    Ref<Text> walkSpeedText;
    Ref<Text> runSpeedText;
    Ref<Text> pickUpDistanceText;
    Ref<Text> skillSupportFactorText;
    Ref<Text> skillCDReductionText;
    Ref<Button> closeBtn;
    std::vector<Ref<Image>> skillIcons;
    std::vector<Ref<Text>> skillNames;
    std::vector<Ref<Text>> skillCdTexts;
    std::vector<Ref<Text>> skillDescs;
    /// Over the descriptions of the second and third rows; they take the input of a description too long to read
    /// at a glance.
    std::vector<Ref<Image>> descScalMasks;
    std::vector<Ref<Image>> descMasks;
    Ref<LeftPetInfoShow> leftPetInfoShow;

    std::vector<Ptr<Sprite>> iconSps;
    std::vector<std::string> names;
    std::vector<std::string> cds;
    std::vector<std::string> descs;
    Ptr<BuffData> buff;
    Ptr<RoleSkillData> roleSkillData;
    Ptr<PetSkillData> petSkillData;
    Ptr<RoleSkillUpgradData> upgradData;
    Ptr<Pet> pet;

private:
    void OnCreated() override;
    void OnClose();
};

}  // namespace Game::UI
