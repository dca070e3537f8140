/*
 * Turns a weapon into eight figures and fills an item window with them, coloured against the
 * weapon worn in the same slot. OnShow drives it: it writes the texts that come straight from the
 * weapon, then SetDeatilAttribute stores both weapons' figures in `attributeList` and
 * `equipWeaponList`, and ShowAttribute builds the short summary from those two lists. An empty
 * `equipWeaponList` stands for having no worn weapon to compare with. OnEquip hands the weapon to
 * the role and, from the callback, updates the 3D stage.
 */
#include "ui/character/weapon_show.h"

#include <cmath>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/pop_item_info.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::ShowIfOrHide;

// Indexes into WeaponFigures, so the order must match the initializers in WeaponFiguresOf and
// WeaponRowFigures.
enum Row : size_t { Damage, ShootSpeed, ShootRange, DamageRange, Accuracy, CritProb, CritDamage, WeakDamage };

constexpr char kEquipSound[] = "us_zhuangbei";
constexpr char kGeneralDamageKey[] = "is01";
constexpr char kGeneralDamageIcon[] = "w_damage";
constexpr std::array kWeaponDamageKinds = {"Pistol", "ShotGun", "Rifle", "RPG"};

// Past the end it gives an empty string or a null reference, so lists that are shorter than an
// enum or than a sister list can be read without a check.
template <class T>
T At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? list[index] : T();
}

/// Rounded to one decimal, halves to even.
float Tenths(float value) {
    // 0.25 becomes 2.5, then 2, and gives 0.2, while 0.75 becomes 7.5, then 8, and gives 0.8.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10) / 10);
}

/// The share of shots that land within range, in per cent rounded up; every shot lands without spread.
float AccuracyPercent(const IWeaponChangableProperty& property) {
    const double spread = static_cast<double>(property.w_fireAccuracy) - property.w_accuracy;
    const double range = property.w_shootRange;
    const double reach = std::sqrt(spread * spread + range * range);
    // A spread of 3 at range 4 has a reach of 5, so 1 - 3/5 gives 40. The test on `reach` avoids
    // 0/0 when both spread and range are zero.
    return static_cast<float>(std::ceil((reach > 0 ? 1 - spread / reach : 1) * 100));
}

float Percent(float value) {
    return std::trunc(value * 100);
}

std::string OneDecimal(float value) {
    return FloatEx::ToFastString(value, 1);
}

/// "{0}*{1}" with the pellets of a shot that fires several, else `single`.
std::string DamageLine(float damage, int fireBulletCount, const std::string& single) {
    return fireBulletCount >= 2 ? Format("{0}*{1}", damage, fireBulletCount) : single;
}

}  // namespace

TORVEX_TYPE(WeaponShow, EquipmentShow, descText2, bulletText, bulletTypeIcon, sprites, bulletType, attributeValueList,
            attributeValueList2, leftAttribute, rightAttribute, attributeDetailBtn, detailCloseBtn, detailCloseBtn2,
            entryNameText, buffIconList_right, damageTexts, damageIcons, alloyIcon, nonorColor);

WeaponFigures WeaponFiguresOf(const WeaponInfo& weapon, const IWeaponChangableProperty& role) {
    const IWeaponChangableProperty& own = weapon.finallyProperty;
    const bool isRpg = weapon.basicData->weaponType == WeaponType::RPG;
    return {std::ceil(own.w_damage),
            Tenths(own.w_shootSpeed),
            own.w_shootRange,
            std::ceil(own.w_damageRange),
            AccuracyPercent(own),
            isRpg ? 0 : Percent(own.w_critProb + role.w_critProb),
            isRpg ? 100 : Percent(own.w_critDamage + role.w_critDamage),
            isRpg ? 100 : Percent(own.w_weakDamage + role.w_weakDamage)};
}

// Takes neither enhancement nor role bonuses into account, and the critical and weak-spot figures
// keep their fraction here: 0.375 stays 37.5.
WeaponFigures WeaponRowFigures(const WeaponData& row) {
    return {std::ceil(row.w_damage), Tenths(row.w_shootSpeed), row.w_shootRange,       std::ceil(row.w_damageRange),
            AccuracyPercent(row),    row.w_critProb * 100,     row.w_critDamage * 100, row.w_weakDamage * 100};
}

void WeaponShow::OnCreated() {
    EquipmentShow::OnCreated();
    attributeDetailBtn->onClick.Add(Bind(this, [this] { ShowOrHideDetail(true); }));
    detailCloseBtn->onClick.Add(Bind(this, [this] { ShowOrHideDetail(false); }));
    detailCloseBtn2->onClick.Add(Bind(this, [this] { ShowOrHideDetail(false); }));
    Hide(detailCloseBtn2);
}

// With both lists empty, ShowAttribute returns at once until SetDeatilAttribute has filled them
// again.
void WeaponShow::ResetPanes() {
    Hide(detailCloseBtn2);
    Hide(leftAttribute);
    Hide(rightAttribute);
    attributeList.clear();
    equipWeaponList.clear();
}

void WeaponShow::OnShow() {
    weaponInfo = itemInfo.As<WeaponInfo>();
    // An item of another type leaves the texts as they were.
    if (!weaponInfo) return;
    const WeaponData& row = *weaponInfo->basicData;
    const std::string name = Localized(weaponInfo->name());
    nameText->SetText(weaponInfo->enhanceLevel < 1 ? name : Format("{0} +{1}", name, weaponInfo->enhanceLevel));
    nameText->color = ItemSystem::GetColorByQuality(row.quality);
    const std::string describe = Localized(weaponInfo->describe());
    descText->SetText(describe);
    if (descText2) descText2->SetText(describe);
    priceText->SetText(std::to_string(weaponInfo->price()));
    // A weapon whose row follows the player displays the player's level in place of its own.
    const int level = row.isLevelUpFllowPlayer ? PlayerSystem::Instance().level() : weaponInfo->level();
    levelText->SetText(ToLocalizationTextFormat("is60", level));
    conditionText->SetText(ToLocalizationTextFormat("is61", row.equipLevel));
    const std::string bulletKey = At(bulletType, static_cast<size_t>(row.bulletType));
    bulletText->SetText(Localized(bulletKey));
    const std::string qualityKey = pop ? At(pop->qualityList, static_cast<size_t>(row.quality)) : "";
    qualityText->SetText(Localized(qualityKey));
    const std::string bulletIcon = At(sprites, static_cast<size_t>(row.bulletType));
    if (bulletTypeIcon && !bulletIcon.empty()) bulletTypeIcon->sprite = UICache::GetSprite(bulletIcon);
    SetRequirementColors(row.equipLevel);
    ShowItemInfo(weaponInfo->quality() > Quality::White);

    // Must run before ShowAttribute, which reads the two lists filled here.
    SetDeatilAttribute();
    ShowAttribute();
    ShowEntry(weaponInfo->entries);
    SetScoreImageColor();
    SetSpecificEntry(Quality::Orange, "edf00");
    SetDamageShow();
    SetSellText();
}

// `num1` is the worn weapon's figure and `num2` the shown one's, so swapping them inverts the
// colours. From the backpack, worn 40 against 55 gives `canUseColor`, and worn 55 against 40 gives
// `cantUseColor`.
void WeaponShow::SetTextColor(const Ref<Text>& text, float num1, float num2) const {
    if (!text) return;
    if (!fromBackPack || num1 == num2) {
        text->color = nonorColor;
        return;
    }
    text->color = num1 > num2 ? cantUseColor : canUseColor;
}

// Needs a filled `attributeList`. The rows after DamageRange are already percentages and only get
// their sign.
std::string WeaponShow::DetailText(size_t row) const {
    const float value = attributeList[row];
    switch (row) {
        case Damage:
            return DamageLine(value, weaponInfo->basicData->fireBulletCount, Format("{0}", value));
        case ShootSpeed:
            return OneDecimal(value) + ToLocalizationText("exw43");
        case ShootRange:
        case DamageRange:
            return OneDecimal(value) + ToLocalizationText("exw44");
        default:
            return Format("{0}%", value);
    }
}

void WeaponShow::SetDeatilAttribute() {
    const Ptr<IEquipmentInfo> worn = WornOfSameSlot();
    const WeaponFigures mine = WeaponFiguresOf(*weaponInfo, RoleSystem::Instance().finallyProperty);
    attributeList.assign(mine.begin(), mine.end());
    // Dropped first, so that a weapon compared earlier does not linger when the slot now holds
    // none.
    equipWeaponList.clear();
    if (const auto wornWeapon = worn.As<WeaponInfo>()) {
        const WeaponFigures theirs = WeaponRowFigures(*wornWeapon->basicData);
        equipWeaponList.assign(theirs.begin(), theirs.end());
    }
    for (const std::vector<Ref<Text>>* list : {&attributeValueList, &attributeValueList2}) {
        for (size_t i = 0; i < list->size() && i < attributeList.size(); ++i) {
            const Ref<Text>& text = (*list)[i];
            text->SetText(DetailText(i));
            // With nothing worn, the figures count as a gain, even outside the backpack.
            if (equipWeaponList.empty()) {
                text->color = canUseColor;
            } else {
                SetTextColor(text, equipWeaponList[i], attributeList[i]);
            }
        }
    }
}

// Works for one to seven lines. All but the last show the leading figures in order, without units.
void WeaponShow::ShowAttribute() {
    const size_t count = attributeTextList.size();
    if (count == 0 || count >= attributeList.size()) return;
    const int pellets = weaponInfo->basicData->fireBulletCount;
    for (size_t i = 0; i + 1 < count; ++i) {
        const std::string single = OneDecimal(attributeList[i]);
        attributeTextList[i]->SetText(i == Damage ? DamageLine(attributeList[i], pellets, single) : single);
    }
    // The last line skips one figure: with four lines, the first three show damage, fire rate and
    // range, and this one shows accuracy, index 4, passing over the blast radius at index 3.
    attributeTextList[count - 1]->SetText(Format("{0}%", attributeList[count]));
    // Without a worn weapon the summary keeps the colours it has.
    if (equipWeaponList.size() < count) return;
    // A shot's damage is each pellet's times the pellets, so both weapons are compared by their whole shot.
    const Ptr<WeaponInfo> worn = WornOfSameSlot().As<WeaponInfo>();
    const int wornPellets = worn ? worn->basicData->fireBulletCount : 1;
    // Worn 10 with 6 pellets counts as 60 and beats 45 with a single pellet. A pellet count of 0
    // is taken as 1, so it cannot wipe out the damage.
    SetTextColor(attributeTextList[Damage], equipWeaponList[Damage] * std::max(wornPellets, 1),
                 attributeList[Damage] * std::max(pellets, 1));
    for (size_t i = 1; i + 1 < count; ++i) {
        SetTextColor(attributeTextList[i], equipWeaponList[i], attributeList[i]);
    }
}

// An empty subtype, or one that merely names a weapon class, gets the general label and icon. Any
// other subtype serves as both the text key and the sprite name.
void WeaponShow::SetDamageShow() {
    const std::string& kind = weaponInfo->basicData->damageSubType;
    const bool isWeaponKind = std::ranges::find(kWeaponDamageKinds, kind) != kWeaponDamageKinds.end();
    const std::string label = ToLocalizationText(isWeaponKind || kind.empty() ? kGeneralDamageKey : kind);
    const Ptr<Sprite> icon = UICache::GetSprite(isWeaponKind || kind.empty() ? kGeneralDamageIcon : kind);
    for (size_t i = 0; i < damageTexts.size(); ++i) {
        damageTexts[i]->SetText(label);
        // A missing sprite leaves the former icon in place, and there may be fewer icons than
        // texts.
        if (const Ref<Image> image = At(damageIcons, i); image && icon) image->sprite = icon;
    }
}

// At most one pane is open: the left one for a backpack item, the right one otherwise. Hiding
// closes both, whatever `fromBackPack` says.
void WeaponShow::ShowOrHideDetail(bool isShow) {
    ShowIfOrHide(leftAttribute, isShow && fromBackPack);
    ShowIfOrHide(rightAttribute, isShow && !fromBackPack);
    ShowIfOrHide(detailCloseBtn2, isShow);
}

void WeaponShow::OnEquip() {
    // Too low a player level ends the attempt with a message, before any sound or loading.
    if (weaponInfo->level() > PlayerSystem::Instance().level()) {
        WzMessage::ShowMsgById("exw26", 0.5f, NotifyType::Top, NotifySubType::Red);
        return;
    }
    AudioSystem::PlayAudio(kEquipSound);
    // The callback holds its own pointer and does not touch this component, so it still has the
    // right weapon if the window moves on to another item first.
    const Ptr<WeaponInfo> weapon = weaponInfo;
    RoleSystem::Instance().LoadItem(itemInfo, Unowned([weapon](const Ptr<IItemInfo>& item) {
                                        EventCenter::SendEvent(EventType::UI, EventID::OnEquipBtn, item);
                                        EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
                                        UI3DShowSystem& stage = UI3DShowSystem::Instance();
                                        // The stage receives the weapon before it is told which
                                        // kind of weapon to switch to.
                                        stage.LoadWeapon(weapon->id);
                                        if (weapon->basicData->weaponType == WeaponType::Pistol) {
                                            stage.OnPlayerChangePistolWeapon();
                                        } else {
                                            stage.OnPlayerChangeOtherWeapon();
                                        }
                                    }));
}

}  // namespace Game::UI
