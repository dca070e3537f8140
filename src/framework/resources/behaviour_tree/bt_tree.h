#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/resources/behaviour_tree/bt_node.h"

namespace Torvex {

class BTGragh;

TORVEX_ENUM(BTState, UnStart = 0, Running = 1, Paused = 2);

/// A running behaviour tree. It steps one node at a time, at most one a frame, as a task of the scheduler: a failure
/// climbs to the parent, a success goes on to `nextNode`, and a dead end leads back to the enter node.
class BTTree : public Object {
public:
    /// Throws when the graph is missing.
    explicit BTTree(const std::string& btName, Ref<SceneObject> owner = nullptr);

    /// Hands the owner's arguments to every node. Call it before `Start`.
    virtual void Init(const Args& args);
    /// After a `Stop`, goes on with the node that was current.
    void Start();
    /// The tree starts afresh from its enter node when it is unpaused.
    void Pause();
    void UnPause();
    void Stop();
    /// Jumps without ending the current node. Does nothing while paused; throws for an unknown id.
    void ForceNode(int id);

    Ptr<BTGragh> nodeGraph() const { return nodeGraph_; }
    BTState btState() const { return btState_; }
    Ref<BTNodeRunTime> curNode() const { return curNode_; }

    /// Logs interruptions.
    bool isOpen = false;

private:
    Ptr<BTNodeRunTime> InitConnections(BTNodeBase& graphNode, Ref<BTNodeRunTime> parent);
    void LinkExits();
    void StartStepping();
    Routine Step();
    bool IsCurNodeOver();
    void MoveOn();

    Ptr<BTGragh> nodeGraph_;
    BTState btState_ = BTState::UnStart;
    OrderedMap<int, Ptr<BTNodeRunTime>> dic_;
    Ref<BTNodeRunTime> enterNode_;
    Ref<BTNodeRunTime> curNode_;
    Ptr<CoroutineModel> coroutineModel_;
    bool isRunning_ = false;
};

/// Something that runs a tree.
class IBTOwner {
public:
    virtual Ref<BTTree> btTree() const = 0;

protected:
    ~IBTOwner() = default;
};

/// Marks a scene object that a tree steers.
class BTOwner final : public Component {};

}  // namespace Torvex
