/*
 * Turns the JSON of a behaviour tree into a flat list of graph nodes, and each graph node into the
 * node that runs in a tree. `GraphReader` works in two passes: `Read` adds the nodes from the root
 * down and sets their connections, then `ResolveExits` turns exit names into IDs. `CreateBTNode`
 * makes the running node later, and for a script node fills its fields from the stored text. A
 * mistake in the file surfaces as a `JsonError` at the value that caused it.
 */
#include "framework/resources/behaviour_tree/bt_graph.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "framework/resources/behaviour_tree/bt_node.h"

namespace Torvex {

TORVEX_TYPE(BTNodeBase, Object, name, ID, script, priority, exitID, fields);
TORVEX_TYPE(EnterNode, BTNodeBase);
TORVEX_TYPE(ExitNode, BTNodeBase);
TORVEX_TYPE(SelectorNode, BTNodeBase);
TORVEX_TYPE(SequenceNode, BTNodeBase);
TORVEX_TYPE(ActionNode, BTNodeBase);
TORVEX_TYPE(ConditionNode, BTNodeBase);

namespace {

// The members that a node may have; another one fails the load, so that a misspelling is not
// silently ignored. A member that `GraphReader` learns to read has to be added here too.
constexpr std::string_view kMembers[] = {"type",     "action", "condition", "name",
                                         "priority", "exit",   "children",  "fields"};

// False both for a field that the class lacks and for text that the field's type cannot parse.
bool SetField(Object& object, std::string_view name, std::string_view text) {
    const Field* field = object.RuntimeType().FindField(name);
    return field && field->type->Parse(field->AddressIn(object), text);
}

Ptr<BTNodeRunTime> RunningAs(Ptr<BTNodeRunTime> node, BTNodeBase& graphNode) {
    node->TakeSettings(graphNode);
    return node;
}

class GraphReader {
public:
    explicit GraphReader(BTGragh& graph) : graph_(graph) {}

    Ptr<BTNodeBase> Read(const Json& json, int place) {
        for (const auto& [member, value] : json.Members()) {
            if (std::ranges::count(kMembers, member) == 0) value.Fail(Format("a node has no '{0}'", member));
        }

        // The node is added before its children, so the root gets ID 0, where `BTTree` looks for
        // it. The example in the header gives Enter 0, "choose" 1, Game.IsHurt 2, Game.Flee 3,
        // Game.SeesRole 4 and Game.Chase 5.
        const Ptr<BTNodeBase> node = AddNode(json);
        ReadFields(json, *node);
        node->name = json["name"].StringOr(node->script.empty() ? json["type"].ToText() : node->script);
        // `place` is the number of siblings read before this one, so without a "priority" the
        // second child gets 1 and the order in the file decides.
        node->priority = json.Contains("priority") ? json["priority"].AsInt() : place;
        if (json.Contains("exit")) exits_.emplace_back(node, &json["exit"]);

        for (const Json& child : json["children"].Items()) {
            node->exit.push_back(Read(child, static_cast<int>(node->exit.size())));
        }
        return node;
    }

    // Runs after the whole tree is read, since an exit may name a node that comes later in the
    // file. No match and several matches both fail, so the search below finds the only one:
    // "choose" in the header's example gives Game.Flee the `exitID` 1.
    void ResolveExits() const {
        for (const auto& [leaf, exit] : exits_) {
            const auto isTarget = [exit](const Ptr<BTNodeBase>& node) { return node->name == exit->AsString(); };
            if (std::ranges::count_if(graph_.nodes(), isTarget) != 1)
                exit->Fail("exactly one node must have this name");
            leaf->exitID = (*std::ranges::find_if(graph_.nodes(), isTarget))->ID;
        }
    }

private:
    Ptr<BTNodeBase> AddNode(const Json& json) {
        if (json.Contains("action")) return AddScriptNode(TypeOf<ActionNode>(), json["action"]);
        if (json.Contains("condition")) return AddScriptNode(TypeOf<ConditionNode>(), json["condition"]);

        // "Enter" is looked up as "Torvex.EnterNode", so the names of the registered types are
        // part of the file format.
        const Type* type = Type::Find("Torvex." + json.At("type").AsString() + "Node");
        if (!type || !type->IsA<BTNodeBase>() || type->IsA<ScriptNode>()) {
            json.Fail("the type is Enter, Exit, Selector or Sequence");
        }
        return graph_.AddNode(*type);
    }

    Ptr<BTNodeBase> AddScriptNode(const Type& type, const Json& script) {
        const Type* runner = Type::Find(script.AsString());
        // Checked at load, where the error can point at the value in the file, and not first when
        // a tree is built.
        if (!runner || !runner->IsA<BTNodeRunTime>() || !runner->CanCreate()) {
            script.Fail(Format("there is no node class '{0}'", script.AsString()));
        }

        const Ptr<BTNodeBase> node = graph_.AddNode(type);
        node->script = script.AsString();
        return node;
    }

    /// Checks each field against a node of the class, so that a misspelt one fails the load.
    static void ReadFields(const Json& json, BTNodeBase& node) {
        if (!json.Contains("fields")) return;
        if (node.script.empty()) json["fields"].Fail("only an action or a condition has fields");

        // `AddScriptNode` has already found this class, so the lookup cannot come back empty here.
        const Type& runner = *Type::Find(node.script);
        const Ptr<Object> probe = runner.Create();
        for (const auto& [name, value] : json["fields"].Members()) {
            const std::string text = value.IsString() ? value.AsString() : value.ToText();
            // The probe is thrown away; the node keeps the text, which `CreateBTNode` parses again
            // for each running node.
            if (!SetField(*probe, name, text))
                value.Fail(Format("{0} has no field '{1}' of this value", node.script, name));
            node.fields.emplace(name, text);
        }
    }

    BTGragh& graph_;
    // The pointers lead into the document given to `Read`, which has to live until `ResolveExits`
    // is done.
    std::vector<std::pair<Ptr<BTNodeBase>, const Json*>> exits_;
};

Ptr<Asset> LoadGraph(const AssetFile& file) {
    const Json json = Json::Parse(file.ReadBytes(), file.address);
    try {
        return BTGragh::FromJson(json);
    } catch (const JsonError& error) {
        // `Parse` was given the address itself; errors found while the nodes are read get it here.
        throw JsonError(Format("{0}: {1}", file.address, error.what()));
    }
}

const AssetFormat kGraphFormat(".tree.json", typeid(BTGragh), LoadGraph);

}  // namespace

Ptr<BTNodeRunTime> EnterNode::CreateBTNode() {
    return RunningAs(New<BTNode_Enter>(), *this);
}

Ptr<BTNodeRunTime> ExitNode::CreateBTNode() {
    return RunningAs(New<BTNode_Exit>(), *this);
}

Ptr<BTNodeRunTime> SelectorNode::CreateBTNode() {
    return RunningAs(New<BTNode_Selector>(), *this);
}

Ptr<BTNodeRunTime> SequenceNode::CreateBTNode() {
    return RunningAs(New<BTNode_Sequence>(), *this);
}

Ptr<BTNodeRunTime> ScriptNode::CreateBTNode() {
    const Type* type = Type::Find(script);
    if (!type) throw std::invalid_argument("找不到类型为" + script + "的类对象");
    const Ptr<BTNodeRunTime> node = type->Create().As<BTNodeRunTime>();
    for (const auto& [field, text] : fields) {
        SetField(*node, field, text);
    }
    // The settings come after the fields, so the name, id, priority and exit are those of the
    // graph node whatever the fields have set.
    return RunningAs(node, *this);
}

Ptr<BTGragh> BTGragh::FromJson(const Json& root) {
    const Ptr<BTGragh> graph = New<BTGragh>();
    GraphReader reader(*graph);
    reader.Read(root, 0);
    reader.ResolveExits();
    return graph;
}

Ptr<BTNodeBase> BTGragh::AddNode(const Type& type) {
    nodes_.push_back(type.Create().As<BTNodeBase>());
    SetUID();
    return nodes_.back();
}

Ptr<BTNodeBase> BTGragh::CopyNode(const BTNodeBase& original) {
    nodes_.push_back(GraphCopier().Copy(original).As<BTNodeBase>());
    SetUID();
    return nodes_.back();
}

void BTGragh::RemoveNode(Ref<BTNodeBase> node) {
    std::erase(nodes_, node);
    for (const Ptr<BTNodeBase>& other : nodes_) {
        std::erase(other->exit, node);
    }
    SetUID();
}

// Keeps each ID equal to the node's index in the list. Adding leaves the earlier IDs as they are,
// while a removal shifts those behind it: 0, 1, 2 without the middle one becomes 0, 1.
void BTGragh::SetUID() {
    for (int index = 0; const Ptr<BTNodeBase>& node : nodes_) {
        node->ID = index++;
    }
}

}  // namespace Torvex
