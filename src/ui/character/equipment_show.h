#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class EntryInfo;
class IEquipmentInfo;
class IItemInfo;
}  // namespace Game

namespace Game::UI {

class PopItemInfo;

/// The text of a key; empty for no key.
std::string Localized(const std::string& key);

/// What the details of an owned weapon and an owned armour core share: the requirement colours, the entries with their
/// detail pane, the score badge, and the buttons that equip, sell or dismantle, enhance, show the alloy and wash.
class EquipmentShow : public Component {
public:
    using Lines = std::vector<Ref<Text>>;
    using Icons = std::vector<Ref<Image>>;

    void OnCreated() override;
    /// Called by the window at each opening, `fromRight` true for a piece of the backpack.
    void OnInit(const Ptr<IItemInfo>& info, bool fromRight, bool isSelect);
    virtual void OnShow() = 0;
    void EntryShow(bool isShow);
    void OnEntryBtn();
    void OnAlloyBtn();

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> lv;
    Ref<Text> conditionText;
    Ref<Text> qualityText;
    Ref<Text> descText;
    Ref<Text> priceText;
    Ref<Text> scoreText;
    std::vector<Ref<Text>> attributeTextList;
    Lines entryTextList;
    Lines entryTextList2;
    /// The names and lines of the entry pane's placement beside the backpack.
    Lines leftEntryTextList;
    Lines leftNameTextList;
    Icons buffIconList;
    Icons buffIconList_Left;
    Icons buffEffectIconList;
    Icons buffEffectIconList_Left;
    Icons buffEffectIconList_Right;
    Ref<SceneObject> leftEntry;
    Ref<SceneObject> rightEntry;
    Ref<Button> entryCloseBtn;
    Ref<Button> entryShowBtn;
    Ref<Button> sellBtn;
    Ref<Text> sellBtnText;
    Ref<Text> sellText;
    Ref<Button> equipBtn;
    Ref<Text> equipBtnText;
    Ref<Text> equipText;
    Ref<Button> enhanceBtn;
    Ref<SceneObject> enhanceObj;
    Ref<SceneObject> upObj;
    Ref<Button> changeBtn;
    Ref<Button> cantBtn;
    Ref<Image> scoreImage;
    std::vector<Ref<SceneObject>> otherItemInfo;
    Ref<PopItemInfo> pop;
    Color scoreRed{0.9f, 0.28f, 0.3f, 1};
    Color scoreGreen{0.3f, 0.76f, 0.54f, 1};
    Color scoreLucency{1, 1, 1, 0.25f};
    Color canUseColor{0.3f, 0.76f, 0.54f, 1};
    Color cantUseColor{0.9f, 0.28f, 0.3f, 1};

    Ptr<IItemInfo> itemInfo;
    bool fromBackPack = false;
    bool isAlloyShow = false;
    std::vector<Ptr<EntryInfo>> entryList;
    int baseEquip = 0;

protected:
    Ptr<IEquipmentInfo> Equipment() const;
    /// The worn piece of the same slot, if any.
    Ptr<IEquipmentInfo> WornOfSameSlot() const;

    void SetRequirementColors(int requiredLevel);
    /// Shows the view alone, and the buttons that fit where it was opened from.
    void ShowItemInfo(bool showsEquipText);
    void ShowEntry(const std::vector<Ptr<EntryInfo>>& entries);
    /// A piece that follows the player's level shows its own line in slot 0.
    void SetSpecificEntry(Quality quality, const std::string& describeKey);
    void SetScoreImageColor();
    /// The badge against the worn piece of the same slot: better or none worn, worse, or even.
    Color JudgeScore() const;
    void SetSellText();

    /// The entry names of the detail pane, the icons of its right placement, the neutral comparison colour and the
    /// alloy button: the two details name them apart.
    virtual const Lines& EntryNames() const = 0;
    virtual const Icons& RightIcons() const = 0;
    virtual Ref<Button> AlloyButton() const = 0;
    /// Whether the entry pane beside the backpack is the right one.
    virtual bool EntryPaneRightFromBackPack() const = 0;
    virtual bool IsWeapon() const = 0;
    virtual void OnEquip() = 0;
    /// Closes what an earlier opening left open.
    virtual void ResetPanes() {}

private:
    void OnDismantleBtn();
    void OnEnhanceBtn();
    void OnChangeBtn();
    void OnCantBtn();
    /// The widgets of one entry slot, list by list.
    std::array<const Lines*, 5> SlotLines() const;
    std::array<const Icons*, 3> EntryIcons() const;
    std::array<const Icons*, 3> EffectIcons() const;
    void HideSlot(size_t index);
    void ShowSlotIcons(size_t index);

    Color labelColor_{1, 1, 1, 1};
};

}  // namespace Game::UI
