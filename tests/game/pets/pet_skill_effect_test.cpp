/*
 * Checks the shots that pets fire, first alone and then against the game's packed content. The
 * fixture mounts a shot, a bomb and a burst as XML; Allocate takes a shot from its pool for a pet
 * and a skill, and Play sends it off. Contacts are reported by calling OnTriggerEnter directly,
 * and a HitRecorder above the touched collider keeps what arrives. The last two tests start the
 * whole game and compare the enum names, skill rows and tree leaves with its assets.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/behaviour_tree/bt_graph.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/pet_enums.h"
#include "game/data/properties/monster_property.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet_bt_nodes.h"
#include "game/pets/pet_skill.h"
#include "game/pets/pet_skill_effect.h"
#include "game/pets/pet_world.h"
#include "game/role/damage/damage_info.h"
#include "game/support/started_game.h"
#include "support/test_assets.h"

namespace Game {
namespace {

/// Keeps every hit it takes.
class HitRecorder final : public Component, public IDamagable {
public:
    Ref<IAgent> agent() const override { return nullptr; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return &Owner(); }
    bool canHurt() const override { return true; }
    // Takes over the damage info, so a test can still read it after the shot has ended.
    void OnHurt(Ptr<DamageInfo> damageInfo) override { hits.push_back(std::move(damageInfo)); }
    // Leaves explosion hits uncounted. The fixture's shots carry DamageType::Explosion, so a
    // recorded hit also shows that they arrive by OnHurt.
    void OnExplosionHurt(Ptr<DamageInfo>) override {}

    std::vector<Ptr<DamageInfo>> hits;
};

/// A pet whose figures deal 10, with a skill of factor 1.5 (so damage 15; the row's 36 is only shown) that shoots
/// "PetSkill_TestShot" (hits the Monster layer) or "PetSkill_TestBomb" (the same, bursting at every contact).
class PetSkillEffectTest : public PetWorld {
protected:
    PetSkillEffectTest() {
        // Mounted before the first shot is allocated, since the pools load these prefabs by name.
        Testing::MountAssets(
            {{"PetSkill_TestShot.xml", "<Object script='PetSkillEffect' aliveDuration='5' layerMask='Monster'/>"},
             {"PetSkill_TestBomb.xml",
              "<Object script='PetSkillEffect' aliveDuration='5' layerMask='Monster' isBomb='true' "
              "effectBomb='Particle_TestBurst'/>"},
             {"Particle_TestBurst.xml", "<SceneEffect><FxImpact size='1'/></SceneEffect>"}});
        StartPets();
        pet->curBattlePet = Hatched(kGreenEgg);
        pet->curBattlePet->petProperty.damage = 10;
        const auto row = New<PetSkillData>();
        row->damage = 36;
        row->damageFac = 1.5f;
        row->damageType = DamageType::Explosion;
        row->damageSubType = "Explosion_Bullet";
        row->effect = "PetSkill_TestShot";
        skill = New<PetBuffSkill>(row, pet);
    }

    /// A collider on that layer, under a parent that records hits when `isTarget`.
    static Ref<Collider> Body(const std::string& layer, bool isTarget, Ref<HitRecorder>* recorder = nullptr) {
        const Ref<SceneObject> root = SceneObject::Create("Body");
        if (isTarget) {
            const Ref<HitRecorder> hits = root->AddComponent<HitRecorder>();
            if (recorder) *recorder = hits;
        }
        // The layer and the collider are on a child while the recorder is on its parent, so a shot
        // has to look upwards from the collider to find its target.
        const Ref<SceneObject> zone = SceneObject::Create("Zone");
        zone->SetParent(root);
        zone->SetLayer(Layers::IndexOf(layer));
        const Ref<SphereCollider> collider = zone->AddComponent<SphereCollider>();
        collider->SetTrigger(true);
        return collider.As<Collider>();
    }

    Ref<PetSkillEffect> Shot() {
        // The prefab comes from the skill's effect name, so a test that wants another kind of shot
        // changes skill->effect before calling this.
        const Ref<PetSkillEffect> shot = PetSkillEffect::Allocate(pet, skill);
        shot->Play(nullptr, Vector3(0, 1, 0), Vector3(0), Vector3(0), Vector3(1));
        return shot;
    }

    static void Touch(const Ref<PetSkillEffect>& shot, const Ref<Collider>& other) {
        // Goes through the Component base and needs no physics step, so the contact happens
        // exactly at the call.
        static_cast<Component&>(*shot).OnTriggerEnter(*other);
    }

    static int ShotsOut(const std::string& name) {
        // Counts the shots that are handed out at the moment; one that has gone back to its pool
        // is not among them.
        return static_cast<int>(PoolableUtil::GetPoolList<PetSkillEffect>(name).size());
    }

    const Ptr<BattlePet> pet = New<BattlePet>();
    Ptr<PetSkill> skill;
};

TEST_F(PetSkillEffectTest, TheFirstTargetOnItsLayersTakesThePetsDamageOnceAndEndsTheShot) {
    Ref<HitRecorder> monster;
    // The wall has a recorder too, so it is the layer and not the lack of a target that lets the
    // shot pass.
    const Ref<Collider> wall = Body("Building", true);
    const Ref<Collider> zone = Body("Monster", true, &monster);
    const Ref<PetSkillEffect> shot = Shot();
    EXPECT_EQ(shot->pet(), Ref<BattlePet>(pet));
    EXPECT_FLOAT_EQ(shot->damage, 15);

    Touch(shot, wall);
    EXPECT_TRUE(shot->isAlive()) << "a layer outside the mask lets it fly on";
    EXPECT_EQ(ShotsOut("PetSkill_TestShot"), 1);

    Touch(shot, zone);
    ASSERT_EQ(monster->hits.size(), 1u);
    const DamageInfo& hit = *monster->hits[0];
    EXPECT_FLOAT_EQ(hit.damageValue, 10 * 1.5f) << "the pet's damage times the skill's factor";
    EXPECT_EQ(hit.damageType, DamageType::Explosion);
    EXPECT_EQ(hit.damageSubType, "Explosion_Bullet");
    EXPECT_TRUE(hit.damageMaker.Is<BattlePet>());
    EXPECT_FALSE(shot->isAlive());
    EXPECT_EQ(ShotsOut("PetSkill_TestShot"), 0);

    // Touching the same zone again after the shot has ended must not add a second hit, as a
    // collider may still report a contact with a shot already at rest.
    Touch(shot, zone);
    EXPECT_EQ(monster->hits.size(), 1u) << "a rested shot hurts nothing";
}

TEST_F(PetSkillEffectTest, AShotOnItsLayersWithoutATargetEndsAndALifeRunsOutInThePool) {
    const Ref<PetSkillEffect> blocked = Shot();
    // A body on the right layer stops the shot even though it has nothing that can be hurt.
    Touch(blocked, Body("Monster", false));
    EXPECT_FALSE(blocked->isAlive());

    const Ref<PetSkillEffect> lost = Shot();
    // The shot lives for 5 seconds, so it is checked at 4.9 and again at 5.1.
    Loop::Advance(4.9f);
    EXPECT_TRUE(lost->isAlive());
    Loop::Advance(0.2f);
    EXPECT_FALSE(lost->isAlive());
    EXPECT_EQ(ShotsOut("PetSkill_TestShot"), 0);

    // The pool may hand out an object used before. If its old time were kept, it would end well
    // before another 4.9 seconds.
    const Ref<PetSkillEffect> again = Shot();
    EXPECT_TRUE(again->isAlive()) << "handed out again with a fresh life";
    Loop::Advance(4.9f);
    EXPECT_TRUE(again->isAlive());
}

// The layer mask decides about damage and about the end of the bomb, but not about the burst. The
// wall gives one burst and the bomb flies on; the zone gives the second burst, the hit and the
// end.
TEST_F(PetSkillEffectTest, ABombBurstsAtEveryContactButHurtsOnlyOnItsLayers) {
    // Changed before Shot(), because the name is read when the shot is allocated.
    skill->effect = "PetSkill_TestBomb";
    Ref<HitRecorder> monster;
    const Ref<Collider> wall = Body("Building", true);
    const Ref<Collider> zone = Body("Monster", true, &monster);
    const Ref<PetSkillEffect> bomb = Shot();
    const auto bursts = [] { return PoolableUtil::GetPoolList<SceneEffect>("Particle_TestBurst").size(); };

    Touch(bomb, wall);
    EXPECT_EQ(bursts(), 1u);
    EXPECT_TRUE(bomb->isAlive());
    Touch(bomb, zone);
    EXPECT_EQ(bursts(), 2u);
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_FALSE(bomb->isAlive());
}

TEST_F(PetSkillEffectTest, AShotWhosePetOrSkillIsGoneWhileItFliesHurtsNobodyAndEndsAsEver) {
    Ref<HitRecorder> monster;
    const Ref<Collider> zone = Body("Monster", true, &monster);
    Ptr<BattlePet> goingPet = New<BattlePet>();
    goingPet->curBattlePet = pet->curBattlePet;
    // Each shot loses one thing only: this one its pet, while the fixture's skill lives on, and
    // the other its skill, while the fixture's pet lives on.
    const Ref<PetSkillEffect> petGone = PetSkillEffect::Allocate(goingPet, skill);
    const auto row = New<PetSkillData>();
    row->damageFac = 1;
    row->effect = "PetSkill_TestShot";
    Ptr<PetSkill> goingSkill = New<PetBuffSkill>(row, pet);
    const Ref<PetSkillEffect> skillGone = PetSkillEffect::Allocate(pet, goingSkill);
    // Dropping these pointers must really end the pet and the skill, so a shot may refer to them
    // but must not keep them alive.
    goingPet = nullptr;
    goingSkill = nullptr;
    Loop::Step();

    for (const Ref<PetSkillEffect>& shot : {petGone, skillGone}) {
        EXPECT_NO_THROW(Touch(shot, zone));
        // The contact still ends the shot, so one without a pet or a skill does not stay out of
        // its pool.
        EXPECT_FALSE(shot->isAlive());
    }
    EXPECT_TRUE(monster->hits.empty());
}

// An empty maker leaves pet() empty instead of failing, and the skill is kept all the same.
TEST_F(PetSkillEffectTest, AMakerThatIsNoPetLeavesThePetEmpty) {
    const Ref<PetSkillEffect> shot = PetSkillEffect::Allocate(Ref<IDamageMaker>(), skill);
    EXPECT_FALSE(shot->pet());
    EXPECT_EQ(shot->petSkill(), Ref<PetSkill>(skill));
}

/// The battle fills one pool for each shot name, and the ranged skills name those shots.
TEST(PetShotsContentTest, EveryShotNameIsAPetShotEveryRangedSkillNamesOneAndEveryHurtHasItsKind) {
    Testing::StartedGame game;
    game.Start();
    for (const PetSkillEffectName name : EnumValues<PetSkillEffectName>()) {
        const Ref<PetSkillEffect> shot = PoolableUtil::AllocatePrefab<PetSkillEffect>(EnumName(name));
        // The enum member's name is used as the prefab's name, so renaming either one alone makes
        // this fail.
        ASSERT_TRUE(shot) << EnumName(name);
        EXPECT_TRUE(shot->layerMask.Contains(Layers::IndexOf("Monster"))) << EnumName(name);
        // Handed back at once, so that the check leaves no shot in use.
        shot->RecycleSelf();
    }
    for (const Ptr<PetSkillData>& row :
         DataSystem::GetConfigTable<PetSkillData>()->WhereList([](const PetSkillData&) { return true; })) {
        // Rows of type None deal no typed damage and so need no matching resistance.
        if (row->damageType == DamageType::None) continue;
        // A reduction is looked up by type and subtype together. A default property is enough
        // here, since only the existence of the entry is asked for.
        EXPECT_TRUE(MonsterChangableProperty().GetDamageReduction(row->damageType, row->damageSubType))
            << row->ID << " hurts as " << row->damageSubType << ", which no monster can resist";
    }
    for (const std::string kind : {"PetSkill3", "PetSkill4", "PetSkill2"}) {
        const Ptr<PetSkillData> row =
            DataSystem::GetConfigTable<PetSkillData>()->Where([&](const PetSkillData& r) { return r.field == kind; });
        ASSERT_TRUE(row) << kind;
        // ParseEnum gives no value for an unknown name, so a row that names a shot outside the
        // enum fails here.
        EXPECT_TRUE(ParseEnum<PetSkillEffectName>(row->effect).has_value()) << kind << " shoots " << row->effect;
    }
}

/// A pet's tree reaches every leaf that a pet can use.
TEST(PetShotsContentTest, ThePetsTreeReachesEveryLeaf) {
    Testing::StartedGame game;
    game.Start();
    // The tree is built from its asset but not run, as its list of nodes is enough to see which
    // leaves it holds.
    const Ptr<PetBTTree> tree = New<PetBTTree>("BT_Pet");
    std::set<std::string> scripts;
    for (const Ptr<BTNodeBase>& node : tree->nodeGraph()->nodes())
        scripts.insert(node->script);
    for (const char* leaf : {"DoAddBlood", "DoPetChaseMonster", "DoPetFlashToMonster", "DoPetFollowRole", "DoPetIdle",
                             "DoPetIdleRoleDie", "DoPetPickUp", "DoPetUseRoleSkill", "DoPetUseSkill", "DoRunToDropObj",
                             "IfCanAddBlood", "IfCanChase", "IfCanUseRoleSkill", "IfCanUseSkill", "IfHaveDropObj",
                             "IfHaveMonster", "IfPetFollowRole", "IfRealWin", "IfRoleDeath"}) {
        // Nodes store their script with the namespace in front, so the prefix is added before the
        // lookup. Further scripts in the tree do no harm, since only missing ones fail.
        EXPECT_TRUE(scripts.contains(std::string("Game.") + leaf)) << leaf;
    }
}

}  // namespace
}  // namespace Game
