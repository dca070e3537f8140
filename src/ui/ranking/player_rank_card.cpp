/*
 * Fills and runs the pop-up card of another player: a 3D stage picture, an equipment page with
 * slots and detail panes, and an info page. Opening copies the record from the arguments and hands
 * it to the equipment page, which splits the encoded equipment strings into items, gives them to
 * slots by sub type and loads the model through a chain of callbacks. A tapped slot fills the
 * weapon or armour pane it reaches through the page. The pop-up must link pages, panes and slots
 * before any of this runs. Counters let callbacks of an earlier load or request be told apart and
 * dropped.
 */
#include "ui/ranking/player_rank_card.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/entry_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/ranking/rank_pictures.h"
#include "ui/ranking/ranked_look.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The picture is allocated under this name and resized under it when a setting changes, so both
// uses must keep the same name.
constexpr char kRenderTexture[] = "PopPlayerRankInfo";
// The tab names are compared with the names of the scene objects in objs. Renaming a tab object
// without changing these leaves it looking unselected.
constexpr char kInfoTab[] = "PlayerRankInfo";
constexpr char kEquipTab[] = "playerWeaponInfo";
constexpr float kSelectedScale = 1.1f;
constexpr float kRequestTimeOut = 30;
// The three bases turn an enum value into a text key by addition, so the texts must be numbered in
// the order of the enum. A bullet type of 1 reads is33, a quality of 2 reads is20 and an armour
// type of 0 reads is36.
constexpr int kBulletTextBase = 32;
constexpr int kQualityTextBase = 18;
constexpr int kArmorTypeTextBase = 36;
constexpr char kPinkEntryIcon[] = "Icon_Entry_1000";
constexpr char kPinkEntryName[] = "edn00";
constexpr char kPinkEntryEffect[] = "5";

void Toast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

void Restart(const std::vector<Ref<TweenAnimation>>& tweens) {
    for (const Ref<TweenAnimation>& tween : tweens)
        if (tween) tween->Restart();
}

/// The element of an editor list for a value read from another player's record; none past its end.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The result points into the list itself and holds only until the list changes. Callers treat
    // null as a reason to leave the element on screen as it is.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

void SetSprite(const Ref<Image>& image, const std::string& name) {
    if (image) image->sprite = UICache::GetSprite(name);
}

std::string NumberText(float value) {
    return Value(value).ToString();
}

/// One decimal, cut rather than rounded: 12.37 reads 12.3.
std::string OneDecimal(float value) {
    // The value is scaled first and then cut, so 12.37 becomes 123, which splits into 12 and 3. A
    // whole 12 becomes 120 and still shows its decimal, as 12.0.
    const auto tenths = static_cast<std::int64_t>(std::trunc(static_cast<double>(value) * 10));
    return Format("{0}.{1}", tenths / 10, std::int64_t{std::llabs(tenths % 10)});
}

/// The spread of a gun's fire as a share of a perfect aim; a gun that neither spreads nor reaches aims perfectly.
int AccuracyPercent(float fireAccuracy, float accuracy, float range) {
    // The difference of the two accuracies and the range form the legs of a right triangle, and
    // the share of the difference in the long side is what is lost. A difference of 10 at a range
    // of 10 leaves 1 - 0.7071, which is rounded up to 30; no difference gives 100.
    const double d = static_cast<double>(fireAccuracy) - static_cast<double>(accuracy);
    const double r = static_cast<double>(range);
    const double length = std::sqrt(d * d + r * r);
    // Without this the division would be 0 by 0, and converting the resulting NaN to int is
    // undefined.
    if (length == 0) return 100;
    return static_cast<int>(std::ceil((1 - d / length) * 100));
}

void ColourByQuality(const Ref<Text>& text, Quality quality) {
    if (text) text->color = ItemSystem::GetColorByQuality(quality);
}

// The text must exist, while the icon may be null. A quality past the end of the colour list still
// sets the text but leaves the icon's colour alone.
void ShowQuality(const Ref<Text>& text, const Ref<Image>& icon, const std::vector<Color>& colours, Quality quality) {
    const int value = static_cast<int>(quality);
    text->SetKey(Format("is{0}", value + kQualityTextBase));
    if (const Color* colour = At(colours, value); colour && icon) icon->color = *colour;
}

void ClearStage() {
    UI3DShowSystem_Rank::Instance().HideAllItem();
    UI3DShowSystem_Rank::Instance().HideAll();
}

}  // namespace

TORVEX_TYPE(PopPlayerRankInfo, PopPanel, infoBtn, equipBtn, closeBtn2, loading, images, texts, objs, rankInfo,
            weaponInfo, armorCore, pWeapoinInfo, rankRawImage);
TORVEX_TYPE(PlayerRankEquipItem, Component, sub, info, icon, quality, selectIcon, btn, qualitySprite);
TORVEX_TYPE(PlayerRankInfo_WeaponInfo, Component, nameText, levelText, combatText, bulletText, qualityText, attactText,
            attactRange, attactSpeed, attactfireAccuracy, bulliteIcon, qualityIcon, entrueBg, entrieIcon,
            entrueEffectIcon, entrieName, bullitesp, qualityColorList, tweens);
TORVEX_TYPE(PlayerRankInfo_ArmorCore, Component, nameText, levelText, combatText, baseTypeText, qualityText, hpText,
            armorText, descText, qualityIcon, entrueBg, entrieIcon, entrueEffectIcon, entrieName, qualityColorList,
            tweens);
TORVEX_TYPE(PlayerRank_PlayerWeaponInfo, Component, pop, equipItems, weaponInfo, armorInfo, closeInfoBtn, meleeIcon,
            meleeQualty, meleeSelect, meleeWeaponName, meleeWeaponDesc, meleeBtn, meleeCloseBtn, sprites);
TORVEX_TYPE(PlayerRank_PlayerRankInfo, Component, nameText, rankType, levelText, roleRank, gameTime, petCount,
            achievement, fightTime, killMonster, killS, headKill, spikeKill, countinuousKill, towerSuccessCount,
            vipIcon, icon, frameIcon, effectObj, pendant, bgFrame, bg, vipSprites, rankUpType, colors, pop);
TORVEX_TYPE(PlayerRankEquipInfo, Component, nameText, combatText, baseTypeText, qualityText, hpText, armorText,
            hurdText, fireSpeed, shootRange, fireAccuracy, baseTypeIcon, qualityIcon, closeBtn, weaponObjs, armorObjs,
            entrueBg, entrieIcon, entrueEffectIcon, entrieText, armorTypes, qualityTextList);

// Entry rows.

void EntryRows::Fill(const std::string& piece) const {
    // An item without a piece has no rows to work out, so what an earlier item showed in these
    // three lists is hidden at once.
    if (piece.empty()) {
        for (const Ref<Text>& name : names)
            Hide(name);
        for (const Ref<Image>& image : icons)
            Hide(image);
        for (const Ref<Image>& image : effectIcons)
            Hide(image);
        return;
    }
    // The first part is the item's id and the rest are entry ids, so 1001_7_9 has three parts and
    // two entries: 7 goes to row 0 and 9 to row 1. Entries beyond the number of names have no row
    // and are dropped.
    const std::vector<std::string> parts = Split(piece, '_');
    const std::size_t entries = parts.empty() ? 0 : parts.size() - 1;
    std::vector<bool> known(names.size(), false);
    std::vector<bool> hasEffect(names.size(), false);
    for (std::size_t k = 1; k < parts.size() && k - 1 < names.size(); ++k) {
        const std::size_t row = k - 1;
        const Ptr<EntryData> entry = EntrySystem::Instance().GetEntryDataById(IdOf(parts[k]));
        // An id that the entry table does not know leaves its row marked unknown, and the loop
        // below hides it. Later entries keep their own rows and do not move up.
        if (!entry) continue;
        known[row] = true;
        hasEffect[row] = !entry->icon2.empty();
        if (row < icons.size()) SetSprite(icons[row], entry->icon);
        if (row < effectIcons.size()) SetSprite(effectIcons[row], entry->icon2);
        names[row]->SetKey(entry->name);
        if (row < bgs.size()) Show(bgs[row]);
    }
    // Visibility is settled for the whole length of names, not just for the entries found, because
    // the same rows are reused for item after item. A piece with one entry therefore hides rows 1
    // and up that a richer item had shown.
    for (std::size_t row = 0; row < names.size(); ++row) {
        const bool shown = row < entries && known[row];
        ShowIfOrHide(names[row], shown);
        if (row < icons.size()) ShowIfOrHide(icons[row], shown);
        // An entry without a second icon keeps its name and icon but shows no effect icon.
        if (row < effectIcons.size()) ShowIfOrHide(effectIcons[row], shown && hasEffect[row]);
    }
}

// The pop-up.

void PopPlayerRankInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    // These links are what the children work through: the page reaches the stage picture and the
    // loading sign by pop, and the slots reach the panes by info. OnOpen already relies on them.
    weaponInfo->pop = this;
    weaponInfo->weaponInfo = pWeapoinInfo;
    weaponInfo->armorInfo = armorCore;
    for (const Ref<PlayerRankEquipItem>& slot : weaponInfo->equipItems)
        slot->info = weaponInfo;
    rankInfo->pop = this;
    infoBtn->onClick.Add(Bind(this, &PopPlayerRankInfo::OnInfoBtn));
    equipBtn->onClick.Add(Bind(this, &PopPlayerRankInfo::OnEquipBtn));
    closeBtn2->onClick.Add(Bind(this, [this] {
        Close();
        UI3DShowSystem_Rank::Instance().ModeShowOrHide(false);
    }));
    // For good: a change made while the card is closed resizes its picture as well, though each opening binds the
    // picture at 2400 x 1080 again, whatever the settings.
    SettingSystem::Instance().onSetChanged.Add(
        Bind(this, [](SettingItem item) { StagePicture::OnSetChanged(kRenderTexture, item); }));
}

void PopPlayerRankInfo::OnOpen(const Args& args) {
    RenderTextureMgr::AllocateRenderTexture(kRenderTexture, UI3DShowSystem_Rank::Instance().rankCamera,
                                            StagePicture::kWidth, StagePicture::kHeight, 0, {rankRawImage});
    // The record is cleared first, so that an opening without a record of the right type cannot
    // show the player of the opening before.
    playerInfo.reset();
    if (!args.empty() && args.front().Is<RankListPlayerInfo>()) playerInfo = args.front().As<RankListPlayerInfo>();
    Hide(rankInfo);
    SelectTab(kEquipTab);
    // The equipment page is filled straight from the copy held here; a null tells it to hide the
    // stage picture.
    weaponInfo->SetInfo(playerInfo ? &*playerInfo : nullptr);
}

void PopPlayerRankInfo::OnClose() {
    ClearStage();
    weaponInfo->OnCloseInfoBtn();
    Hide(rankRawImage);
    // The opener's callback comes last, when the stage is cleared and the panes and the picture
    // are hidden.
    CallbackAt(0)();
}

// Marks the tab whose object has this name; showing and hiding the pages is left to the callers.
// The images and texts run parallel to objs by index, and a shorter list simply has no element for
// the later tabs.
void PopPlayerRankInfo::SelectTab(const std::string& name) {
    for (std::size_t i = 0; i < objs.size(); ++i) {
        const bool isSelected = objs[i] && objs[i]->Name() == name;
        if (i < images.size()) ShowIfOrHide(images[i], isSelected);
        if (i < texts.size() && texts[i]) texts[i]->color = isSelected ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
    }
}

void PopPlayerRankInfo::OnInfoBtn() {
    if (!NetUtil::IsNet()) return Toast("uiaccount10");
    SelectTab(kInfoTab);
    // The loading sign has to be opened before SetInfo, which closes it again with or without a
    // record. The other way round it would stay on the screen.
    OpenOrHideLoading(true);
    rankInfo->SetInfo(playerInfo ? &*playerInfo : nullptr);
    Hide(weaponInfo);
    CloseInfo();
    weaponInfo->OnCloseInfoBtn();
}

void PopPlayerRankInfo::OnEquipBtn() {
    if (!NetUtil::IsNet()) return Toast("uiaccount10");
    // This repeats the full fill, including the model. It raises the page's staging number, so
    // callbacks of a load still under way stop at their next check.
    weaponInfo->SetInfo(playerInfo ? &*playerInfo : nullptr);
    SelectTab(kEquipTab);
    Hide(rankInfo);
    CloseInfo();
}

void PopPlayerRankInfo::OpenOrHideLoading(bool show) {
    ShowIfOrHide(loading, show);
}

// These are the same two objects that the page knows as armorInfo and weaponInfo, as linked in
// Init.
void PopPlayerRankInfo::CloseInfo() {
    Hide(armorCore);
    Hide(pWeapoinInfo);
}

// A slot.

void PlayerRankEquipItem::OnCreated() {
    btn->onClick.Add(Bind(this, &PlayerRankEquipItem::OnBtn));
}

// The item must not be null, since its icon and quality are read at once. It is stored together
// with its piece because OnBtn needs both later to fill a pane.
void PlayerRankEquipItem::Init(const Ptr<IItemInfo>& item, const std::string& piece, const std::string& str) {
    if (info) Show(info->closeInfoBtn);
    itemInfo = item;
    entrie = piece;
    itemAndEntrie = str;
    SetSprite(icon, item->icon());
    if (const std::string* frame = At(qualitySprite, static_cast<int>(item->itemData->quality))) {
        SetSprite(quality, *frame);
    }
    Show(icon);
    Show(quality);
    SetSelect(false);
}

// Touches the pictures only. The caller has to clear itemInfo as well, or a tap would still open
// the item.
void PlayerRankEquipItem::HideIcon() {
    Hide(icon);
    Hide(quality);
}

void PlayerRankEquipItem::SetSelect(bool select) {
    isSelect = select;
    ShowIfOrHide(selectIcon, select);
    Owner().SetLocalScale(Vector3(select ? kSelectedScale : 1, select ? kSelectedScale : 1, 1));
}

void PlayerRankEquipItem::OnBtn() {
    if (!info) return;
    // Deselecting comes first, while the flags still tell which slot was selected; after the next
    // line this slot would be counted too.
    info->ClearSlots();
    // An empty slot takes the flag without the highlight or the larger scale, which SetSelect adds
    // below for a slot with an item.
    isSelect = true;
    if (!itemInfo) {
        Hide(info->weaponInfo);
        // The panes exclude each other: an empty slot closes both, and a filled one closes the
        // other pane before filling its own.
        Hide(info->armorInfo);
    } else if (itemInfo->type() == ItemType::Weapon) {
        Hide(info->armorInfo);
        info->weaponInfo->Init(itemInfo, entrie, itemAndEntrie);
        SetSelect(true);
    } else {
        // Whatever is not a weapon goes to the armour pane. That fits because FillSlots puts
        // nothing but weapons and armour cores into slots.
        Hide(info->weaponInfo);
        info->armorInfo->Init(itemInfo, entrie, itemAndEntrie);
        SetSelect(true);
    }
    // The melee weapon has its own highlight and is not among the slots, so ClearSlots does not
    // reach it.
    Hide(info->meleeSelect);
    Hide(info->meleeCloseBtn);
}

// The weapon pane.

void PlayerRankInfo_WeaponInfo::Init(const Ptr<IItemInfo>& item, const std::string& entrie, const std::string&) {
    const Ptr<WeaponInfo> weapon = item.As<WeaponInfo>();
    // Returning before Show leaves the pane as it was when the item is no weapon or has no
    // configuration row.
    if (!weapon || !weapon->basicData) return;
    const WeaponData& row = *weapon->basicData;
    Show(this);
    Restart(tweens);
    levelText->SetText(ToLocalizationTextFormat("is60", row.level));
    // A gun firing one bullet shows its damage cut to one decimal, such as 12.3. One firing
    // several shows damage and count side by side, ending in *8 for eight, and the product is not
    // worked out.
    attactText->SetText(row.fireBulletCount <= 1 ? OneDecimal(row.w_damage)
                                                 : Format("{0}*{1}", NumberText(row.w_damage), row.fireBulletCount));
    attactSpeed->SetText(NumberText(row.w_shootSpeed));
    attactRange->SetText(NumberText(row.w_shootRange));
    attactfireAccuracy->SetText(
        Format("{0}%", AccuracyPercent(row.w_fireAccuracy, row.w_accuracy, weapon->finallyProperty.w_shootRange)));
    nameText->SetKey(item->name());
    ColourByQuality(nameText, row.quality);
    const int bullet = static_cast<int>(row.bulletType);
    if (const std::string* sprite = At(bullitesp, bullet)) SetSprite(bulliteIcon, *sprite);
    bulletText->SetKey(Format("is{0}", bullet + kBulletTextBase));
    combatText->SetText(ToLocalizationTextFormat(
        "is59", NumberText(RoleSystem::Instance().GetCombatScore(entrie, EquipmentType::Weapon))));
    ShowQuality(qualityText, qualityIcon, qualityColorList, row.quality);
    // The order of the lists matters: icons and effect icons are both lists of images, so swapping
    // them would still compile and show the wrong pictures.
    EntryRows{entrueBg, entrieIcon, entrueEffectIcon, entrieName}.Fill(entrie);
    // The fixed entry must be written after Fill, which sets or hides row 0 from the piece. It
    // takes the place of a rolled first entry on screen, while rows 1 and up keep what Fill gave
    // them.
    if (row.quality != Quality::Pink || entrieName.empty()) return;
    // A pink weapon carries its own entry first, whatever it rolled.
    if (!entrieIcon.empty()) SetSprite(entrieIcon.front(), kPinkEntryIcon);
    entrieName.front()->SetKey(kPinkEntryName);
    if (!entrueEffectIcon.empty()) SetSprite(entrueEffectIcon.front(), kPinkEntryEffect);
    // Fill hides the first row when the piece is empty or its first entry is unknown, so its parts
    // have to be shown again here. Lists without elements contribute null and are passed over.
    for (const Ref<Component>& part :
         std::initializer_list<Ref<Component>>{entrieIcon.empty() ? nullptr : entrieIcon.front(), entrieName.front(),
                                               entrueEffectIcon.empty() ? nullptr : entrueEffectIcon.front()}) {
        if (part) Show(part);
    }
    if (!entrueBg.empty()) Show(entrueBg.front());
}

// The armour-core pane.

void PlayerRankInfo_ArmorCore::Init(const Ptr<IItemInfo>& item, const std::string& entrie, const std::string&) {
    const Ptr<ArmorCoreInfo> core = item.As<ArmorCoreInfo>();
    // As in the weapon pane, an item of another kind returns before the pane is shown or changed.
    if (!core || !core->basicData) return;
    const ArmorCoreData& row = *core->basicData;
    Show(this);
    Restart(tweens);
    levelText->SetText(ToLocalizationTextFormat("is60", row.level));
    hpText->SetText(std::to_string(row.maxHp));
    armorText->SetText(std::to_string(row.armor));
    nameText->SetKey(item->name());
    ColourByQuality(nameText, row.quality);
    descText->SetKey(item->itemData->describe);
    combatText->SetText(ToLocalizationTextFormat(
        "is59", NumberText(RoleSystem::Instance().GetCombatScore(entrie, EquipmentType::Aromor))));
    baseTypeText->SetKey(Format("is{0}", static_cast<int>(row.type) + kArmorTypeTextBase));
    ShowQuality(qualityText, qualityIcon, qualityColorList, row.quality);
    // The rows come from the piece alone; a pink core gets no fixed first entry as a pink weapon
    // does.
    EntryRows{entrueBg, entrieIcon, entrueEffectIcon, entrieName}.Fill(entrie);
}

// The equipment page.

void PlayerRank_PlayerWeaponInfo::OnCreated() {
    meleeBtn->onClick.Add(Bind(this, &PlayerRank_PlayerWeaponInfo::OnMeleeBtn));
    // The button hides just itself. The melee highlight stays until a slot is tapped or
    // OnCloseInfoBtn runs.
    meleeCloseBtn->onClick.Add(Bind(this, [this] { Hide(meleeCloseBtn); }));
}

void PlayerRank_PlayerWeaponInfo::SetInfo(const RankListPlayerInfo* player) {
    Hide(meleeCloseBtn);
    if (!player) {
        if (pop) Hide(pop->rankRawImage);
        return;
    }
    // The record is copied because the loading callbacks read it long after this call, when the
    // caller's pointer may no longer be valid.
    playerInfo = *player;
    weaponInfos.clear();
    Show(this);
    // Decode only appends and runs twice, so the tables must be emptied before the first run, or
    // the items of the player before would remain.
    equipDic.clear();
    subDic.clear();
    Decode(playerInfo.equipWeapons);
    Decode(playerInfo.equipArmorCore);
    // Needs the weapons gathered by Decode, since the gun on the stage is chosen from them once
    // the role has loaded.
    LoadItem();
    FillSlots();
    FillMelee();
    // The sign closes as soon as the slots are filled; the model may still be loading, and the
    // stage picture stays hidden until its booth is there.
    if (pop) pop->OpenOrHideLoading(false);
}

// Pieces are separated by a bar and their parts by an underscore. From 1001_7_9|1002 come two
// items: 1001 with the entries 7 and 9, and 1002 with none.
void PlayerRank_PlayerWeaponInfo::Decode(const std::string& equipment) {
    if (equipment.empty()) return;
    const std::vector<std::string> equipStrs = Split(equipment, '|');
    for (const std::string& piece : equipStrs) {
        const std::vector<std::string> parts = Split(piece, '_');
        const int id = parts.empty() ? 0 : IdOf(parts.front());
        // An id that the configuration does not know makes no item, and its piece is passed over.
        const Ptr<IItemInfo> item = id != 0 ? ItemSystem::Instance().CreateItemInfo(id) : nullptr;
        if (!item) continue;
        if (item->type() == ItemType::Weapon) weaponInfos.push_back(item);
        equipDic.emplace_back(item, piece);
        // The first item of a sub type wins the slot. A second one stays in equipDic, and in
        // weaponInfos if it is a weapon, but no slot shows it.
        subDic.try_emplace(item->subTypeString(), item);
    }
}

void PlayerRank_PlayerWeaponInfo::FillSlots() {
    for (const Ref<PlayerRankEquipItem>& slot : equipItems) {
        if (!slot) continue;
        const auto found = subDic.find(slot->sub);
        const bool isEquipment = found != subDic.end() && (found->second->type() == ItemType::Weapon ||
                                                           found->second->type() == ItemType::ArmorCore);
        if (isEquipment) {
            // subDic knows the item but not its text, so the piece with the entries is fetched
            // from equipDic, which Decode filled with the same item.
            const auto entry = std::find_if(equipDic.begin(), equipDic.end(),
                                            [&found](const auto& each) { return each.first == found->second; });
            const std::string piece = entry != equipDic.end() ? entry->second : std::string();
            slot->Init(found->second, piece, piece);
        } else {
            // All three steps are needed for an empty slot: without the reset of itemInfo, a tap
            // would open the item of the player shown before.
            slot->HideIcon();
            slot->itemInfo = nullptr;
            slot->SetSelect(false);
        }
    }
}

void PlayerRank_PlayerWeaponInfo::FillMelee() {
    // Reset first, since OnMeleeBtn uses this field to decide whether there is something to show.
    // The loop does not stop at a match, so the last skin with the id counts.
    skin = nullptr;
    for (const Ptr<Skin>& each : Skin::GetSkins(SkinType::MeleeWeapon))
        if (each->skinData->ID == playerInfo.meleeWeaponSkin) skin = each;
    if (!skin) {
        Hide(meleeQualty);
        Hide(meleeIcon);
        return;
    }
    SetSprite(meleeIcon, skin->skinData->icon);
    meleeWeaponName->SetKey(skin->skinData->name);
    meleeWeaponDesc->SetKey(skin->skinData->describe);
    if (const std::string* frame = At(sprites, static_cast<int>(skin->skinData->quality))) {
        SetSprite(meleeQualty, *frame);
    }
    Show(meleeIcon);
    Show(meleeQualty);
}

void PlayerRank_PlayerWeaponInfo::OnMeleeBtn() {
    // Has to come first, because it also hides the two melee objects that are shown next.
    OnCloseInfoBtn();
    if (skin) Show(meleeCloseBtn);
    Show(meleeSelect);
}

void PlayerRank_PlayerWeaponInfo::ClearSlots() {
    for (const Ref<PlayerRankEquipItem>& slot : equipItems)
        if (slot && slot->isSelect) slot->SetSelect(false);
}

void PlayerRank_PlayerWeaponInfo::OnCloseInfoBtn() {
    Hide(weaponInfo);
    Hide(armorInfo);
    Hide(meleeCloseBtn);
    Hide(meleeSelect);
    ClearSlots();
}

void PlayerRank_PlayerWeaponInfo::LoadItem() {
    // Keeps the picture away while the stage is being rebuilt; the booth's callback brings it
    // back.
    if (pop) Hide(pop->rankRawImage);
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    // The callbacks carry this number and compare it with staging_. If a second player is staged
    // while the first still loads, the first's number no longer matches and its chain ends there.
    const int request = ++staging_;
    stage.LoadRoleMode(playerInfo.skinId, Bind(this, [this, request] { OnRoleLoaded(request); }), stage.prefabTrans);
}

void PlayerRank_PlayerWeaponInfo::OnRoleLoaded(int request) {
    if (request != staging_) return;
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    // The booth loads beside the rest of the chain, and a record with booth 0 gets the default
    // one. Its callback shows the picture without waiting for the weapons.
    stage.LoadBooth(playerInfo.boothId != 0 ? playerInfo.boothId : kDefaultBooth,
                    Bind(this,
                         [this, request] {
                             if (request == staging_ && pop) Show(pop->rankRawImage);
                         }),
                    stage.boothTrans);
    stage.ModeShowOrHide(true);
    if (stage.cur3DPlayer) GameObjectEx::SetParentZero(&stage.cur3DPlayer->Owner(), stage.prefabTrans);
    // Without a pistol or rifle the look goes on without a gun.
    const auto melee = [this, request] {
        if (request != staging_) return;
        // The steps are nested so that they run one after another: melee weapon, then rank circle,
        // then ShowRole. The captures are by value because OnRoleLoaded has returned by the time
        // the callbacks run.
        UI3DShowSystem_Rank::Instance().LoadMeleeWeapon(playerInfo.meleeWeaponSkin, Bind(this, [this, request] {
                                                            if (request != staging_) return;
                                                            UI3DShowSystem_Rank::Instance().LoadRankCircle(
                                                                RankOf(playerInfo.roleRank),
                                                                Bind(this, [this, request] { ShowRole(request); }));
                                                        }));
    };
    const int weaponId = ShownWeaponId(weaponInfos);
    if (weaponId == 0) return melee();
    // The callback does not compare the number itself; melee does that as its first step.
    stage.LoadWeapon(weaponId, Bind(this, [weaponId, melee] {
                         GameLog::LogFormat("UI--->>>PlayerRank_PlayerWeaponInfo--->>>武器Id{0}", weaponId);
                         melee();
                     }));
}

void PlayerRank_PlayerWeaponInfo::ShowRole(int request) {
    if (request != staging_) return;
    UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    const int petSkin = playerInfo.petSkin;
    // A pet skin missing from the table means no pet, and the player is shown all the same.
    // Nothing waits for the pet to finish loading.
    if (const Ptr<PetSkinData> row = DataSystem::GetConfigTable<PetSkinData>()->Where(
            [petSkin](const PetSkinData& each) { return each.ID == petSkin; })) {
        stage.LoadPet(row);
    }
    if (stage.cur3DPlayer) Show(stage.cur3DPlayer);
}

// The info page.

void PlayerRank_PlayerRankInfo::SetInfo(const RankListPlayerInfo* player) {
    Show(this);
    if (!player) {
        if (pop) pop->OpenOrHideLoading(false);
        return;
    }
    // The answer is here, so the timeout must not report a failed request on top of it.
    timeTask_.Stop();
    if (const std::string* sprite = At(vipSprites, player->vipLevel)) SetSprite(vipIcon, *sprite);
    SetPlainName(nameText, player->playerNick);
    // Types count from 1 while the lists count from 0, so type 1 takes element 0. Type 0 hides the
    // line, and a type without both a key and a colour leaves it unchanged.
    const std::string* upKey = At(rankUpType, player->rankType - 1);
    const Color* upColour = At(colors, player->rankType - 1);
    if (player->rankType == 0) {
        Hide(rankType);
    } else if (upKey && upColour) {
        rankType->SetKey(*upKey);
        rankType->color = *upColour;
        Show(rankType);
    }
    levelText->SetText(ToLocalizationTextFormat("is60", player->playerLevel));
    // The rank comes from another player's record and is checked before it becomes part of a key;
    // 3 gives uir03.
    if (player->roleRank >= 0 && player->roleRank <= static_cast<int>(RoleRank::PrusGod)) {
        roleRank->SetKey(Format("uir0{0}", player->roleRank));
    }
    // A record without statistics leaves them blank.
    const std::optional<RankListStatisticsInfo>& stats = player->playerStatisticsInfo;
    gameTime->SetText(stats ? ToLocalizationTextFormat("exw83", stats->gameTime) : "");
    fightTime->SetText(stats ? ToLocalizationTextFormat("exw85", stats->fightTime) : "");
    // Pairs the texts with their counts so that one loop writes them. The zeros are placeholders
    // that keep an empty optional from being read.
    const std::pair<const Ref<Text>*, int> counts[] = {{&petCount, stats ? stats->petCount : 0},
                                                       {&achievement, stats ? stats->achievementCount : 0},
                                                       {&killMonster, stats ? stats->killMonsterCount : 0},
                                                       {&killS, stats ? stats->killMonsterCountS : 0},
                                                       {&headKill, stats ? stats->headKillCount : 0},
                                                       {&spikeKill, stats ? stats->spikeKillCount : 0},
                                                       {&countinuousKill, stats ? stats->continuousKillCount : 0},
                                                       {&towerSuccessCount, stats ? stats->towerSuccessCount : 0}};
    // Whether the record has statistics is asked again here, so a real count of zero reads 0 while
    // missing statistics read blank.
    for (const auto& [text, count] : counts)
        (*text)->SetText(stats ? std::to_string(count) : "");
    if (player->playerHead != 0) ShowHeadPicture(icon, player->playerHead);
    if (pop) pop->OpenOrHideLoading(false);
    if (player->playerHeadFrame != 0) {
        ShowRankFrame(frameIcon, effectObj, player->playerHeadFrame);
    } else {
        Hide(frameIcon);
        Hide(effectObj);
    }
    for (const auto& [image, id] :
         {std::pair{pendant, player->curPendant}, {bgFrame, player->backFrame}, {bg, player->curBack}}) {
        // Both branches of a conditional must be void if one is, hence the cast on the picture
        // call. An id of 0 means nothing is worn, and the image is hidden.
        id != 0 ? static_cast<void>(ShowHeadPicture(image, id)) : Hide(image);
    }
}

void PlayerRank_PlayerRankInfo::Init(const RankListInfo& info) {
    if (pop) pop->OpenOrHideLoading(true);
    rankListInfo = info;
    // The timer and the loading sign start before the request, so that even an immediate answer
    // finds them running and can end them. The timeout does not change request_, so an answer
    // arriving after it still fills the page.
    timeTask_.Start(kRequestTimeOut, Bind(this, [this] {
                        Toast("uiaccount10");
                        if (pop) pop->OpenOrHideLoading(false);
                    }));
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerInfo(
        RankListType::Vip, info.playerId,
        Bind(this, [this, request](const RankListPlayerInfo* player) { OnDetails(request, player); }));
}

void PlayerRank_PlayerRankInfo::OnDetails(int request, const RankListPlayerInfo* player) {
    // The details of an entry asked for before the last one belong to no page.
    if (request == request_) SetInfo(player);
}

// The combined pane.

void PlayerRankEquipInfo::OnCreated() {
    closeBtn->onClick.Add(Bind(this, &PlayerRankEquipInfo::Close));
}

void PlayerRankEquipInfo::Init(const Ptr<IItemInfo>& item, const std::string& entrie) {
    Show(this);
    isOpen = true;
    const Quality itemQuality = item->itemData->quality;
    const bool isWeapon = item->type() == ItemType::Weapon;
    // The item's actual class decides which texts are filled, while isWeapon decides below which
    // group of objects is visible. An item without a configuration row gets its name and quality
    // but no new values.
    if (const Ptr<WeaponInfo> weapon = item.As<WeaponInfo>(); weapon && weapon->basicData) {
        const WeaponData& row = *weapon->basicData;
        hurdText->SetText(NumberText(row.w_weakDamage));
        fireSpeed->SetText(NumberText(row.w_shootSpeed));
        shootRange->SetText(NumberText(row.w_shootRange));
        fireAccuracy->SetText(NumberText(row.w_fireAccuracy));
        baseTypeText->SetText(EnumName(row.bulletType));
        combatText->SetText(NumberText(weapon->combatScore));
        Show(baseTypeIcon);
    } else if (const Ptr<ArmorCoreInfo> core = item.As<ArmorCoreInfo>(); core && core->basicData) {
        const ArmorCoreData& row = *core->basicData;
        hpText->SetText(std::to_string(row.maxHp));
        armorText->SetText(std::to_string(row.armor));
        combatText->SetText(NumberText(core->combatScore));
        if (const std::string* key = At(armorTypes, static_cast<int>(row.type))) baseTypeText->SetKey(*key);
        Hide(baseTypeIcon);
    }
    nameText->SetKey(item->name());
    // The pane serves both kinds of item, so one group is shown and the other hidden on every
    // fill.
    for (const Ref<SceneObject>& part : weaponObjs)
        ShowIfOrHide(part, isWeapon);
    for (const Ref<SceneObject>& part : armorObjs)
        ShowIfOrHide(part, !isWeapon);
    ColourByQuality(nameText, itemQuality);
    if (qualityIcon) qualityIcon->color = ItemSystem::GetColorByQuality(itemQuality);
    if (const std::string* key = At(qualityTextList, static_cast<int>(itemQuality))) qualityText->SetKey(*key);
    // The piece has the same layout as in EntryRows: part 0 is the item's id, so entries start at
    // part 1 and go to row k - 1. The number of entrieText elements limits the rows, and the other
    // lists may be shorter.
    const std::vector<std::string> parts = Split(entrie, '_');
    for (std::size_t k = 1; k < parts.size() && k - 1 < entrieText.size(); ++k) {
        const Ptr<EntryData> entry = EntrySystem::Instance().GetEntryDataById(IdOf(parts[k]));
        if (!entry) continue;
        const std::size_t row = k - 1;
        if (row < entrieIcon.size()) {
            SetSprite(entrieIcon[row], entry->icon);
            Show(entrieIcon[row]);
        }
        if (row < entrueEffectIcon.size()) {
            SetSprite(entrueEffectIcon[row], entry->icon2);
            ShowIfOrHide(entrueEffectIcon[row], !entry->icon2.empty());
        }
        entrieText[row]->SetKey(entry->name);
        Show(entrieText[row]);
        if (row < entrueBg.size()) Show(entrueBg[row]);
    }
}

void PlayerRankEquipInfo::Close() {
    isOpen = false;
    Hide(this);
}

}  // namespace Game::UI
