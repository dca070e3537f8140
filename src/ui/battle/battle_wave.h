#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"
#include "game/role/buffs/buff_ctrl.h"
#include "ui/battle/battle_panel.h"

namespace Engine {
class Button;
class FadeGroup;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {
class Audio;
class PopPanel;
class TimeTask;
}  // namespace Torvex

namespace Game {
class BattleFun;
class Buff;
struct LevelData;
}  // namespace Game

namespace Game::UI {

class BattleWave_PvP;
class BattleWave_Tower;

/// The conquer mode's part of the wave panel: the node total.
class BattleWave_Conquer final : public Component {
public:
    void SetWaveInfo(int total);

    Ref<Text> totalWaveText;
};

/// The state of the node loop on the battle panel: the node and the monsters left, the count-down before a node, the
/// node task's timer, the mode's own parts, and after the last node the completion, the back button and the count-down
/// to the end. It only follows the events of the modes and of the battle flow.
class BattleWave final : public SubPanelView<BattlePanelView>, public IBattleFlowRestart {
public:
    /// The open panel's; the pause menu reads the tower buffs through it.
    static inline Ref<BattleWave> staticWave;

    void OnParentPanelOpen() override;
    void OnParentPanelClose() override;
    void OnBattleFlowRestart() override { Dispose(); }

    /// The battle panel's restart action.
    void OnRestart();
    /// Of a growth buff of the role; such buffs get no icon of their own on the panel.
    void OnBuffListChangeTower(const Ptr<Buff>& buff, BuffChangeType change, const Ref<BattlePanelView>& view);
    void Dispose();

    // The monster group
    Ref<FadeGroup> monsterCG;
    Ref<Text> curWaveText;
    Ref<Text> monsterCountText;
    // The count-down before a node
    Ref<FadeGroup> waveCG;
    Ref<Text> waveText;
    Ref<Text> waveCDText;
    Ref<FadeGroup> waveCD2CG;
    Ref<Text> waveCDText2;
    Ref<Text> startText;
    Ref<SceneObject> lastWaveBoss;
    Ref<SceneObject> bossShowObj;
    Ref<Button> battelStarrBtn;
    Ref<Button> openBuyPopBtn;
    // The node task's timer
    Ref<SceneObject> taskImage;
    Ref<Text> taskCDText;
    // The lord level's time limit
    Ref<SceneObject> dominateIcon;
    Ref<Text> dominateText;
    // The end of the level
    Ref<SceneObject> completeTip;
    Ref<SceneObject> pvpEnd;
    Ref<SceneObject> pvpVic;
    Ref<SceneObject> pvpDef;
    Ref<Text> hellEndText;
    Ref<Text> finishText;
    Ref<FadeGroup> backCG;
    Ref<Button> backBtn;
    Ref<Text> backBtnCD;
    Ref<SceneObject> backEffect;
    Ref<FadeGroup> returnCG;
    Ref<Text> returnText;
    Ref<Text> returnTime;
    // The modes' parts
    Ref<BattleWave_Conquer> conquer;
    Ref<BattleWave_Tower> tower;
    Ref<BattleWave_PvP> battleWave_PvP;
    /// The banner of the battle's theme.
    Ref<FadeGroup> funCG;
    Ref<Text> funText;
    Color taskWarnColor{1, 0, 0, 1};
    Color taskColor = kWhite;

    /// From the back count-down until the battle ends by itself.
    bool isCdShow = false;
    /// Growth buffs of this tower run.
    std::vector<Ptr<Buff>> buffs;
    int taskTime = 0;
    int curNode = 0;
    bool isBossWave = false;
    BattleMode curMode = BattleMode::BattleMode_Main;
    int totalNodes = 0;

private:
    void OnCreated() override;
    /// Follows the node task's timer.
    void OnFrame() override;

    void OnBattleModeStart(BattleMode mode);
    void OnLeftMonsterCountChanged(int count);
    void OnWaveInfoChanged(int node, int total);
    void OnWaveCountDown(int node, int seconds, bool boss);
    void OnBackCountDown(int seconds, Ptr<LevelData> level);
    void OnNextNodeForceShow();
    void OnClearMonsterCache(bool isShow);
    void OnShowTaskSeconds(Ptr<TimeTask> timer);
    void OnShowBuyBuffBtn();
    void OnShowBattleFun(Ptr<BattleFun> fun);

    void StartDominateTime(int limit);
    void CountDownTowerOrConquer();
    void OnWaveTick();
    void CountDownPvp();
    void CountDownMain();
    /// The HUD's marker over the node's first monster.
    void ShowMonsterSelect();
    /// The opponent's nickname over it and its pet's name over the pet, while the PVP controller runs.
    static void LabelOpponent();
    void SetEndTexts();
    void ShowComplete();
    void StartReturnCountDown(const std::string& textKey);
    void OnBattleStareBtn();
    void OnBuyBuffBtn();
    void OnBackBtn();
    void FadeWaveOut();
    void HideButtons();
    void StopAudio();

    Ptr<LevelData> curLevelData_;
    int backTime_ = 0;
    int dominateLeft_ = 0;
    Ptr<TimeTask> taskTimer_;
    Ptr<Audio> audio_;
    Ref<PopPanel> clearMonsterCachePop_;
    TimerSlot waveTT_;
    TimerSlot returnTT_;
    TimerSlot dominateTask_;
    TimerSlot complete1TT_;
    TimerSlot complete2TT_;
    TimerSlot backTT_;
    TimerSlot forceShowTT_;
    TimerSlot monsterSelectTT_;
    Ptr<Tween> backTW_;
    Ptr<Tween> waveTW_;
    Ptr<Tween> funTW_;
};

}  // namespace Game::UI
