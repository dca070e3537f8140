/*
 * Tests whole screens, from opening and layering to transitions, the back stack and messages
 * between their parts. The probe classes append a line to the shared list "heard" whenever a hook
 * runs, so a test can compare the order of calls as plain text. Screens A, B and C differ only by
 * name, and the attributes passed to Define decide how they show and close. Most transitions and
 * back steps need time, so Open and Shown both advance the loop.
 */
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "framework/ui/overlays/ui_mask.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/ui_helper.h"
#include "framework/ui/panels/ui_root.h"
#include "support/expected_errors.h"
#include "support/resets.h"
#include "support/ui_stage.h"

using namespace Torvex;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace Probes {

// These names select both the classes and the template of a screen. Unknown is given no classes,
// so that opening it fails.
TORVEX_ENUM(Name, A, B, C, Plain, Unknown);

// Shared by all the probes. TakeHeard empties it in the middle of a test, and the reset below does
// so between tests.
std::vector<std::string> heard;
const Testing::ResetAfterEachTest clearHeard([] { heard.clear(); });

/// Notes its hooks as "A view open".
template <class Base>
class Recorded : public Base {
protected:
    // The part comes from the base class at compile time, and whatever is neither model nor view
    // is noted as "ctrl". The screen's name is read from the bound panel, so it can be used only
    // once the part is bound.
    void Note(const std::string& what) {
        const char* part = std::is_same_v<Base, PanelModel>  ? "model"
                           : std::is_same_v<Base, PanelView> ? "view"
                                                             : "ctrl";
        heard.push_back(this->BindPanel().panelInfo.name + " " + part + " " + what);
    }
    void OnOpen(const Args&) override { Note("open"); }
};

class Model : public Recorded<PanelModel> {
    // Second half of the round trip for a command: a result with the id "x" becomes a change of
    // the property "x", which the view notes as "changed x".
    void OnGetResult(const std::string& id, const Args&) override { OnPropertyChanged(id); }
};

class Ctrl : public Recorded<PanelCtrl> {
    // First half of the round trip: the command's id goes straight back out as a result for the
    // models.
    void OnGetCommand(const std::string& id, const Args&) override { SendCommandResult(id); }
};

// Opens up SendCommand, so that a test can start the round trip from outside.
class View : public Recorded<PanelView> {
public:
    using PanelView::SendCommand;

private:
    void OnFreeze() override { Note("freeze"); }
    void OnShowComplete() override { Note("shown"); }
    void OnOpenSubPage(const std::string& page) override { Note("page " + page); }
    void OnModlePropertyChanged(PanelModel&, const std::string& name) override { Note("changed " + name); }
    void OnHideComplete(UICloseMode mode) override {
        Note("hidden");
        // Unlike the other hooks, this one goes on to the base class with the close mode, so the
        // normal end of a close still takes place.
        PanelView::OnHideComplete(mode);
    }
};

class SubView : public SubPanelView<View> {
    // Notes the parent's object name, which shows that the sub-view was tied to the right screen.
    void OnParentPanelOpen() override { heard.push_back(parentPanelView->gameObject->Name() + " sub-view open"); }
};
TORVEX_TYPE(SubView, Component);

// Makes the five types of a screen and registers them: A gives APanel, APanelModel, APanelView,
// APanelCtrl and APanelViewComponent. It belongs inside Probes, the namespace that the test
// configuration names.
#define PROBE_SCREEN(Name)                                   \
    struct Name##Panel : Panel {};                           \
    struct Name##PanelModel : Probes::Model {};              \
    struct Name##PanelView : Probes::View {};                \
    struct Name##PanelCtrl : Probes::Ctrl {};                \
    struct Name##PanelViewComponent : PanelViewComponent {}; \
    TORVEX_SCREEN(Name)

PROBE_SCREEN(A);
PROBE_SCREEN(B);
PROBE_SCREEN(C);

TORVEX_PLAIN_PANEL(Plain);

struct PlainPanelViewComponent final : PanelViewComponent {
    // Never assigned here. Its name is passed to TORVEX_SCREEN below and equals the widget's id in
    // the template, which is how the two are joined.
    Ref<Button> closeBtn;
};

class PlainPanelView final : public PanelViewOf<PlainPanelViewComponent> {
    void OnInit(const PanelInfo& info) override {
        PanelView::OnInit(info);
        Widgets().closeBtn->onClick.Add(Bind(this, [this] { Back(); }));
    }
};

TORVEX_SCREEN(Plain, closeBtn);

}  // namespace Probes

namespace {

using enum Probes::Name;
using Probes::heard;

class Screens : public testing::Test {
protected:
    Screens() {
        // The configuration has to be written before InitConfig reads it. "soon" is not a number
        // and the fade-out time is absent, so the first test can check both cases: 0 for the
        // unreadable value and 1 for the absent one.
        Files::Write(UIHelper::UIConfigFile(), R"({"UI_NameSpaceKey": "Probes", "FadeInTimeKey": "soon"})");
        UIHelper::InitConfig();
    }

    /// The attributes of the three screens' roots.
    static void Define(const std::string& a = "", const std::string& b = "", const std::string& c = "") {
        const auto screen = [](const std::string& attributes) {
            // The sub-view starts inactive, which proves that it hears of its parent's opening
            // even so.
            return "<Image script='PanelParams' " + attributes + "><Widget script='SubView' active='false'/></Image>";
        };
        MountAssets({{"A.xml", screen(a)}, {"B.xml", screen(b)}, {"C.xml", screen(c)}});
    }

    static void Open(std::initializer_list<Probes::Name> names) {
        for (const Probes::Name name : names) {
            // Time passes after each screen, so the next one opens in a later frame.
            UIMgr::OpenUI(name, false);
            Loop::Advance(0.05f);
        }
    }

    // Lists the active screens in the fixed order A, B, C. It says nothing about which of them is
    // on top.
    static std::string Shown() {
        Loop::Advance(0.05f);
        std::string names;
        for (const Probes::Name name : {A, B, C}) {
            if (UIMgr::GetUI(name) && ViewOf(name).IsActive()) names += EnumName(name);
        }
        return names;
    }

    // Dereferences the result, so the screen must exist. Shown asks GetUI first for that reason.
    static Probes::View& ViewOf(Probes::Name name) { return *UIMgr::GetUIView<Probes::View>(name); }
    static bool IsBlocked() { return UIManager::Instance().mUIMask->Owner().IsActive(); }
    static std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    UiStage stage_;
};

TEST_F(Screens, HooksRunInTheOrderModelViewControllerAndCompletionReachesTheViewAlone) {
    Define();
    // The second opening of A adds no line to the list.
    Open({A, A});
    EXPECT_THAT(heard, ElementsAre("A model open", "A view open", "A ctrl open", "A view shown", "A sub-view open"));
    EXPECT_EQ(UIHelper::FadeInTime(), 0);
    EXPECT_EQ(UIHelper::FadeOutTime(), 1);
}

TEST_F(Screens, APlainScreenReachesTheWidgetsOfItsTemplate) {
    // The page gives its back button the id closeBtn, the one the view's component waits for.
    MountAssets(
        {{"Plain.xml", "<Page script='PanelParams PlainPanelViewComponent' title='message_ok' backId='closeBtn'/>"}});
    stage_.Open(Plain);
    Tap("Plain/closeBtn");
    EXPECT_FALSE(IsVisible("Plain"));
}

TEST_F(Screens, ReopeningMovesAScreenToTheTopOfTheBackStack) {
    Define();
    // The stack ends as A, C, B. The first back step therefore closes B and the second C, while A,
    // the last entry, cannot be left.
    Open({A, B, C, B});
    EXPECT_EQ(UIMgr::GetPanelsCount(), 3);

    EXPECT_TRUE(UIMgr::TryBackUI());
    EXPECT_EQ(Shown(), "AC");
    EXPECT_TRUE(UIMgr::TryBackUI());
    EXPECT_EQ(Shown(), "A");
    EXPECT_FALSE(UIMgr::TryBackUI());
}

TEST_F(Screens, BackToPanelShortensTheStackAndClosesNothing) {
    Define();
    Open({A, B, C});
    UIMgr::BackToPanel("B", "shop");
    // Only C's entry is dropped. Its object stays active, as the next lines show.
    EXPECT_EQ(UIMgr::GetPanelsCount(), 2);
    EXPECT_EQ(heard.back(), "B view page shop");
    EXPECT_EQ(Shown(), "ABC");

    // C is no longer in the stack of A and B. It takes the place of B above A, so one back step
    // leaves a single entry.
    UIMgr::BackToPanel("C", "");
    UIMgr::TryBackUI();
    EXPECT_EQ(UIMgr::GetPanelsCount(), 1) << "an absent page is opened over the bottom entry";
}

TEST_F(Screens, HideOtherHidesTheRestUntilItClosesWithoutOpeningThemAgain) {
    Define("", "showMode='ReverseChange'", "showMode='HideOther'");
    Open({A, B, C});
    EXPECT_EQ(Shown(), "C");

    TakeHeard();
    UIMgr::CloseUI(C);
    EXPECT_EQ(Shown(), "AB");
    // A and B become visible again without an "open" or "shown" line.
    EXPECT_THAT(heard, ElementsAre("C view hidden"));
}

TEST_F(Screens, ReverseChangeFreezesTheOneBelowAndAlwaysClosesTheTop) {
    Define("showMode='ReverseChange'", "showMode='ReverseChange'");
    Open({A, B});
    EXPECT_THAT(heard, Contains("A view freeze"));
    // Names A, yet B closes, because B is on top of the reverse stack.
    UIMgr::CloseUI(A);
    EXPECT_EQ(Shown(), "A");
}

TEST_F(Screens, AReverseScreenDestroyedByAnOpenListenerIsReportedAndNotStacked) {
    Define("", "showMode='ReverseChange'");
    // Kept in a variable because the same listener has to be handed over again to remove it. It
    // destroys B after the opening has begun but before B's own hooks run.
    const UIMgr::PanelOpenListener destroyB = Unowned([](Panel& panel, const Args&) {
        if (panel.panelInfo.name == "B") UIMgr::CloseUI(B, UICloseMode::Destroy);
    });
    UIMgr::AddOnPanelOpenStartListener(destroyB);
    ExpectedErrors errors;
    Open({B});
    UIMgr::RemoveOnPanelOpenStartListener(destroyB);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("B : 没有找到该界面")));
    EXPECT_THAT(heard, Not(Contains("B view open")));
    EXPECT_FALSE(UIMgr::GetUI(B));
}

TEST_F(Screens, AScreenClosedInTheFrameOfItsOpeningStaysHidden) {
    Define();
    // No loop step lies between the two calls, so the opening has to be called off and not finish
    // later.
    UIMgr::OpenUI(A);
    UIMgr::CloseUI(A);
    EXPECT_EQ(Shown(), "");
}

TEST_F(Screens, APreloadedObjectMovesToItsLayerAndFillsIt) {
    // Size 10 is far from a full screen, so the width check proves that opening stretches the
    // object.
    Define("level='Const' size='10'");
    UIMgr::PreLoadUI(A);
    const Ref<SceneObject> preloaded = UIRoot::MPreLoadTrans()->Find("A");
    Open({A});
    // The preloaded object itself is used and moved, with no second instance made.
    EXPECT_EQ(ViewOf(A).gameObject, preloaded);
    EXPECT_EQ(preloaded->Parent(), UIRoot::MConstTrans());
    EXPECT_NEAR(ViewOf(A).RectTransform().ScreenRect().size.x, Screen::Width(), 0.01);
}

TEST_F(Screens, ASlideBlocksInputUntilItEnds) {
    Define("openTransitionType='LeftIn' closeTransitionType='FadeOut' transitionDuration='0.5'");
    UIMgr::OpenUI(A);
    // A slide from the left starts one full screen width outside, in the very frame of the call,
    // and the input mask is up from then on.
    EXPECT_EQ(ViewOf(A).RectTransform().AnchoredPosition().x, -Screen::Width());
    EXPECT_TRUE(IsBlocked());
    Loop::Advance(0.6f);
    EXPECT_EQ(ViewOf(A).RectTransform().AnchoredPosition().x, 0);
    EXPECT_EQ(heard.back(), "A view shown");
    EXPECT_FALSE(IsBlocked());

    UIMgr::CloseUI(A);
    // Shown has advanced by only 0.05 s of the 0.5 s fade, so the closing screen is still active.
    EXPECT_EQ(Shown(), "A");
    Loop::Advance(0.6f);
    EXPECT_EQ(Shown(), "");
    // The fade ends at 0.3, not at 0. It is the deactivation that makes the screen disappear.
    EXPECT_FLOAT_EQ(ViewOf(A).CanvasGroup().alpha, 0.3f);
}

TEST_F(Screens, AKilledTransitionReportsNothingButLeavesTheScreenWhereItWasGoing) {
    Define("openTransitionType='FadeIn'", "closeTransitionType='ZoomOut'");
    Open({A, B});
    // Opening B cuts A's fade short. A jumps to the final alpha of 1, but its completion hook
    // never runs.
    EXPECT_EQ(ViewOf(A).CanvasGroup().alpha, 1);

    UIMgr::CloseUI(A);
    UIMgr::CloseUI(B);
    // Opening C likewise ends B's zoom. B must still be hidden and the mask lowered, or input
    // would stay blocked.
    Open({C});
    EXPECT_EQ(Shown(), "C");
    EXPECT_FALSE(IsBlocked());
    Loop::Advance(2);
    EXPECT_THAT(heard, Not(Contains("A view shown")));
    EXPECT_THAT(heard, Not(Contains("B view hidden")));
}

TEST_F(Screens, TheBackStepWaitsForACustomTransition) {
    Define();
    // Replaces the C that Define has just mounted.
    MountAssets({{"C.xml", "<Image script='PanelParams CustomTransition' enterDuration='0.3'/>"}});
    Open({A, B});
    // B is closed but keeps its entry in the stack, so the step back from C leads to it.
    UIMgr::CloseUI(B);
    Open({C});

    EXPECT_TRUE(UIMgr::TryBackUI());
    // Pressed again while the first step is waiting: the key is taken, but no second entry is
    // removed, hence the count of 2 at the end.
    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Advance(0.35f);
    // Shown adds 0.05 s to each wait. At 0.4 s C has gone and B is not back yet, and by 0.65 s it
    // is.
    EXPECT_EQ(Shown(), "A");
    Loop::Advance(0.2f);
    EXPECT_EQ(Shown(), "AB");
    EXPECT_EQ(UIMgr::GetPanelsCount(), 2);
}

TEST_F(Screens, ADestroyedScreenLeavesNothingAndComesBackNew) {
    Define("closeTransitionType='FadeOut'");
    Open({A, B});
    const Ref<SceneObject> objectA = ViewOf(A).gameObject;
    const Ref<SceneObject> objectB = ViewOf(B).gameObject;
    UIMgr::CloseUI(B);
    // B is already closed and A still has a fade to run, so the destroy mode is tried both on a
    // hidden screen and on one with a transition.
    UIMgr::CloseUI(B, UICloseMode::Destroy);
    UIMgr::CloseUI(A, UICloseMode::Destroy);
    Loop::Advance(1.1f);
    // A Ref tests false once its object has been destroyed.
    EXPECT_FALSE(objectA);
    EXPECT_FALSE(objectB);

    Open({A});
    TakeHeard();
    ViewOf(A).SendCommand("x");
    // A controller, model or view left over from the first A or B would add further lines here.
    EXPECT_THAT(heard, ElementsAre("A view changed x"));
}

TEST_F(Screens, AScreenWithoutClassesOrTemplateIsReportedAndNotPooled) {
    ExpectedErrors errors;
    EXPECT_FALSE(UIMgr::OpenUI(Unknown));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Probes.UnknownPanel")));
    // A has its classes, but no template is mounted yet. The later opening succeeds only if this
    // failure left no half-made screen behind.
    EXPECT_FALSE(UIMgr::OpenUI(A));
    EXPECT_THAT(errors.Take(), Not(IsEmpty()));
    EXPECT_FALSE(UIMgr::GetUI(A));

    Define();
    Open({A});
    EXPECT_EQ(Shown(), "A");
}

TEST_F(Screens, ACommandReachesEveryControllerAndEachResultEveryModel) {
    Define();
    Open({A, B});
    TakeHeard();
    ViewOf(A).SendCommand("x");
    // Two controllers each send a result, and each result reaches both models, so one command
    // gives 2 x 2 = 4 lines.
    EXPECT_THAT(heard, ElementsAre("A view changed x", "B view changed x", "A view changed x", "B view changed x"));
}

TEST(PanelMessages, RequestsKeepTheirFirstCallbackAndResponsesAll) {
    Panel panel;
    const auto note = [](std::string who) {
        return Unowned([who](int n) { heard.push_back(who + std::to_string(n)); });
    };
    panel.RegistRequest("ask", note("first"));
    panel.RegistRequest("ask", note("second"));
    // The enumerator B and the text "B" are the same key, so both callbacks belong together.
    panel.RegistResponse(B, note("one")).RegistResponse("B", note("two"));
    panel.SendRequest("ask", 1);
    // The listener takes an int, so a text argument does not reach it.
    panel.SendRequest("ask", "of another type");
    panel.SendResponse(B, 2);
    // Drops the responses under this key as well, which is why the 3 is never heard.
    panel.UnRegistRequest(B);
    panel.SendResponse(B, 3);

    panel.ReceiveMessage(A, [](const Torvex::Message& message) { heard.push_back(message.Key); });
    panel.SendMessage(A, C);

    panel.UnRegistAllEvent();
    // After UnRegistAllEvent even a new registration has no effect, so "late4" is absent from the
    // list.
    panel.RegistRequest("ask", note("late"));
    panel.SendRequest("ask", 4);
    EXPECT_THAT(heard, ElementsAre("first1", "one2", "two2", "C"));
}

}  // namespace
