#pragma once

#include <queue>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class ResDownLoader;
class TimeTask;
}  // namespace Torvex

namespace Game {
struct ChapterData;
class LevelInfoInBattle;
class UI3DDownLoad;
}  // namespace Game

namespace Game::UI {

class ModeChosePanelView;

/// One mode of the mode choice: its picture of the player's chapter, its lock and its unlock effect.
class BattleModePrefab final : public Component, public IRedDotKey {
public:
    void Init(Ref<ModeChosePanelView> battleView, int curChapterId);
    void SetText(BattleMode mode);
    /// The one-time effect of a mode that has just become available.
    void Unlock();
    void Close();
    void OnBtn();
    void SetTrans(Ref<SceneObject> parent);
    /// The red-dot key of the item.
    std::string redKey() const override { return EnumName(battleMode); }

    BattleMode battleMode = BattleMode::BattleMode_Main;
    Ref<Text> nameText;
    Ref<Button> selectBtn;
    Ref<Image> icon;
    Ref<SceneObject> noOpen;
    Ref<Text> conditionText;
    Ref<SceneObject> unlockObj;
    // One entry per chapter, chapter 1 first.
    std::vector<std::string> mainSprites;
    std::vector<std::string> conquerSprites;
    std::vector<std::string> towerSprites;
    std::vector<std::string> lordSprites;
    std::vector<Ref<SceneObject>> mainEffects;
    std::vector<Ref<SceneObject>> conquerEffects;
    std::vector<Ref<SceneObject>> towerEffects;
    std::vector<Ref<SceneObject>> lordEffects;
    float waitTiem = 3;
    float closeTime = 3;
    int curChpater = 1;
    Ref<ModeChosePanelView> view;

private:
    void OnCreated() override;
    bool IsUnlocked() const;
    void ShowChapter(const std::vector<std::string>& sprites, const std::vector<Ref<SceneObject>>& effects);

    Ptr<TimeTask> showTimeTask;
    Ptr<TimeTask> hideTimeTask;
};

TORVEX_PLAIN_PANEL(ModeChose);

struct ModeChosePanelViewComponent final : PanelViewComponent {
    std::vector<Ref<BattleModePrefab>> modePrefabs;
    Ref<Button> taskBtn;
    Ref<Button> antagonIsticBtn;
    Ref<Image> taskIcon;
    Ref<Text> taskText;
    Ref<SceneObject> taskLockIcon;
    Ref<Image> antagonIcon;
    Ref<SceneObject> antagonIcon2;
    Ref<Text> antagonText;
    Ref<SceneObject> antagonlockIcon;
    Color lockColor{0.45f, 0.45f, 0.45f, 1};
    Color colorWhite = kWhite;
    Ref<SceneObject> pvpUnlock;
    /// The PVP content's download block: size, progress and speed.
    Ref<UI3DDownLoad> downLoadObj;
};

/// Where the player picks what to play: the story, conquer, tower, the lord challenge, or PVP once its content is here.
class ModeChosePanelView final : public PanelViewOf<ModeChosePanelViewComponent> {
public:
    using Queue = std::queue<Ptr<ResDownLoader>>;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;
    void Hide();

    void OnTaskBtn();
    void OnAntagonIsticBtn();
    void OnDownBtn();
    void MultipeDownLoadStartListener(float size, float progress);
    void MultipeDownLoadingListener(float count, double speed);
    void MultipeDownLoadEndListener(bool isOk);

    int curChapter = 1;
    int curIndex = 1;
    bool isDownLoad = true;
    Queue res;
    Queue res2;
    Queue res3;
    bool isNeedDownload = false;
    bool isDownloading = false;
    float downLoadSize = 0;
    float progress = 0;
    bool isOpen = false;
    Ptr<TimeTask> showTask;

private:
    void IsDownLoadOk();
    void InitPrefab();
    void ShowUnlock();
    void SetTaskLock();
    void OpenPopSelect();
    void CheckChapterRes();
    void WeatDown();
    void OpenPvpLobby();
};

}  // namespace Game::UI
