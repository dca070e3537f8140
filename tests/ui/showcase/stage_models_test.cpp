/*
 * Checks the models of the 3D stages: item glows, chests, the places for chest results, the
 * merchant, monster entrances and pets. Models come either from packaged templates or from XML
 * written in a test, and are driven directly through their components. Only the side-by-side
 * picture enters the lobby, because it borrows that stage's camera and light. Several tests depend
 * on timing or on shared sound state, so the order of their calls matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/ui_stage.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_item_models.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game {
namespace {

/// The started game, for its tables, sounds and models.
class StageModels : public testing::Test {
protected:
    StageModels() {
        game_.SkipTutorial();
        game_.Start();
    }

    template <class T>
    static Ref<T> Make(std::string_view model) {
        // Yields null when the template's root has no T, so callers assert the result before using
        // it. T may be a base type, as with UI3DItemModel below.
        return Assets::Load<Template>(model)->Instantiate()->GetComponent<T>();
    }

    template <class T>
    static Ref<T> MakeFrom(std::string_view xml) {
        return Template::FromText(xml)->Instantiate()->GetComponent<T>();
    }

    Testing::StartedGame game_;
};

// The result's order is fixed as cheng, hong, lan, lv, zi, and the expected lists in the test
// below rely on it.
std::vector<bool> GlowsShown(const UI3DItemModel& model) {
    std::vector<bool> shown;
    for (const Ref<SceneObject>& glow : {model.chengObj, model.hongObj, model.lanObj, model.lvObj, model.ziObj})
        shown.push_back(glow->IsActive());
    return shown;
}

TEST_F(StageModels, AnItemModelGlowsInTheColourOfItsQualityAlone) {
    const Ref<UI3DItem_Soul> soul = Make<UI3DItem_Soul>("UI3DItem_Soul");
    ASSERT_TRUE(soul);
    // One model goes through the cases in turn, so each quality must also put out the glow of the
    // one before. Gray comes straight after Purple and has to clear the fifth glow without
    // lighting another.
    const std::vector<std::pair<Quality, std::vector<bool>>> cases = {
        {Quality::Orange, {true, false, false, false, false}}, {Quality::Red, {false, true, false, false, false}},
        {Quality::Blue, {false, false, true, false, false}},   {Quality::Green, {false, false, false, true, false}},
        {Quality::Purple, {false, false, false, false, true}}, {Quality::Gray, {false, false, false, false, false}},
        {Quality::White, {false, false, false, false, false}}, {Quality::Pink, {false, false, false, false, false}},
    };
    for (const auto& [quality, shown] : cases) {
        soul->SetItemShow(quality);
        EXPECT_EQ(GlowsShown(*soul), shown) << EnumName(quality);
    }
    // The ore of a chest result is loaded as a soul model.
    EXPECT_TRUE(Make<UI3DItem_Soul>("UI3DItem_MithrilOre"));
}

// The models by the names under which the stages load them, side by side in the light of the lobby's stage.
TEST_F(StageModels, TheModelsStandSideBySide) {
    GameEntry::StartGame();
    Loop::Advance(2);
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    stage.infoObj->SetActive(true);
    stage.infoCamera->Owner().SetActive(true);
    stage.infoCamera->Owner().SetLocalPosition({0, 1.1f, 6.4f});

    const Ref<SceneObject> row = Template::FromText("<Object/>")->Instantiate(stage.infoObj);
    // A failed ASSERT_TRUE returns from this lambda alone, not from the test, and it needs the
    // lambda to return void.
    const auto place = [&row](const Ref<Component>& model, Vector3 at) {
        ASSERT_TRUE(model);
        model->Owner().SetParent(row);
        model->Owner().SetLocalPosition(at);
    };
    const Ref<UI3DChest> chest = Make<UI3DChest>("UI3DChest_Skin");
    place(chest, {1.9f, 0, -1.2f});
    place(Make<UI3DChest>("UI3DChest_Equip"), {-1.9f, 0, -1.2f});
    place(Make<UI3DNpc>("UI3DNpc_Carl"), {3.3f, 0, -2});
    place(Make<UI3DNpc>("UI3DNpc_Light"), {-3.3f, 0, -2});
    const std::vector<std::pair<std::string, Quality>> items = {
        {"UI3DItem_Gold", Quality::Orange},           {"UI3DItem_Soul", Quality::Blue},
        {"UI3DItem_MithrilOre", Quality::Purple},     {"UI3DItem_PetEgg", Quality::Green},
        {"UI3DItem_ConsumablesPlayer", Quality::Red}, {"UI3DItem_ConsumablesPet", Quality::Orange}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ref<UI3DItemModel> item = Make<UI3DItemModel>(items[i].first);
        // Six items spaced 0.7 apart stand centred on the row: x runs from 1.75 for the first,
        // through 0.35 and -0.35, to -1.75 for the last.
        place(item, {1.75f - 0.7f * static_cast<float>(i), 0, 1.2f});
        // As gives null for a model of another kind, so a model that matches none of these three
        // casts keeps the look of its template.
        if (const Ref<UI3DItem_Soul> soul = item.As<UI3DItem_Soul>()) soul->SetItemShow(items[i].second);
        if (const Ref<UI3DItem_PetEgg> egg = item.As<UI3DItem_PetEgg>()) egg->SetItemShow(items[i].second);
        if (const Ref<UI3DItem_ConsumablesPlayer> phial = item.As<UI3DItem_ConsumablesPlayer>())
            phial->SetItemShow(items[i].second);
    }
    chest->DoChsetOpen();
    // Waits just past the opening, so that the picture shows the chest with its plates raised.
    Loop::Advance(chest->doChestOpenTime + 0.1f);

    const Ref<SceneObject> picture =
        Template::FromText("<RawImage anchor='fill'/>")->Instantiate(UIRoot::MForwardTrans());
    // The stage's camera draws into a texture that the full-screen image displays; this is how the
    // 3D models get into a screenshot of the interface.
    RenderTextureMgr::AllocateRenderTexture("models", stage.infoCamera, 2400, 1080, 0,
                                            {picture->GetComponent<RawImage>()});
    Loop::Step();
    Testing::UiStage::Screenshot("stage-models");
}

TEST_F(StageModels, AChestRaisesItsPlatesOnlyOnceItHasOpened) {
    const Ref<UI3DChest> chest = Make<UI3DChest>("UI3DChest_Skin");
    ASSERT_TRUE(chest);
    chest->DoChestShow();
    EXPECT_GT(chest->doChestShowTime, 0);
    // With an empty list the loops below would pass without checking a plate.
    ASSERT_FALSE(chest->plateObjs.empty());

    chest->DoChsetOpen();
    // Keeps the first check meaningful. With an opening time T, the second call comes at T - 0.1
    // and the plates are checked at 2T - 0.2, which lies after the first call's end at T only if T
    // is above 0.2. For T = 1: opened again at 0.9, still down at 1.8, due at 1.9, up at 2.0.
    ASSERT_GT(chest->doChestOpenTime, 0.2f);
    Loop::Advance(chest->doChestOpenTime - 0.1f);
    // Opening again starts the wait anew.
    chest->DoChsetOpen();
    Loop::Advance(chest->doChestOpenTime - 0.1f);
    for (const Ref<SceneObject>& plate : chest->plateObjs)
        EXPECT_FALSE(plate->IsActive());
    Loop::Advance(0.2f);
    for (const Ref<SceneObject>& plate : chest->plateObjs)
        EXPECT_TRUE(plate->IsActive());
}

TEST_F(StageModels, AChestResultPlaceShowsTheEffectOfItsQualityAndLooksByKind) {
    const Ref<UI3DShowChestDropItem> place = MakeFrom<UI3DShowChestDropItem>(R"(
        <UI3DShowChestDropItem itemVec="1 2 3" petVec="4 5 6" dnaVec="7 8 9" itemQue="0 10 0" petQue="0 20 0"
                               dnaQue="0 30 0">
          <Object id="effects"/><Object id="effects"/><Object id="effects"/>
          <Object id="effects2"/><Object id="effects2"/>
          <Object id="effect2Obj" active="false"/>
          <Object id="obj" rotation="0 40 0"/>
        </UI3DShowChestDropItem>)");
    // Green stands for index 2, the last of the three effects but past the end of the two
    // effects2, so effects2[1] stays off while effect2Obj is switched on regardless.
    place->Init(Quality::Green);
    EXPECT_EQ(place->curObj, place->effects[2]);
    EXPECT_FALSE(place->effects[0]->IsActive());
    EXPECT_TRUE(place->effects[2]->IsActive());
    EXPECT_FALSE(place->effects2[1]->IsActive());
    EXPECT_TRUE(place->effect2Obj->IsActive());
    // A quality beyond the lists has no effect.
    place->Init(Quality::Red);
    EXPECT_FALSE(place->curObj);
    EXPECT_FALSE(place->effects[2]->IsActive());
    place->HideEffect2();
    EXPECT_FALSE(place->effect2Obj->IsActive());

    // Three pairs of position and rotation serve the kinds: gold, eggs and ore share the item
    // pair, a pet skin takes the pet pair and consumables the dna pair. A kind without a pair,
    // such as Skin, gets zeros.
    const std::vector<std::tuple<ItemShowType, Vector3, float>> looks = {
        {ItemShowType::Gold, {1, 2, 3}, 10},        {ItemShowType::PetEgg, {1, 2, 3}, 10},
        {ItemShowType::MithrilOre, {1, 2, 3}, 10},  {ItemShowType::PetSkin, {4, 5, 6}, 20},
        {ItemShowType::Consumables, {7, 8, 9}, 30}, {ItemShowType::Skin, {0, 0, 0}, 0},
    };
    for (const auto& [kind, at, turn] : looks) {
        EXPECT_EQ(place->GetVecBuyItemType(kind), at) << EnumName(kind);
        EXPECT_EQ(place->GetQueBuyItemType(kind), Vector3(0, turn, 0)) << EnumName(kind);
    }

    // Held here because the place is about to be emptied and needs the same object back
    // afterwards.
    const Ref<SceneObject> shown = place->obj;
    // A drag to the right lowers the angle by speed, starting from the 40 degrees given in the
    // XML.
    place->DoRotate({1, 0}, {});
    EXPECT_NEAR(ToEuler(shown->LocalRotation()).y, 40 - place->speed, 0.01f);
    place->SetObj(nullptr);
    place->SetDefoTrans();  // nothing shown: nothing to turn
    place->SetObj(shown);
    // The default pose is a turn of 0, not the 40 degrees that the object began with.
    place->SetDefoTrans();
    EXPECT_NEAR(ToEuler(shown->LocalRotation()).y, 0, 0.01f);
}

// The merchant's talk entries are "count|line#line"; entry 0 is not the merchant's, and entries 1 to 4 are its groups.
TEST_F(StageModels, TheMerchantReadsItsTalkGroupsFromTheConfiguration) {
    const Ref<UI3DNpc> merchant = Make<UI3DNpc>("UI3DNpc_Carl");
    ASSERT_TRUE(merchant);
    const Ptr<CommonData> common = DataSystem::GetConfigTable<CommonData>()->First();
    // Cut at each "@", this gives five entries. Group n is entry n + 1: group 0 has two lines,
    // group 1 has one, group 2 is an empty entry and group 3 a count without lines. Groups 4 and
    // -1 lie outside, and these last four must all answer with an empty text.
    common->merchantTalk = "3|skip_1@5|npc_a_3#npc_b_4@2|npc_c_2@@7|";
    merchant->InitTalkData();

    // Forty calls collect whatever group 0 can say. If both lines are equally likely, the chance
    // of missing one is about 1 in 2^39; the exact set also shows that no line of another entry
    // slips in.
    std::set<std::string> said;
    for (int i = 0; i < 40; ++i)
        said.insert(merchant->GetTalkContent(0));
    EXPECT_EQ(said, (std::set<std::string>{"npc_a_3", "npc_b_4"}));
    EXPECT_EQ(merchant->GetTalkContent(1), "npc_c_2");
    for (const int group : {2, 3, 4, -1})
        EXPECT_EQ(merchant->GetTalkContent(group), "") << group;

    // Read anew each time: with fewer than two entries there is nothing to say.
    common->merchantTalk = "3|skip_1";
    merchant->InitTalkData();
    EXPECT_EQ(merchant->GetTalkContent(0), "");
}

// The sound of a monster's entrance is cut short by the next monster's, but never once its player has been lent to
// another sound.
TEST_F(StageModels, AMonsterEntranceCutsShortOnlyTheSoundItStarted) {
    constexpr char kModel[] = R"(
        <UI3DDevilGuide showStr="Devil@Show@Salute" idleStr="Devil@Idle@Stand" sound="{sound}">
          <Animator clips="Showcase">
            <state name="Devil@Idle@Stand" clip="Stand"/>
            <state name="Devil@Show@Salute" clip="Salute" next="Devil@Idle@Stand"/>
          </Animator>
        </UI3DDevilGuide>)";
    const auto make = [&kModel](const std::string& sound) {
        std::string xml = kModel;
        // 7 is the length of "{sound}", so the placeholder disappears completely.
        xml.replace(xml.find("{sound}"), 7, sound);
        return MakeFrom<UI3DDevilGuide>(xml);
    };
    const Ref<UI3DDevilGuide> first = make("us_ren");
    const Ref<UI3DDevilGuide> second = make("us_useDNA");

    first->Init("Imp");
    EXPECT_EQ(first->devilStr, "Imp");
    // The sound is a static member shared by the guides, which is how the second model can stop
    // what the first one started. It is copied here because the next Init replaces it.
    const Ref<Audio> firstSound = UI3DDevilGuide::audio;
    ASSERT_TRUE(firstSound);
    const Ref<AudioSource> firstSource = firstSound->audioSource();
    ASSERT_TRUE(firstSource->IsPlaying());
    second->Init("Hellhound");
    EXPECT_FALSE(firstSource->IsPlaying());

    // The second sound ends by itself and its player is lent to a sound of the menus.
    const Ref<Audio> secondSound = UI3DDevilGuide::audio;
    Loop::Advance(2);
    const Ptr<Audio> other = AudioSystem::PlayAudio("us_useDNA");
    // The last check depends on this: the menu sound must have received the very player that the
    // guide used, or its survival would prove nothing.
    ASSERT_EQ(other, secondSound);
    first->Init("Imp");
    EXPECT_TRUE(other->audioSource()->IsPlaying());
}

TEST_F(StageModels, EachPetWearsInBattleTheColoursOfItsLookOnTheStage) {
    // Minus one in each channel marks a pet without a coloured body, a value that no real colour
    // has. Alpha is not compared.
    const auto bodyColour = [](const Ref<SceneObject>& pet) {
        const Ref<SceneObject> body = pet->FindDescendant("Body");
        const Ref<MeshRenderer> shape =
            body ? body->GetComponentInChildren<MeshRenderer>(Search::IncludeInactive) : nullptr;
        return shape ? std::tuple(shape->color.r, shape->color.g, shape->color.b) : std::tuple(-1.0f, -1.0f, -1.0f);
    };
    for (const std::string look :
         {"PetRambo", "PetHarry", "PetCaren", "PetTroy", "PetQlight", "PetNealon", "PetRambo2", "PetCaren2"}) {
        const Ref<SceneObject> inBattle = Assets::Load<Template>(look)->Instantiate();
        const Ref<SceneObject> onStage = Assets::Load<Template>("UI3DPet_" + look)->Instantiate();
        EXPECT_EQ(bodyColour(inBattle), bodyColour(onStage)) << look;
        // Two pets that both lack a body would compare equal above, so the marker is ruled out
        // separately.
        EXPECT_NE(bodyColour(inBattle), std::tuple(-1.0f, -1.0f, -1.0f)) << look;
    }
}

}  // namespace
}  // namespace Game
