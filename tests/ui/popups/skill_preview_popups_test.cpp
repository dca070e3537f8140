/*
 * Covers the two windows that preview a skin's skill as a video clip, from the download of the
 * clip to its playing. The fixture runs a started game with a built-in server, so the download
 * really takes place, and the network state is switched by hand. One window waits for its play
 * button and the other starts by itself. The tests also cover opening without a network and
 * opening without a usable skin.
 */
#include "ui/popups/skill_preview_popups.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/video/video_player.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/showcase/preview_download.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr int kTimePauseSkin = 105;
// The download group that holds this skin's clip. The tests wait on it by name, so it has to
// belong to kTimePauseSkin.
constexpr char kTimePauseGroup[] = "DownloadRoleGarnisherRoleSkill_SkinSkill_TimePause";

TEST(SkillPreviewTexts, EightValuesFillTheDescriptionAndMissingOnesAreEmpty) {
    // Values are split at underscores and placeholders run from 0 to 7. Three values leave {3} and
    // {7} empty, which gives 1/2/3// here.
    EXPECT_EQ(PopSkillPreview::Describe("{0}/{1}/{2}/{3}/{7}", "1_2_3"), "1/2/3//");
    EXPECT_EQ(PopSkillPreview::Describe("{0}{7}", ""), "");
    // Index 7 is the eighth value, h; the ninth, i, has no placeholder and is dropped.
    EXPECT_EQ(PopSkillPreview::Describe("{7}", "a_b_c_d_e_f_g_h_i"), "h");
}

/// A returning player on the home screen, with the game's own server, which serves the download folder.
class SkillPreview : public testing::Test {
protected:
    SkillPreview() {
        game_.SkipTutorial();
        // The server is chosen before Start, so the game comes up with it in place.
        game_.UseBuiltInServer();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("upGradeBtn");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    // Changes what the host reports about the network, which the download part consults. Set it
    // before opening a window whose first state depends on it.
    static void SetOnline(bool isOnline) {
        Engine::Host::Facts().reachability =
            isOnline ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
    }

    static Ptr<SkinData> Skin(int id) { return PlayerSystem::Instance().GetRoleSkinData(id); }

    // Finds the window by the enum's name, so the window object must be called exactly like its
    // PopName. The half second lets it open before the lookup.
    template <class Window>
    static Window& Open(PopName name, Args args) {
        UIMgr::Pop(PopPanel::Create(name, std::move(args)).SetBlur(true), PopType::Now);
        Engine::Loop::Advance(0.5f);
        return *Testing::VisibleObject(EnumName(name)).GetComponent<Window>();
    }

    Testing::StartedGame game_;
};

TEST_F(SkillPreview, TheClipIsDownloadedFromTheLocalFolderAndThenPlays) {
    SetOnline(true);
    auto& window = Open<PopSkillPreview>(PopName::PopSkillPreview, {Skin(kTimePauseSkin)});
    EXPECT_THAT(TextsOf("PopSkillPreview/nametext"), testing::ElementsAre("Time Pause"));
    EXPECT_TRUE(IsVisible("PopSkillPreview/downLoadObj"));
    EXPECT_FALSE(IsVisible("PopSkillPreview/playBtn"));
    // Nothing is loaded before the clip is on the device.
    EXPECT_FALSE(window.videoPlayer->Clip());
    Testing::UiStage::Screenshot("PopSkillPreview_download");

    Tap("PopSkillPreview/downLoadBtn");
    Engine::Loop::Advance(0.5f);
    // A group below a megabyte has a size of 0: the simulated start stays at 0 rather than dividing by it.
    EXPECT_TRUE(IsVisible("PopSkillPreview/downLoadingObj"));
    EXPECT_EQ(window.ui3DDownLoad->progressSlider->GetValue(), 0);
    Testing::UiStage::Screenshot("PopSkillPreview_downloading");
    // An assertion rather than an expectation, because everything after it needs the clip on the
    // device.
    ASSERT_TRUE(Engine::Loop::StepUntil([] { return ResDownLoader::IsDownloaded(kTimePauseGroup); }, 20));
    Engine::Loop::Advance(0.2f);
    // The finished progress stays until the window opens again; the clip is set at once.
    EXPECT_TRUE(window.videoPlayer->Clip());
    EXPECT_FALSE(IsVisible("PopSkillPreview/playBtn"));

    Tap("PopSkillPreview/closeBtn");
    // Closing lets go of both the clip and the texture it was drawn on, so a closed window holds
    // no video.
    EXPECT_FALSE(window.videoPlayer->Clip());
    EXPECT_FALSE(window.skillVidoeRawimage->texture);

    // The new reference is not kept: the same window object opens again, and window still refers
    // to it below.
    Open<PopSkillPreview>(PopName::PopSkillPreview, {Skin(kTimePauseSkin)});
    ASSERT_TRUE(IsVisible("PopSkillPreview/playBtn"));
    // With the clip on the device the download part is hidden and the play button takes its place.
    EXPECT_FALSE(IsVisible("PopSkillPreview/ui3DDownLoad"));
    Tap("PopSkillPreview/playBtn");
    Engine::Loop::Advance(1);
    EXPECT_TRUE(window.videoPlayer->IsPlaying());
    EXPECT_FALSE(IsVisible("PopSkillPreview/playBtn"));
    Testing::UiStage::Screenshot("PopSkillPreview_playing");
    Tap("PopSkillPreview/closeBtn2");

    // The window beside the mall plays the clip by itself.
    auto& mall = Open<PopSkillPreviewInMall>(PopName::PopSkillPreviewInMall, {Skin(kTimePauseSkin)});
    Engine::Loop::Advance(0.5f);
    EXPECT_TRUE(mall.videoPlayer->IsPlaying());
    EXPECT_FALSE(IsVisible("PopSkillPreviewInMall/ui3DDownLoad"));
    Testing::UiStage::Screenshot("PopSkillPreviewInMall");
}

TEST_F(SkillPreview, OpenedOfflineThePressChecksAgainOnceTheNetworkIsBack) {
    SetOnline(false);
    Open<PopSkillPreviewInMall>(PopName::PopSkillPreviewInMall, {Skin(kTimePauseSkin)});
    EXPECT_TRUE(IsVisible("PopSkillPreviewInMall/downLoadObj"));
    Testing::UiStage::Screenshot("PopSkillPreviewInMall_offline");

    // The press without a network must end in a notice, not in a download that hangs.
    Tap("PopSkillPreviewInMall/downLoadBtn");
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop/msgText"),
                testing::ElementsAre("The server could not be reached. Please try again."));
    Engine::Loop::Advance(1.5f);

    SetOnline(true);
    // The same window is still open, so this shows that each press looks at the network again
    // instead of keeping the answer from the opening.
    Tap("PopSkillPreviewInMall/downLoadBtn");
    ASSERT_TRUE(Engine::Loop::StepUntil([] { return ResDownLoader::IsDownloaded(kTimePauseGroup); }, 20));
}

TEST_F(SkillPreview, WithoutASkinTheWindowCloses) {
    // Two ways to have no skin: no argument at all, and an argument that is a number rather than
    // skin data.
    for (const Args& args : {Args{}, Args{7}}) {
        UIMgr::Pop(PopPanel::Create(PopName::PopSkillPreview, args), PopType::Now);
        Engine::Loop::Advance(0.5f);
        EXPECT_FALSE(IsVisible("PopSkillPreview"));
    }
}

}  // namespace
}  // namespace Game::UI
