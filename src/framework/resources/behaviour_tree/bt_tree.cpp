#include "framework/resources/behaviour_tree/bt_tree.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/behaviour_tree/bt_graph.h"
#include "framework/resources/loading/res_mgr.h"

namespace Torvex {

TORVEX_TYPE(BTOwner, Component);

BTTree::BTTree(const std::string& btName, Ref<SceneObject>)
    : nodeGraph_(ResMgr::LoadSync<BTGragh>(btName, ResSuffix::asset)) {
    if (!nodeGraph_) {
        const std::string message = Format("{0} nodeGraph is null!!!", btName);
        GameLog::LogError(message);
        throw std::runtime_error(message);
    }
    enterNode_ = InitConnections(*nodeGraph_->nodes().at(0), nullptr);
    curNode_ = enterNode_;
    LinkExits();
}

Ptr<BTNodeRunTime> BTTree::InitConnections(BTNodeBase& graphNode, Ref<BTNodeRunTime> parent) {
    const Ptr<BTNodeRunTime> node = graphNode.CreateBTNode();
    node->LinkTo(parent);
    if (!dic_.emplace(node->id, node).second) throw std::runtime_error(Format("node {0} is reached twice", node->id));

    std::vector<Ref<BTNodeBase>> children = graphNode.exit;
    std::stable_sort(children.begin(), children.end(), [](auto a, auto b) { return a->priority < b->priority; });
    for (const Ref<BTNodeBase>& child : children) {
        node->AddNextNodes(InitConnections(*child, node));
    }
    return node;
}

void BTTree::LinkExits() {
    for (const auto& [id, node] : dic_) {
        if (!node->nodes.empty() || node->exitID < 0) continue;

        if (dic_.contains(node->exitID)) {
            node->AddNextNodes(dic_.at(node->exitID));
        } else {
            GameLog::LogErrorFormat("不存在退出key：{0}", node->exitID);
        }
    }
}

void BTTree::Init(const Args& args) {
    for (const auto& [id, node] : dic_) {
        node->Init(args);
        node->btTree = this;
    }
}

void BTTree::Start() {
    isRunning_ = true;
    btState_ = BTState::Running;
    StartStepping();
}

void BTTree::StartStepping() {
    coroutineModel_ = CoroutineMgr::CreatCoroutine(Step());
}

Routine BTTree::Step() {
    const Ptr<CoroutineModel> task = coroutineModel_;

    // The scheduler drops a pause that came while the task was waiting for its turn.
    if (btState_ == BTState::Paused) {
        task->Pause();
        co_await NextFrame();
    }

    while (isRunning_) {
        curNode_->OnStart();

        // Every node takes a frame, or a tree whose conditions all fail would never give the frame back.
        co_await NextFrame();
        co_await MWaitUntil([this] { return IsCurNodeOver(); }, task);
        MoveOn();
    }
}

bool BTTree::IsCurNodeOver() {
    // An action that is interrupted in the first update has another node current by the second.
    const Ref<BTNodeRunTime> node = curNode_;
    return node->Update() == BTNodeResult::Failed || node->Update() == BTNodeResult::Success;
}

void BTTree::MoveOn() {
    const Ref<BTNodeRunTime> node = curNode_;
    node->OnEnd();
    if (node->result == BTNodeResult::Failed) curNode_ = node->preNode;
    if (node->result == BTNodeResult::Success) curNode_ = node->nextNode();
    if (!curNode_) curNode_ = enterNode_;
}

void BTTree::ForceNode(int id) {
    if (btState_ == BTState::Paused) return;

    // An unknown id throws once the old routine is broken, so the tree stands still until it is started or forced.
    if (coroutineModel_) coroutineModel_->Break();
    curNode_ = dic_.at(id);
    StartStepping();
}

void BTTree::Pause() {
    if (btState_ != BTState::Running) return;

    btState_ = BTState::Paused;
    curNode_->OnPause();
    coroutineModel_->Pause();
    curNode_ = enterNode_;
}

void BTTree::UnPause() {
    if (btState_ != BTState::Paused) return;

    btState_ = BTState::Running;
    curNode_->OnUnPause();
    coroutineModel_->UnPause();
}

void BTTree::Stop() {
    isRunning_ = false;
    if (coroutineModel_) coroutineModel_->Break();
    btState_ = BTState::UnStart;
    for (const auto& [id, node] : dic_) {
        node->OnEnd();
    }
}

}  // namespace Torvex
