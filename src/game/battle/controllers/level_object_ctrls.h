#pragma once

// The controllers that place what a node's record lists.

#include <optional>
#include <vector>

#include "game/battle/battle_ctrl.h"

namespace Game {

class IPickableObject;

/// A node's triggers stand from the moment the node before it is left.
class BattleTriggerCtrl final : public BattleCtrl<BattleTriggerCtrl> {
public:
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnExit() override;

private:
    void AllocateTrigger(const NodeInfo& node);
    void RecycleLastNode();

    std::optional<int> placedNode_;
};

/// Supplies stay until the play is over.
class BattleSupplyCtrl final : public BattleCtrl<BattleSupplyCtrl> {
public:
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnGameEnd(BattleResult result) override;

    std::vector<Ref<IPickableObject>> pickableObjects;

private:
    void RecycleSupplies();
};

/// Props stay until the next node is entered.
class BattlePropCtrl final : public BattleCtrl<BattlePropCtrl> {
public:
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnExit() override;

private:
    void RecycleLastNode();
};

/// Sends the events that a node names for its start and its end.
class BattleEventCtrl final : public BattleCtrl<BattleEventCtrl> {
public:
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
};

// These only hold their places in the flow's order.
class BattleAlliesCtrl final : public BattleCtrl<BattleAlliesCtrl> {};
class BattleOrganCtrl final : public BattleCtrl<BattleOrganCtrl> {};

/// A guide that starts in a battle teaches that battle: when its play ends or it is left, such a guide that still runs
/// is abandoned, to start again with the next run of the game.
class BattleGuideCtrl final : public BattleCtrl<BattleGuideCtrl> {
public:
    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;

private:
    void OnGuidStart(int id);
    void AbandonStartedGuides();

    std::vector<int> startedGuides_;
};

}  // namespace Game
