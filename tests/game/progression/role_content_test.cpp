/*
 * Starts the game on its packaged tables and checks content that can only be judged by running it
 * through the real systems. One test builds entries, skins and passive skills and looks for a
 * change in the role's properties, another walks the level table and then ranks a player up six
 * times, and the last compares the entry pools of weapons and armour cores with the entry table
 * before drawing real pieces. Each test starts its own game first, because the tables and the
 * system singletons are read through it. Messages carry the row's id or level, so a failure points
 * to the row at fault.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/type.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/role_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/entry_system.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

using TypeCastEx::ToInt;

// Compares the layer with a default one. A text whose property name or number has no effect leaves
// the layer unchanged, so the list of differences is empty.
bool ChangesSomething(const RoleChangableProperty& layer) {
    return !RoleSystem::GetChangeProperty({}, layer).differences.empty();
}

/// The packer cannot check the property names and numbers inside these texts.
TEST(RoleContentTest, EveryEntrySkinAndPassiveSkillOfThePackageHasAnEffect) {
    Testing::StartedGame game;
    game.Start();
    GameLog::SetEnable(true);
    const RoleSystem& role = RoleSystem::Instance();
    EXPECT_TRUE(role.GetRoleSkill(RoleSkillName::RoleSkill_PhaseSprint));

    // Every property starts at 1000, because a percentage of zero is zero: 10% of 1000 shows up as
    // 100, while on an empty base the entry would seem to do nothing.
    RoleChangableProperty base;
    for (const auto& field : RoleChangableProperty::Fields()) {
        field.Put(base, 1000);
    }

    // Other entries wait for a trigger, so only those active at once are expected to change
    // properties here.
    const auto entries = DataSystem::GetConfigTable<EntryData>()->WhereList(
        [](const EntryData& row) { return row.activeType == EntryActiveType::Now; });
    // Without this, an empty table would let the loop below pass without checking anything.
    EXPECT_FALSE(entries.empty());
    for (const Ptr<EntryData>& row : entries) {
        const auto entry = EntrySystem::Instance().CreateEntryById(row->ID, EntryGroupType::Function, base);
        EXPECT_TRUE(ChangesSomething(entry->entryProperty)) << "entry " << row->ID;
    }

    for (const SkinType type : {SkinType::Role, SkinType::MeleeWeapon}) {
        for (const Ptr<Skin>& skin : Skin::GetSkins(type)) {
            const int id = skin->skinData->ID;
            EXPECT_TRUE(ChangesSomething(RoleSkinProperty().InitProperty(base, id, 1))) << "skin " << id;
        }
    }

    for (const Ptr<RoleSkill>& skill : role.roleSkills) {
        // The cast gives null for skills that are not passive, and those are skipped.
        if (const auto passive = skill.As<RoleSkill_Passive>()) {
            EXPECT_TRUE(ChangesSomething(passive->entryProperty())) << "skill " << skill->skillData->ID;
        }
    }
}

/// The level table's increments are positional ("level_gold_diamond_king"), which the packer cannot check.
void ExpectFourPartIncrements(const RoleUpgradData& row) {
    int checked = 0;
    // The fields are found by reflection, so a new column with one of these prefixes is checked
    // without a change here. A text such as 50_100_200_300 has the four parts, and an empty one is
    // allowed and skipped.
    for (const Field& field : Engine::Type::Of(typeid(RoleUpgradData)).Fields()) {
        const bool isIncrement =
            field.name == "combatScore" || field.name.starts_with("r_") || field.name.starts_with("w_");
        const std::string text = field.Get(row).ToString();
        if (!isIncrement || text.empty()) continue;
        EXPECT_EQ(Split(text, SpliteKey::splite1).size(), 4u) << "level " << row.level << ", " << field.name;
        ++checked;
    }
    // At least two filled columns are needed, so a row with nothing but a combat score fails.
    EXPECT_GT(checked, 1) << "level " << row.level << " raises nothing";
}

/// Gives the player what the rank-up costs, and puts them on the rank's top level.
void PrepareRankUp(PlayerSystem& player, RankType way) {
    // The level is set first and directly, without earning experience. The cost is then read for
    // the rank the player holds now, so call this again before each rank-up.
    player.playerData()->curLevel = player.GetMaxLevel(player.rank());
    const Ptr<NeedConsumedItems> cost = player.GetRankUpNeedItemInfos(way);
    BackPackSystem::Instance().TryAddItem(cost->itemInfos, nullptr);
    player.AddCurrency(0, cost->gold, 0, 0);
}

TEST(RoleContentTest, EveryRankHasOneTopLevelWhoseRankUpCanBePaidAndTaken) {
    Testing::StartedGame game;
    game.Start();
    GameLog::SetEnable(true);
    PlayerSystem& player = PlayerSystem::Instance();

    std::map<RoleRank, int> topLevels;
    int expectedLevel = 1;
    // Levels must run 1, 2, 3 and so on in table order, since expectedLevel moves on by one for
    // every row.
    for (const Ptr<RoleUpgradData>& row : player.roleUpgradDatas()) {
        EXPECT_EQ(row->level, expectedLevel++) << "levels follow one another";
        if (row->isRankUp) ++topLevels[row->roleRank];
        ExpectFourPartIncrements(*row);
    }
    for (int rank = ToInt(RoleRank::Soldier); rank <= ToInt(RoleRank::OldGod); ++rank) {
        // Indexing the map gives 0 for a rank that no row marked, so a missing top level fails
        // just as a double one does.
        EXPECT_EQ(topLevels[static_cast<RoleRank>(rank)], 1) << "rank " << rank;
    }

    // Each way is taken twice, and every step starts from the rank that the one before it reached.
    for (const RankType way :
         {RankType::Gold, RankType::Diamond, RankType::King, RankType::Gold, RankType::Diamond, RankType::King}) {
        const RoleRank before = player.rank();
        const int points = player.divineSkillCount();
        PrepareRankUp(player, way);
        // Stays empty if the callback does not run before TryRankUp returns, and then the
        // comparison with None fails. That check is an ASSERT because later steps make no sense
        // from the wrong rank.
        std::optional<RankUpFailedReason> reason;
        player.TryRankUp(way, Unowned([&](RankUpResult, RankUpFailedReason why) { reason = why; }));
        ASSERT_EQ(reason, RankUpFailedReason::None) << "from rank " << ToInt(before);
        EXPECT_EQ(ToInt(player.rank()), ToInt(before) + 1);
        EXPECT_GT(player.divineSkillCount(), points) << "from rank " << ToInt(before);
    }
    // After six rank-ups even a full purse would not help: the refusal names the rank itself.
    EXPECT_EQ(player.GetRankUpFailedReason(RankType::King), RankUpFailedReason::Rank);
}

/// Every quality and effect that a piece with entries can draw needs its own row, or the draw logs and loses that
/// entry. The triggered effects are in the pools from Purple on.
template <typename Row>
void ExpectDrawableEntries(int& triggeredPools) {
    const auto entries = DataSystem::GetConfigTable<EntryData>();
    for (const Ptr<Row>& row : DataSystem::GetConfigTable<Row>()->Rows()) {
        // A piece lacking any of these three columns is not expected to draw entries.
        if (row->entrySlot.empty() || row->entryQuality.empty() || row->entryEffect.empty()) continue;
        std::vector<Quality> qualities;
        // Only the first number of each choice is the quality. The minimum column below adds its
        // numbers to the same list, and a repeated quality merely repeats a lookup.
        for (const std::string& choice : Split(row->entryQuality, SpliteKey::splite4))
            qualities.push_back(static_cast<Quality>(ToInt(Split(choice, SpliteKey::splite1).front())));
        for (const std::string& token : Split(row->leastEntryCountAndQuality, SpliteKey::splite1))
            if (!token.empty()) qualities.push_back(static_cast<Quality>(ToInt(token)));

        int triggered = 0;
        for (const std::string& effect : Split(row->entryEffect, SpliteKey::splite4)) {
            for (const Quality quality : qualities) {
                const auto entry = entries->Where(
                    [&](const EntryData& data) { return data.quality == quality && data.effect == effect; });
                // The row is used on the next line, so the check has to stop here. ASSERT needs a
                // function that returns void, which is why the count goes out through a reference.
                ASSERT_TRUE(entry) << "piece " << row->ID << " draws " << effect << " at " << static_cast<int>(quality);
                if (entry->activeType != EntryActiveType::Now) ++triggered;
            }
        }
        // This holds in both directions: from Purple on a pool must contain a triggered effect,
        // and below Purple it must contain none.
        EXPECT_EQ(triggered > 0, row->quality >= Quality::Purple) << "piece " << row->ID;
        if (triggered > 0) ++triggeredPools;
    }
}

bool HasTriggeredEntry(const IEquipmentInfo& item) {
    // An entry without its config row counts as not triggered.
    return std::ranges::any_of(item.entries, [](const Ptr<EntryInfo>& entry) {
        return entry->entryData && entry->entryData->activeType != EntryActiveType::Now;
    });
}

TEST(RoleContentTest, PurpleAndBetterPiecesDrawTriggeredEntriesAndLowerOnesNever) {
    Testing::StartedGame game;
    game.Start();
    int weaponPools = 0;
    int corePools = 0;
    ExpectDrawableEntries<WeaponData>(weaponPools);
    ExpectDrawableEntries<ArmorCoreData>(corePools);
    EXPECT_GT(weaponPools, 0);
    EXPECT_GT(corePools, 0);

    const auto pieceOf = [](Quality quality) {
        return DataSystem::GetConfigTable<WeaponData>()->Where(
            [quality](const WeaponData& row) { return row.quality == quality && !row.entrySlot.empty(); });
    };
    const Ptr<WeaponData> purple = pieceOf(Quality::Purple);
    const Ptr<WeaponData> blue = pieceOf(Quality::Blue);
    ASSERT_TRUE(purple && blue);
    bool purpleDrewOne = false;
    // Draws are random, so it takes up to 100 pieces and stops at the first hit. If one piece in
    // ten had such an entry, all 100 would miss about 3 times in 100,000.
    for (int i = 0; i < 100 && !purpleDrewOne; ++i)
        purpleDrewOne = HasTriggeredEntry(*ItemSystem::Instance().CreateItemInfo<WeaponInfo>(purple->ID));
    EXPECT_TRUE(purpleDrewOne);
    // Here every piece has to be free of triggered entries, so the loop runs in full and stops
    // only on a failure.
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(HasTriggeredEntry(*ItemSystem::Instance().CreateItemInfo<WeaponInfo>(blue->ID)));
}

}  // namespace
}  // namespace Game
