/*
 * Fills four pop-ups that explain things: help lines for a screen, headings with texts, a dropped
 * item's details, and a download prompt. The first three read their opening arguments, translate
 * text keys and show or hide widgets to match the data they got. Help is chosen by screen and hint
 * in HelpOf, which returns a small record that OnOpen draws. The item pop-up instead looks up its
 * sprites, lights and texts in lists indexed by quality. Lists and widgets may differ in length,
 * so most of the code settles what happens to the surplus.
 */
#include "ui/popups/info_popups.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// A missing argument or one that is not a list gives no keys, which the caller treats as having
// nothing to show.
std::vector<std::string> KeysOf(const Value& list) {
    std::vector<std::string> keys;
    if (!list.Is<Args>()) return keys;
    for (const Value& key : list.As<Args>()) {
        keys.push_back(key.ToString());
    }
    return keys;
}

/// A row without a description has no text for it.
std::string TextOf(const std::string& key) {
    return key.empty() ? "" : ToLocalizationText(key);
}

// Gives null when the list has no entry for the quality: in a list of 5, value 4 finds the last
// entry and 5 finds none. A negative value would turn into a huge index and also find none.
// Callers then leave the widget as it is.
template <class T>
const T* EntryFor(const std::vector<T>& list, Quality quality) {
    const auto index = static_cast<size_t>(quality);
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

TORVEX_TYPE(PopCountInfoShow, PopPanel, titleText, texts, blackIcon, closeBtn, recruitTask, setting, player, upGrard,
            mall, maill2, hellway, modeChose, rank, rank1, rank2, rank3, rank4, vip, battleMode_Adversarial,
            battlemode_Adversarial2, divineSkil, battleModeLord, battleModeLord2, pvpRoad);
TORVEX_TYPE(PopDescInfo, PopPanel, titleText, titleTexts, descTexts, objs, closeBtn);
TORVEX_TYPE(PopDropItemInfo, PopPanel, nameText, descText, typeText, levelText, canuseText, qualityText, weaponIcon,
            armorIcon, qualityIcon, qualityIcon2, topLightIcon, downLightIcon, redImage, PinkImage, closeBtn, closeBtn2,
            qualityIconList, qualityIconlist2, lightColorList, qualityTextList);
TORVEX_TYPE(PopDownload, PopPanel, yesBtn, noBtn, slider);

void PopCountInfoShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

void PopCountInfoShow::OnOpen(const Args& args) {
    // The screen is required, while the hint after it may be left out.
    uiName = ToEnum<UIName>(args.at(0));
    // Two hints are kept apart. The local one is empty when this opening gave none, while the
    // member keeps the value of an earlier opening. HelpOf uses the local one for the main screen
    // and the member for the others.
    std::optional<Hint> openingHint;
    if (const Value given = ArgumentAt(args, 1); !given.IsNull()) openingHint = hint = ToEnum<Hint>(given);

    Show(closeBtn);
    const Help help = HelpOf(openingHint);
    ShowIfOrHide(blackIcon, help.hasBackdrop);
    titleText->SetText(help.titleKey.empty() ? "" : ToLocalizationText(help.titleKey));
    // Walks the widgets, not the lines: with 5 widgets and 3 lines, the first three are filled and
    // the last two hidden. Lines beyond the last widget are not shown, and a null list hides them
    // all.
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool hasLine = help.lines && i < help.lines->size();
        ShowIfOrHide(texts[i], hasLine);
        if (hasLine) texts[i]->SetText(ToLocalizationText(help.lines->at(i)));
    }
}

// The returned record points at the text lists of this object instead of copying them, so it must
// not outlive the pop-up. An empty record means no lines, a blank title and no backdrop. A new
// screen needs its own case here.
PopCountInfoShow::Help PopCountInfoShow::HelpOf(std::optional<Hint> openingHint) const {
    switch (uiName) {
        case UIName::Main:
            // An empty optional equals neither hint, so the main screen opened without one gets
            // the empty record, even if the member still holds a hint.
            if (openingHint == Hint::RecruitTask) return {&recruitTask, "viptips05", true};
            if (openingHint == Hint::Setting) return {&setting, "CDKEY01", true};
            return {};
        case UIName::Player:
            return {&player, "regenerate07", true};
        case UIName::PlayerUpGrade:
            return {&upGrard, "ascenttips01"};
        case UIName::Mall:
            // Just one hint selects the first list; whatever else the member holds gives the
            // second.
            return hint == Hint::Deal_Skin ? Help{&mall, "idech21"} : Help{&maill2, "viptips05"};
        case UIName::HellWay:
            return {&hellway, "uih16"};
        case UIName::ModeChose:
            return {&modeChose, "viptips05"};
        case UIName::PlayerRank:
            switch (hint) {
                // PopNone is the member's initial value, so a ranking opened before a hint was
                // ever given lands here.
                case Hint::PopNone:
                    return {&rank, "rank67"};
                case Hint::PlayerRank1:
                    return {&rank1, "rank67"};
                case Hint::PlayerRank2:
                    return {&rank2, "rank67"};
                case Hint::PlayerRank3:
                    return {&rank3, "rank67"};
                case Hint::PlayerRank4:
                    return {&rank4, "rank67"};
                default:
                    // A hint from outside the ranking keeps the title but has no lines, so the
                    // text widgets are all hidden.
                    return {nullptr, "rank67"};
            }
        case UIName::VipPanel:
            return {&vip, "viptips05"};
        case UIName::BattleMode_Adversarial:
            return hint == Hint::Pvp1 ? Help{&battleMode_Adversarial, "pvptip01"}
                                      : Help{&battlemode_Adversarial2, "pvptip06"};
        case UIName::DivineSkill:
            return {&divineSkil, "uisk05"};
        case UIName::BattleModeLord:
            // The hint changes just the list here; the title is the same for both.
            return {hint == Hint::EveryBoss ? &battleModeLord2 : &battleModeLord, "viptips05"};
        case UIName::PVPRoad:
            return {&pvpRoad, "pvptip11"};
        default:
            return {};
    }
}

void PopDescInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

void PopDescInfo::OnOpen(const Args& args) {
    const std::string titleKey = ArgumentAt(args, 0).ToString();
    titleSts = KeysOf(ArgumentAt(args, 1));
    descSts = KeysOf(ArgumentAt(args, 2));
    // The widgets set the limit, and objs and descTexts must be at least as long as titleTexts.
    // With 4 widgets, 3 headings and 2 texts, the first two pairs are complete, the third has a
    // heading over an empty text, and the fourth is hidden.
    for (size_t i = 0; i < titleTexts.size(); ++i) {
        const bool hasPair = i < titleSts.size();
        ShowIfOrHide(objs.at(i), hasPair);
        if (!hasPair) continue;
        titleTexts[i]->SetText(ToLocalizationText(titleSts[i]));
        // A heading without its text keeps the heading and shows no text under it.
        descTexts.at(i)->SetText(i < descSts.size() ? ToLocalizationText(descSts[i]) : "");
    }
    titleText->SetText(ToLocalizationText(titleKey));
}

void PopDropItemInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
}

void PopDropItemInfo::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_tanwu");
    const auto row = ArgumentAt(args, 0).As<Ptr<ItemShow>>();
    const Value page = ArgumentAt(args, 1);
    // Reset to None when no page is given, so a gift package page from an earlier opening does not
    // carry over.
    uISub = page.IsNull() ? UISubPage::None : ToEnum<UISubPage>(page);
    // Without a row the widgets stay as they were; the sound has already played and the page is
    // already set.
    if (!row) return;

    // The picture goes into weaponIcon whatever the item's kind, so the armor icon is hidden.
    Hide(armorIcon);
    weaponIcon->sprite = row->GetSprite();
    Show(weaponIcon);

    const Quality quality = row->quality;
    ShowIfOrHide(redImage, quality == Quality::Red);
    ShowIfOrHide(PinkImage, quality == Quality::Pink);
    // Each lookup below stands alone: a list too short for this quality leaves its own widget
    // unchanged and does not stop the others.
    if (const auto* sprite = EntryFor(qualityIconList, quality)) qualityIcon->sprite = UICache::GetSprite(*sprite);
    if (const auto* sprite = EntryFor(qualityIconlist2, quality)) qualityIcon2->sprite = UICache::GetSprite(*sprite);
    if (const auto* light = EntryFor(lightColorList, quality)) {
        topLightIcon->color = *light;
        downLightIcon->color = *light;
    }
    const Color tint = ItemSystem::GetColorByQuality(quality);
    nameText->color = tint;
    qualityText->color = tint;
    if (const auto* key = EntryFor(qualityTextList, quality)) qualityText->SetText(ToLocalizationText(*key));

    // Weapons and consumables have their own label; every other kind, ArmorCore included, falls to
    // the last one.
    const char* typeKey = row->itemShowType == ItemShowType::Weapon        ? "is16"
                          : row->itemShowType == ItemShowType::Consumables ? "is49"
                                                                           : "is15";
    typeText->SetText(ToLocalizationText(typeKey));
    descText->SetText(TextOf(row->describe));
    nameText->SetText(TextOf(row->name));

    const bool isGiftPackage = uISub == UISubPage::Iap_GiftPackage;
    // Gives null for a row that is not an item row, so the condition below tests the pointer
    // before reading itemInfo.
    const auto* item = dynamic_cast<const ItemShow_Item*>(row.Get());
    const bool isEquipment = row->itemShowType == ItemShowType::ArmorCore || row->itemShowType == ItemShowType::Weapon;
    // The level is written for weapons and armor cores opened from a gift package, and the same
    // level fills both texts.
    if (isGiftPackage && isEquipment && item && item->itemInfo) {
        levelText->SetText(ToLocalizationTextFormat("giftpack18", item->itemInfo->level()));
        canuseText->SetText(ToLocalizationTextFormat("giftpack19", item->itemInfo->level()));
    }
    ShowIfOrHide(levelText, isGiftPackage);
    ShowIfOrHide(canuseText, isGiftPackage);
}

void PopDownload::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    noBtn->onClick.Add(Closer());
}

}  // namespace Game::UI
