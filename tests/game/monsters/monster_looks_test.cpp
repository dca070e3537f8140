/*
 * Drives the engine loop by hand and reads shader floats back from a renderer's own material, so
 * that each visual effect becomes a number at a known time. The fixture builds a body with one box
 * as its skin and a MonsterComponent that writes to that skin. Tests start an effect, advance the
 * loop and read the result through the shared `renderer` reference. Advances add up within a test,
 * so an expectation depends on the ones before it.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/monster_shadow.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"

// How a monster's body shows its hits, its elements and its ground ring, frame by frame.

namespace Game {
namespace {

constexpr float kFrame = 1 / 60.0f;

class MonsterLooksTest : public testing::Test {
protected:
    MonsterLooksTest() {
        data_.Start();
        GameUpdater::Instance();
        body = SceneObject::Create("Body");
        const Ref<Box> skin = SceneObject::Create("Skin", body)->AddComponent<Box>();
        component = body->AddComponent<MonsterComponent>();
        component->skinnedMeshRenderers = {skin};
        renderer = skin;
    }

    float Value(std::string_view name) const { return renderer->OwnMaterial().GetFloat(name); }

    /// The highest and lowest values of the frames in that time.
    std::pair<float, float> Range(std::string_view name, float seconds) const {
        float high = Value(name);
        float low = high;
        // One long advance would show just the value at its end, so the peak and the trough are
        // sought frame by frame.
        for (float time = 0; time < seconds; time += kFrame) {
            Loop::Advance(kFrame);
            high = std::max(high, Value(name));
            low = std::min(low, Value(name));
        }
        return {high, low};
    }

    Testing::GameData data_;
    Ref<SceneObject> body;
    Ref<MonsterComponent> component;
    Ref<Renderer> renderer;
};

TEST_F(MonsterLooksTest, AStiffnessPulsesWhiteBetweenItsBoundsAndEndsDark) {
    component->SetSkinMeshRenderEffect(1);
    const auto [risen, _] = Range("_Fresnel_togle", 0.45f);
    EXPECT_NEAR(risen, 0.4f, 1e-4f);
    // This window goes on where the first ended: the rise is sought up to 0.45 s, the fall from
    // there to about 0.8 s.
    const auto [fallenFrom, fallen] = Range("_Fresnel_togle", 0.35f);
    EXPECT_NEAR(fallen, 0.05f, 1e-4f);
    Loop::Advance(0.3f);
    EXPECT_FLOAT_EQ(Value("_Fresnel_togle"), 0);
}

TEST_F(MonsterLooksTest, AHitBlinksOnceUnlessItIsPulsing) {
    component->FlashOnHit();
    EXPECT_GT(Value("_Fresnel_togle"), 0);
    Loop::Advance(0.3f);
    EXPECT_FLOAT_EQ(Value("_Fresnel_togle"), 0);

    component->SetSkinMeshRenderEffect(2);
    Loop::Advance(0.2f);
    const float pulsing = Value("_Fresnel_togle");
    component->FlashOnHit();
    // No time passes between the two readings, so an equal value means that the hit left the
    // running pulse alone.
    EXPECT_FLOAT_EQ(Value("_Fresnel_togle"), pulsing);
}

TEST_F(MonsterLooksTest, AnElementsTintHoldsAndFadesOverItsLastShare) {
    component->SetMaterialEffect(ElementalDamage::Freezing, 3);
    EXPECT_FLOAT_EQ(Value("_Ice_Alpha"), 1);
    // The fade takes 40 percent of 4 seconds, 1.6, and so starts at 2.4; at 2.3 the tint is still
    // whole.
    Loop::Advance(2.3f);
    EXPECT_FLOAT_EQ(Value("_Ice_Alpha"), 1);
    // Of its 4 seconds, 0.8 are left: a fifth, or half of the last 40 percent.
    Loop::Advance(0.9f);
    EXPECT_NEAR(Value("_Ice_Alpha"), 0.5f, 0.05f);

    // Another element clears the first and starts again.
    component->SetMaterialEffect(ElementalDamage::Flame, 1);
    EXPECT_FLOAT_EQ(Value("_Ice_Alpha"), 0);
    EXPECT_FLOAT_EQ(Value("_Fire_Alpha"), 1);
    Loop::Advance(2.1f);
    EXPECT_FLOAT_EQ(Value("_Fire_Alpha"), 0);
}

TEST_F(MonsterLooksTest, TheGroundRingFadesAndComesBack) {
    const Ref<SceneObject> ring = SceneObject::Create("Ring", body);
    ring->AddComponent<MeshRenderer>();
    const Ref<MonsterShadow> shadow = ring->AddComponent<MonsterShadow>();
    // From here on Value() reads the ring and no longer the skin.
    renderer = ring->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer.As<MeshRenderer>()->mesh) << "it makes its ring";

    shadow->QuickHide();
    Loop::Advance(0.55f);
    EXPECT_FLOAT_EQ(Value("_Alpha"), 0);
    Loop::Advance(0.5f);
    EXPECT_FLOAT_EQ(Value("_Alpha"), 0) << "it stays hidden";

    shadow->SlowShow();
    Loop::Advance(0.2f);
    EXPECT_FLOAT_EQ(Value("_Alpha"), shadow->defaultAlpha);
    shadow->Hide();
    Loop::Advance(1.1f);
    EXPECT_LE(Value("_Alpha"), 0.05f);
    shadow->ReShow();
    // Read without an advance: ReShow has to restore the alpha at once, while SlowShow was given
    // 0.2 s.
    EXPECT_FLOAT_EQ(Value("_Alpha"), shadow->defaultAlpha);
}

}  // namespace
}  // namespace Game
