#pragma once

// The previews of the skill that a role skin brings, with its short clip, which is downloaded on demand.

#include <string>

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Icon;
class RawImage;
class Text;
class Texture;
class VideoPlayer;
}  // namespace Engine

namespace Game {
struct SkinData;
class PreviewSingleDownload;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

/// What both previews share: the skin of argument 0, and the clip of its skill once the device has it. Without a skin
/// the window closes.
class SkillPreviewWindow : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// "DownloadRoleGarnisher" and the name of the skin's skill: the group of its clip and the key of its download.
    static std::string KeyOf(const SkinData& skin);

    Ref<Button> closeBtn;
    Ref<Button> downLoadBtn;
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<VideoPlayer> videoPlayer;

    Ptr<SkinData> skinData;

protected:
    void OnOpen(const Args& args) override;
    /// Fills what the window shows beside the clip.
    virtual void SetSkinSkill() {}
    /// Sets the clip when the device has it, and otherwise offers or follows its download.
    void LoadVideo();
    /// The clip is present: it is set, and the window may be played.
    virtual void OnClipPresent();
    /// Loads the skill's clip into the player.
    virtual void SetVideoClip();

    Ptr<PreviewSingleDownload> download_;
};

/// The skill's icon, name, cool-down and description, and the clip with a play button: [0] the `SkinData`.
class PopSkillPreview final : public SkillPreviewWindow {
public:
    void Init(const PopPanelInfo& info) override;

    /// "{0}" to "{7}" of a description filled from the values joined by "_"; missing values are empty.
    static std::string Describe(std::string_view pattern, const std::string& describeValue);

    /// The picture that the player draws into, which the raw image shows while the window is open.
    Ptr<Texture> renderTexture;
    Ref<Icon> skillImage;
    Ref<Text> nametext;
    Ref<Text> descText;
    Ref<Text> cdText;
    Ref<RawImage> skillVidoeRawimage;
    Ref<Button> playBtn;
    Ref<Button> closeBtn2;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void SetSkinSkill() override;
    void OnClipPresent() override;
    void SetVideoClip() override;
    void OnPlayBtn();
};

/// The clip alone, which its player starts by itself: [0] the `SkinData` of a skin on sale.
class PopSkillPreviewInMall final : public SkillPreviewWindow {};

}  // namespace Game::UI
