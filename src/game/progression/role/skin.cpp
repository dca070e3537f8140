/*
 * Holds the catalogue of role and melee weapon skins and handles their enhancement, while
 * unlocking, equipping and fragment exchange are passed on to PlayerSystem. Each skin keeps its
 * enhancement level in memory, read from the player's row on construction. TryEnhance() checks the
 * cost and raises that level, and UpdateEnhanceProperty() saves it and, for an equipped skin, has
 * RoleSystem rebuild the matching layer.
 */
#include "game/progression/role/skin.h"

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/data_system.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

constexpr int kBaseEnhanceCap = 10;
constexpr int kEnhanceCapPerChapter = 10;

std::vector<Ptr<Skin>>& Catalogue() {
    static std::vector<Ptr<Skin>> skins;
    return skins;
}

}  // namespace

Skin::Skin(Ptr<SkinData> data) : skinData(std::move(data)) {
    ReloadEnhanceLevel();
}

void Skin::Init(const std::vector<Ptr<SkinData>>& datas) {
    Catalogue().clear();
    // Each constructor looks up the player's row, so the player's skin table must be loaded by
    // now.
    for (const Ptr<SkinData>& data : datas) {
        Catalogue().push_back(New<Skin>(data));
    }
    GameLog::LogFormat("皮肤数据：玩家皮肤{0}个，近战{1}个", GetSkins(SkinType::Role).size(),
                       GetSkins(SkinType::MeleeWeapon).size());
}

Ptr<Skin> Skin::GetSkin(int id) {
    for (const Ptr<Skin>& skin : Catalogue()) {
        if (skin->skinData->ID == id) return skin;
    }
    return nullptr;
}

std::vector<Ptr<Skin>> Skin::GetSkins(SkinType type) {
    // Filters a copy of the list, so erasing leaves the catalogue as it is.
    std::vector<Ptr<Skin>> skins = Catalogue();
    std::erase_if(skins, [type](const Ptr<Skin>& skin) { return skin->skinData->type != type; });
    return skins;
}

Ptr<Skin> Skin::GetSkins(SkinType type, int id) {
    Ptr<Skin> skin = GetSkin(id);
    if (skin && skin->skinData->type == type) return skin;

    // Reached for an unknown id and also for a skin of another type; GetSkin() by id alone returns
    // null without logging.
    GameLog::LogErrorFormat("找不到id={0}的皮肤", id);
    return nullptr;
}

Ptr<PlayerSkinData> Skin::PlayerRowOf(int id) {
    return DataSystem::GetPlayerTable<PlayerSkinData>()->Where(
        [id](const PlayerSkinData& row) { return row.skinId == id; });
}

bool Skin::IsUnlock() const {
    return PlayerSystem::Instance().IsUnlockRoleSkin(skinData->ID);
}

bool Skin::IsEquiped() const {
    return PlayerSystem::Instance().IsEquipedSkin(skinData->ID);
}

void Skin::Unlock(const Callback<void(bool, Ptr<SkinData>)>& callBack) {
    PlayerSystem::Instance().UnlockSkin(skinData, callBack);
}

void Skin::EquipSkin() {
    PlayerSystem::Instance().EquipSkin(this);
}

float Skin::CombatScore() const {
    const Ptr<SkinEnhanceData> row = EnhanceRowAt(enhanceLevel);
    // The bonus is a fraction: 0.2 on a base score of 500 gives 600. A level without a row gives
    // the plain base score.
    return (1 + (row ? row->combatAddPercent : 0)) * static_cast<float>(skinData->combatScore);
}

Ptr<SkinEnhanceData> Skin::EnhanceRowAt(int level) const {
    return DataSystem::GetConfigTable<SkinEnhanceData>()->Where(
        [&](const SkinEnhanceData& row) { return row.skinId == skinData->ID && row.level == level; });
}

bool Skin::IsMaxLevel() const {
    const PlayerSystem& player = PlayerSystem::Instance();
    // The cap grows with the player: level 20 and chapter 3 allow 20 + 30 + 10 = 60, and a skin at
    // 60 or above counts as full.
    return enhanceLevel >= player.level() + kEnhanceCapPerChapter * player.maxChapter() + kBaseEnhanceCap;
}

// `level` is the level to be reached, not the current one. Null means that the table has no such
// level.
Ptr<NeedConsumedItems> Skin::GetEnhanceNeedItems(int level) const {
    const Ptr<SkinEnhanceData> row = EnhanceRowAt(level);
    if (!row) return nullptr;

    std::vector<int> goldSoulMithril = TypeCastEx::ToIntList(Split(row->costCurrency, SpliteKey::splite2));
    // Pads missing amounts with zero, so the three reads below stay in range: a lone "100" costs
    // 100 gold, no soul and no mithril.
    goldSoulMithril.resize(3);
    return ItemSystem::Instance().GetNeedItems(row->enhanceMat, goldSoulMithril[0], goldSoulMithril[1],
                                               goldSoulMithril[2]);
}

// The checks come before any change, so a failure leaves level and items untouched, and the code
// names the first thing lacking. With `isUpdateProperty` false only the level in memory rises, and
// the caller must call UpdateEnhanceProperty() to save it.
int Skin::TryEnhance(bool isUpdateProperty) {
    if (IsMaxLevel()) return kAtMaxLevel;
    const Ptr<NeedConsumedItems> cost = GetEnhanceNeedItems(enhanceLevel + 1);
    if (!cost || !PlayerRowOf(skinData->ID)) return kNoNextLevel;
    if (!cost->IsItemsEnough()) return kLacksMaterials;
    if (!cost->IsGoldEnough()) return kLacksGold;
    if (!cost->IsSoulEnough()) return kLacksSoul;
    if (!cost->IsMithrilOreEnough()) return kLacksMithrilOre;

    ++enhanceLevel;
    GameLog::LogFormat("皮肤强化成功：{0},强化前等级：{1}，强化后等级：{2}", skinData->ID, enhanceLevel - 1,
                       enhanceLevel);
    cost->TryConsumeItems(true);
    if (isUpdateProperty) UpdateEnhanceProperty();
    return kEnhanced;
}

void Skin::TryEnhanceMax() {
    // Ends at the first result other than kEnhanced, which the level cap guarantees. Saving once
    // afterwards means one table write and at most one property update, however many levels were
    // gained.
    while (TryEnhance(false) == kEnhanced) {
    }
    UpdateEnhanceProperty();
}

void Skin::UpdateEnhanceProperty() {
    const Ptr<PlayerSkinData> row = PlayerRowOf(skinData->ID);
    if (!row) return;
    row->enhanceLevel = enhanceLevel;
    DataSystem::GetPlayerTable<PlayerSkinData>()->Update(row);

    // A skin that is not worn adds nothing to the figures. For a worn one, RoleSystem reads the
    // level from the catalogue's object, so this has to be that same object for the new level to
    // count.
    if (!row->isEquip) return;
    if (skinData->type == SkinType::Role) {
        RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::Skin);
    } else if (skinData->type == SkinType::MeleeWeapon) {
        RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::MeleeSkin);
    }
}

// Replaces the level in memory with the saved one, so levels gained but not yet saved are lost.
// Without a row it is 0.
void Skin::ReloadEnhanceLevel() {
    const Ptr<PlayerSkinData> row = PlayerRowOf(skinData->ID);
    enhanceLevel = row ? row->enhanceLevel : 0;
}

bool Skin::IsCanExchangeSkin() const {
    return PlayerSystem::Instance().IsCanExChangeSkin(skinData) && !IsUnlock();
}

int Skin::GetHaveFragmentCount() const {
    return PlayerSystem::Instance().GetHaveFragmentCount(skinData);
}

int Skin::GetGeneralCount() const {
    // Looked up by quality, so skins of the same quality draw on one count; no row gives 0.
    const auto row = PlayerSystem::Instance().GetGeneralDataByQuality(skinData->quality);
    return row ? row->count : 0;
}

void Skin::ExchangeSkin() {
    PlayerSystem::Instance().GetSkinBuyFragment(skinData);
}

void Skin::ExchangeFragment(int count) {
    PlayerSystem::Instance().ExchangeGeneralToAppoint(skinData, count);
}

}  // namespace Game
