#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/enumeration.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class IEquipmentInfo;
class NeedConsumedItems;
class Skin;
}  // namespace Game

namespace Game::UI {

class PlayerUpGradeItemPrefab;

TORVEX_ENUM(Enhance, WeaponEnhance = 0, ArmorCoreEnhance = 1, SkinEnhance = 2);

/// Raises a weapon, an armour core or a skin by one enhancement level a tap: {Enhance, the item}. It shows the limit,
/// the cost of the next level and the enhanced properties now and after it.
class PopEnhance final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> btn;
    Ref<Button> closeBtn;
    Ref<Text> nameText;
    Ref<Image> icon;
    Ref<Text> levelText;
    Ref<Image> qualityIcon;
    Ref<Image> qualityIcon2;
    Ref<Image> redImage;
    Ref<SceneObject> alloy;
    Ref<Text> topText;
    Ref<Text> topText2;
    Ref<Text> levelEnhanceText;
    Ref<Text> levelEnhanceText2;
    Ref<Text> nextLevelText;
    Ref<Text> nextLevelText2;
    Ref<SceneObject> levelEnhanceImag;
    Ref<SceneObject> levelEnhanceImag2;
    Ref<Image> needMoneyIcon;
    Ref<Text> needMoneyText;
    std::string goldSpr = "coin";
    std::string soulSpr = "diamond";
    std::string mithrilOreSpr = "cube-outline";
    std::vector<Ref<Text>> textList;
    std::vector<Ref<Text>> textList2;
    std::vector<Ref<Text>> curCounts;
    std::vector<Ref<Text>> curCounts2;
    std::vector<Ref<Text>> nextCounts;
    std::vector<Ref<Text>> nextCounts2;
    std::vector<Ref<SceneObject>> images;
    std::vector<Ref<SceneObject>> images2;
    std::vector<Ref<PlayerUpGradeItemPrefab>> itemPrefabs;
    /// The enhance button's tint while a step can be paid, and while it cannot.
    Color ySpr{1, 1, 1, 1};
    Color bSpr{0.5f, 0.5f, 0.5f, 1};
    Ref<SceneObject> upEffect;
    Ref<SceneObject> upObj;
    Ref<SceneObject> normalobj;
    std::vector<Ref<TweenAnimation>> tweens;

    Enhance enhance = Enhance::WeaponEnhance;
    Ptr<IEquipmentInfo> weaponInfo;
    Ptr<IEquipmentInfo> armorCoreInfo;
    Ptr<Skin> skin;
    int level = 0;
    int maxLevel = 0;
    Ptr<NeedConsumedItems> needConsumedItems;
    int gold = 0;
    int soul = 0;
    int mithrilOre = 0;
    int clickCount = 0;
    bool isenhance = false;
    std::string propertyStr;
    std::string configOnUI;
    std::string skinProper1;
    std::string skinProper2;
    std::vector<std::string> namestrs;
    std::vector<float> configStrs;
    std::vector<float> curCount;
    std::vector<float> nextCount;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    Ptr<IEquipmentInfo> Equipment() const { return enhance == Enhance::WeaponEnhance ? weaponInfo : armorCoreInfo; }
    /// The level whose row and cost are shown: the next one, or the limit itself.
    int ShownLevel() const { return level == maxLevel ? level : level + 1; }
    /// Takes the item's level again: a success has raised it.
    void ReadLevel();
    void ShowButtonImage();
    void OnBtn();
    void SetNeedConSumedItems();
    void ShowNeedItem(const Ptr<NeedConsumedItems>& items);
    void SetText();
    void SetMaxShow();
    void SetShowTextList();
    void SetTexts();
    void SetSkinText();
    /// Fills or hides row i of both sets: its name, current value, next value and arrow.
    void SetRow(size_t i, bool isShown, const std::string& name = "", const std::string& cur = "",
                const std::string& next = "");
    void HideCurrentColumn(size_t i);
};

}  // namespace Game::UI
