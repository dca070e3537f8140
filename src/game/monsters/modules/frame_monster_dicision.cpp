/*
 * Runs a behaviour tree inside a component of the monster's body. `FrameMonsterDicision` gets
 * assets by name through the shared cache `dic`, sets them on a single `DecisionTree` and switches
 * that on and off. The component builds its running tree when it is first enabled and passes its
 * own scene object to it, from which the tasks find the monster in their `Init`. Attaching a tree
 * therefore needs a body; without one, `AddBT` only notes the name.
 */
#include "game/monsters/modules/frame_monster_dicision.h"

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/monsters/frame_monster.h"

namespace Game {

TORVEX_TYPE(DecisionTree, Component);

OrderedMap<std::string, Ptr<BTGragh>> FrameMonsterDicision::dic;

void DecisionTree::EnableBehavior() {
    enabled_ = true;
    if (tree_) {
        // Only a paused tree is resumed; enabling one that already runs does not restart it.
        if (tree_->btState() == BTState::Paused) tree_->UnPause();
        return;
    }
    // The asset only decides whether there is something to run; the tree itself is built from
    // `behaviorName`.
    if (!externalBehavior) return;

    try {
        tree_ = New<MonsterBTTree>(behaviorName, &Owner());
    } catch (const std::exception& error) {
        Log::Error(Format("{0}: tree {1} cannot run: {2}", Owner().Name(), behaviorName, error.what()));
        // `tree_` is still null here, so the next call tries to build it again.
        return;
    }
    tree_->Init({Ref<SceneObject>(&Owner())});
    tree_->Start();
}

void DecisionTree::DisableBehavior(bool pause) {
    enabled_ = false;
    if (!tree_) return;
    if (pause) {
        tree_->Pause();
        return;
    }
    // Without a pause the tree is dropped, so the next `EnableBehavior` builds a new one.
    tree_->Stop();
    tree_ = nullptr;
}

void FrameMonsterDicision::Init() {
    GameLog::Log("初始化Dicision");
    dic.clear();
    AddBT(Monster->MonsterInfo->defaultBT, false);
    SetComplete();
    GameLog::Log("初始化Dicision完成");
}

void FrameMonsterDicision::ReInit() {
    RemoveBT();
    Init();
}

void FrameMonsterDicision::AddBT(const std::string& btName, bool run) {
    curBTName = btName;
    const Ref<MonsterComponent> body = Monster->View ? Monster->View->MonoComponent : nullptr;
    if (!curBT) {
        if (!body) return;
        curBT = body->Owner().AddComponent<DecisionTree>();
    }
    curBT->startWhenEnabled = false;
    curBT->externalBehavior = GetBT(btName);
    curBT->behaviorName = btName;
    if (run) StartUp();
}

Ptr<BTGragh> FrameMonsterDicision::GetBT(const std::string& btName) {
    if (const auto found = dic.find(btName); found != dic.end()) return found->second;
    Ptr<BTGragh> asset;
    try {
        asset = ResMgr::LoadSync<BTGragh>(btName, ResSuffix::asset);
    } catch (const std::exception& error) {
        Log::Error(Format("tree {0} cannot be read: {1}", btName, error.what()));
    }
    // A failed load is not cached, so a later request for the same name tries again.
    if (asset) dic.emplace(btName, asset);
    return asset;
}

void FrameMonsterDicision::SwitchBT(const std::string& btName) {
    if (curBT) RemoveBT();
    AddBT(btName, true);
}

void FrameMonsterDicision::RemoveBT() {
    // The tree is stopped while the component that owns it is still attached.
    Enable(false);
    if (curBT) curBT->Owner().RemoveComponent(*curBT);
    curBT = nullptr;
}

void FrameMonsterDicision::Enable(bool value) {
    if (!curBT) return;
    if (value) {
        curBT->EnableBehavior();
    } else {
        curBT->DisableBehavior();
    }
}

void FrameMonsterDicision::Pause() {
    if (curBT) curBT->DisableBehavior(true);
}

template <class Node>
void FrameBTTask<Node>::Init(const Args& args) {
    const Ref<SceneObject> owner = args.empty() ? nullptr : args[0].As<Ref<SceneObject>>();
    // Each step passes an empty reference on, so a task without a body ends up with no monster,
    // yet still counts as initialised.
    MonsterComponent = owner ? owner->GetComponent<Game::MonsterComponent>() : nullptr;
    Monster = MonsterComponent ? MonsterComponent->Monster : nullptr;
    initComplete = true;
}

// The template's `Init` is defined in this source file, so both bases must be instantiated here
// for other files to link against them.
template class FrameBTTask<BTNode_Action>;
template class FrameBTTask<BTNode_Condition>;

void FrameBTDelayAction::OnStart() {
    FrameBTAction::OnStart();
    Start();
}

void FrameBTDelayAction::Start() {
    // The flag is cleared for each run, or a repeated wait would succeed at once.
    isEnd = false;
    timeTask_.Start(time, Bind(this, &FrameBTDelayAction::End));
}

BTNodeResult FrameBTDelayAction::OnUpdate() {
    FrameBTAction::OnUpdate();
    return Report(isEnd ? BTNodeResult::Success : BTNodeResult::Running);
}

void FrameBTDelayAction::Dispose() {
    isEnd = false;
    // `OnEnd` leads here, so a wait that ends early leaves no timer behind to set `isEnd` later.
    timeTask_.Stop();
}

TORVEX_TYPE(FrameBTDelayAction, FrameBTAction, time);

}  // namespace Game
