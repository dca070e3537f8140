/*
 * Checks how XML templates turn into scene objects: which ids reach which component fields, when
 * hooks run, how one template nests in another, and what a mistake is reported as. The fixture
 * mounts a few in-memory assets, and most tests parse further inline XML against them with
 * Template::FromText and then instantiate it. Lamp, Cue and Stage are registered with their field
 * names, which lets attributes, child elements and ids find those fields. Inline text goes by the
 * name Inline.xml in messages and Inline in object paths.
 */
#include "engine/assets/template.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/color.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Sample {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Lamp : Component {
    Color color;
    float power = 1;
};
TORVEX_TYPE(Lamp, Component, color, power);

struct Cue {
    float time = 0;
    Ref<Lamp> lamp;
};
TORVEX_STRUCT(Cue, time, lamp);

struct Stage : Component {
    // Keeps what key held at the moment the hook ran, so a test can tell whether binding came
    // first; an unbound key leaves 0.
    void OnCreated() override { powerAtCreation = key ? key->power : 0; }

    Ref<Lamp> key;
    std::vector<Ref<SceneObject>> props;
    std::vector<Cue> cues;
    Ptr<Template> spare;
    // Left out of the registration below, so no attribute or id of a template can fill it.
    float powerAtCreation = 0;
};
TORVEX_TYPE(Stage, Component, key, props, cues, spare);

class Templates : public testing::Test {
protected:
    Templates() {
        Testing::MountAssets({
            {"theme.xml",
             R"(<Theme> <Value name="warm" value="#F00"/> <Style name="dim" power="0.25" color="@warm"/> </Theme>)"},
            {"kit/Rig.xml", R"(<Template height="2" lampId="" top="false">
                                 <Object>
                                   <Lamp id="{lampId}" position="0 {height * 2 + 1} 0"/>
                                   <Object id="props"> <Slot/> </Object>
                                   <Object name="Top" if="{top}"> <Slot name="top"/> </Object>
                                 </Object>
                               </Template>)"},
            {"lamps.templates.xml", R"(<Templates> <Lamp name="Spot" power="9"/> </Templates>)"},
            {"Ouroboros.xml", R"(<Stage spare="Ouroboros"/>)"},
            {"Broken.xml", "<Object>\n<Lamp>\n</Object>"},
        });
    }
};

TEST_F(Templates, EachCopyIsBoundToItsOwnChildrenBeforeItsHooksRun) {
    const Ptr<Template> stage = Template::FromText(R"(
        <Object script="Stage" spare="Spot">
          <Lamp id="key" style="dim" power="3"/>
          <Object id="props" repeat="2" position="{index} 0 0" active="false"/>
          <cues time="1" lamp="key"/>
          <cues time="2" lamp="Spot"/>
          <Spot/>
        </Object>)");
    // This first copy is thrown away on purpose: the checks run on a second one, which would fail
    // if bindings still pointed at the first copy's children.
    stage->Instantiate();
    const Ref<SceneObject> root = stage->Instantiate();
    const Ref<Stage> copy = root->GetComponent<Stage>();

    // The lamp's own power of 3 wins over the 0.25 of its style, while its colour comes from the
    // style, through the theme value warm.
    EXPECT_EQ(copy->powerAtCreation, 3);
    EXPECT_EQ(copy->key->color, (Color{1, 0, 0}));
    // Child 0 is the lamp, so the two repeats of props are children 1 and 2; index counts from 0,
    // which puts the second at x = 1.
    EXPECT_THAT(copy->props, ElementsAre(&root->Child(1), &root->Child(2)));
    EXPECT_EQ(copy->props[1]->Position().x, 1);
    EXPECT_EQ(copy->cues.at(0).lamp, copy->key);
    EXPECT_EQ(copy->cues.at(1).lamp->power, 9);
    // The field's type decides what the word Spot means: spare is a Ptr of Template and gets the
    // asset, while the cue's Ref of Lamp got a lamp in the scene.
    EXPECT_EQ(copy->spare, Assets::Load<Template>("Spot"));
    EXPECT_THAT(stage->UnboundFields(), ElementsAre());
}

TEST_F(Templates, AnotherTemplateTakesParametersAndChildrenAndKeepsItsIdsToItself) {
    const Ref<SceneObject> root = Template::FromText(R"(
        <Stage>
          <Rig height="3" lampId="key" top="true" position="5 0 0">
            <Object id="props" tag="mine"/>
            <Object name="Flag" slot="top"/>
          </Rig>
        </Stage>)")
                                      ->Instantiate();

    const Ref<Stage> stage = root->GetComponent<Stage>();
    // The lamp sits at 3 * 2 + 1 = 7 inside Rig, and Rig itself stands at x = 5.
    EXPECT_EQ(stage->key->Owner().Position(), Vector3(5, 7, 0));
    // Rig has an object with the id props too, yet just the caller's object is bound; it lands in
    // the unnamed slot inside Rig's own props, hence the doubled name in the path.
    ASSERT_EQ(stage->props.size(), 1u);
    EXPECT_EQ(stage->props[0]->Path(), "Inline/Rig/props/props");
    EXPECT_TRUE(root->Find("Rig/Top/Flag"));
}

TEST_F(Templates, AScriptOnATemplateHearsThatTemplatesIds) {
    const Ptr<Template> rig = Template::FromText("\n<Rig script='Stage'/>");
    const Ref<SceneObject> root = rig->Instantiate();
    EXPECT_THAT(root->GetComponent<Stage>()->props, ElementsAre(root->Find("props")));
    EXPECT_FALSE(root->Find("Top"));
    EXPECT_THAT(rig->UnboundFields(), ElementsAre("Inline.xml:2: nothing is bound to 'key' of Stage"));
}

TEST_F(Templates, MistakesAreNamedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Lantern/>", "Inline.xml:2: there is no template or component 'Lantern'"},
        {"<Lamp watts='2'/>", "Inline.xml:2: <Lamp> has no attribute 'watts'"},
        {"<Lamp power='much'/>", "Inline.xml:2: 'much' is no value for 'power'"},
        {"<Lamp style='loud'/>", "Inline.xml:2: the theme has no style 'loud'"},
        {"<Lamp color='@cold'/>", "Inline.xml:2: the theme has no value '@cold'"},
        {"<Lamp power='{size}'/>", "Inline.xml:2: '{size}' is neither"},
        {"<Object id='key'/>", "Inline.xml:2: 'key' wants a Lamp"},
        {"<Lamp id='key' repeat='2'/>", "Inline.xml:2: 'key' is bound twice"},
        {"<Stage key='ghost'/>", "Inline.xml:2: there is no object 'ghost'"},
        {"<Stage spare='Ghost'/>", "Inline.xml:2: there is no Template 'Ghost'"},
        {"<Rig><Lamp slot='cellar'/></Rig>", "Inline.xml:2: <Rig> has no slot 'cellar'"},
        {"<Stage spare='Ouroboros'/>", "Ouroboros.xml needs itself"},
        {"<Broken/>", "Broken.xml:3: "},
    };
    for (const auto& [element, message] : cases) {
        const std::string xml = std::string("<Stage>\n") + element + "</Stage>";
        EXPECT_THAT([&xml] { Template::FromText(xml); }, ThrowsMessage<IoError>(HasSubstr(message)));
    }
}

TEST_F(Templates, ASceneReplacesTheLastOneUnlessItCannotBeLoaded) {
    Testing::ExpectedErrors errors;
    const Ref<SceneObject> first = Scene::Load("kit/Rig.xml");
    // A failed load returns an empty reference, reports an error and leaves the scene that is
    // already there alone, as the check of first further down shows.
    EXPECT_FALSE(Scene::Load("Broken"));
    EXPECT_FALSE(Scene::Load("Missing"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Broken.xml:3"), HasSubstr("no Template 'Missing'")));

    // Starting an asynchronous load does not touch the old scene; the swap happens within the next
    // loop step.
    const auto loading = Scene::LoadAsync("Spot");
    EXPECT_TRUE(first);
    Loop::Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(loading->Result()->Name(), "Spot");
}

TEST_F(Templates, OnlyAssetsThatNobodyHoldsAreUnloaded) {
    // A Ptr keeps its asset loaded, while a Ref merely watches and turns empty once the asset is
    // gone.
    const Ptr<Asset> held = Assets::Load("Spot.xml");
    const Ref<Asset> unused = Assets::Load("Rig.xml");
    Assets::UnloadUnused();
    Loop::Step();
    EXPECT_FALSE(unused);
    EXPECT_EQ(Assets::Load("Spot.xml"), held);
}

}  // namespace Sample
