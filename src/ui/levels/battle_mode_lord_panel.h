#pragma once

#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class BattleMode_Lord;
class GameActivity_LordChallenge;
struct LevelData;
}  // namespace Game

namespace Game::UI {

class BattleModeLordPanelView;
class ItemPrefab;

/// A chapter's lord level on the lord page: its time limit, its recommended power, its two rewards with their taken
/// marks, and the way into its battle.
class ModeLordLordItem final : public Component {
public:
    void Init(Ptr<LevelData> levelData, Ref<BattleModeLordPanelView> view);
    /// Whether the chapter's content is on the device.
    void OpenPopSelect();
    /// Fills the row's slots from the shows and hides the rest.
    static void SetItem(const ItemShows& itemShows, const std::vector<Ref<ItemPrefab>>& itemPrefabs, bool isGet);
    void OnPlayerBtn();
    void RequestActivity(bool ok);
    void PlayerGame();
    void OpentCOnquer();

    Ref<Button> playerBtn;
    Ref<Text> descText;
    Ref<Text> timeText;
    Ref<Text> scoreText;
    std::vector<Ref<ItemPrefab>> items1;
    std::vector<Ref<ItemPrefab>> items2;

    Ptr<LevelData> leveldata;
    int curChapter = 1;
    float combatScore = 0;
    bool isDownLoad = true;
    Ref<BattleModeLordPanelView> battleModeLordPanelView;

private:
    void OnCreated() override;
    void Refuse(const char* key);
};

/// The daily boss page: the health it has left today, and its start.
class BattleModeLord_EveryDayBoss final : public SubPanelView<BattleModeLordPanelView> {
public:
    void Init();
    void OnStarBtn();
    void OnInfoBtn();

    Ref<Text> bloodText;
    Ref<Button> starBtn;
    Ref<Button> infoBtn;

private:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(BattleModeLord);

struct BattleModeLordPanelViewComponent final : PanelViewComponent {
    Ref<Text> leftText;
    Ref<Text> leftText2;
    Ref<SceneObject> select1;
    Ref<SceneObject> select2;
    Ref<SceneObject> lordObj;
    Ref<FadeGroup> cg1;
    Ref<FadeGroup> cg2;
    Ref<Button> infoBtn;
    Ref<Button> leftBtn1;
    Ref<Button> leftBtn2;
    Ref<SceneObject> haveActivice;
    Ref<SceneObject> noneActivice;
    std::vector<Ref<ModeLordLordItem>> modeLordLordItems;
    Ref<BattleModeLord_EveryDayBoss> everyDayBoos;
};

/// The lord challenge, a server activity with one lord level for each chapter reached, and the daily boss, in two tabs.
class BattleModeLordPanelView final : public PanelViewOf<BattleModeLordPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;

    void OnLeftBtn1();
    void OnLeftBtn2();
    void OnInfoBtn();
    void TryRequestActivity(bool ok);
    void SetInfo(bool isOk);
    void SetItemInfo();
    /// Lets the lord items' play buttons be pressed, or not.
    void SetAllBtn(bool isShow);
    void Close();
    void OnActivityRequest(bool ok);

    /// The live view; the daily boss page closes the panel through it.
    static inline Ref<BattleModeLordPanelView> panelView;

    std::vector<Ptr<LevelData>> levelDatas;
    Ptr<GameActivity_LordChallenge> challenge;
    Ptr<TimeTask> timeTask;
    Ref<BattleMode_Lord> battleMode_Lord;
    UISubPage uISubPage = UISubPage::BattleMode_Lord;
    bool isOpenActivity = true;

private:
    void ShowBossPage();
    void ShowLordPage();
    void ShowClosed();
    void WriteLeftTime(bool isOk);
    void TickLeftTime(bool isOk);
    void StopTimeTask();
};

}  // namespace Game::UI
