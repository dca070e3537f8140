/*
 * Fills and drives the detail view of a piece of equipment: its entries, score colour and buttons.
 * OnInit stores the item and whether it was opened from the backpack, and most later methods read
 * these two. Each entry has a slot index shared by several parallel lists of texts and icons, so
 * showing or hiding a slot goes through all of them. The buttons pass the item on to selling,
 * enhancing or the re-roll panel. Apart from OnInit and WornOfSameSlot, the methods that read the
 * item expect it to be equipment.
 */
#include "ui/character/equipment_show.h"

#include <cstdint>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/entry_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"
#include "ui/character/entry_washing.h"
#include "ui/character/equipment_sale.h"
#include "ui/character/pop_enhance.h"
#include "ui/character/pop_item_info.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr std::string_view kFullColon = "\uFF1A";
// Icon and name of the entry that SetSpecificEntry writes for gear whose level follows the player.
constexpr char kFollowerEntryIcon[] = "Icon_Entry_1000";
constexpr char kFollowerEntryName[] = "edn00";

// Gives an empty reference past the end, so a slot may be absent from some of the parallel lists.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>();
}

}  // namespace

// An empty key stays an empty text and is not looked up.
std::string Localized(const std::string& key) {
    return key.empty() ? "" : ToLocalizationText(key);
}

namespace {

bool IsUnlocked(FunctionName name) {
    return UnlockFunctionSystem::Instance().IsUnlockFunction(name);
}

void SetLine(const Ref<Text>& text, const std::string& line, Color color) {
    if (!text) return;
    text->SetText(line);
    text->color = color;
    Show(text);
}

// A null sprite leaves the image's present sprite in place, and the image is shown all the same.
void SetIcon(const Ref<Image>& image, const Ptr<Sprite>& sprite) {
    if (!image) return;
    if (sprite) image->sprite = sprite;
    Show(image);
}

}  // namespace

TORVEX_TYPE(EquipmentShow, Component, nameText, levelText, lv, conditionText, qualityText, descText, priceText,
            scoreText, attributeTextList, entryTextList, entryTextList2, leftEntryTextList, leftNameTextList,
            buffIconList, buffIconList_Left, buffEffectIconList, buffEffectIconList_Left, buffEffectIconList_Right,
            leftEntry, rightEntry, entryCloseBtn, entryShowBtn, sellBtn, sellBtnText, sellText, equipBtn, equipBtnText,
            equipText, enhanceBtn, enhanceObj, upObj, changeBtn, cantBtn, scoreImage, otherItemInfo, pop, scoreRed,
            scoreGreen, scoreLucency, canUseColor, cantUseColor);

void EquipmentShow::OnCreated() {
    // Keeps the label colour before OnInit can tint it. OnInit later restores both the sell and
    // the equip label from this one value.
    if (sellBtnText) labelColor_ = sellBtnText->color;
    sellBtn->onClick.Add(Bind(this, &EquipmentShow::OnDismantleBtn));
    equipBtn->onClick.Add(Bind(this, [this] { OnEquip(); }));
    entryShowBtn->onClick.Add(Bind(this, [this] { EntryShow(true); }));
    entryCloseBtn->onClick.Add(Bind(this, &EquipmentShow::OnEntryBtn));
    changeBtn->onClick.Add(Bind(this, &EquipmentShow::OnChangeBtn));
    cantBtn->onClick.Add(Bind(this, &EquipmentShow::OnCantBtn));
    enhanceBtn->onClick.Add(Bind(this, &EquipmentShow::OnEnhanceBtn));
    if (const Ref<Button> alloy = AlloyButton()) alloy->onClick.Add(Bind(this, &EquipmentShow::OnAlloyBtn));
}

// Hides the entry panes of the former item before taking the new one. For anything that is not
// equipment it stops there, with the panes closed and the item stored but nothing filled in.
void EquipmentShow::OnInit(const Ptr<IItemInfo>& info, bool fromRight, bool isSelect) {
    ShowIfOrHide(changeBtn, IsUnlocked(FunctionName::EntryWashing));
    Hide(entryCloseBtn);
    Hide(leftEntry);
    Hide(rightEntry);
    ResetPanes();
    // Equipment() reads this field, so it is set before the cast below and before OnShow.
    itemInfo = info;
    fromBackPack = fromRight;
    const Ptr<IEquipmentInfo> item = Equipment();
    if (!item) return;
    ShowIfOrHide(AlloyButton(), item->equipmentData().isAlloy);
    OnShow();
    equipBtn->interactable = isSelect;
    sellBtn->interactable = isSelect;
    // Only an unselectable item in a view with a `pop` gets the greyed colour; otherwise the
    // stored label colour comes back, which also undoes the tint of an earlier item.
    const Color label = isSelect || !pop ? labelColor_ : pop->cantSelectBtnColor;
    if (sellBtnText) sellBtnText->color = label;
    if (equipBtnText) equipBtnText->color = label;
    ShowIfOrHide(upObj, item->IsEnhancable());
}

Ptr<IEquipmentInfo> EquipmentShow::Equipment() const {
    return itemInfo.As<IEquipmentInfo>();
}

// Returns the first worn piece with the same subtype text, or null when there is none or the item
// is not equipment.
Ptr<IEquipmentInfo> EquipmentShow::WornOfSameSlot() const {
    const Ptr<IEquipmentInfo> item = Equipment();
    if (!item) return nullptr;
    for (const Ptr<IItemInfo>& worn : RoleSystem::Instance().equippedItems) {
        const auto piece = worn.As<IEquipmentInfo>();
        if (piece && piece->subTypeString() == item->subTypeString()) return piece;
    }
    return nullptr;
}

void EquipmentShow::SetRequirementColors(int requiredLevel) {
    // Reaching the level is enough: with a requirement of 10, a player at 10 is not short and one
    // at 9 is.
    const bool isShort = PlayerSystem::Instance().level() < requiredLevel;
    const Color neutral = pop ? pop->nomroColor : Color(1, 1, 1, 1);
    if (lv) lv->color = isShort ? cantUseColor : neutral;
    levelText->color = isShort ? cantUseColor : neutral;
    conditionText->color = isShort ? cantUseColor : canUseColor;
}

// The view has two forms. From the backpack it offers selling and equipping; elsewhere it offers
// enhancing, once that is unlocked, and the equipped label if the caller wants it.
void EquipmentShow::ShowItemInfo(bool showsEquipText) {
    Show(&Owner());
    for (const Ref<SceneObject>& other : otherItemInfo) {
        Hide(other);
    }
    ShowIfOrHide(sellBtn, fromBackPack);
    ShowIfOrHide(equipBtn, fromBackPack);
    ShowIfOrHide(enhanceBtn, IsUnlocked(FunctionName::Enhance) && !fromBackPack);
    ShowIfOrHide(equipText, !fromBackPack && showsEquipText);
}

// Fills each slot in all parallel lists, or hides the slot when it has no entry or no row. It
// rewrites slot 0 as well, so SetSpecificEntry has to come after it. The copy in entryList later
// tells EntryShow and OnChangeBtn whether there are entries.
void EquipmentShow::ShowEntry(const std::vector<Ptr<EntryInfo>>& entries) {
    entryList = entries;
    baseEquip = 0;
    for (size_t i = 0; i < entryTextList.size(); ++i) {
        const Ptr<EntryInfo> entry = i < entries.size() ? entries[i] : nullptr;
        const Ptr<EntryData> data = entry ? entry->entryData : nullptr;
        if (!data) {
            HideSlot(i);
            continue;
        }
        if (entry->entryType == EntryGroupType::Equip_Base) ++baseEquip;
        const std::string line = EntryLineText(data, kFullColon);
        const Color color = ItemSystem::GetColorByQuality(data->quality);
        SetLine(entryTextList[i], line, color);
        SetLine(At(entryTextList2, i), line, color);
        SetLine(At(leftEntryTextList, i), line, color);
        SetLine(At(EntryNames(), i), ToLocalizationText(data->name), color);
        SetLine(At(leftNameTextList, i), ToLocalizationText(data->name), color);
        // Without an icon name the images keep the sprites they have. With an icon but no `icon2`,
        // the effect is null and SetIcon changes only its visibility.
        if (!data->icon.empty()) {
            const Ptr<Sprite> icon = UICache::GetSprite(data->icon);
            const Ptr<Sprite> effect = data->icon2.empty() ? nullptr : UICache::GetSprite(data->icon2);
            for (const Icons* list : EntryIcons()) {
                SetIcon(At(*list, i), icon);
            }
            for (const Icons* list : EffectIcons()) {
                SetIcon(At(*list, i), effect);
            }
        }
        ShowSlotIcons(i);
    }
    // Entries that are not counted as base can be re-rolled: 4 entries with 1 base leave 3 and
    // show the change button, while a single base entry leaves 0 and shows cantBtn instead.
    const int random = static_cast<int>(entries.size()) - baseEquip;
    ShowIfOrHide(cantBtn, random < 1);
    ShowIfOrHide(changeBtn, random > 0);
    // The cast cuts off the fraction, so 123.9 is shown as 123.
    const auto score = static_cast<std::int64_t>(Equipment()->combatScore);
    scoreText->SetText(ToLocalizationTextFormat("is59", score));
}

// Gathers the text lists that HideSlot walks; a new list of lines has to be added here as well as
// in ShowEntry. The pointers refer to the lists themselves, not to copies.
std::array<const EquipmentShow::Lines*, 5> EquipmentShow::SlotLines() const {
    return {&entryTextList, &entryTextList2, &leftEntryTextList, &EntryNames(), &leftNameTextList};
}

std::array<const EquipmentShow::Icons*, 3> EquipmentShow::EntryIcons() const {
    return {&buffIconList, &buffIconList_Left, &RightIcons()};
}

std::array<const EquipmentShow::Icons*, 3> EquipmentShow::EffectIcons() const {
    return {&buffEffectIconList, &buffEffectIconList_Left, &buffEffectIconList_Right};
}

void EquipmentShow::HideSlot(size_t index) {
    for (const Lines* list : SlotLines()) {
        Hide(At(*list, index));
    }
    for (const auto& lists : {EntryIcons(), EffectIcons()}) {
        for (const Icons* list : lists) {
            Hide(At(*list, index));
        }
    }
}

void EquipmentShow::ShowSlotIcons(size_t index) {
    for (const auto& lists : {EntryIcons(), EffectIcons()}) {
        for (const Icons* list : lists) {
            Show(At(*list, index));
        }
    }
}

// Writes a fixed entry into slot 0 for gear whose level follows the player, and does nothing for
// other gear. The name lists get the name alone, the line lists "name:description" with a
// full-width colon.
void EquipmentShow::SetSpecificEntry(Quality quality, const std::string& describeKey) {
    if (!Equipment()->equipmentData().isLevelUpFllowPlayer) return;
    const Color color = ItemSystem::GetColorByQuality(quality);
    const std::string name = ToLocalizationText(kFollowerEntryName);
    const std::string line = name + std::string(kFullColon) + ToLocalizationText(describeKey);
    SetLine(At(EntryNames(), 0), name, color);
    SetLine(At(leftNameTextList, 0), name, color);
    SetLine(At(entryTextList, 0), line, color);
    SetLine(At(entryTextList2, 0), line, color);
    SetLine(At(leftEntryTextList, 0), line, color);
    const Ptr<Sprite> icon = UICache::GetSprite(kFollowerEntryIcon);
    for (const Icons* list : EntryIcons()) {
        SetIcon(At(*list, 0), icon);
    }
    // ShowEntry hides these effect images for an empty slot 0, so they are shown again here.
    Show(At(buffEffectIconList_Left, 0));
    Show(At(buffEffectIconList_Right, 0));
}

void EquipmentShow::SetScoreImageColor() {
    // The comparison with the worn piece is made only for an item opened from the backpack.
    scoreImage->color = fromBackPack ? JudgeScore() : scoreLucency;
}

// An empty slot counts as an improvement. Against a worn score of 100, 120 gives scoreGreen, 80
// gives scoreRed and 100 gives scoreLucency.
Color EquipmentShow::JudgeScore() const {
    const Ptr<IEquipmentInfo> worn = WornOfSameSlot();
    const float mine = Equipment()->combatScore;
    if (!worn || mine > worn->combatScore) return scoreGreen;
    return mine < worn->combatScore ? scoreRed : scoreLucency;
}

void EquipmentShow::SetSellText() {
    ShowIfOrHide(enhanceObj, Equipment()->IsEnhancable());
    // Uses the same unlock check as SellOrDismantle, so the label names what a press will do; the
    // two have to stay in step.
    sellText->SetKey(IsUnlocked(FunctionName::Enhance) ? "Break1" : "uib33");
}

void EquipmentShow::EntryShow(bool isShow) {
    // False does nothing here, as closing is done by OnEntryBtn. Gear whose level follows the
    // player may open a pane without entries, because its slot 0 can hold the fixed entry.
    if (!isShow || (entryList.empty() && !Equipment()->equipmentData().isLevelUpFllowPlayer)) return;
    // The right pane opens when both flags are equal. If EntryPaneRightFromBackPack() is true, an
    // item from the backpack uses the right pane and any other the left; if it is false, the sides
    // swap.
    const bool rightShown = fromBackPack == EntryPaneRightFromBackPack();
    ShowIfOrHide(rightEntry, rightShown);
    ShowIfOrHide(leftEntry, !rightShown);
    Show(entryCloseBtn);
}

void EquipmentShow::OnEntryBtn() {
    Hide(entryCloseBtn);
    Hide(leftEntry);
    Hide(rightEntry);
}

void EquipmentShow::OnAlloyBtn() {
    // The state flips even without a `pop`; only the display needs one.
    isAlloyShow = !isAlloyShow;
    if (pop) ShowIfOrHide(pop->alloyObj, isAlloyShow);
}

void EquipmentShow::OnDismantleBtn() {
    // The first point serves a sale after a question, the second a sale at once. Without a `pop`
    // both are default vectors and the sale still runs.
    const Vector2 confirmed = pop ? pop->beginTrans1 : Vector2();
    const Vector2 direct = pop ? pop->beginTrans2 : Vector2();
    SellOrDismantle(Equipment(), {confirmed, direct});
}

void EquipmentShow::OnEnhanceBtn() {
    // The close event goes out before the enhance pop-up is created, so it is aimed at what is
    // open now.
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
    const Enhance kind = IsWeapon() ? Enhance::WeaponEnhance : Enhance::ArmorCoreEnhance;
    UIMgr::Pop(PopPanel::Create(PopName::PopEnhance, {kind, itemInfo}).SetBlur(true), PopType::Now);
}

void EquipmentShow::OnChangeBtn() {
    // Needs at least one entry and a host with a re-roll panel; otherwise the press has no effect.
    if (entryList.empty() || !pop || !pop->entryWashing) return;
    pop->entryWashing->Init(IsWeapon(), itemInfo);
}

// Answers a press on the button that ShowEntry puts up when the item has no entry to re-roll.
void EquipmentShow::OnCantBtn() {
    WzMessage::ShowMsgById("regenerate13", 1, NotifyType::Top, NotifySubType::Red);
}

}  // namespace Game::UI
