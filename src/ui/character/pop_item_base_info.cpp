/*
 * Shows the details of one item in a popup window, with a card body chosen by the item's show
 * type. OnOpen accepts either a shown row or a bare item, settles itemShow, itemInfo and hintName,
 * and then lets ShowBody pass them to the matching body. The body fills the common card through
 * FillCard and adds its own texts, bars or buttons. Init gives the bodies a pointer back to the
 * window, through which they look up quality and type names and close it. The flag isCloseBtn,
 * settled before Close, tells OnClose whether the panel kept in pop closes as well.
 */
#include "ui/character/pop_item_base_info.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/lobby/top_menu_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kFollowerEntryIcon[] = "Icon_Entry_1000";
/// The story level that opens the lord mode of the first chapter.
constexpr int kLordModeLevel = 110107;
constexpr int kFirstChapter = 1;
/// The store's gift pack of alloy, which the pack screen shows.
constexpr int kAlloyProduct = 130407;
// Compared with the row's raw name, before localization, to decide whether OtherBaseInfo shows its
// effect object.
constexpr char kAnimatedFrame[] = "hdic1201";
// Limits for the drawn width of a listed chance, as a share of the full bar: 0.02 still draws a
// quarter and 0.9 draws three quarters. The text beside the bar keeps the real chance.
constexpr float kLeastBar = 0.25f;
constexpr float kMostBar = 0.75f;
/// The chance bars run from the best quality down.
constexpr std::array kBarQualities = {Quality::Red,   Quality::Orange, Quality::Purple, Quality::Blue,
                                      Quality::Green, Quality::White,  Quality::Gray};

// Uses the enum's number as the index, so the order of the strings must follow the enum's values.
// A value past the end gives an empty key; a negative one turns into a huge index and does the
// same.
template <class T>
std::string KeyAt(const std::vector<std::string>& keys, T value) {
    const auto index = static_cast<size_t>(value);
    return index < keys.size() ? keys[index] : "";
}

// An empty key becomes empty text without a lookup.
std::string Localized(const std::string& key) {
    return key.empty() ? "" : ToLocalizationText(key);
}

// Level 3 gives "+3"; zero and below give an empty text, so an item without enhancement shows no
// mark.
std::string EnhanceText(int level) {
    return level < 1 ? "" : Format("+{0}", level);
}

/// Entry icons of a weapon or a core; a piece that follows the player shows one fixed icon.
void ShowEntryIcons(const std::vector<Ref<Image>>& images, const IEquipmentInfo& item, bool keepsBlankIcon) {
    // The slots set the limit: those beyond the item's entries are hidden, and entries beyond the
    // slots are not drawn.
    for (size_t i = 0; i < images.size(); ++i) {
        if (i >= item.entries.size()) {
            Hide(images[i]);
            continue;
        }
        const auto& data = item.entries[i]->entryData;
        // An entry may lack data or an icon name. The slot's visibility is then left as it was
        // when keepsBlankIcon is true, as for cores, while the slot is shown when it is false, as
        // for weapons.
        const bool hasIcon = data && !data->icon.empty();
        if (hasIcon) images[i]->sprite = UICache::GetSprite(data->icon);
        if (hasIcon || !keepsBlankIcon) Show(images[i]);
    }
    // The fixed icon replaces whatever the loop above has shown, so this must come after it. The
    // check for an empty list protects images[0] below.
    if (!item.equipmentData().isLevelUpFllowPlayer || images.empty()) return;
    for (const Ref<Image>& image : images) {
        Hide(image);
    }
    images[0]->sprite = UICache::GetSprite(kFollowerEntryIcon);
    Show(images[0]);
}

}  // namespace

TORVEX_TYPE(ItemBaseInfoBody, Component, itemIcon, nameText, descText, qualityText, typeText, qualityImage,
            qualityImage2, redImage, popItemBaseInfo);
TORVEX_TYPE(ArmorCodeBaseInfo, ItemBaseInfoBody, levelText, priceText, hpText, armorText, enhanceLevel, entryImageList,
            alloy, typeTextList);
TORVEX_TYPE(WeaponBaseInfoShow, ItemBaseInfoBody, baseText, damageText, shootSpeedText, shootRangeText,
            fireAccuracyText, enhanceLevel, entryImageList, alloy, bulletTypeList, typeIcon, typeIconList);
TORVEX_TYPE(DealChestBaseInfo, ItemBaseInfoBody, levelText, itemParent, fullRect, fullImageList, fullTextList);
TORVEX_TYPE(SkinBaseInfo, ItemBaseInfoBody, skinAdds, skinAddTexts, skinAddNames);
TORVEX_TYPE(MaterialBaseInfo, ItemBaseInfoBody, jumpBtn, buyBtn);
TORVEX_TYPE(ConsumablesBaseInfo, ItemBaseInfoBody, goShowBtn);
TORVEX_TYPE(OtherBaseInfo, ItemBaseInfoBody, effectObj, goShowBtn);
TORVEX_TYPE(WeaponAccBaseInfo, Component, itemIcon, baseText, nameText, descText, infoBtn, detailCloseBtn,
            weaponAccDetail);
TORVEX_TYPE(PopItemBaseInfo, PopPanel, armorBase, weaponBase, dealChestBase, skinBaseInfo, materialBaseInfo, otherBase,
            consumables, closeBtn, closeBtn2, sellBtn, lightColorList, lineColorList, qualityList, typeList,
            topLightIcon, downLightIcon, lineIcon, isCloseBtn);

// The share is 1 minus spread over the hypotenuse of spread and range, rounded up to a whole per
// cent. With fireAccuracy 6, accuracy 1 and range 12, the spread is 5 and the reach 13, so 1 -
// 5/13 = 0.615 shows as 62%.
std::string FireAccuracyText(float fireAccuracy, float accuracy, float shootRange) {
    const double spread = static_cast<double>(fireAccuracy) - accuracy;
    const double reach = std::sqrt(spread * spread + static_cast<double>(shootRange) * shootRange);
    // No spread lands every shot, also at range 0.
    const double share = reach > 0 ? 1 - spread / reach : 1;
    return Format("{0}%", static_cast<int>(std::ceil(100 * share)));
}

// Two or more bullets a shot show as a product, so damage 12 with 3 bullets gives "12*3". A single
// bullet shows one decimal.
std::string DamageText(float damage, int fireBulletCount) {
    if (fireBulletCount >= 2) return Format("{0}*{1}", damage, fireBulletCount);
    // The cast cuts rather than rounds: 12.57 becomes 125 tenths and shows 12.5. For a negative
    // value the remainder is negative too, and abs keeps a second minus sign out of the text.
    const auto tenths = static_cast<int>(damage * 10);
    return Format("{0}.{1}", tenths / 10, std::abs(tenths % 10));
}

// The card

void ItemBaseInfoBody::FillCard(const std::string& icon, const std::string& name, const std::string& describe,
                                Quality quality, const std::string& typeKey) {
    // The name and the description are mandatory labels. The other parts are checked for null, so
    // a body may leave them unset. Name, describe and typeKey are localization keys, and an empty
    // one blanks its label.
    if (itemIcon) itemIcon->sprite = UICache::GetSprite(icon);
    nameText->SetText(Localized(name));
    nameText->color = ItemSystem::GetColorByQuality(quality);
    descText->SetText(Localized(describe));
    if (qualityText && popItemBaseInfo) qualityText->SetText(Localized(KeyAt(popItemBaseInfo->qualityList, quality)));
    if (typeText) typeText->SetText(Localized(typeKey));
    if (qualityImage) qualityImage->color = ItemSystem::GetColorByQuality(quality);
    if (qualityImage2) qualityImage2->borderColor = ItemSystem::GetColorByQuality(quality);
    if (redImage) ShowIfOrHide(redImage, quality == Quality::Red);
    // Needed because Init hides the bodies and ShowBody hides the previous one; filling the card
    // is what brings this one into view.
    Show(&Owner());
}

// Depends on the pointer that Init sets; without it the type label stays blank.
std::string ItemBaseInfoBody::TypeKey(ItemShowType type) const {
    return popItemBaseInfo ? KeyAt(popItemBaseInfo->typeList, type) : "";
}

// Armour cores and weapons

void ArmorCodeBaseInfo::OnShow(const Ptr<IItemInfo>& info) {
    // An item of another kind ends here, before FillCard, so the body is neither changed nor
    // shown.
    const auto core = info.As<ArmorCoreInfo>();
    if (!core) return;
    // The type label comes from this body's own list, indexed by the core's type, and not from the
    // window's typeList that TypeKey reads.
    FillCard(core->icon(), core->name(), core->describe(), core->quality(), KeyAt(typeTextList, core->basicData->type));
    levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), core->level()));
    priceText->SetText(std::to_string(core->price()));
    // Health and armour are cut to whole numbers: 1250.8 shows as 1250.
    hpText->SetText(std::to_string(static_cast<long long>(core->finallyProperty.r_maxHp)));
    armorText->SetText(std::to_string(static_cast<long long>(core->finallyProperty.r_maxArmor)));
    enhanceLevel->SetText(EnhanceText(core->enhanceLevel));
    enhanceLevel->color = ItemSystem::GetColorByQuality(core->quality());
    ShowIfOrHide(alloy, core->basicData->isAlloy);
    ShowEntryIcons(entryImageList, *core, true);
}

// Goes through OnHideUI rather than Close, so that the panel which opened the window stays open.
void ArmorCodeBaseInfo::OnCloseBtn() {
    if (popItemBaseInfo) popItemBaseInfo->OnHideUI();
}

void WeaponBaseInfoShow::OnShow(const Ptr<IItemInfo>& info) {
    const auto weapon = info.As<WeaponInfo>();
    if (!weapon) return;
    const WeaponData& row = *weapon->basicData;
    FillCard(weapon->icon(), weapon->name(), weapon->describe(), weapon->quality(),
             KeyAt(bulletTypeList, row.bulletType));
    // The bullet type indexes two lists, one for the label and one for the picture. Without a
    // picture for the type, the icon keeps its sprite.
    if (const std::string picture = KeyAt(typeIconList, row.bulletType); typeIcon && !picture.empty()) {
        typeIcon->sprite = UICache::GetSprite(picture);
    }
    // A weapon that follows the player has the player's level shown in place of its own.
    const int level = row.isLevelUpFllowPlayer ? PlayerSystem::Instance().level() : weapon->level();
    baseText->SetText(Format("{0}{1}", ToLocalizationText("is30"), level));

    const auto& property = weapon->finallyProperty;
    // The damage is the final property after all modifiers are settled on the item, while the
    // bullet count comes straight from the config row.
    damageText->SetText(DamageText(property.w_damage, row.fireBulletCount));
    shootSpeedText->SetText(Format("{0}", property.w_shootSpeed));
    shootRangeText->SetText(Format("{0}", property.w_shootRange));
    fireAccuracyText->SetText(FireAccuracyText(property.w_fireAccuracy, property.w_accuracy, property.w_shootRange));
    enhanceLevel->SetText(EnhanceText(weapon->enhanceLevel));
    enhanceLevel->color = ItemSystem::GetColorByQuality(weapon->quality());
    ShowIfOrHide(alloy, row.isAlloy);
    ShowEntryIcons(entryImageList, *weapon, false);
}

void WeaponBaseInfoShow::OnCloseBtn() {
    if (popItemBaseInfo) popItemBaseInfo->OnHideUI();
}

// Deal chests

void DealChestBaseInfo::OnShow(const Ptr<ItemShow>& itemShow) {
    // A chest needs a row that carries an item, because its level and id are read from there. Any
    // other row returns before the card is touched.
    const auto row = itemShow.As<ItemShow_Item>();
    if (!row || !row->itemInfo) return;
    const Ptr<IItemInfo>& chest = row->itemInfo;
    FillCard(chest->icon(), chest->name(), chest->describe(), chest->quality(), TypeKey(itemShow->itemShowType));
    levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), chest->level()));

    // Both are cleared before the lookup, so a chest without a config row or without contents
    // shows empty bars and not those of the previous chest.
    infoList.clear();
    probability.clear();
    const auto data = DataSystem::GetConfigTable<DealChestData>()->Where(
        [&](const DealChestData& each) { return each.ID == chest->id; });
    if (data && !data->describe.empty()) {
        probability = data->probability;
        // Entries are separated by '@', and the first '_' field of an entry is the item id:
        // "11_a@12_b" lists items 11 and 12.
        for (const std::string& entry : Split(data->describe, '@')) {
            const auto item = ItemSystem::Instance().CreateItemInfo(TypeCastEx::ToInt(Split(entry, '_').front()));
            if (!item) continue;  // an unknown id lists nothing
            const Ref<ItemPrefab> icon = ItemPrefab::Allocate();
            // Without an icon the listing stops, and the bars then count just the items added so
            // far.
            if (!icon) break;
            icon->Owner().SetParent(itemParent);
            icon->Owner().SetLocalScale(Vector3(1, 1, 0));
            icon->InitItem(item, Hint::ItemBaseInfo);
            icon->SetPop(popItemBaseInfo);
            Hide(icon->textBg);
            icon->btn->interactable = false;
            // The window returns the icons it holds to the pool in OnClose, so this body has no
            // cleanup of its own.
            if (popItemBaseInfo) popItemBaseInfo->HoldIcon(icon);
            infoList.push_back(item);
        }
    }
    ShowBars();
}

void DealChestBaseInfo::ShowBars() {
    ShowChanceBars(infoList, probability, fullRect, fullImageList, fullTextList);
}

void ShowChanceBars(const std::vector<Ptr<IItemInfo>>& items, const std::string& probability,
                    const Ref<UIRect>& fullRect, const std::vector<Ref<UIRect>>& bars,
                    const std::vector<Ref<Text>>& texts) {
    // The chances are positional: the first belongs to the first entry of kBarQualities, and so
    // on. With "0.05_0.3" and a full width of 200, red gets a bar of 50, raised to the least
    // share, with 5 per cent as its text, and orange gets 60 with 30 per cent. This holds if items
    // of both qualities are listed.
    const std::vector<std::string> chances = probability.empty() ? std::vector<std::string>{} : Split(probability, '_');
    const Vector2 full = fullRect->Size();
    for (size_t i = 0; i < bars.size(); ++i) {
        // Bars beyond the end of kBarQualities stand for Pink.
        const Quality quality = i < kBarQualities.size() ? kBarQualities[i] : Quality::Pink;
        const bool isListed = std::ranges::any_of(items, [&](const auto& item) { return item->quality() == quality; });
        // A quality that is missing, or has no chance written, shows an empty bar.
        if (!isListed || i >= chances.size()) {
            bars[i]->SetSize(Vector2(0, full.y));
            // The texts are checked separately, since their list may be shorter than the list of
            // bars.
            if (i < texts.size()) texts[i]->SetText("");
            continue;
        }
        // A listed quality with a written chance of 0 still gets the least bar, because the clamp
        // applies to it too; the empty bar above is for qualities without an item or a chance.
        const float chance = TypeCastEx::ToFloat(chances[i]);
        bars[i]->SetSize(Vector2(full.x * std::clamp(chance, kLeastBar, kMostBar), full.y));
        // Per cent to two decimals, without the noise of binary fractions.
        const double percent = std::round(static_cast<double>(chance) * 10000) / 100;
        if (i < texts.size()) texts[i]->SetText(Format("{0}%", percent));
    }
}

// Skins, materials, consumables and the rest

void SkinBaseInfo::OnShow(const Ptr<ItemShow>& data) {
    // The row is used without a null check, so the caller must have one; ShowBody calls this only
    // when itemShow is set.
    FillCard(data->icon, data->name, data->describe, data->quality, TypeKey(data->itemShowType));
    const auto skin = data->itemShowData.As<SkinData>();
    // Properties are separated by '@' and their fields by '|': "hp|+10@armor|+5" fills two places
    // and hides the remaining ones. A row without skin data, or with an empty config, hides them
    // all.
    const std::vector<std::string> entries =
        skin && !skin->propertyConfigOnUi.empty() ? Split(skin->propertyConfigOnUi, '@') : std::vector<std::string>{};
    for (size_t i = 0; i < skinAdds.size(); ++i) {
        const bool isShown = i < entries.size();
        if (isShown) {
            const std::vector<std::string> fields = Split(entries[i], '|');
            // The first field serves twice, as the sprite name and as the localization key of the
            // label.
            const std::string& key = fields.front();
            skinAdds[i]->sprite = UICache::GetSprite(key);
            if (i < skinAddTexts.size()) skinAddTexts[i]->SetText(fields.size() > 1 ? fields[1] : "");
            if (i < skinAddNames.size()) skinAddNames[i]->SetText(Localized(key));
        }
        ShowIfOrHide(skinAdds[i], isShown);
        if (i < skinAddTexts.size()) ShowIfOrHide(skinAddTexts[i], isShown);
        if (i < skinAddNames.size()) ShowIfOrHide(skinAddNames[i], isShown);
    }
}

// The ways out of the window

namespace {

/// Each only when it is open.
void ClosePanels(std::initializer_list<UIName> names) {
    for (const UIName name : names) {
        UIMgr::CloseUI(name, UICloseMode::Hide);
    }
}

/// A source as the rows write it: by name, or by number.
std::optional<MaterialFrom> SourceOf(const std::string& text) {
    // The name is tried first, then the number. Iap is the upper bound for numbers, so a source
    // numbered above it would be refused here until the bound is moved.
    if (const std::optional<MaterialFrom> named = ParseEnum<MaterialFrom>(text)) return named;
    const std::optional<int> number = ParseInt(text);
    if (!number || *number < 0 || *number > static_cast<int>(MaterialFrom::Iap)) return std::nullopt;
    return static_cast<MaterialFrom>(*number);
}

// The pointer is borrowed from the item's basicData, so the item must be kept while the row is in
// use. Null means no item, an item that is not a material, or one without a row.
const MaterialData* MaterialRowOf(const Ptr<IItemInfo>& item) {
    const auto material = item.As<MaterialInfo>();
    return material && material->basicData ? material->basicData.Get() : nullptr;
}

/// The row's sources in order; one that names no source stays in its place, empty.
std::vector<std::optional<MaterialFrom>> SourcesOf(const MaterialData& row) {
    // Positions matter, because IapPositionOf hands them to OnBuyBtn as an index into args.
    // "BattleMode_Main_Iap" splits into three parts but yields two sources, with the store at
    // position 1.
    const std::vector<std::string> parts = row.from.empty() ? std::vector<std::string>{} : Split(row.from, '_');
    std::vector<std::optional<MaterialFrom>> sources;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A name may hold the separator itself, as "BattleMode_Main" does.
        if (i + 1 < parts.size()) {
            if (const auto joined = ParseEnum<MaterialFrom>(parts[i] + "_" + parts[i + 1])) {
                sources.push_back(joined);
                // Skips the second half of the joined name, which would otherwise be read again as
                // a source of its own.
                ++i;
                continue;
            }
        }
        // An unreadable part is stored as an empty value and not dropped, since dropping it would
        // shift the sources after it away from their arguments.
        sources.push_back(SourceOf(parts[i]));
    }
    return sources;
}

/// The position of the store among the row's sources, if it is one.
std::optional<size_t> IapPositionOf(const MaterialData& row) {
    // Counts sources, not the '_' parts of the text, so a joined name before the store takes up
    // one place.
    const std::vector<std::optional<MaterialFrom>> sources = SourcesOf(row);
    const auto found = std::ranges::find(sources, std::optional(MaterialFrom::Iap));
    if (found == sources.end()) return std::nullopt;
    return static_cast<size_t>(found - sources.begin());
}

// A product id that the shop does not know opens nothing.
void OpenIap(int productId) {
    if (const Ptr<Object> product = IapSystem::Instance().GetIapById(productId)) {
        UIMgr::OpenUI(UIName::IapInfo, true, {product});
    }
}

}  // namespace

void MaterialBaseInfo::OnCreated() {
    if (jumpBtn) jumpBtn->onClick.Add(Bind(this, &MaterialBaseInfo::JumpBtn));
    if (buyBtn) buyBtn->onClick.Add(Bind(this, &MaterialBaseInfo::OnBuyBtn));
}

void MaterialBaseInfo::OnShow(const Ptr<IItemInfo>& itemShow, Hint hint) {
    // Kept for JumpBtn and OnBuyBtn, which look up the material's row again when they are tapped.
    materialInfo = itemShow;
    hintName = hint;
    const MaterialData* row = MaterialRowOf(itemShow);
    // The window offers a way to the source just when it was opened from one of these two screens;
    // buying also needs the store among the row's sources.
    const bool leadsAway = hint == Hint::DivineSkill || hint == Hint::PlayerUpGrade;
    ShowIfOrHide(jumpBtn, leadsAway);
    ShowIfOrHide(buyBtn, leadsAway && row && IapPositionOf(*row));
    // The buttons are settled before this check, so they are right even when there is no item to
    // fill the card with.
    if (!itemShow) return;
    // The empty type key blanks the type label, if this body has one.
    FillCard(itemShow->icon(), itemShow->name(), itemShow->describe(), itemShow->quality(), "");
}

// Follows the first source of the row alone; the store has its own button and handler.
void MaterialBaseInfo::JumpBtn() {
    const MaterialData* row = MaterialRowOf(materialInfo);
    const std::vector<std::optional<MaterialFrom>> sources =
        row ? SourcesOf(*row) : std::vector<std::optional<MaterialFrom>>{};
    const std::optional<MaterialFrom> first = sources.empty() ? std::nullopt : sources.front();

    // The window that opened this one closes with it.
    popItemBaseInfo->isCloseBtn = true;
    popItemBaseInfo->Close();
    // A first source can come only from a row, so past this check row is not null and may be read.
    // The window has already closed by then, even when there is nowhere to go.
    if (!first) return;
    const std::vector<std::string> args = Split(row->args, '_');
    switch (*first) {
        case MaterialFrom::DealShop:
            ClosePanels({UIName::PlayerUpGrade, UIName::Player, UIName::Pet, UIName::Summary});
            UIMgr::OpenUI(UIName::Deal, true, {UISubPage::Material, 3});
            break;
        case MaterialFrom::BattleMode_Conquer:
            ClosePanels({UIName::PlayerUpGrade});
            UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Conquer});
            break;
        case MaterialFrom::BattleMode_Lord:
            JumpToLordMode(row->chapter);
            break;
        case MaterialFrom::BattleMode_Main:
            // For this source the first argument is the level id. OpenLevel checks that it is a
            // number.
            if (!args.empty()) OpenLevel(row->chapter, args.front());
            break;
        // Other sources, the store among them, do no more than close the window.
        default:
            break;
    }
}

// There are three outcomes. An unlocked lord mode opens the level choice for the chapter, a locked
// one in the first chapter opens the info of the level that unlocks it, and a locked one elsewhere
// shows a message naming the chapter's boss.
void MaterialBaseInfo::JumpToLordMode(int chapter) {
    if (BattleModeSystem::Instance().IsUnlockBattleMode(chapter, BattleMode::BattleMode_Lord)) {
        ClosePanels({UIName::Summary, UIName::PlayerUpGrade, UIName::DivineSkill});
        UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Main, chapter});
        return;
    }
    if (chapter == kFirstChapter) {
        const Ptr<LevelInfoInBattle> level =
            LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, chapter, kLordModeLevel);
        // The first chapter ends here even if the level is not found, so it never reaches the boss
        // message.
        if (level) UIMgr::OpenUI(UIName::LevelInfo, true, {level});
        return;
    }
    const Ptr<ChapterData> chapterData =
        ChapterSystem::Instance().GetChapterDataById(BattleMode::BattleMode_Main, chapter);
    // The boss id is stored as text. If it is missing or does not parse as a number, no monster is
    // looked up and no message appears.
    const std::optional<int> bossId = chapterData ? ParseInt(chapterData->bossId) : std::nullopt;
    const Ptr<MonsterBaseData> boss =
        bossId ? DataSystem::GetConfigTable<MonsterBaseData>()->Where(
                     [id = *bossId](const MonsterBaseData& monster) { return monster.ID == id; })
               : nullptr;
    if (!boss) return;
    WzMessage::ShowMsg(ToLocalizationTextFormat("extips74", ToLocalizationText(boss->name)), 1, NotifyType::Top,
                       NotifySubType::Red);
}

void MaterialBaseInfo::OpenLevel(int chapter, const std::string& levelId) {
    const std::optional<int> id = ParseInt(levelId);
    const Ptr<LevelInfoInBattle> level =
        id ? LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, chapter, *id) : nullptr;
    // Checked before any panel is closed, so a bad level id leaves the player's screens as they
    // are.
    if (!level) return;
    ClosePanels({UIName::PlayerUpGrade, UIName::Player, UIName::Pet, UIName::DivineSkill});
    UIMgr::OpenUI(UIName::LevelInfo, true, {level});
}

void MaterialBaseInfo::OnBuyBtn() {
    const MaterialData* row = MaterialRowOf(materialInfo);
    const std::optional<size_t> at = row ? IapPositionOf(*row) : std::nullopt;
    const std::vector<std::string> args = row ? Split(row->args, '_') : std::vector<std::string>{};
    // The store's position among the sources picks its argument: with from "BattleMode_Main_Iap"
    // and args "12_34", the position is 1 and the product id 34. A position past the arguments
    // gives no product.
    const std::optional<int> productId = at && *at < args.size() ? ParseInt(args[*at]) : std::nullopt;
    // Without a product id nothing has closed yet, and the window stays open.
    if (!productId) return;
    // OnHideUI leaves the opener alone; the panels to be closed are named in the next call
    // instead.
    popItemBaseInfo->OnHideUI();
    ClosePanels({UIName::PlayerUpGrade, UIName::Player, UIName::Pet, UIName::DivineSkill, UIName::Summary});
    OpenIap(*productId);
}

void ConsumablesBaseInfo::OnCreated() {
    if (goShowBtn) goShowBtn->onClick.Add(Bind(this, &ConsumablesBaseInfo::OnGoShowBtn));
}

void ConsumablesBaseInfo::OnShow(const Ptr<ItemShow>& itemshow, Hint hint) {
    // Kept for OnGoShowBtn, which chooses the shop page by the row's type.
    itemShow = itemshow;
    FillCard(itemshow->icon, itemshow->name, itemshow->describe, itemshow->quality, TypeKey(itemshow->itemShowType));
    // Replaces the sprite that FillCard has just set from the icon name, so it has to come after
    // it.
    if (itemIcon) itemIcon->sprite = itemshow->GetSprite();
    ShowIfOrHide(goShowBtn, hint == Hint::Deal);
}

// The form for an item opened without a row. The shop button is hidden even when there is no item,
// as its handler works from a row.
void ConsumablesBaseInfo::ShowInfo(const Ptr<IItemInfo>& itemInfo) {
    ShowIfOrHide(goShowBtn, false);
    if (!itemInfo) return;
    FillCard(itemInfo->icon(), itemInfo->name(), itemInfo->describe(), itemInfo->quality(),
             TypeKey(ItemShowType::Consumables));
}

void ConsumablesBaseInfo::OnGoShowBtn() {
    ClosePanels({UIName::Mall});
    popItemBaseInfo->OnHideUI();
    const Ref<TopMenuPanelView> topMenu = TopMenuPanelView::topMenuPanelView;
    // The top menu may be absent, so the chest page opens through it only when it exists;
    // otherwise, and for rows that are not consumables, the material page opens directly.
    if (itemShow && itemShow->itemShowType == ItemShowType::Consumables && topMenu) {
        topMenu->OpenDealShop(UISubPage::DealChest, 1);
    } else {
        UIMgr::OpenUI(UIName::Deal, true, {UISubPage::Material, 3});
    }
    // Lets go of the row once the jump is done, so a later tap cannot act on it.
    itemShow = nullptr;
}

void OtherBaseInfo::OnCreated() {
    if (goShowBtn) goShowBtn->onClick.Add(Bind(this, &OtherBaseInfo::OnGoShowBtn));
}

void OtherBaseInfo::OnCurrency(const Ptr<ItemShow>& itemShow, Hint hint) {
    FillCard(itemShow->icon, itemShow->name, itemShow->describe, itemShow->quality, TypeKey(itemShow->itemShowType));
    if (itemIcon) itemIcon->sprite = itemShow->GetSprite();
    if (effectObj) ShowIfOrHide(effectObj, itemShow->name == kAnimatedFrame);
    // Limited to alloy because the handler opens one fixed product, the alloy pack.
    ShowIfOrHide(goShowBtn, itemShow->itemShowType == ItemShowType::Alloy && hint == Hint::Deal);
}

// Used by OnOpen for pet eggs and experience packages that come without a row. Eggs have a type
// label of their own and other items share the second key.
void OtherBaseInfo::OtherInfoShow(const Ptr<IItemInfo>& itemInfo) {
    FillCard(itemInfo->icon(), itemInfo->name(), itemInfo->describe(), itemInfo->quality(),
             itemInfo->type() == ItemType::PetEgg ? "impegg" : "uit06");
    if (effectObj) Hide(effectObj);
    ShowIfOrHide(goShowBtn, false);
}

void OtherBaseInfo::OnGoShowBtn() {
    ClosePanels({UIName::Mall});
    popItemBaseInfo->OnHideUI();
    OpenIap(kAlloyProduct);
}

// Weapon accessories

void WeaponAccBaseInfo::OnCreated() {
    infoBtn->onClick.Add(Bind(this, [this] { ShowOrHideDetail(true); }));
    detailCloseBtn->onClick.Add(Bind(this, [this] { ShowOrHideDetail(false); }));
}

void WeaponAccBaseInfo::OnShow(const Ptr<IItemInfo>& info) {
    if (!info) return;
    itemInfo = info;
    const ItemData& data = *info->itemData;
    // Level, type and quality are joined with '|', using the enum names. Name and description
    // below are also shown as the data holds them, without localization.
    baseText->SetText(Format("{0}|{1}|{2}", data.level, EnumName(data.type), EnumName(data.quality)));
    nameText->SetText(data.name);
    descText->SetText(data.describe);
    Show(&Owner());
}

void WeaponAccBaseInfo::ShowOrHideDetail(bool isShow) {
    ShowIfOrHide(weaponAccDetail, isShow);
}

// The window

void PopItemBaseInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    for (const Ref<Button>& button : {closeBtn, closeBtn2}) {
        if (button) button->onClick.Add(Bind(this, &PopItemBaseInfo::OnHideUI));
    }
    if (sellBtn) sellBtn->onClick.Add(Bind(this, &PopItemBaseInfo::OnSellBtn));
    for (ItemBaseInfoBody* body : std::initializer_list<ItemBaseInfoBody*>{
             armorBase.Get(), weaponBase.Get(), dealChestBase.Get(), skinBaseInfo.Get(), materialBaseInfo.Get(),
             otherBase.Get(), consumables.Get()}) {
        if (!body) continue;
        // Must happen before a body is shown: FillCard skips the quality label without it, and the
        // buttons that lead away use it unchecked.
        body->popItemBaseInfo = this;
        Hide(&body->Owner());
    }
}

// Clearing the flag first is what keeps the opener open when OnClose runs.
void PopItemBaseInfo::OnHideUI() {
    isCloseBtn = false;
    Close();
}

void PopItemBaseInfo::OnSellBtn() {
    // The count window receives the item and opens before this one closes. Its listener is empty,
    // so nothing here depends on the chosen count.
    UIMgr::Pop(PopPanel::Create(PopName::PopCountSelect, {false, itemInfo}).AddListener(Bind(this, [] {})),
               PopType::Now);
    isCloseBtn = false;
    Close();
}

// Takes two forms: {row, hint}, or {item, hint, opener}, where the item may also stand second
// after an empty place. Item, row and hint must be set before ShowBody, which passes them to the
// bodies.
void PopItemBaseInfo::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_tanwu");
    // Hidden at the start because only the item form below decides to show it again.
    Hide(sellBtn);
    const Ptr<ItemShow> row = !args.empty() ? args[0].As<Ptr<ItemShow>>() : nullptr;
    if (row) {
        itemShow = row;
        const auto withItem = row.As<ItemShow_Item>();
        if (withItem) {
            itemInfo = withItem->itemInfo;
            hintName = args.size() > 1 ? ToEnum<Hint>(args[1]) : Hint::Setting;
        } else {
            // Cleared so that the quality below is taken from this row and not from the item of an
            // earlier opening.
            itemInfo = nullptr;
            if (args.size() > 1) hintName = ToEnum<Hint>(args[1]);
        }
        ShowBody(row->itemShowType);
    } else {
        // A null row tells ShowBody that it is dealing with the item form, so an old one must not
        // remain.
        itemShow = nullptr;
        // An opener that passes the item first still means the item form.
        const size_t at = !args.empty() && args[0].Is<Ptr<IItemInfo>>() ? 0 : 1;
        // The arguments after the item count from its place: for {item, hint, opener} they are at
        // 1 and 2, for {empty, item, hint, opener} at 2 and 3.
        itemInfo = args.size() > at ? args[at].As<Ptr<IItemInfo>>() : nullptr;
        if (!itemInfo) return Close();
        // Filled here because the default branch of ShowBody fills this body from a row alone and
        // otherwise merely shows it.
        if (itemInfo->type() == ItemType::PetEgg || itemInfo->type() == ItemType::ExpPackage) {
            otherBase->OtherInfoShow(itemInfo);
        }
        hintName = args.size() > at + 1 ? ToEnum<Hint>(args[at + 1]) : Hint::Setting;
        if (args.size() > at + 2) pop = args[at + 2].As<Ref<PopPanel>>();
        // The item type is carried over by its name, so the two enums must spell the types they
        // share alike.
        ShowBody(ToEnum<ItemShowType>(EnumName(itemInfo->type())));
        // The sell button appears when the backpack holds at least one item with this id.
        ShowIfOrHide(sellBtn, BackPackSystem::Instance().GetItemCountById(itemInfo->id) > 0);
    }

    // One of the two is set at this point: the row form has itemShow, and the item form has
    // returned already if it had no item.
    const Quality quality = itemInfo ? itemInfo->quality() : itemShow->quality;
    const auto index = static_cast<size_t>(quality);
    for (const Ref<Image>& light : {topLightIcon, downLightIcon}) {
        if (light && index < lightColorList.size()) light->color = lightColorList[index];
    }
    // A quality beyond the colour list leaves the line's colour unchanged, as with the lights
    // above.
    if (lineIcon && index < lineColorList.size()) lineIcon->color = lineColorList[index];
    EventCenter::SendEvent(EventType::UI, EventID::OnItemBaseShowIsOpenOrClose, true);
}

void PopItemBaseInfo::ShowBody(ItemShowType type) {
    if (curObj) Hide(curObj);
    // Reset because some types below return without a body, and the next call would otherwise hide
    // an object that is no longer current.
    curObj = nullptr;
    curShowType = type;
    Ref<ItemBaseInfoBody> body;
    switch (type) {
        case ItemShowType::Skin:
        case ItemShowType::PetSkin:
        case ItemShowType::MeleeSkin:
            // This body reads a row and has no form for a bare item.
            if (itemShow) skinBaseInfo->OnShow(itemShow);
            body = skinBaseInfo;
            break;
        case ItemShowType::Material:
            materialBaseInfo->OnShow(itemInfo, hintName);
            body = materialBaseInfo;
            break;
        case ItemShowType::ArmorCore:
            armorBase->OnShow(itemInfo);
            body = armorBase;
            break;
        case ItemShowType::Weapon:
            weaponBase->OnShow(itemInfo);
            body = weaponBase;
            break;
        case ItemShowType::DealChest:
            if (itemShow) dealChestBase->OnShow(itemShow);
            body = dealChestBase;
            break;
        case ItemShowType::Consumables:
            if (itemShow) {
                consumables->OnShow(itemShow, hintName);
            } else {
                consumables->ShowInfo(itemInfo);
            }
            body = consumables;
            break;
        case ItemShowType::TalentPoints:
        case ItemShowType::RoleGarnisher:
        case ItemShowType::MonthCard_Week:
            // These types have no body here, so the window shows its frame with the colours alone.
            return;
        default:
            if (itemShow) otherBase->OnCurrency(itemShow, hintName);
            // In the item form OnCurrency, which would show the body through FillCard, is not
            // called.
            Show(otherBase);
            body = otherBase;
            break;
    }
    // Remembered so that the next call can hide this body before showing another.
    curObj = &body->Owner();
}

void PopItemBaseInfo::OnClose() {
    // The opener closes too unless the flag was cleared first, as OnHideUI and OnSellBtn do; a
    // close by another route takes it along.
    if (pop && isCloseBtn) pop->Close();
    // Forgotten so that a later opening without an opener does not close this one.
    pop = nullptr;
    // Restored for the next opening, since the handlers that keep the opener clear it just before
    // closing.
    isCloseBtn = true;
    // Only the icons that this window took go back to the pool.
    for (const Ref<ItemPrefab>& icon : heldIcons_) {
        if (icon) PoolableUtil::Recycle(icon);
    }
    // Emptied at once, so that the next close does not recycle the same icons a second time.
    heldIcons_.clear();
    EventCenter::SendEvent(EventType::UI, EventID::OnItemBaseShowIsOpenOrClose, false);
}

}  // namespace Game::UI
