/*
 * Opens the preview of a skin's skill and brings its clip into a video player, whether or not the
 * device already has it. The base window takes the skin, lets SetSkinSkill fill the texts and
 * gives the download key to `download_`, which reports back through OnClipPresent or SetVideoClip.
 * PopSkillPreview overrides both to add its play button and to prepare the clip, while the mall
 * version runs the base steps alone. PopSkillPreview also routes the player's picture into a raw
 * image on opening and undoes that on closing.
 */
#include "ui/popups/skill_preview_popups.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/enumeration.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/video/video_player.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/items/item_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_models.h"

namespace Game::UI {

TORVEX_TYPE(SkillPreviewWindow, PopPanel, closeBtn, downLoadBtn, ui3DDownLoad, videoPlayer);
TORVEX_TYPE(PopSkillPreview, SkillPreviewWindow, skillImage, nametext, descText, cdText, skillVidoeRawimage, playBtn,
            closeBtn2);
TORVEX_TYPE(PopSkillPreviewInMall, SkillPreviewWindow);

namespace {

constexpr char kClipGroupPattern[] = "DownloadRoleGarnisher{0}";
constexpr size_t kDescribeValueCount = 8;

}  // namespace

std::string SkillPreviewWindow::KeyOf(const SkinData& skin) {
    return Format(kClipGroupPattern, EnumName(skin.roleSkillName));
}

void SkillPreviewWindow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    downLoadBtn->onClick.Add(Bind(this, [this] {
        if (download_) download_->OnDownLoadBtn();
    }));
    // Both bound members are virtual, so the callbacks reach the overrides of PopSkillPreview
    // although the base class is named here.
    download_ = New<PreviewSingleDownload>(ui3DDownLoad, Bind(this, &SkillPreviewWindow::OnClipPresent),
                                           Bind(this, &SkillPreviewWindow::SetVideoClip));
}

void SkillPreviewWindow::OnOpen(const Args& args) {
    skinData = args.empty() ? nullptr : args[0].As<Ptr<SkinData>>();
    // SetSkinSkill and LoadVideo read through `skinData` without a check of their own, so neither
    // may run without a skin.
    if (!skinData) return Close();

    SetSkinSkill();
    LoadVideo();
}

void SkillPreviewWindow::LoadVideo() {
    const std::string key = KeyOf(*skinData);
    GameLog::LogFormat("UI--->>>视频下载：key:{0}", key);
    // The clip is set only once the check finds it on the device.
    download_->SetLoadItem(key);
}

void SkillPreviewWindow::OnClipPresent() {
    SetVideoClip();
}

// The clip is looked up by the bare name of the skill, without the prefix that KeyOf adds for the
// download. When the file is missing the player is emptied, so a clip of another skin does not
// stay in it.
void SkillPreviewWindow::SetVideoClip() {
    if (!skinData || !videoPlayer) return;
    const std::string name = EnumName(skinData->roleSkillName);
    if (!ResMgr::Has(name, ResSuffix::mp4)) {
        GameLog::LogFormat("UI--->>>视频缺失：{0}", name);
        return videoPlayer->SetClip(nullptr);
    }
    videoPlayer->SetClip(ResMgr::LoadSync<VideoClip>(name, ResSuffix::mp4));
}

void PopSkillPreview::Init(const PopPanelInfo& info) {
    SkillPreviewWindow::Init(info);
    closeBtn2->onClick.Add(Closer());
    playBtn->onClick.Add(Bind(this, &PopSkillPreview::OnPlayBtn));
}

std::string PopSkillPreview::Describe(std::string_view pattern, const std::string& describeValue) {
    std::vector<std::string> values = describeValue.empty() ? std::vector<std::string>{} : Split(describeValue, '_');
    // Padding to eight keeps every index below valid: "10_25" fills {0} with 10 and {1} with 25
    // and leaves {2} to {7} empty. A ninth value is ignored.
    values.resize(std::max(values.size(), kDescribeValueCount));
    return Format(pattern, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
}

void PopSkillPreview::OnOpen(const Args& args) {
    // The play button shows once the clip is present.
    StageParts::Hide(playBtn);
    renderTexture = videoPlayer->Output();
    skillVidoeRawimage->texture = renderTexture;
    // Comes last because the clip check may answer at once: OnClipPresent would then show the play
    // button, and hiding it afterwards would undo that.
    SkillPreviewWindow::OnOpen(args);
}

void PopSkillPreview::SetSkinSkill() {
    const std::vector<Ptr<RoleSkill>>& skills = RoleSystem::Instance().roleSkills;
    const auto found = std::ranges::find_if(skills, [this](const Ptr<RoleSkill>& skill) {
        return skill->skillData && skill->skillData->ID == skinData->skinSkillId;
    });
    // A skill that the role lacks leaves the texts of the last opening.
    if (found == skills.end()) return;

    const RoleSkill& skill = **found;
    skillImage->sprite = UICache::GetSprite(skill.skillData->icon);
    nametext->SetText(ToLocalizationText(skill.skillData->name));
    // The colour follows the quality of the skin, not of the skill.
    nametext->color = ItemSystem::GetColorByQuality(skinData->quality);
    // Without upgrade data the cool-down reads 0 and the placeholders of the description are
    // filled with empty text.
    const float cd = skill.skillUpgradData ? skill.skillUpgradData->cd : 0;
    cdText->SetText(ToLocalizationTextFormat("uisk30", cd));
    const std::string values = skill.skillUpgradData ? skill.skillUpgradData->describeValue : std::string();
    descText->SetText(Describe(ToLocalizationText(skill.skillData->describe), values));
}

void PopSkillPreview::OnClipPresent() {
    SetVideoClip();
    StageParts::Show(playBtn);
}

void PopSkillPreview::SetVideoClip() {
    SkillPreviewWindow::SetVideoClip();
    // The base call leaves the player without a clip when the file is missing, and then there is
    // nothing to prepare.
    if (videoPlayer->Clip()) videoPlayer->Prepare();
}

void PopSkillPreview::OnPlayBtn() {
    StageParts::Hide(playBtn);
    videoPlayer->Play();
}

// The raw image and `renderTexture` let go of the picture before ClearOutput, so this window no
// longer refers to it by then. The play button is left visible here; OnOpen hides it again.
void PopSkillPreview::OnClose() {
    videoPlayer->SetClip(nullptr);
    videoPlayer->Stop();
    StageParts::Show(playBtn);
    skillVidoeRawimage->texture = nullptr;
    renderTexture = nullptr;
    videoPlayer->ClearOutput();
}

}  // namespace Game::UI
