#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
struct PlayerData;
struct RolePropertyChange;
struct RoleUpgradData;
class PreviewDownload;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class PlayerUpGradePanel final : public Panel {};

class PlayerUpGradePanelCtrl final : public PanelCtrl {};

class PlayerUpGradePanelModel final : public PanelModel {};

/// Lists whose entries stand for ranks are indexed by the rank, Soldier first.
struct PlayerUpGradePanelViewComponent final : PanelViewComponent {
    /// Each rank's button of the ladder, taken from `btnList` when the view is created.
    Ref<Button> soldierBtn;
    Ref<Button> heroBtn;
    Ref<Button> legendBtn;
    Ref<Button> immortalBtn;
    Ref<Button> middleGodBtn;
    Ref<Button> realGodBtn;
    Ref<Button> oldGodBtn;
    Ref<Button> prusGodBtn;
    std::vector<Ref<Button>> btnList;
    std::vector<Ref<Button>> btnInterlist;
    std::vector<Ref<Text>> textList;
    std::vector<Ref<Image>> selectImage;
    /// The lock overlays, and the buttons on them that answer a tap on a locked rank.
    std::vector<Ref<Image>> normalImage;
    std::vector<Ref<Button>> normalBtnList;
    std::vector<Ref<Image>> longImage;
    std::vector<Ref<Image>> circleImage;

    Ref<Button> goldAdvanceBtn;
    Ref<Button> diamondAdvanceBtn;
    Ref<Button> kingAdvanceBtn;
    Ref<Text> goldText;
    Ref<Text> diamText;
    Ref<Text> kingText;
    /// One image for each way, named after it: the way a past rank was taken.
    std::vector<Ref<Image>> advanceImageList;
    Ref<SceneObject> goldEffectObj;
    Ref<SceneObject> diamondEffectObj;
    Ref<SceneObject> kingEffectObj;

    Ref<Text> playerCurRank;
    Ref<Text> playerInfoText;
    Ref<Text> playerExpText;
    Ref<Text> nextAdvanceText;
    Ref<Image> nextAdvanceBg;
    /// The experience bar.
    Ref<Image> newExpIcon;
    float fillTime = 0.5f;
    Ref<Text> levelBefoText;
    Ref<Text> levelEndText;
    Ref<SceneObject> groundLock;
    Ref<SceneObject> rightObj;
    Ref<SceneObject> downObj;
    Ref<Text> rankText1;
    Ref<Text> rankText2;
    std::vector<Ref<TweenAnimation>> animations;

    /// The key of each rank's name, and each rank's background picture.
    std::vector<std::string> rankList;
    std::vector<std::string> bgList;

    Color normalColor{1, 1, 1, 1};
    Color concelColor{0.58f, 0.63f, 0.7f, 1};
    Color buttonColor{0.5f, 0.5f, 0.5f, 1};
    Color kingColor{1, 1, 1, 1};
    Color kingColor2{0.5f, 0.5f, 0.5f, 1};
    Color diamColor{1, 1, 1, 1};
    Color diamColor2{0.5f, 0.5f, 0.5f, 1};
    Color goldColor{1, 1, 1, 1};
    Color goldColor2{0.5f, 0.5f, 0.5f, 1};

    Ref<Button> teacherBtn;
    /// Raises a past rank-up to the King way.
    Ref<Button> upBtn2;
    Ref<Button> downBtn;

    /// Shows the role on the 3D stage.
    Ref<RawImage> playerUpRaw;
    Ref<UI3DDownLoad> ui3DDownLoad;
    /// Hidden while the stage plays the rank-up show.
    std::vector<Ref<SceneObject>> hideObjs;
};

/// The screen on which the player climbs the rank ladder of the role: the ladder, the current rank's progress and the
/// three ways of advancing, and for a past rank the way it was taken.
class PlayerUpGradePanelView final : public PanelViewOf<PlayerUpGradePanelViewComponent> {
public:
    /// The one view; other screens close the rank-up screen through it.
    static inline Ref<PlayerUpGradePanelView> panelView;

    void CloseUI();
    /// Shows or hides the screen's own widgets, which the 3D stage's rank-up show hides while it plays.
    void HideAllItemShow(bool isShow);

    RoleRank curType = RoleRank::Soldier;
    RoleRank selectRank = RoleRank::Soldier;
    RankType befoRankType = RankType::Gold;
    bool isOpen = false;

    /// The fill of the experience bar: the level's share inside the rank, a tenth a level.
    static float ExpFill(RoleRank rank, int level, int exp, int needExp);

private:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode mode) override;

    void BindButtons();
    void LabelLadder();
    void ShowExpSlider();
    void CloseAllRankTypeBtn();
    void RankBtnShow();
    void PlayerInfoChangeShow();
    void SetLock();
    void OnRankBtn(RoleRank rank);
    void SetDownType(RoleRank rank);
    void SetCurRankText();
    void SetEffect();
    void ShowAdvanceState();

    void OnSelectRankBtn(RankType rankType);
    void OnUpBtn2();
    void OnTeacherBtn();
    void OnCantShowBtn();
    void OnDownBtn();

    void OnRankChange(int level);
    void OnRoleRankChanged(int level);
    void OnRoleUPGrade(const RolePropertyChange& change);
    void OnSetChanged(SettingItem item);
    void OnNetChanged(bool isNet);

    Ptr<PlayerData> playerData;
    std::vector<Ptr<RoleUpgradData>> roleUpgradDataTable;
    Ptr<PreviewDownload> lookDownload_;
};

}  // namespace Game::UI
