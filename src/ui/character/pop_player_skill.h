#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class RoleSkill;
}

namespace Game::UI {

class PlayerUpGradeItemPrefab;
class RoleProPertyPrefab;
class SkillPrefab;

/// The role's passive skills: the cells, the selected skill's details, equipping it, and its upgrade view. While it is
/// shown it floats the role's property changes.
class PopPlayerSkill final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    void SetSkill(const Ptr<RoleSkill>& roleSkill);
    std::vector<Ref<SkillPrefab>> SetMailList() const { return roleSkillPrefabList; }
    void ShowInfo(const Ptr<RoleSkill>& roleSkill);
    void SetInfoShow(bool isShown);
    void SetBtnShowOrHide();
    void SetPrefab();
    void SetUpItem();

    /// The description's values of a level: the first always, the others only with one element more than needed.
    static std::vector<std::string> LevelValues(const std::string& describeValue);
    /// Each value in the colour, as "<color=#RRGGBB>value</color>".
    static std::vector<std::string> Coloured(const std::vector<std::string>& values, Color color);
    /// A floating row's amount: a rate in per cent with one decimal cut off, anything else with two decimals.
    static std::string ChangeText(const std::string& name, float change);

    Ref<Button> closeBtn;
    Ref<Button> equipBtn;
    Ref<Button> equipedBtn;
    Ref<Button> upClose;
    Ref<Button> coloseBtn2;
    Ref<Button> upBtn;
    Ref<SceneObject> skillObj;
    Ref<SceneObject> upObj;
    Ref<SceneObject> canUpObj;
    Ref<SceneObject> maxObj;
    Ref<SceneObject> nextObj;
    Ref<SceneObject> nextObj2;
    Ref<Image> icon;
    Ref<SceneObject> equipIcon;
    Ref<Image> skillIconBg;
    std::vector<Ref<Image>> icons;
    std::vector<Ref<Text>> nameTexts;
    Ref<Text> cd;
    Ref<Text> nameText;
    Ref<Text> lockText;
    Ref<Text> describeText;
    Ref<Text> unLockDescText;
    Ref<Text> goldText;
    Ref<Text> curDesc;
    Ref<Text> nextDesc;
    Ref<Text> nextDesc2;
    Ref<Text> maxDesc;
    Ref<Text> curLevelText;
    Ref<Text> nextLevelText;
    Ref<Text> nextLevelText2;
    Color upColor{0.3f, 0.76f, 0.54f, 1};
    Ref<SceneObject> proTrans;
    std::string roleProPertyPrefab = "RoleProPertyPrefab";
    std::vector<Ref<PlayerUpGradeItemPrefab>> playerUpGradeItemPrefabs;
    std::vector<Ref<RoleProPertyPrefab>> roleProPertyPrefabs;
    Ptr<RoleSkill> skill;
    std::vector<Ptr<RoleSkill>> roleSkills;
    std::vector<Ref<SkillPrefab>> roleSkillPrefabList;

private:
    void OnOpen(const Args& args) override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnEquipBtn();
    void OnEquipedBtn();
    void OnUpClose();
    void OnUpBtn();
    void OnCloseBtn();
    void OnRolePropertyChanged(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                               const CombatScoreChange& combat);
    std::string Describe(const std::vector<std::string>& values) const;
};

}  // namespace Game::UI
