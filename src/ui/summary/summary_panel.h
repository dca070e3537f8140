#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Camera;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class PreviewDownload;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class PlayerAchievement;
class PlayerDataStatistics;
class PlayerSummary;
class PlaySkin;
class SkinFragment;
TORVEX_PLAIN_PANEL(Summary);

struct SummaryPanelViewComponent final : PanelViewComponent {
    Ref<Button> playerSummaryBtn;
    Ref<Button> playerSkinBtn;
    Ref<Button> ackievementBtn;
    Ref<Button> dataBtn;
    Ref<Button> skinFragmentBtn;
    Ref<Button> playerUpBtn;
    Ref<PlayerSummary> playerSummary;
    Ref<PlayerAchievement> playerAchievement;
    Ref<PlayerDataStatistics> playerDataStatistics;
    Ref<PlaySkin> playSkin;
    Ref<SkinFragment> skinFragment;
    /// The pages, named as their tabs, with each tab's highlight and label at the same index.
    std::vector<Ref<SceneObject>> objList;
    std::vector<Ref<SceneObject>> selectImageList;
    std::vector<Ref<Text>> textList;
    Color selectColor;
    Color normalColor;
    Ref<RawImage> summarytRaw;
    Ref<RawImage> skinRaw;
    Ref<RawImage> dataRaw;
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<Button> downBtn;
};

/// The player's overview: the skins, the character sheet, the achievements, the lifetime statistics and the skin
/// fragments, each a page under its tab, in front of the role on its booth.
class SummaryPanelView final : public PanelViewOf<SummaryPanelViewComponent> {
public:
    static inline Ref<SummaryPanelView> summaryPanelView;

    void OnInit(const PanelInfo& info) override;
    /// Any argument opens the achievements; none, the skins.
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;

    void Close();
    void OnPlayerUpBtn();
    /// Shows the page of that name, and hides the others.
    void OnSelectBtn(const std::string& name);
    void SkinBtn();
    void OnSummBtn();
    void OnAchievemetnBtn();
    void OnDataBtn();
    void OnSkinFragmentBtn();
    void SetTexture();
    void CheckNeedDownLoad();
    void LoadMode();
    void CloseSkillInfo();

    Ptr<TimeTask> effectTask;
    Ref<Camera> camera;
    std::string openPanelName;
    bool isOpen = false;

private:
    void OnNetChanged(bool connected);
    void OnSetChanged(SettingItem item);

    Ptr<PreviewDownload> lookDownload_;
};

}  // namespace Game::UI
