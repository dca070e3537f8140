/*
 * Checks how pictures get on the screen and leave it again: textures drawn by cameras, sprites
 * looked up by name, animated frames, pooled effects and cards outside the view. Widgets are built
 * from inline markup under the normal layer, time is moved forward by hand through Loop, and the
 * tests then compare what the widgets hold. The texture and sprite managers are reached
 * statically, so what one call stores under a key is there for the next.
 */
#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "framework/ui/effects/ui_effect.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/pictures/sprite_animation.h"
#include "framework/ui/pictures/sprite_atlas_system.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"

using namespace Torvex;
using namespace Testing;

namespace {

class Pictures : public testing::Test {
protected:
    static Ref<SceneObject> Add(std::string_view xml) {
        return Template::FromText(xml)->Instantiate(UIRoot::MNormalTrans());
    }

    UiStage stage_;
};

TEST_F(Pictures, AResizeKeepsTheImagesOfATargetAndAnAllocationOfAnotherSizeDoesNot) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const auto first = Add("<RawImage/>")->GetComponent<RawImage>();
    const auto second = Add("<RawImage/>")->GetComponent<RawImage>();
    RenderTextureMgr::AllocateRenderTexture("Main", camera, 64, 64, 0, {first});
    // Same key and same size: the second image joins the first on one texture. The resize below
    // therefore has to give both images, and the camera, the new 32 by 32 texture.
    RenderTextureMgr::AllocateRenderTexture("Main", camera, 64, 64, 0, {second});
    RenderTextureMgr::ChangeRenderTextureSize("Main", 32, 32, 0);
    EXPECT_EQ(first->texture->Width(), 32);
    EXPECT_EQ(first->texture, second->texture);
    EXPECT_EQ(first->texture, camera->targetTexture);

    // The target is 32 by 32 by now, so 16 by 16 counts as another size. Only the images passed in
    // this call get the new texture, and the first one is left with none.
    RenderTextureMgr::AllocateRenderTexture("Main", camera, 16, 16, 0, {second});
    EXPECT_FALSE(first->texture);
    RenderTextureMgr::UnloadAllRenderTexture();
    EXPECT_FALSE(second->texture);
    EXPECT_FALSE(camera->targetTexture);
}

// A camera left without its texture would draw on the screen: it rests until a texture is allocated for it again, and
// a camera that was off stays off.
TEST_F(Pictures, ACameraWhoseTextureIsUnloadedDrawsNowhereUntilItIsAskedForAgain) {
    const auto drawing = SceneObject::Create("Stage")->AddComponent<Camera>();
    const auto off = SceneObject::Create("Off")->AddComponent<Camera>();
    // Switched off before the allocation, so that the manager meets a camera whose off state is
    // not its own doing and must outlast the unload and the second allocation.
    off->SetEnabled(false);
    const auto image = Add("<RawImage/>")->GetComponent<RawImage>();
    RenderTextureMgr::AllocateRenderTexture("Stage", drawing, 64, 64, 0, {image});
    RenderTextureMgr::AllocateRenderTexture("Off", off, 64, 64, 0, {});

    for (const std::string key : {"Stage", "Off"})
        RenderTextureMgr::UnloadRenderTexture(key);
    EXPECT_FALSE(drawing->targetTexture);
    EXPECT_FALSE(std::ranges::count(Camera::All(), drawing));

    RenderTextureMgr::AllocateRenderTexture("Stage", drawing, 64, 64, 0, {image});
    RenderTextureMgr::AllocateRenderTexture("Off", off, 64, 64, 0, {});
    EXPECT_TRUE(drawing->IsEnabled());
    EXPECT_EQ(drawing->targetTexture, image->texture);
    EXPECT_FALSE(off->IsEnabled());
}

TEST_F(Pictures, SpritesComeFromTheListedAtlasesAndThenFromTheIconFont) {
    MountAssets({{"Loot.atlas", R"({"sprites": {"loot": {"icon": "coin", "color": "#FF0000"}}})"}});
    // Maps an atlas to the sprite names it holds. It is written before Init, and "sword" is left
    // out of it on purpose, so that this name has to come from the icon font.
    Files::Write(FilePathUtil::PersistentDataPath4Res() + ResKitConst::DynamicSpriteAtlasJson, R"({"Loot": ["loot"]})");
    SpriteAtlasSystem& sprites = SpriteAtlasSystem::Instance();
    sprites.Init(New<AsyncProcess>());
    // Green is 0 in #FF0000, so the colour of the atlas entry has arrived as the tint.
    EXPECT_EQ(sprites.GetSprite("loot")->tint.g, 0);
    EXPECT_TRUE(sprites.GetSprite("sword"));
    EXPECT_FALSE(sprites.GetSprite(""));

    ExpectedErrors errors;
    // An unknown name gives null and exactly one error.
    EXPECT_FALSE(sprites.GetSprite("no such thing"));
    EXPECT_EQ(errors.Take().size(), 1);
}

TEST_F(Pictures, ASpriteAnimationStopsOnItsLastFrameUnlessItLoops) {
    const auto object = Add("<Image script='SpriteAnimation' SpriteFrames='coin sword flag' AutoPlay='true'/>");
    SpriteAnimation& animation = *object->GetComponent<SpriteAnimation>();
    Loop::Advance(1);
    EXPECT_FALSE(animation.IsPlaying);
    EXPECT_EQ(object->GetComponent<Image>()->sprite, animation.SpriteFrames[2]);

    animation.Loop = true;
    animation.Play();
    // Played again with Loop set, the animation is back on frame 0 after 0.3 s, not resting on
    // index 2.
    Loop::Advance(0.3f);
    EXPECT_EQ(object->GetComponent<Image>()->sprite, animation.SpriteFrames[0]);
}

TEST_F(Pictures, AnEffectReturnsToItsPoolOnceInRealTime) {
    MountAssets({{"Spark.xml", "<ParticleArea><ParticleSystem duration='1.5' burst='4'/></ParticleArea>"}});
    // Game time stands still, so only real time can end the 1.5 s effect: it is active at 1.4 s
    // and back in the pool at 1.6 s.
    Clock::SetTimeScale(0);
    const Ptr<UIEffect> effect = UIEffect::Allocate("Spark");
    effect->Play(UIRoot::MNormalTrans(), false);
    Loop::Advance(1.4f);
    EXPECT_TRUE(effect->effectObject->IsActive());
    Loop::Advance(0.2f);
    ASSERT_EQ(UIEffect::Allocate("Spark"), effect);

    effect->Play(UIRoot::MNormalTrans(), false);
    effect->Dispose();
    // A second Dispose must not put the effect in the pool twice. Otherwise the last Allocate of
    // this test would hand out an object that is still on loan.
    effect->Dispose();
    Loop::Advance(0.1f);
    ASSERT_EQ(UIEffect::Allocate("Spark"), effect);
    effect->Play(UIRoot::MNormalTrans(), UIEffectLayer::Up, true);
    // The Play before the two disposals was due to end after 1.5 s. By now 2.1 s have passed since
    // then, and that old timer must not end the new loan.
    Loop::Advance(2);
    EXPECT_TRUE(effect->effectObject->IsActive()) << "the recycle that was due belongs to the earlier loan";
    EXPECT_NE(UIEffect::Allocate("Spark"), effect);
}

TEST_F(Pictures, ACardIsSwitchedOffWhileItIsOffScreen) {
    const auto card = Add("<Image script='DisableOutScreenUI' anchor='center' size='100' offset='1300 0'/>");
    Loop::Advance(0.05f);
    EXPECT_FALSE(card->GetComponent<Canvas>()->IsEnabled());
    // The card is 100 wide, so its left edge moves from 1250 to 1150 units right of the centre,
    // which brings it back over the edge of the screen.
    UIRect::Of(*card).SetAnchoredPosition({1200, 0});
    Loop::Step();
    EXPECT_TRUE(card->GetComponent<Canvas>()->IsEnabled());
}

}  // namespace
