#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {
class PopPanel;
}

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Game {
struct BuffData;
class IItemInfo;
class RoleSkill;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class PopBuffCultivate;
class PopPlayerSkill;

/// One cost line of a growth step: the item, and the count owned against the count needed.
class PlayerUpGradeItemPrefab final : public Component {
public:
    /// `pop` names the window that lists the row; the item's pop-up opened from the icon knows `popPanel` beneath it.
    void Init(const Ptr<IItemInfo>& item, int count, int itemId, PopName pop, const Ref<PopPanel>& popPanel, Hint hint);
    void SetTrans(const Ref<SceneObject>& trans);

    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<ItemPrefab> itemPrefab;
    Color satisfyColor{1, 1, 1, 1};
    Color dissatisfyColor{0.9f, 0.28f, 0.3f, 1};

    int needCount = 0;
    int haveItemCount = 0;
};

/// One role skill in the skill pop-up: icon, name, level, equipped and locked marks, and selection. The first
/// `leftNum` rows form the left column.
class SkillPrefab final : public Component, public IRedDotKey {
public:
    void Init(const Ptr<RoleSkill>& roleSkill, const Ref<PopPlayerSkill>& playerSkillShow, int num);
    /// Clears the selection of every row of the pop-up.
    void HideSelectImage();
    void ShowSelectImage(int num);
    std::string redKey() const override;

    Ref<Image> icon;
    Ref<Text> leftNameText;
    Ref<Text> rightNameText;
    Ref<Text> leftEquipNameText;
    Ref<Text> rightEquipNameText;
    Ref<Text> levelText;
    Ref<SceneObject> equipIcon;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> equipImage1;
    Ref<SceneObject> equipImage2;
    Ref<SceneObject> selectImage1;
    Ref<SceneObject> selectImage2;
    Ref<Button> btn;
    Color lockColor{0.4f, 0.4f, 0.4f, 1};
    Color unLockColor{1, 1, 1, 1};
    Color lockTextColor{0.58f, 0.63f, 0.7f, 1};
    int leftNum = 3;

    Ptr<RoleSkill> skill;
    Ref<PopPlayerSkill> skillShow;
    int skillItemNum = 0;
    bool isSelect = false;

private:
    void OnCreated() override;
    bool IsLeft() const { return skillItemNum < leftNum; }
};

/// One buff that the player may buy with growth points: its name, description and cost, and whether it is chosen.
class BuffCultivatePrefab final : public Component {
public:
    /// Fills the row under `trans` for `popBuffCultivate`, with the points held as it is filled.
    void Init(const Ptr<BuffData>& data, const Ref<SceneObject>& trans, const Ref<PopBuffCultivate>& popBuffCultivate,
              int curSpCount);
    /// The name and the description again, in the language now chosen.
    void SetNameAndDesc();
    void SetColor(Color color);

    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Text> costSp;
    Ref<Image> icon;
    Ref<SceneObject> selectImage;
    Ref<SceneObject> getImage;
    Ref<SceneObject> cantBuyImage;
    Ref<SceneObject> spBg;
    Ref<SceneObject> lockImage;
    Ref<Button> selectBtn;
    Color noColor{1, 1, 1, 1};

    Ptr<BuffData> buffData;
    Ref<PopBuffCultivate> pop;
    int curSp = 0;
    bool isSelect = false;
    float num1 = 0;
    float num2 = 0;

private:
    void OnCreated() override;
    void OnSelectBtn();
};

}  // namespace Game::UI
