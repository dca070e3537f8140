/*
 * Runs the triggered effects of weapon and armour entries inside a simulated battle. A test adds
 * its own rows to the packed entry table, puts them on cores or weapons, gives the role a new
 * entry controller with Rebuild, and has the effects built by TakeInHand or a real weapon switch.
 * RunEntries then stands for a moment of the fight, and the outcome is read from the role's data,
 * its buffs and the two records that the fixture fills from events. The order matters: rows first,
 * then cores, then the controller, then the weapon.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/entries/entry_effect.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// The one buff row of the packed tables, which a test rewrites to its needs.
constexpr int kSomeBuff = 18;

// Starts a battle on the given nodes, lets three seconds pass, and only then begins to record
// events, so nothing from the opening is counted.
class BattleEntriesTest : public testing::Test {
protected:
    explicit BattleEntriesTest(std::string_view nodes = Testing::BattleWorld::kQuietNodeFirst) {
        world.SetNodes(std::string(nodes));
        world.Begin();
        Loop::Advance(3);
        EventCenter::AddListener(EventType::Battle, EventID::EntryEffect,
                                 Bind(listener_, [this](Ptr<EntryData> entry) { ++activations[entry->ID]; }));
        EventCenter::AddListener(EventType::Battle, EventID::EntryEffectShow,
                                 Bind(listener_, [this](Ptr<EntryData>, bool isShow) { shows.push_back(isShow); }));
    }

    /// A triggered entry row, in the packed table for the rest of the test.
    static Ptr<EntryData> AddEntry(int id, std::string effect, EntryActiveType moment, EntryLogicType logic,
                                   std::string args, int level = 1, float cd = 0, int buffId = 0) {
        const auto row = New<EntryData>();
        row->ID = id;
        row->effect = std::move(effect);
        row->activeType = moment;
        row->entryLogic = logic;
        row->args = std::move(args);
        row->level = level;
        row->cd = cd;
        row->buffId = buffId;
        row->propertyChangeValueType = PropertyChangeValueType::Value;
        DataSystem::GetConfigTable<EntryData>()->AddRow(row);
        return row;
    }

    static Ptr<EntryInfo> Entry(int id) {
        // The property block is left at its defaults, so the tests see only the triggered effect.
        return New<EntryInfo>(id, EntryGroupType::Equip_Random, RoleChangableProperty());
    }

    static Ptr<ArmorCoreInfo> Core(std::vector<int> entryIds) {
        // Any core will do, because the entries it was created with are cleared and replaced.
        const int coreId = DataSystem::GetConfigTable<ArmorCoreData>()->First()->ID;
        const Ptr<ArmorCoreInfo> core = ItemSystem::Instance().CreateItemInfo<ArmorCoreInfo>(coreId);
        core->entries.clear();
        for (const int id : entryIds)
            core->entries.push_back(Entry(id));
        return core;
    }

    /// Gives the role a fresh controller over these cores, whose effects come with the weapon in hand.
    static BattleEntryCtrl& Rebuild(const std::vector<Ptr<ArmorCoreInfo>>& cores) {
        BattleRole& role = *BattleMediation::role;
        // The old controller is disposed of first, so that its effects do not answer the same
        // events as those of the new one.
        if (role.entryCtrl) role.entryCtrl->Dispose();
        role.entryCtrl = New<BattleEntryCtrl>(&role, &role, &role);
        role.entryCtrl->UpdateArmorEntry(cores);
        return *role.entryCtrl;
    }

    static void TakeInHand() {
        BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
        // Hands the current weapon's entries to the controller directly, without the time a real
        // switch takes. Until this or a switch runs, a rebuilt controller has no effects.
        BattleMediation::role->entryCtrl->UpdateWeaponEntry(equipment.currentWeapon->weaponInfo);
    }

    static void SwitchTo(const Ptr<Weapon4Battle>& weapon) {
        BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
        equipment.OnPlayerOperate(PlayerOperate::SwitchWeapon, {weapon->basicData->ID});
        // Both conditions are awaited, so that no test goes on in the middle of a switch.
        Testing::BattleWorld::WaitUntil(
            [&] { return equipment.currentWeapon == weapon && !equipment.isSwitchingWeapon; }, "the switch");
    }

    static BattleRoleDataCtrl& Data() { return *BattleMediation::role->DataCtrl; }

    Testing::BattleWorld world;
    // Activations by entry id. Reading an id that never ran adds it with 0, so a test can ask for
    // it without a check.
    std::map<int, int> activations;
    // In order of arrival: false when an entry's cool-down begins, true when it is over.
    std::vector<bool> shows;

private:
    // Owner of both bindings. Member initialisers run before the constructor body, so it exists
    // when the listeners are added.
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(BattleEntriesTest, EqualKeysOfTwoCoresMakeOneEffectLedByTheHigherLevelWithTheSummedChance) {
    // The shared key god merges two rows: the row of level 2 leads, and the chances add up to 0.1
    // + 0.1 = 0.2. The Now row is the passive entry.
    AddEntry(9001, "god", EntryActiveType::OnFire, EntryLogicType::EntryLogic_WarGod, "0.1", 1);
    AddEntry(9002, "god", EntryActiveType::OnFire, EntryLogicType::EntryLogic_WarGod, "0.1", 2);
    AddEntry(9003, "now", EntryActiveType::Now, EntryLogicType::EntryLogic_WarGod, "1");
    BattleEntryCtrl& ctrl = Rebuild({Core({9001, 9003}), Core({9002})});
    EXPECT_TRUE(ctrl.GetEntryEffect(EntryActiveType::OnFire).empty()) << "nothing before the first weapon";

    TakeInHand();
    ASSERT_EQ(ctrl.entryEffects().size(), 1u) << "a passive entry has no effect";
    const Ptr<EntryEffect> effect = ctrl.entryEffects().front();
    EXPECT_EQ(effect->entryData->ID, 9002);
    EXPECT_FLOAT_EQ(effect->probability, 0.2f);
    // The returned list is refilled by the next call, so a caller that needs a result for longer
    // must copy it.
    EXPECT_EQ(&ctrl.GetEntryEffect(EntryActiveType::OnFire), &ctrl.GetEntryEffect(EntryActiveType::OnHpHurt))
        << "one list serves every call";
    EXPECT_TRUE(ctrl.GetEntryEffect(EntryActiveType::OnHpHurt).empty());

    TakeInHand();
    EXPECT_EQ(ctrl.entryEffects().size(), 1u) << "a second switch builds no second effect";
}

TEST_F(BattleEntriesTest, AWeaponsEffectRunsOnlyWhileThatWeaponIsInHand) {
    BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
    ASSERT_GE(equipment.weapons.size(), 2u);
    const Ptr<Weapon4Battle> first = equipment.weapons[0];
    const Ptr<Weapon4Battle> second = equipment.weapons[1];
    AddEntry(9011, "k", EntryActiveType::OnFire, EntryLogicType::EntryLogic_WarGod, "1");
    AddEntry(9012, "l", EntryActiveType::OnFire, EntryLogicType::EntryLogic_WarGod, "1");
    // The entries must be on the weapons before the switches, which is when the controller takes
    // them in.
    first->weaponInfo->entries.push_back(Entry(9011));
    second->weaponInfo->entries.push_back(Entry(9012));
    BattleEntryCtrl& ctrl = Rebuild({});

    SwitchTo(first);
    SwitchTo(second);
    // Coming back to the first weapon must reuse its effect, so two effects remain and not three.
    // They stand in the order in which their weapons were first taken up.
    SwitchTo(first);
    ASSERT_EQ(ctrl.entryEffects().size(), 2u);
    EXPECT_TRUE(ctrl.entryEffects()[0]->canRun);
    EXPECT_FALSE(ctrl.entryEffects()[1]->canRun);

    BattleMediation::role->RunEntries(EntryActiveType::OnFire);
    EXPECT_EQ(activations[9011], 1);
    EXPECT_EQ(activations[9012], 0);
}

TEST_F(BattleEntriesTest, ATriggeredEntryDrawnByAPurpleWeaponRunsWhenItsShotsAreSpent) {
    BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
    const Ptr<Weapon4Battle> inHand = equipment.currentWeapon;
    ASSERT_TRUE(inHand);
    const Ptr<WeaponData> purple = DataSystem::GetConfigTable<WeaponData>()->Where([&](const WeaponData& row) {
        return row.quality == Quality::Purple && row.weaponType == inHand->basicData->weaponType;
    });
    ASSERT_TRUE(purple);

    // Five bullets back for every thirty spent; the piece draws it at any of its qualities.
    Ptr<EntryInfo> drawn;
    // Entries are drawn at random, so pieces are created until one has the wanted effect; the
    // bound of 2000 ends the search with a failed assertion instead of a hang.
    for (int i = 0; i < 2000 && !drawn; ++i) {
        const Ptr<WeaponInfo> piece = ItemSystem::Instance().CreateItemInfo<WeaponInfo>(purple->ID);
        for (const Ptr<EntryInfo>& entry : piece->entries) {
            if (entry->entryData && entry->entryData->effect == "t_bullet_5") drawn = entry;
        }
        // The weapon in hand takes over the whole set of the piece that had the entry.
        if (drawn) inHand->weaponInfo->entries = piece->entries;
    }
    ASSERT_TRUE(drawn) << "the pool of a Purple weapon holds the entry";
    Rebuild({});
    TakeInHand();

    const BulletType bullets = inHand->basicData->bulletType;
    // Twenty-nine bullets must not set it off; the thirtieth does and puts the running count back
    // to 0.
    for (int shot = 1; shot < 30; ++shot)
        Data().CostBullet(bullets, 1);
    EXPECT_EQ(activations[drawn->entryData->ID], 0);
    Data().CostBullet(bullets, 1);
    EXPECT_EQ(activations[drawn->entryData->ID], 1);
    EXPECT_EQ(Data().curCostBullet, 0);
}

TEST_F(BattleEntriesTest, TheFightTimerAndTheCoolDownsRunAgainAfterAWinAndARestart) {
    AddEntry(9021, "tick", EntryActiveType::OnFightSeconds, EntryLogicType::EntryLogic_WarGod, "1");
    // A cool-down of 100 seconds outlasts the whole test, so a second activation can only mean
    // that it was cut short.
    AddEntry(9022, "cool", EntryActiveType::OnFire, EntryLogicType::EntryLogic_BulletReplenish6, "1", 1, 100);
    BattleEntryCtrl& ctrl = Rebuild({Core({9021, 9022})});
    TakeInHand();
    BattleMediation::role->RunEntries(EntryActiveType::OnFire);
    ASSERT_EQ(activations[9022], 1);

    BattleFlow::Instance().GameEnd(BattleResult::Win);
    world.WaitForPhase("OnGameEnd Win");
    // Eight seconds are longer than the 7.5 that bring a tick in a running fight, so a timer still
    // alive would show.
    Loop::Advance(8);
    EXPECT_EQ(activations[9021], 0) << "no timer after the end";

    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    // ctrl is a plain reference, so the later steps depend on the restart keeping this controller.
    ASSERT_EQ(BattleMediation::role->entryCtrl.Get(), &ctrl) << "the same role plays again";
    // Drops any ticks that came during the restart.
    activations[9021] = 0;
    Loop::Advance(7.5f);
    EXPECT_EQ(activations[9021], 1);
    Loop::Advance(7);
    EXPECT_EQ(activations[9021], 2);
    BattleMediation::role->RunEntries(EntryActiveType::OnFire);
    EXPECT_EQ(activations[9022], 2) << "the cool-down that game end cut short is over";
}

TEST_F(BattleEntriesTest, TheTwoCoolDownPatternsTreatACoolDownOfNoLengthApart) {
    struct Case {
        EntryLogicType logic;
        float cd;
        int bulletsGiven;
        std::vector<bool> shows;
    };
    // Pattern A (required) does nothing without a cool-down; pattern B (optional) acts and shows nothing.
    const Case cases[] = {
        {EntryLogicType::EntryLogic_BulletReplenish6, 0, 0, {}},
        {EntryLogicType::EntryLogic_BulletReplenish6, 2, 5, {false, true}},
        {EntryLogicType::EntryLogic_RoleSkillCDReduce, 0, 0, {}},
        {EntryLogicType::EntryLogic_RoleSkillCDReduce, 2, 0, {false, true}},
    };
    // Rows stay in the table from case to case, so each case takes an id and an effect key of its
    // own.
    int id = 9030;
    for (const Case& c : cases) {
        ++id;
        AddEntry(id, "cool" + std::to_string(id), EntryActiveType::OnFire, c.logic, "5", 1, c.cd);
        Rebuild({Core({id})});
        TakeInHand();
        shows.clear();
        // Emptied stocks make the final count equal to what the entry gave.
        for (const Ptr<BattleBulletsInfo>& stock : Data().battleBulletsInfos)
            stock->curCount = 0;
        BattleMediation::role->RunEntries(EntryActiveType::OnFire);
        // The second run falls within the cool-down of 2 seconds, so 5 bullets come and not 10;
        // the 2.5 seconds after it let the closing true arrive.
        BattleMediation::role->RunEntries(EntryActiveType::OnFire);
        Loop::Advance(2.5f);
        EXPECT_EQ(Data().GetLeftBulletCount(BulletType::Normal), c.bulletsGiven) << id;
        EXPECT_EQ(shows, c.shows) << id;
    }
}

TEST_F(BattleEntriesTest, BulletsComeOnACriticalHitAlsoWhenItStrikesAWeakPoint) {
    struct Case {
        DamageMode mode;
        int bulletsGiven;
    };
    // A critical hit on a weak point is stored as both flags; it is a critical hit all the same, and counts as one.
    const Case cases[] = {{DamageMode::Normal, 0},
                          {DamageMode::Weak, 0},
                          {DamageMode::Crit, 5},
                          {DamageMode::Crit | DamageMode::Weak, 5}};
    int id = 9040;
    for (const Case& c : cases) {
        ++id;
        AddEntry(id, "crit" + std::to_string(id), EntryActiveType::OnHitMonster,
                 EntryLogicType::EntryLogic_BulletReplenish8, "1_5", 1, 2);
        Rebuild({Core({id})});
        TakeInHand();
        for (const Ptr<BattleBulletsInfo>& stock : Data().battleBulletsInfos)
            stock->curCount = 0;
        // The hit is given only its damage mode and the monster reference is empty: the mode alone
        // decides. It has to be tested as a flag, since Crit | Weak is equal to neither of the
        // two.
        const auto hit = New<DamageInfo_RoleWeapon>();
        hit->damageMode = c.mode;
        BattleMediation::role->RunEntries(EntryActiveType::OnHitMonster, {Ref<FrameMonster>(), hit});
        const BulletType inHand = BattleMediation::role->EquipmentCtrl->currentWeapon->basicData->bulletType;
        EXPECT_EQ(Data().GetLeftBulletCount(inHand), c.bulletsGiven) << EnumName(c.mode);
    }
}

TEST_F(BattleEntriesTest, AmmunitionBoughtWithHealthOrArmourIsGivenOnlyWhenThePriceIsPaid) {
    struct Case {
        const char* name;
        EntryLogicType logic;
        std::string args;
        int hp;
        int armor;
        int hpAfter;
        int armorAfter;
        int bulletsGiven;
    };
    // Maximum health 1000, maximum armour 100. A health price that would leave less than 1 is not paid at all; an
    // armour price takes what the armour lacks from health.
    const Case cases[] = {
        {"health flag, too little health", EntryLogicType::EntryLogic_BulletReplenish7, "0.1_5_1", 80, 50, 80, 50, 0},
        {"health flag", EntryLogicType::EntryLogic_BulletReplenish7, "0.1_5_1", 500, 50, 400, 50, 5},
        {"no armour pays in health", EntryLogicType::EntryLogic_BulletReplenish7, "0.1_5_0", 500, 0, 400, 0, 5},
        {"armour overflows into health", EntryLogicType::EntryLogic_BulletReplenish2, "0.2_5_0", 500, 5, 485, 0, 5},
        {"low weapon, too little health", EntryLogicType::EntryLogic_BulletReplenish2, "0.1_5_1", 100, 5, 100, 5, 0},
    };
    // In the table above the args give a share, a number of bullets and a flag. A health price of
    // 0.1 is 100 of 1000, so 500 falls to 400, while 80 or 100 is too little. An armour price of
    // 0.2 is 20 of 100: 5 come from armour and 15 from health, leaving 485.
    int id = 9050;
    for (const Case& c : cases) {
        ++id;
        AddEntry(id, "price" + std::to_string(id), EntryActiveType::OnFire, c.logic, c.args, 1, 2);
        Rebuild({Core({id})});
        TakeInHand();
        BattleRole& role = *BattleMediation::role;
        role.RemoveGod();
        // The prices are shares of the maxima, so these are fixed too and not left to the role's
        // own equipment.
        Data().roleProperty.SetMaxHp(1000);
        Data().roleProperty.SetMaxArmor(100);
        Data().curHp = c.hp;
        Data().CurArmor = c.armor;
        for (const Ptr<BattleBulletsInfo>& stock : Data().battleBulletsInfos)
            stock->curCount = 0;
        const BulletType inHand = role.EquipmentCtrl->currentWeapon->basicData->bulletType;

        // Run is called on the effect itself and returns true even when the price is not paid, so
        // a refusal shows only in the amounts below.
        EXPECT_TRUE(role.entryCtrl->GetEntryEffect(EntryActiveType::OnFire).front()->Run({})) << c.name;
        EXPECT_EQ(Data().curHp, c.hpAfter) << c.name;
        EXPECT_EQ(Data().CurArmor, c.armorAfter) << c.name;
        EXPECT_EQ(Data().GetLeftBulletCount(inHand), c.bulletsGiven) << c.name;
    }
}

TEST_F(BattleEntriesTest, AWarriorAt35PercentHealthStacksItsBuffThreeTimes) {
    const Ptr<BuffData> buff = BuffSystem::Instance().GetBuffDataById(kSomeBuff);
    // Ten layers leave room above the three expected, so the limit cannot be what stops the count.
    buff->maxLayers = 10;
    buff->duration = 0;
    buff->propertyOwner = PropertyOwner::Role;
    AddEntry(9041, "warrior", EntryActiveType::OnHpHurt, EntryLogicType::EntryLogic_Warrior, "0.2", 1, 0, kSomeBuff);
    AddEntry(9042, "nobody", EntryActiveType::OnHpHurt, EntryLogicType::EntryLogic_Warrior, "0", 1, 0, kSomeBuff);
    Rebuild({Core({9041, 9042})});
    TakeInHand();

    const int maxHp = Data().roleProperty.r_maxHp;
    // At 35 percent health 65 percent is missing, and 0.65 / 0.2 = 3.25 gives three full layers.
    Data().ChangeCurHp(ChangeDataType::Add, true, static_cast<float>(maxHp) * 0.35f);
    BattleMediation::role->RunEntries(EntryActiveType::OnHpHurt);
    ASSERT_EQ(BattleMediation::role->buffCtrl->buffList.size(), 1u);
    EXPECT_EQ(BattleMediation::role->buffCtrl->buffList.front()->curLayers, 3);
    EXPECT_EQ(activations[9042], 0) << "a share of 0 gives nothing rather than counting without end";
}

TEST_F(BattleEntriesTest, AFightStartBuffLastsUntilTheArmourFirstBreaksAlsoAfterARestart) {
    BuffData& buff = *BuffSystem::Instance().GetBuffDataById(kSomeBuff);
    buff.duration = 0;
    buff.propertyOwner = PropertyOwner::Role;
    AddEntry(9061, "opening", EntryActiveType::OnFightStart, EntryLogicType::EntryLogic_AddDamageOnFightStart, "1", 1,
             0, kSomeBuff);
    BattleEntryCtrl& ctrl = Rebuild({Core({9061})});
    TakeInHand();
    BattleRole& role = *BattleMediation::role;
    for (int play = 0; play < 2; ++play) {
        role.RunEntries(EntryActiveType::OnFightStart);
        EXPECT_TRUE(role.buffCtrl->IsHaveBuff(kSomeBuff)) << play;
        EventCenter::SendEvent(EventType::Battle, EventID::OnArmorBreak);
        EXPECT_FALSE(role.buffCtrl->IsHaveBuff(kSomeBuff)) << play;
        // Dispose and OnRestart stand for the end of a battle and its restart on the same
        // controller; the second pass shows that the effect listens for the armour break again.
        ctrl.Dispose();
        ctrl.OnRestart();
    }
}

TEST_F(BattleEntriesTest, SurvivalEntriesTogetherHoldTheHealthOnceForItsSecondsInABattle) {
    // Different keys keep the two entries from merging, so two effects compete for the one rescue.
    AddEntry(9071, "survive_a", EntryActiveType::OnHpZero, EntryLogicType::EntryLogic_Survival, "3_1");
    AddEntry(9072, "survive_b", EntryActiveType::OnHpZero, EntryLogicType::EntryLogic_Survival, "3_1");
    Rebuild({Core({9071}), Core({9072})});
    TakeInHand();
    BattleRole& role = *BattleMediation::role;
    // The role must not be in the God state beforehand, or finding it there afterwards would prove
    // nothing.
    role.RemoveGod();

    role.RunEntries(EntryActiveType::OnHpZero);
    EXPECT_EQ(Data().curHp, 1);
    EXPECT_TRUE(role.ContainsState(RoleState::God));
    // The sum is checked because either entry may be the one that acts.
    EXPECT_EQ(activations[9071] + activations[9072], 1) << "one of them, once";
    Loop::Advance(3.5f);
    EXPECT_FALSE(role.ContainsState(RoleState::God));
    role.RunEntries(EntryActiveType::OnHpZero);
    EXPECT_EQ(activations[9071] + activations[9072], 1) << "not twice in one battle";
}

TEST_F(BattleEntriesTest, AOneHitShieldIsRaisedOnlyWhenTheRoleHasNone) {
    AddEntry(9081, "shield", EntryActiveType::OnFire, EntryLogicType::EntryLogic_RoleGodOnce, "");
    Rebuild({Core({9081})});
    TakeInHand();
    // Starts without a shield, whatever the opening of the battle left behind.
    Data().isGod = false;
    BattleRole& role = *BattleMediation::role;

    role.RunEntries(EntryActiveType::OnFire);
    EXPECT_TRUE(Data().isGod);
    role.RunEntries(EntryActiveType::OnFire);
    EXPECT_EQ(activations[9081], 1) << "not again while the shield stands";
    // Clearing the flag stands for the shield being used up by a hit.
    Data().isGod = false;
    role.RunEntries(EntryActiveType::OnFire);
    EXPECT_TRUE(Data().isGod);
    EXPECT_EQ(activations[9081], 2);
}

TEST_F(BattleEntriesTest, ADanceOfDeathReadiesTheSprintAgainThenRestsForItsCoolDown) {
    AddEntry(9111, "dance", EntryActiveType::OnFire, EntryLogicType::EntryLogic_DeadDance, "1", 1, 3);
    Rebuild({Core({9111})});
    TakeInHand();
    RoleSkill& sprint = *BattleMediation::role->SkillCtrl->phaseSprint;
    // The sprint is started anew in each pass. The second pass comes one second after the first,
    // inside the entry's cool-down of 3, so the sprint is left cooling.
    for (const bool ready : {true, false}) {
        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::PhaseSprint);
        ASSERT_TRUE(sprint.isCooling);
        BattleMediation::role->RunEntries(EntryActiveType::OnFire);
        EXPECT_EQ(sprint.isCooling, !ready) << (ready ? "the first time" : "within its cool-down");
        Loop::Advance(1);
    }
    EXPECT_EQ(activations[9111], 1);
}

/// Two zombies two units apart, behind the role, so that its weapon leaves them be.
class BattleEntriesAmongZombiesTest : public BattleEntriesTest {
protected:
    // The zombies differ only in x, 0 against 2, and that distance is what the area test measures
    // its reach against.
    BattleEntriesAmongZombiesTest()
        : BattleEntriesTest(R"([{"taskInfos": [{"condition": "KillAllMonster"}],
            "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_-20", "angle": "0_0_0"},
                         {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "2_0_-20", "angle": "0_0_0"}]}]},
            {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])") {
        zombies = Testing::BattleWorld::WaitForMonsters(2);
    }

    // Describes a hit on the monster's body without dealing it: the monster it is made for keeps
    // its health. The subtype names the element.
    static Ptr<DamageInfo> Hit(FrameMonster& monster, std::string subType) {
        const Ref<DamagePart> body = monster.View->MonoComponent->GetDamagePart(MonsterPart::Body);
        return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, body, DamageType::None, std::move(subType), 1,
                                                               Vector3(0), 0);
    }

    std::vector<Ptr<FrameMonster>> zombies;
};

TEST_F(BattleEntriesAmongZombiesTest, AnAreaHitSparesTheMonsterAtItsCentreAndThoseOutOfReach) {
    AddEntry(9091, "wide", EntryActiveType::OnHitMonster, EntryLogicType::EntryLogic_RangeHurt,
             "4_Explosion_Flame_100");
    AddEntry(9092, "narrow", EntryActiveType::OnHitMonster, EntryLogicType::EntryLogic_RangeHurt,
             "1_Explosion_Flame_100");
    const float centre = zombies[0]->RunData->curHp;
    const float neighbour = zombies[1]->RunData->curHp;
    // The neighbour stands 2 units away, within a reach of 4 but not of 1. The wide entry takes
    // 100 from it. Health is not restored between the passes, so the narrow entry, which must take
    // nothing, is expected to leave the same neighbour - 100.
    for (const auto& [entryId, expected] : {std::pair(9091, neighbour - 100), std::pair(9092, neighbour - 100)}) {
        Rebuild({Core({entryId})});
        TakeInHand();
        BattleMediation::role->RunEntries(EntryActiveType::OnHitMonster,
                                          {Ref<FrameMonster>(zombies[0]), Hit(*zombies[0], "")});
        EXPECT_FLOAT_EQ(zombies[0]->RunData->curHp, centre) << entryId << ": the centre";
        EXPECT_FLOAT_EQ(zombies[1]->RunData->curHp, expected) << entryId << ": its neighbour";
    }
}

TEST_F(BattleEntriesAmongZombiesTest, AnElementsBuffComesOnlyWithAHitOfThatElement) {
    BuffData& buff = *BuffSystem::Instance().GetBuffDataById(kSomeBuff);
    buff.duration = 0;
    buff.propertyOwner = PropertyOwner::Role;
    AddEntry(9101, "flame", EntryActiveType::OnHitMonster, EntryLogicType::EntryLogic_AddBuffByDamageType, "Flame", 1,
             5, kSomeBuff);
    Rebuild({Core({9101})});
    TakeInHand();
    BattleRole& role = *BattleMediation::role;

    role.RunEntries(EntryActiveType::OnHitMonster, {Ref<FrameMonster>(zombies[0]), Hit(*zombies[0], "Toxic")});
    EXPECT_FALSE(role.buffCtrl->IsHaveBuff(kSomeBuff));
    // The argument list ends after the monster, so the effect has to cope with a missing hit.
    role.RunEntries(EntryActiveType::OnHitMonster, {Ref<FrameMonster>(zombies[0])});
    EXPECT_FALSE(role.buffCtrl->IsHaveBuff(kSomeBuff)) << "no hit, no element";
    role.RunEntries(EntryActiveType::OnHitMonster, {Ref<FrameMonster>(zombies[0]), Hit(*zombies[0], "Flame")});
    EXPECT_TRUE(role.buffCtrl->IsHaveBuff(kSomeBuff));
    // Only the matching hit starts the cool-down; the two refused runs leave no record.
    EXPECT_EQ(shows, std::vector<bool>({false})) << "its cool-down has begun";
}

TEST_F(BattleEntriesTest, AnEntryWithoutAnEffectClassIsLoggedAndLeftOut) {
    // EntryLogicType{} is the zero value, for which no effect class exists.
    AddEntry(9051, "none", EntryActiveType::OnFire, EntryLogicType{}, "1");
    Rebuild({Core({9051})});
    GameLog::SetEnable(true);
    // Logging is switched on and the capture begun before TakeInHand, where effects are built and
    // the error is raised.
    Testing::ExpectedErrors errors;
    TakeInHand();
    EXPECT_TRUE(BattleMediation::role->entryCtrl->entryEffects().empty());
    EXPECT_EQ(errors.Take().size(), 1u);
}

}  // namespace
}  // namespace Game
