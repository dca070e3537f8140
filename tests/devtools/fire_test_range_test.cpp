/*
 * Loads the firing range and plays its two inputs, the E key and the left mouse button, to see
 * what each one strikes. Two probes on added blocks record the damage that reaches them, hits
 * apart from explosions, while the scene's own target is judged by where it ends up.
 */
#include <gmock/gmock.h>

#include "devtools/fire_test_range.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/loop.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/role/damage/damage_info.h"
#include "support/player.h"
#include "support/scenery.h"
#include "support/test_assets.h"

namespace Game::Devtools {
namespace {

/// Counts what reaches it.
class Probe final : public Component, public IDamagable {
public:
    Ref<IAgent> agent() const override { return nullptr; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    // The interface asks for a mutable object from a const method, hence the cast.
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    // Open to damage at any time, so a refusal by the probe cannot be the reason for an empty
    // list.
    bool canHurt() const override { return true; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override { hits.push_back(damageInfo); }
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { explosions.push_back(damageInfo); }

    std::vector<Ptr<DamageInfo>> hits;
    std::vector<Ptr<DamageInfo>> explosions;
};

/// The range's scene, with a probe beside its target and another out of the explosion's reach.
class FireTestRangeTest : public testing::Test {
protected:
    FireTestRangeTest() {
        Testing::MountContent();
        Engine::Scene::Load("FireTestScene");
        target = Engine::Scene::Find("Target");
        // The probes stand 2 and 9 units along x from the origin; the explosion has to reach the
        // first and miss the second.
        near = Testing::AddBlock({2, 0.6F, 0}, Vector3(1))->Owner().AddComponent<Probe>();
        far = Testing::AddBlock({9, 0.6F, 0}, Vector3(1))->Owner().AddComponent<Probe>();
        Engine::Loop::Advance(0.2F);
    }

    Ref<SceneObject> target;
    Ref<Probe> near;
    Ref<Probe> far;
};

TEST_F(FireTestRangeTest, AnExplosionReachesEveryTargetInItsRadiusAndMovesTheTestTargetNot) {
    Testing::PressKey("E");
    Engine::Loop::Advance(0.5F);
    // One press must deliver one explosion, not several. The assertion also guards the read of
    // element 0 below.
    ASSERT_EQ(near->explosions.size(), 1U);
    EXPECT_EQ(near->explosions[0]->damageType, DamageType::Explosion);
    EXPECT_TRUE(far->explosions.empty());
    EXPECT_TRUE(near->hits.empty());
    EXPECT_NEAR(target->Position().z, 0, 1e-3);
}

TEST_F(FireTestRangeTest, AHitStrikesOnlyWhatTheCrosshairCoversAndPushesItAlongTheShot) {
    Testing::PressKey(std::string(Engine::Input::kMouseLeft));
    Engine::Loop::Advance(0.5F);
    // The shot runs along z: the target has to move more than 1 unit that way and stay within 0.05
    // of its line in x.
    EXPECT_GT(target->Position().z, 1);
    EXPECT_NEAR(target->Position().x, 0, 0.05);
    EXPECT_TRUE(near->hits.empty());
    EXPECT_TRUE(near->explosions.empty());
}

}  // namespace
}  // namespace Game::Devtools
