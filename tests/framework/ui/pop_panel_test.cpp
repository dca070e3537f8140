/*
 * Drives pop-up panels through their three ways in: opened at once, queued by priority, or run as
 * a sequence. The tests read the outcome from the list of open pops, which OpenNames turns into a
 * string, and from the global blur setting. ProbePop stands behind nearly all the templates and
 * varies its behaviour by object name and arguments. The queue is worked off while the loop runs,
 * so a queued panel shows up only after time has been advanced.
 */
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/reflection.h"
#include "engine/render/graphics.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/panels/ui_root.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"

using namespace Torvex;
using namespace Testing;

namespace {

/// Its argument may tell it to close itself while it opens. Callback 0 runs when it closes.
class ProbePop final : public PopPanel {
    void OnOpen(const Args& args) override {
        if (args == Args{"close"}) Close();
    }
    // Runs for panels without a listener too, so CallbackAt has to return something callable even
    // then.
    void OnClose() override { CallbackAt(0)(); }
    // The object takes its name from the template, so the one named Shy refuses to open while the
    // same class serves the others.
    bool IsPopConditionDone() override { return Owner().Name() != "Shy"; }
};
TORVEX_TYPE(ProbePop, PopPanel);

class PopUps : public testing::Test {
protected:
    PopUps() {
        const std::string plain = "<Image script='ProbePop'/>";
        MountAssets({{"A.xml", plain},
                     {"B.xml", plain},
                     {"C.xml", plain},
                     {"Shy.xml", plain},
                     {"Slow.xml", "<Image script='ProbePop CustomTransition' enterDuration='0.3'/>"},
                     {"Frosted.xml",
                      "<Widget><Image name='Behind'/><Widget name='Glass' script='BlurItem' "
                      "root='Frosted'/></Widget>"}});
        // Queue entries belong to the screen whose flag is set when they are added, so a flag has
        // to be there before a test queues anything.
        PopMgr::SetUIFlag("Lobby");
    }

    static PopPanelInfo Info(std::string name, Args args = {}) { return PopPanel::Create(name, args); }

    static void Queue(std::string name, int priority) {
        UIMgr::Pop({.name = name, .priority = priority}, PopType::Queue);
    }

    /// Bottom to top, after a few frames.
    static std::string OpenNames() {
        // Gives queued panels and back steps time to happen, so calling this changes the state as
        // well as reading it.
        Loop::Advance(0.05f);
        std::string names;
        for (const Ref<PopPanel>& pop : PopPanel::pops()) {
            // A panel that is inactive but still listed appears as "(hidden)", so a stale entry
            // fails the comparison instead of going unnoticed.
            names += pop->Owner().IsActive() ? pop->Owner().Name() : "(hidden)";
        }
        return names;
    }

    static std::string AfterBackKey() {
        UIMgr::TryBackUI();
        return OpenNames();
    }

    static bool IsBlurred() { return Graphics::Settings().blur; }

    UiStage stage_;
};

TEST_F(PopUps, TheQueueOpensByPriorityOneAtATime) {
    Queue("A", 5);
    Queue("B", 99);
    Queue("C", 0);
    // All three were queued before a frame ran, so the number decides and not the arrival: 0, then
    // 5, then 99.
    EXPECT_EQ(OpenNames(), "C");
    EXPECT_EQ(AfterBackKey(), "A");
    EXPECT_EQ(AfterBackKey(), "B");
    EXPECT_EQ(AfterBackKey(), "");
}

TEST_F(PopUps, TheHeadOpensOverOthersAndTheNextWaitsForAll) {
    stage_.Pop(Info("A"));
    Queue("B", 1);
    Queue("C", 2);
    // B opens although A, which did not come from the queue, is up. C then waits for both: after
    // the first back step A alone still holds it up.
    EXPECT_EQ(OpenNames(), "AB");
    EXPECT_EQ(AfterBackKey(), "A");
    EXPECT_EQ(AfterBackKey(), "C");
}

TEST_F(PopUps, AQueueWaitsForItsOwnScreen) {
    Queue("A", 1);
    // Changed before the loop has run, so A is still waiting when its screen goes away.
    PopMgr::SetUIFlag("Shop");
    EXPECT_EQ(OpenNames(), "");
    PopMgr::SetUIFlag("Lobby");
    EXPECT_EQ(OpenNames(), "A");
}

TEST_F(PopUps, ASequenceSkipsThoseWhoseConditionFailsOrThatCloseThemselves) {
    UIMgr::PopQueue({Info("A"), Info("Shy"), Info("B", {"close"}), Info("C").SetBack(false)});
    EXPECT_EQ(OpenNames(), "A");
    // One back step passes two entries: Shy fails its condition, and B closes itself in OnOpen.
    EXPECT_EQ(AfterBackKey(), "C");
    // SetBack(false) keeps C out of reach of the back key.
    EXPECT_FALSE(UIMgr::TryBackUI());
}

TEST_F(PopUps, EachHasOneEntryWhateverTheOrderOfOpensAndCloses) {
    int closeCount = 0;
    stage_.Pop(Info("A").SetBlur(true));
    stage_.Pop(Info("B"));
    // A second opening of A moves its one entry to the top, turning AB into BA. Only this opening
    // carries the listener.
    const auto a = stage_.Pop(Info("A").SetBlur(true).AddListener(Unowned([&] { ++closeCount; })));
    stage_.Pop(Info("C"));
    EXPECT_EQ(OpenNames(), "BAC");

    a->Close();
    // Closing twice must run the listener once.
    a->Close();
    EXPECT_EQ(OpenNames(), "BC");
    EXPECT_EQ(closeCount, 1);
    EXPECT_FALSE(IsBlurred());
}

TEST_F(PopUps, OneThatClosesInsideOnOpenLeavesNothing) {
    // A has no transition and Slow has one of 0.3 s. Neither may go on opening once OnOpen has
    // closed it.
    for (const char* name : {"A", "Slow"}) {
        const auto pop = stage_.Pop(Info(name, {"close"}).SetBlur(true));
        EXPECT_FALSE(pop->isOpen());
        EXPECT_FALSE(pop->Owner().IsActive());
        EXPECT_EQ(OpenNames(), "");
        EXPECT_FALSE(IsBlurred());
    }
}

TEST_F(PopUps, OneThatIsOpenedAgainWhileItClosesStaysOpen) {
    // The listener runs from OnClose and asks for A again in the middle of its closing. That
    // second opening has no listener, so the next back step does close it.
    stage_.Pop(Info("A").AddListener([] { UIMgr::Pop(Info("A"), PopType::Now); }));
    EXPECT_EQ(AfterBackKey(), "A");
    EXPECT_EQ(AfterBackKey(), "");

    int closeCount = 0;
    stage_.Pop(Info("Slow"))->Close(Unowned([&] { ++closeCount; }));
    // After 0.05 s the panel is still on its way out, so it is listed and its callback has not
    // run.
    EXPECT_EQ(OpenNames(), "Slow");
    EXPECT_EQ(closeCount, 0);
    stage_.Pop(Info("Slow"));
    Loop::Advance(1);
    EXPECT_EQ(OpenNames(), "Slow");
    // The close callback is still owed, and runs once, although the panel was opened again and
    // stays.
    EXPECT_EQ(closeCount, 1);
}

TEST_F(PopUps, AMissingTemplateIsReported) {
    ExpectedErrors errors;
    EXPECT_FALSE(stage_.Pop(Info("Nothing")));
    EXPECT_FALSE(errors.Take().empty());
}

TEST_F(PopUps, TheBlurStaysUntilBothHaveClosedAndThenRestoresTheLayers) {
    SceneObject& root = UIManager::Instance().Owner();
    const std::vector<Ref<SceneObject>> layers = root.Children();
    stage_.Pop(Info("A").SetBlur(true));
    stage_.Pop(Info("B").SetBlur(true));
    // The normal layer is moved out of the root while a blur is on, whereas the pop-up layer stays
    // where it is.
    EXPECT_FALSE(UIRoot::MNormalTrans()->IsWithin(root));
    EXPECT_TRUE(UIRoot::MPopUITrans()->IsWithin(root));

    AfterBackKey();
    EXPECT_TRUE(IsBlurred());
    AfterBackKey();
    EXPECT_FALSE(IsBlurred());
    // Comparing the whole child list checks the order of the layers too, not just that they are
    // back.
    EXPECT_EQ(root.Children(), layers);
}

TEST_F(PopUps, ABlurItemAndAPopUpStrandNothingOfEachOther) {
    SceneObject& root = UIManager::Instance().Owner();
    const std::vector<Ref<SceneObject>> layers = root.Children();
    const Ref<SceneObject> screen = Assets::Load<Template>("Frosted")->Instantiate(UIRoot::MNormalTrans());
    // The BlurItem has already taken its earlier sibling out of the screen.
    EXPECT_FALSE(screen->Find("Behind"));

    stage_.Pop(Info("A").SetBlur(true));
    screen->Find("Glass")->SetActive(false);
    // The pop-up still wants the blur, so switching the item off must not end it.
    EXPECT_TRUE(IsBlurred());
    AfterBackKey();
    EXPECT_FALSE(IsBlurred());
    // Behind returns as the first child, its place in the template.
    EXPECT_EQ(screen->Child(0).Name(), "Behind");

    screen->Find("Glass")->SetActive(true);
    // Destroyed while Behind is lodged elsewhere: it has to go along with its screen and not
    // remain under the blur root.
    screen->DestroyNow();
    EXPECT_FALSE(IsBlurred());
    EXPECT_EQ(BlurUIManager::Instance().root->ChildCount(), 0);
    EXPECT_EQ(root.Children(), layers);
}

}  // namespace
