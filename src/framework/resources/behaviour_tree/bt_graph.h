#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"
#include "framework/namespace.h"

namespace Engine {
class Json;
}

namespace Torvex {

class BTNodeRunTime;

/// One node of a behaviour tree's graph.
class BTNodeBase : public Object {
public:
    virtual Ptr<BTNodeRunTime> CreateBTNode() = 0;

    std::string name;
    /// Its place in the graph's list.
    int ID = 0;
    /// For an action or a condition: the full name of the class that runs it.
    std::string script;
    /// Siblings run in ascending order, and a lower number interrupts a higher.
    int priority = 0;
    /// For a leaf: where the tree goes on after it succeeds; -1 for the enter node.
    int exitID = -1;
    /// The nodes connected to its output.
    std::vector<Ref<BTNodeBase>> exit;
    /// For an action or a condition: fields of the class that differ from its defaults, in their written form.
    OrderedMap<std::string, std::string> fields;
};

struct EnterNode final : BTNodeBase {
    Ptr<BTNodeRunTime> CreateBTNode() override;
};

struct ExitNode final : BTNodeBase {
    Ptr<BTNodeRunTime> CreateBTNode() override;
};

struct SelectorNode final : BTNodeBase {
    Ptr<BTNodeRunTime> CreateBTNode() override;
};

struct SequenceNode final : BTNodeBase {
    Ptr<BTNodeRunTime> CreateBTNode() override;
};

/// Runs the class that `script` names, which is declared with `TORVEX_TYPE` and has a default constructor.
struct ScriptNode : BTNodeBase {
    Ptr<BTNodeRunTime> CreateBTNode() override;
};

struct ActionNode final : ScriptNode {};
struct ConditionNode final : ScriptNode {};

/// The asset of one behaviour tree, "Name.tree.json". The file nests the nodes as they are connected:
///
///     {"type": "Enter", "children": [
///       {"type": "Selector", "name": "choose", "children": [
///         {"condition": "Game.IsHurt", "children": [{"action": "Game.Flee", "exit": "choose"}]},
///         {"condition": "Game.SeesRole", "children": [{"action": "Game.Chase"}]}]}]}
///
/// A node's "priority" is its place among its siblings unless given, and "exit" names the node where a leaf goes on.
/// A leaf's "fields" set fields of its class by name, as a template's attributes do: {"fields": {"distance": 3}}.
class BTGragh final : public Asset {
public:
    /// Throws JsonError, naming the line, for a node that it does not understand or a class that does not exist.
    static Ptr<BTGragh> FromJson(const Json& root);

    /// The root is the first.
    const std::vector<Ptr<BTNodeBase>>& nodes() const { return nodes_; }

    // Each renumbers the nodes.
    Ptr<BTNodeBase> AddNode(const Type& type);
    /// The copy has no connections.
    Ptr<BTNodeBase> CopyNode(const BTNodeBase& original);
    void RemoveNode(Ref<BTNodeBase> node);

private:
    void SetUID();

    std::vector<Ptr<BTNodeBase>> nodes_;
};

}  // namespace Torvex
