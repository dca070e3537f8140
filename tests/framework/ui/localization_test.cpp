/*
 * Checks that text on screen follows the chosen language. Widgets get a text id from their layout,
 * from a script or from SetContent, and ChangeLanguage looks the latest id up again for each of
 * them, while GetText answers a single lookup. The stage is built first in each test, because it
 * supplies the table of texts.
 */
#include "engine/assets/template.h"
#include "engine/canvas/text.h"
#include "engine/render/text_mesh.h"
#include "framework/ui/panels/ui_root.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"

using namespace Torvex;
using namespace Testing;
using testing::ElementsAre;

namespace {

// "quit" has no Chinese entry, which gives the test below a known id without a translation.
constexpr char kTexts[] = R"({
    "start": {"English": "Start", "Russian": "Начать бой", "ChineseSimplified": "开始战斗"},
    "quit": {"English": "Quit", "Russian": "Выход"}})";

TEST(Localization, ASwitchRewritesEachWidgetFromItsLatestId) {
    UiStage stage(kTexts);
    const auto labels = Template::FromText(R"(
        <Column name="Labels" anchor="center">
          <Text style="display" text="start"/>
          <Text style="display" script="Localization" ID="quit"/>
          <Text style="display" name="Rebound" text="quit"/>
        </Column>)")
                            ->Instantiate(UIRoot::MNormalTrans());
    // The layout bound this widget to "quit"; the later id must win now and after a switch.
    LocalizationExtension::SetContent(labels->Find("Rebound")->GetComponent<Text>(), "start");
    const auto sign = SceneObject::Create("Sign")->AddComponent<TextMesh>();
    const auto lostSign = SceneObject::Create("Lost")->AddComponent<TextMesh>();
    LocalizationExtension::SetContent(sign, "quit");
    LocalizationExtension::SetContent(sign, "start");
    LocalizationExtension::SetContent(lostSign, "start");
    // The sign is destroyed while still bound to an id, so the next switch must pass over it
    // without touching a dead object.
    lostSign->Owner().DestroyNow();
    EXPECT_THAT(TextsOf("Labels"), ElementsAre("Start", "Quit", "Start"));

    LocalizationMgr::ChangeLanguage(LanguageType::Russian);
    EXPECT_THAT(TextsOf("Labels"), ElementsAre("Начать бой", "Выход", "Начать бой"));
    stage.Screenshot("russian");

    LocalizationMgr::ChangeLanguage(LanguageType::ChineseSimplified);
    EXPECT_EQ(sign->text, "开始战斗");
    // A known id without a text in the current language shows as empty, not as the text of the
    // language before.
    EXPECT_EQ(labels->Child(1).GetComponent<Text>()->GetText(), "");
    stage.Screenshot("chinese");

    LocalizationMgr::SetLanguage(LanguageType::English);
    EXPECT_EQ(LocalizationMgr::GetText("start"), "Start");
    // SetLanguage changes what lookups return but rewrites no widget, so the label keeps its
    // Chinese text while GetText already answers in English.
    EXPECT_EQ(labels->Child(0).GetComponent<Text>()->GetText(), "开始战斗");
}

TEST(Localization, AWidgetHiddenDuringASwitchShowsTheNewLanguageWhenShownAgain) {
    UiStage stage(kTexts);
    const auto label =
        Template::FromText(R"(<Text style="display" text="start"/>)")->Instantiate(UIRoot::MNormalTrans());
    ASSERT_EQ(label->GetComponent<Text>()->GetText(), "Start");
    // The switch happens while the label is inactive, so its text has to be right by the time it
    // is active again.
    label->SetActive(false);
    LocalizationMgr::ChangeLanguage(LanguageType::Russian);
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Начать бой") << "never a text of the language left behind";
}

TEST(Localization, AnUnknownIdIsAnErrorThatThePlayerSees) {
    UiStage stage(kTexts);
    ExpectedErrors errors;
    EXPECT_FALSE(LocalizationMgr::IsContainsKey("nothing"));
    EXPECT_EQ(LocalizationMgr::GetText("nothing"), "没有配置ID=nothing的文本");
    // One error in total: asking whether the id exists logs nothing, and the failed lookup logs
    // once.
    EXPECT_EQ(errors.Take().size(), 1);
}

}  // namespace
