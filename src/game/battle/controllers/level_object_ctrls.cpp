/*
 * Puts a node's triggers, supplies and props into the scene, sends the node's events, and gives up
 * guides begun during the battle. Each controller reacts to flow callbacks and calls the
 * BattleCtrl version first in those it overrides for entering, leaving and ending. Placed objects
 * are found again through their object pools, so cleaning up takes every live object of that kind
 * and not just those of one node. What differs is the moment of cleaning: triggers go when their
 * node is left, props when the next node is entered, supplies when the play ends or restarts.
 */
#include "game/battle/controllers/level_object_ctrls.h"

#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/pickables/prop_object.h"
#include "game/scene/triggers/trigger_item.h"

namespace Game {

using LevelText::ToVector;

void BattleTriggerCtrl::OnRestart() {
    RecycleLastNode();
    RestartDone(true);
}

void BattleTriggerCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    // The triggers usually stand already, put there when the node before was left. This places
    // them only when that did not happen, as for the first node or after a restart, where
    // placedNode_ is empty and so differs from any nodeID.
    if (placedNode_ != node->nodeID) AllocateTrigger(*node);
}

void BattleTriggerCtrl::OnNodeExit(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeExit(node);
    GameLog::LogFormat("节点触发器--->>>节点：{0} 退出", node->nodeID);
    // AllocateTrigger recycles too, but it is not reached after the last node, where there is no
    // next one. Leaving node 2 of a longer level clears its triggers and places those of node 3;
    // entering node 3 then finds placedNode_ equal to 3 and places nothing twice.
    RecycleLastNode();
    if (const Ptr<NodeInfo> next = level->GetNextNodeInfo(node->nodeID)) AllocateTrigger(*next);
}

void BattleTriggerCtrl::OnExit() {
    BattleCtrl::OnExit();
    RecycleLastNode();
}

void BattleTriggerCtrl::AllocateTrigger(const NodeInfo& node) {
    // Must come before placedNode_ is set, because recycling resets it.
    RecycleLastNode();
    placedNode_ = node.nodeID;
    GameLog::LogFormat("节点触发器--->>>尝试申请节点：{0} 触发器", node.nodeID);
    for (const TriggerInfo& trigger : node.triggerDatas) {
        TriggerItem::Allocate(trigger.type, trigger.args1, trigger.args2, ToVector(trigger.pos),
                              ToVector(trigger.angle), ToVector(trigger.center), ToVector(trigger.size));
        GameLog::LogFormat("节点触发器--->>>申请节点：{0} 触发器成功", node.nodeID);
    }
}

void BattleTriggerCtrl::RecycleLastNode() {
    // Reset even when the pool has nothing to recycle: a node without triggers still counts as
    // placed until this runs.
    placedNode_.reset();
    const std::vector<Ref<TriggerItem>> triggers = PoolableUtil::GetPoolList<TriggerItem>();
    if (triggers.empty()) return;

    IPoolableExtension::RecycleAllItem(triggers);
    GameLog::Log("节点触发器--->>>回收所有触发器");
}

void BattleSupplyCtrl::OnRestart() {
    RecycleSupplies();
    RestartDone(true);
}

void BattleSupplyCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    // Nothing is recycled here, so the supplies of successive nodes add up.
    for (const BattleSupplyInfo& supply : node->battleSupplyDatas) {
        const Ref<IPickableObject> placed =
            PickableObjFactory::Allocate(DropType::SceneConfigBattleSupply, supply.id, ToVector(supply.pos),
                                         ToVector(supply.angle), {supply.count, ToFloat(supply.delay)});
        // An allocation that yields nothing is left out, so the list holds no empty references.
        if (placed) pickableObjects.push_back(placed);
    }
}

void BattleSupplyCtrl::OnGameEnd(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    RecycleSupplies();
}

void BattleSupplyCtrl::RecycleSupplies() {
    IPoolableExtension::RecycleAllItem(PoolableUtil::GetPoolList<BattleSupplyObject>());
    // The pool sweep above may already have recycled some of these, hence the IsRecycled test. The
    // list catches pickables of other pooled kinds that the factory may have returned. The
    // exchange empties the member before the walk, so a second call finds nothing left.
    for (const Ref<IPickableObject>& supply : std::exchange(pickableObjects, {})) {
        if (const Ref<IPoolable> pooled = supply.As<IPoolable>(); pooled && !pooled->IsRecycled) pooled->RecycleSelf();
    }
}

void BattlePropCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    // Clears before placing; the other way round the sweep would take the new props as well.
    RecycleLastNode();
    for (const PropInfo& prop : node->propDatas) {
        PropObject::Allocate(prop.type, prop.id, prop.isKey, ToVector(prop.pos), ToVector(prop.angle));
    }
}

void BattlePropCtrl::OnExit() {
    BattleCtrl::OnExit();
    RecycleLastNode();
}

void BattlePropCtrl::RecycleLastNode() {
    IPoolableExtension::RecycleAllItem(PoolableUtil::GetPoolList<PropObject>());
}

void BattleEventCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    GameLog::Log("报空测试 BattleEventCtrl 1");
    if (!node) {
        GameLog::LogError("BattleEventCtrl OnNodeEnter nodeInfo=null");
        return;
    }

    // An empty id means that the node has no event to send.
    if (!node->startEvendId.empty()) {
        GameLog::Log("报空测试 BattleEventCtrl 2");
        DefaultEventSender::Send(node->startEvendId, node->startEventArgs);
        GameLog::LogFormat("节点进入：发送事件：{0}", node->startEvendId);
        GameLog::Log("报空测试 BattleEventCtrl 3");
    }
    GameLog::Log("报空测试 BattleEventCtrl 4");
}

void BattleEventCtrl::OnNodeExit(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeExit(node);
    if (node->endEvendId.empty()) return;

    DefaultEventSender::Send(node->endEvendId, node->endEventArgs);
    GameLog::LogFormat("节点退出：发送事件：{0}", node->endEvendId);
}

void BattleGuideCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    startedGuides_.clear();
    // OnExit removes this with an equal binding; the two must stay alike, or the handler would
    // outlive the battle's visit.
    GuideMgr::onGuidStart.Add(Bind(this, &BattleGuideCtrl::OnGuidStart));
}

void BattleGuideCtrl::OnGameEnd(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    AbandonStartedGuides();
}

void BattleGuideCtrl::OnExit() {
    BattleCtrl::OnExit();
    GuideMgr::onGuidStart.Remove(Bind(this, &BattleGuideCtrl::OnGuidStart));
    // Runs after the handler is removed, so a guide that starts while others are being abandoned
    // is not recorded. OnGameEnd keeps the handler, so this also catches guides begun between the
    // end of the play and the exit.
    AbandonStartedGuides();
}

void BattleGuideCtrl::OnGuidStart(int id) {
    startedGuides_.push_back(id);
}

void BattleGuideCtrl::AbandonStartedGuides() {
    for (const int id : std::exchange(startedGuides_, {})) {
        // An id for which the manager has no guide is skipped.
        if (const Ref<Guide> guide = GuideMgr::GetGuide(id)) guide->Abandon();
    }
}

}  // namespace Game
