#include <gtest/gtest.h>

#include "framework/core/log/game_log.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/entry_system.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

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

    RoleChangableProperty base;
    for (const auto& field : RoleChangableProperty::Fields()) {
        field.Put(base, 1000);
    }

    const auto entries = DataSystem::GetConfigTable<EntryData>()->WhereList(
        [](const EntryData& row) { return row.activeType == EntryActiveType::Now; });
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
        if (const auto passive = skill.As<RoleSkill_Passive>()) {
            EXPECT_TRUE(ChangesSomething(passive->entryProperty())) << "skill " << skill->skillData->ID;
        }
    }
}

}  // namespace
}  // namespace Game
