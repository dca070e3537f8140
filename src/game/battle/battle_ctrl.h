#pragma once

#include <string_view>

#include "framework/core/services/singleton.h"
#include "game/battle/battle_states.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

struct LevelData;
struct LevelInfo;
struct NodeInfo;

/// What the flow drives through the phases of a battle. It waits for each controller's flag after `OnReady`,
/// `OnNodeEnter` and `OnNodeExit`, and for all flags together after `OnStart` and `OnRestart`.
class IBattleCtrl {
public:
    virtual bool IsReadyDone() const = 0;
    virtual bool IsStartDone() const = 0;
    virtual bool IsRestartDone() const = 0;
    virtual bool IsNodeEnterDone() const = 0;
    virtual bool IsNodeExitDone() const = 0;

    virtual void OnEnter(Ptr<LevelInfo> level) = 0;
    virtual void OnReady() = 0;
    virtual void OnStart() = 0;
    /// Before every play, the first included.
    virtual void OnRestart() = 0;
    virtual void OnNodeEnter(Ptr<NodeInfo> node) = 0;
    virtual void OnNodeSuccess(Ptr<NodeInfo> node) = 0;
    virtual void OnNodeFailed(Ptr<NodeInfo> node) = 0;
    virtual void OnNodeExit(Ptr<NodeInfo> node) = 0;
    virtual void OnPause() = 0;
    virtual void OnUnPause() = 0;
    virtual void OnRoleDie() = 0;
    virtual void OnRoleRevive() = 0;
    virtual void OnGameEnd(BattleResult result) = 0;
    virtual void OnGameUpdate() = 0;
    virtual void OnExit() = 0;

protected:
    ~IBattleCtrl() = default;
};

/// By default every phase is done at once. The flags keep their values from the last node or battle, so a controller
/// that takes longer clears its flag when the phase begins.
class BattleCtrlBase : public IBattleCtrl {
public:
    bool IsReadyDone() const final { return isReadyDone_; }
    bool IsStartDone() const final { return isStartDone_; }
    bool IsRestartDone() const final { return isRestartDone_; }
    bool IsNodeEnterDone() const final { return isNodeEnterDone_; }
    bool IsNodeExitDone() const final { return isNodeExitDone_; }

    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override { ReadyDone(true); }
    void OnStart() override { StartDone(true); }
    void OnRestart() override { RestartDone(true); }
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override {}
    void OnNodeFailed(Ptr<NodeInfo> node) override {}
    void OnNodeExit(Ptr<NodeInfo> node) override { NodeExitDone(true); }
    void OnPause() override {}
    void OnUnPause() override {}
    void OnRoleDie() override {}
    void OnRoleRevive() override {}
    void OnGameEnd(BattleResult result) override { ReadyDone(false); }
    void OnGameUpdate() override {}
    void OnExit() override { ReadyDone(false); }

    Ptr<LevelInfo> level;
    Ptr<LevelData> levelData;

protected:
    ~BattleCtrlBase() = default;

    void ReadyDone(bool value) { isReadyDone_ = value; }
    void StartDone(bool value) { isStartDone_ = value; }
    void RestartDone(bool value) { isRestartDone_ = value; }
    void NodeEnterDone(bool value) { isNodeEnterDone_ = value; }
    void NodeExitDone(bool value) { isNodeExitDone_ = value; }

    /// Calls back after that much game time; the timer is there to be stopped.
    static Ptr<TimeTask> Delay(float time, const Action& callBack);
    /// Clears the ready flag and sets `readyStartTime`.
    void BeginReady();
    void LogReadyTime(std::string_view key) const;

    float readyStartTime = 0;

private:
    bool isReadyDone_ = false;
    bool isStartDone_ = false;
    bool isRestartDone_ = false;
    bool isNodeEnterDone_ = false;
    bool isNodeExitDone_ = false;
};

/// A controller: `class BattleTimeCtrl final : public BattleCtrl<BattleTimeCtrl>`. The same instance serves every
/// battle, and others reach it with `Instance()`.
template <class T>
class BattleCtrl : public Singleton<T>, public BattleCtrlBase {};

}  // namespace Game
