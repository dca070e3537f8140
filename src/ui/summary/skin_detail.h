#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class TweenAnimation;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class IItemInfo;
class RoleSkill;
class Skin;
}  // namespace Game

namespace Game::UI {

/// The detail of a selected skin that the skin pages share: the name with its enhancement level, the description, the
/// bonuses of its level, its skill and its gift, with the toggle of the description block.
class SkinDetail final : public Component {
public:
    /// Name, description, bonuses and gift line.
    void SetText(const Ptr<Skin>& skin);
    /// The skill line; the description of the skill is written where the template has room for it.
    void SetSkinSkill(const Ptr<Skin>& skin);
    /// Shows that a decoration is selected: its name and description, without bonuses, skill or gift.
    void SetPlainText(const std::string& name, const std::string& describe, Color color);
    void CloseDesc();

    /// The role skill that a skin brings, if the role has it.
    static Ptr<RoleSkill> SkillOf(const Skin& skin);
    /// The name, with "+level" above level 0.
    static std::string NameOf(const Skin& skin);

    Ref<Text> skinName;
    Ref<Text> skinDesc;
    std::vector<Ref<SceneObject>> propets;
    std::vector<Ref<Text>> nameTexts;
    std::vector<Ref<Text>> countTexts;
    std::vector<Ref<Image>> images;
    Ref<Button> descBtn;
    Ref<SceneObject> descObj;
    Ref<SceneObject> descArrow;
    Ref<Button> skinSkillBtn;
    Ref<Image> skinSkill1;
    Ref<Image> skinSkill2;
    Ref<Image> skillCcircle;
    Ref<Text> skinSkillName;
    Ref<Text> skinSkillDesc;
    Ref<SceneObject> skillBg;
    Ref<SceneObject> skinSkillObj;
    Ref<SceneObject> dnaObj;
    Ref<Image> skinDnaIcon;
    Ref<Text> skinDnaDesc;
    Ref<Button> dnaInfoBtn;
    /// Played again at each refresh of the texts.
    std::vector<Ref<TweenAnimation>> moveAnimats;

    bool isShowDesc = false;
    /// The gift item of the skin last shown.
    Ptr<IItemInfo> itemData;
    Ptr<Skin> skin;

private:
    void OnCreated() override;
    void SetProperties(const Skin& shown);
    void SetGift(const Skin& shown);
    void OnDescBtn();
    void OnSkillBtn();
    void OnDnaInfoBtn();
};

/// A small card of a role skill: its icon, name and description, whose {0} and {1} take the card's two texts.
class SkillInfoShow final : public Component {
public:
    void SkillInfo(const Ptr<RoleSkill>& roleSkill);

    Ref<Image> skillImage;
    Ref<Text> skillName;
    Ref<Text> skillBasicInfoText;
    std::string arg1;
    std::string arg2;
};

}  // namespace Game::UI
