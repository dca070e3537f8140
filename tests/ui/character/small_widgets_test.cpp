/*
 * Checks toasts sent through WzMessage and Toast, and the typewriter text, on a bare GameUi
 * without a started game.
 */
#include "engine/assets/template.h"
#include "framework/ui/panels/ui_root.h"
#include "game/screens/toast.h"
#include "game/support/game_ui.h"
#include "ui/character/typewriter.h"
#include "ui/character/wz_message.h"

using namespace Game;
using namespace Testing;
using testing::ElementsAre;

namespace {

TEST(WzMessage, AFalseConditionSuppressesTheToast) {
    GameUi ui;
    WzMessage::ShowMsg("Never", 1, NotifyType::Top, NotifySubType::Red, [] { return false; });
    // The second toast gives the test something to wait for. Had the first not been suppressed,
    // its text would stand beside "OK" and break the exact match.
    WzMessage::ShowMsgById("message_ok", 1, NotifyType::Top, NotifySubType::Blue, [] { return true; });
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("OK"));
}

TEST(WzMessage, ShowsTheToastsOfTheGameBelowTheScreens) {
    GameUi ui;
    Toast::ShowMsgById("message_ok", 1, NotifyType::Top, NotifySubType::Blue);
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("OK"));
}

TEST(Typewriter, TypesCharactersAndNotBytes) {
    GameUi ui(R"({"line": {"English": "开始战斗"}})");
    const auto object =
        Template::FromText("<Text script='Typewriter' showText='.'/>")->Instantiate(UIRoot::MNormalTrans());
    UI::Typewriter& typewriter = *object->GetComponent<UI::Typewriter>();
    typewriter.Init("line");
    // Each of these characters takes three bytes in UTF-8, so typing by bytes would show part of a
    // character at some steps. Two are out after 0.15 seconds and all four by 0.45.
    Loop::Advance(0.15f);
    EXPECT_EQ(typewriter.showText->GetText(), "开始");
    Loop::Advance(0.3f);
    EXPECT_EQ(typewriter.showText->GetText(), "开始战斗");
}

}  // namespace
