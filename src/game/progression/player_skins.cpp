/*
 * Keeps track of which skins the player owns, tries and wears, with player rows looked up by skin
 * id. No row means neither owned nor on trial, a row with isFreeTrial set is a trial, and other
 * rows are owned for good. Buying runs through UnlockSkin into GetSkin, which chooses between a
 * refund and a grant. Wearing runs through EquipSkin, which moves the saved mark and then updates
 * the player's current skin. EndSkinTrial deletes a trial row again and falls back to a default
 * skin if it was worn.
 */
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/new_player.h"
#include "game/engagement/achievement_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/shop/month_card_system.h"

namespace Game {
namespace {

/// A skin that is already owned gives back its price divided by this.
constexpr int kDuplicateRefundDivisor = 50;

Ptr<Table<PlayerSkinData>> SkinTable() {
    return DataSystem::GetPlayerTable<PlayerSkinData>();
}

// Fields not set here keep their defaults. OwnForGood relies on that: it inserts the row as it is,
// and IsUnlockRoleSkin then has to find it unmarked as a trial.
Ptr<PlayerSkinData> NewSkinRow(int skinId, SkinType type) {
    const auto row = New<PlayerSkinData>();
    row->skinId = skinId;
    row->type = type;
    return row;
}

int DefaultSkinOf(SkinType type) {
    switch (type) {
        case SkinType::MeleeWeapon:
            return NewPlayer::kMeleeWeaponSkin;
        case SkinType::Booth:
            return NewPlayer::kBooth;
        case SkinType::BattleEndAnimation:
            return NewPlayer::kBattleEndAnimation;
        case SkinType::Role:
            break;
    }
    return NewPlayer::kRoleSkin;
}

// Keeps one worn row per skin type. The old mark is cleared before the new one is set, so
// equipping the skin already worn ends with its mark still on. In the other order the search could
// find the new row and clear it.
void MoveWornMarkTo(const SkinData& skin) {
    const auto worn =
        SkinTable()->Where([&](const PlayerSkinData& row) { return row.type == skin.type && row.isEquip; });
    if (worn) {
        worn->isEquip = false;
        SkinTable()->Update(worn);
    }

    if (!Skin::PlayerRowOf(skin.ID)) SkinTable()->Insert(NewSkinRow(skin.ID, skin.type));
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(skin.ID);
    row->isEquip = true;
    row->redDotState = RedDotState::Clicked;
    SkinTable()->Update(row);
}

void OwnForGood(const SkinData& skin) {
    // A trial row becomes an owned one in place, so its worn mark and enhance level stay.
    if (const Ptr<PlayerSkinData> trial = Skin::PlayerRowOf(skin.ID)) {
        trial->isFreeTrial = false;
        SkinTable()->Update(trial);
    } else {
        SkinTable()->Insert(NewSkinRow(skin.ID, skin.type));
    }
}

void RefundDuplicate(const SkinData& skin) {
    // Integer division drops the remainder: a price of 680 gives 13, and a price below 50 gives 0.
    const int soul = skin.price / kDuplicateRefundDivisor;
    GameLog::LogFormat("重复皮肤转换为金币：{0}", soul);
    EventCenter::SendEvent(EventType::UI, EventID::ShowSkin2SkinFragmentTips, soul);
    PlayerSystem::Instance().AddCurrency(soul, 0, 0, 0);
}

void GrantGift(const SkinData& skin) {
    if (skin.giftItem <= 0) return;
    if (const auto reward = Reward::CreateReward(skin.giftItem, RewardFrom::Other)) reward->GetReward();
}

}  // namespace

bool PlayerSystem::IsUnlockRoleSkin(int id) const {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(id);
    return row && !row->isFreeTrial;
}

bool PlayerSystem::IsFreeTrialRoleSkin(int id) const {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(id);
    return row && row->isFreeTrial;
}

bool PlayerSystem::IsEquipedSkin(int id) const {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(id);
    return row && row->isEquip;
}

int PlayerSystem::GetSkinEnhanceLevel(const Ptr<Skin>& skin) const {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(skin->skinData->ID);
    return row ? row->enhanceLevel : 0;
}

Ptr<SkinData> PlayerSystem::GetRoleSkinData(int skinId) const {
    return DataSystem::GetConfigTable<SkinData>()->Where([skinId](const SkinData& row) { return row.ID == skinId; });
}

void PlayerSystem::EquipSkin(const Ptr<Skin>& skin) {
    const SkinData& data = *skin->skinData;
    MoveWornMarkTo(data);

    RoleSystem& role = RoleSystem::Instance();
    switch (data.type) {
        case SkinType::Role:
            SetCurSkin(data.ID);
            role.UpdateProperty(RolePropertyChangedType::Skin);
            role.TryUpdateSkinSkill();
            break;
        case SkinType::MeleeWeapon:
            SetCurMeleeWeaponSkin(data.ID);
            role.UpdateProperty(RolePropertyChangedType::MeleeSkin);
            break;
        case SkinType::Booth:
            SetCurBooth(data.ID);
            break;
        case SkinType::BattleEndAnimation:
            SetCurAnimation(data.ID);
            break;
    }
}

void PlayerSystem::UnlockSkin(const Ptr<SkinData>& data, const Callback<void(bool, Ptr<SkinData>)>& callBack) {
    // Types other than Role are all reported as skin_weapon, booths and battle-end animations
    // included.
    const char* reason = data->type == SkinType::Role ? "skin_role" : "skin_weapon";
    // The price and the skin with its gift reach the save together.
    const TableWriteGroup paidWithTheSkin;
    if (!TryCostCurrency(CurrencyType::SoulFragment, data->price, nullptr, reason)) {
        GameLog::LogFormat("灵魂石不够，现有：{0}，需要：{1}", playerData()->soulFragment, data->price);
        callBack(false, nullptr);
        return;
    }

    GetSkin(data, true);
    callBack(true, data);
    if (!data->sdkName.empty()) Analytics::Report("skin_buy", {{"skin_name", data->sdkName}});
}

// Grants a skin or, for one already owned for good, pays only the refund: no equip, no gift and no
// achievement progress. A trial does not count as owned, so a player who gets a skin while trying
// it takes the full path.
void PlayerSystem::GetSkin(const Ptr<SkinData>& skinData, bool isEquip) {
    if (IsUnlockRoleSkin(skinData->ID)) {
        RefundDuplicate(*skinData);
        return;
    }

    // Must follow the check above, which would otherwise take the new row for a duplicate.
    OwnForGood(*skinData);
    if (isEquip) EquipSkin(Skin::GetSkins(skinData->type, skinData->ID));
    GrantGift(*skinData);

    AchievementSystem& achievements = AchievementSystem::Instance();
    if (skinData->quality == Quality::Red) {
        achievements.UpdateAchievement(AchievementSubType::AchievementCollectSkin, {Quality::Red, 1});
        StatisticsSystem::Instance().UpdateData(StatisticsType::RedSkinCount, 1);
    }
    ExChangeMoney(skinData);
    achievements.UpdateAchievement(AchievementSubType::AchievementHaveSkin, {1});
}

void PlayerSystem::FreeTrialSkin(const Ptr<SkinData>& skinData) {
    // An existing row of either kind stops this, so an owned skin is not turned into a trial and a
    // running trial is not started twice.
    if (Skin::PlayerRowOf(skinData->ID)) return;

    const auto row = NewSkinRow(skinData->ID, skinData->type);
    row->isFreeTrial = true;
    SkinTable()->Insert(row);
}

void PlayerSystem::EndSkinTrial(int skinId) {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(skinId);
    // A skin gained for good during its trial has lost the flag in OwnForGood, so it survives the
    // end of the trial.
    if (!row || !row->isFreeTrial) return;

    // The row leaves the table before the default skin is put on, so MoveWornMarkTo does not find
    // it as the worn one. The local pointer keeps it readable for the isEquip and type reads
    // below.
    SkinTable()->Delete(row);
    if (const Ptr<Skin> skin = Skin::GetSkin(skinId)) skin->ReloadEnhanceLevel();
    if (!row->isEquip) return;

    const int defaultSkin = DefaultSkinOf(row->type);
    EquipSkin(Skin::GetSkins(row->type, defaultSkin));
    GameLog::LogFormat("送的皮肤被删掉了，替换为默认皮肤{0}", defaultSkin);
}

void PlayerSystem::DeleteRoleSkin(MonthCardType monthCardType) {
    const auto card = MonthCardSystem::Instance().GetMonthCard(monthCardType);
    if (!card) return;
    for (const int skinId : TypeCastEx::ToIntList(card->freeTrialSkin)) {
        EndSkinTrial(skinId);
    }
}

void PlayerSystem::CheckSkin() {
    // Older saves were made before these two types existed.
    for (const SkinType type : {SkinType::Booth, SkinType::BattleEndAnimation}) {
        if (Skin::PlayerRowOf(DefaultSkinOf(type))) continue;

        const auto row = NewSkinRow(DefaultSkinOf(type), type);
        // The default is worn only if the type has no row at all, so a skin already chosen keeps
        // its mark. The search has to run before the insert, or it would find the new row itself.
        row->isEquip = !SkinTable()->Where([type](const PlayerSkinData& other) { return other.type == type; });
        row->redDotState = RedDotState::Clicked;
        SkinTable()->Insert(row);
    }
}

}  // namespace Game
