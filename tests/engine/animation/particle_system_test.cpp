/*
 * Spawns particle systems from template attributes, advances the loop and checks either the number
 * of live particles or the billboards made for drawing. Billboards are filled by PrepareToDraw, so
 * a test calls it after the last step or move and before it reads them. Most tests take one step
 * first, which lets the system emit its burst.
 */
#include "engine/animation/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/core/loop.h"

namespace Engine {
namespace {

Ref<ParticleSystem> Spawn(const std::string& attributes) {
    return Template::FromText("<ParticleSystem " + attributes + "/>")->Instantiate()->GetComponent<ParticleSystem>();
}

TEST(ParticleSystemTest, CountsFollowTheBurstTheStreamAndTheLimit) {
    // The looped burst of 2 comes at 0 and 0.7 s, which makes 4 within the first second, and again
    // at 1.4, 2.1 and 2.8 s, which makes 10 by the third. The stream of 10.4 a second stops after
    // 2 s with 20.8 due, and only whole particles count.
    const struct {
        const char* attributes;
        int after1s;
        int after3s;
    } cases[] = {
        {R"(burst="7" lifetime="1.5..2")", 7, 0},
        {R"(burst="7" lifetime="9" delay="1.5")", 0, 7},
        {R"(burst="2" lifetime="9" duration="0.7" loop="true")", 4, 10},
        {R"(rate="10.4" lifetime="9" duration="2")", 10, 20},
        {R"(rate="1000" lifetime="9" loop="true" maxParticles="30")", 30, 30},
        {R"(burst="7" lifetime="9" playOnShow="false")", 0, 0},
    };
    for (const auto& [attributes, after1s, after3s] : cases) {
        const Ref<ParticleSystem> system = Spawn(attributes);
        Loop::Advance(1);
        EXPECT_EQ(system->ParticleCount(), after1s) << attributes;
        Loop::Advance(2);
        EXPECT_EQ(system->ParticleCount(), after3s) << attributes;
    }
}

TEST(ParticleSystemTest, AParticleFliesFallsAndChangesOverItsLife) {
    const Ref<ParticleSystem> system = Spawn(R"(rotation="90 0 0" scale="2" burst="1" spread="0" speed="3" gravity="10"
        lifetime="2" size="0.5" sizeOverLife="0:1 1:3" startColor="#000" endColor="#F00" alphaOverLife="0:1 1:0")");
    Loop::Step();
    Loop::Advance(1);
    system->PrepareToDraw();

    // One second is half of the life. The scale of 2 applies to the flight, 3 * 2 = 6 along z, to
    // the fall, 10 / 2 * 2 = 10, and to the size, 0.5 * 2 * 2 = 2, where the middle factor is the
    // curve halfway between 1 and 3.
    const Billboard& billboard = system->billboards.at(0);
    EXPECT_LT(glm::distance(billboard.position, Vector3(0, -10, 6)), 0.2f);
    EXPECT_NEAR(billboard.size.x, 2, 0.01f);
    EXPECT_NEAR(billboard.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(billboard.color.a, 0.5f, 0.01f);
}

TEST(ParticleSystemTest, ASpreadOfMoreThanHalfATurnLeavesInAllDirections) {
    const Ref<ParticleSystem> system = Spawn(R"(burst="100" spread="360" speed="1" lifetime="9")");
    Loop::Step();
    Loop::Advance(0.5f);
    system->PrepareToDraw();

    const auto isFalling = [](const Billboard& billboard) { return billboard.position.y < -0.1f; };
    // After 0.5 s at speed 1 a particle is at most 0.5 away, so a fall below -0.1 without gravity
    // comes from its direction alone.
    EXPECT_GT(std::ranges::count_if(system->billboards, isFalling), 20);
}

TEST(ParticleSystemTest, OnlyParticlesInWorldSpaceStayBehind) {
    for (const bool staysBehind : {false, true}) {
        const Ref<ParticleSystem> system = Spawn(R"(burst="1" position="1 0 0")");
        system->worldSpace = staysBehind;
        Loop::Step();
        // The owner moves after the burst and without another step, so only the choice of space
        // decides whether the particle is drawn at 1 or at 5.
        system->Owner().SetPosition({5, 0, 0});
        system->PrepareToDraw();
        EXPECT_EQ(system->billboards.at(0).position.x, staysBehind ? 1 : 5);
    }
}

TEST(ParticleSystemTest, StartsAfreshWhenShownAgainAndLeavesTheGamesDrawsAlone) {
    Random::Shared().Seed(5);
    const Ref<ParticleSystem> system = Spawn(R"(burst="4" speed="1..2")");
    Loop::Step();
    system->Owner().SetActive(false);
    system->Owner().SetActive(true);
    // Hiding, showing and playing again each begin anew, so 4 particles are left and not 8 or 12.
    system->Play();
    Loop::Step();
    EXPECT_EQ(system->ParticleCount(), 4);
    // The range of speeds needs random numbers. The shared generator still gives its first number
    // after the seed, so the system draws from another one.
    EXPECT_EQ(Random::Shared().NextBits(), Random(5).NextBits());
}

}  // namespace
}  // namespace Engine
