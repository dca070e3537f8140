/*
 * Keeps the scene as a tree under one unseen root; an object is active in the scene only through
 * an unbroken chain of active parents up to that root. Changes of flag, parent or life go through
 * RefreshActivity, which settles the flags of a whole subtree before components react. Destroy
 * merely queues an object, and the cleanup phase runs DestroyNow, which closes the subtree,
 * finishes its components, unlinks it and retires it. A clone is built outside the scene and
 * enters it through SetParent. Hooks may change the tree while they run, which decides the order
 * of many steps below.
 */
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

#include "engine/core/deep_copy.h"
#include "engine/core/loop.h"
#include "engine/scene/layers.h"

namespace Engine {
namespace {

// An object may be queued twice: by the second visit its entry is either empty or DestroyNow stops
// at isDying_.
constinit std::vector<Ref<SceneObject>> doomedObjects;

void DestroyDoomedObjects() {
    // A destroy hook may doom more objects.
    for (size_t i = 0; i < doomedObjects.size(); ++i) {
        if (SceneObject* object = doomedObjects[i].Get()) object->DestroyNow();
    }
    // Emptied only once the loop has caught up, so objects doomed by hooks during the cleanup go
    // in the same frame.
    doomedObjects.clear();
}

const FrameTask kCleanupTask(FramePhase::Cleanup, DestroyDoomedObjects);

/// The lists that one refresh of activity fills. A hook that it raises may show or hide objects again, which refreshes
/// within the refresh, so each depth has lists of its own; once a depth has been reached, its lists are reused and the
/// menus that show and hide often allocate nothing.
class ActivityLists {
public:
    ActivityLists() : lists_(Take()) {}
    // Clearing keeps the capacity for the next refresh at this depth. It also runs when an
    // exception leaves the refresh, so the depth stays right.
    ~ActivityLists() {
        lists_.objects.clear();
        lists_.components.clear();
        --depth;
    }
    ActivityLists(const ActivityLists&) = delete;
    ActivityLists& operator=(const ActivityLists&) = delete;

    std::vector<SceneObject*>& objects() { return lists_.objects; }
    /// The components of one object, taken afresh for each, since the hooks of the one before may have added some.
    std::vector<Component*>& components() { return lists_.components; }

private:
    struct Lists {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
    };

    static Lists& Take() {
        // A deque keeps the lists of the outer depths where they are while a deeper one is added. It outlives the
        // objects that quit.
        static auto& pool = *new std::deque<Lists>();
        // The depth grows by one at a time, so one new entry is enough: at depth 2 with two
        // entries, a third is added, index 2 is handed out and the depth becomes 3.
        if (depth == pool.size()) pool.emplace_back();
        return pool[depth++];
    }

    static inline std::size_t depth = 0;
    Lists& lists_;
};

}  // namespace

// Built on first use and never freed. The root's flag is set by hand, because
// CollectActivityChanges gives false for an object without a parent, and everything below takes
// its activity from here.
SceneObject& SceneObject::World() {
    static const auto& world = *new Ptr<SceneObject>([] {
        const Ptr<SceneObject> root = CreateDetached("");
        root->isActiveInScene_ = true;
        return root;
    }());
    return *world;
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    // This pointer owns the object until SetParent has stored it among the parent's children.
    const Ptr<SceneObject> object = CreateDetached(std::move(name));
    object->SetParent(parent, Keep::Local);
    return object;
}

Ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return NewWith([&name] { return new SceneObject(std::move(name)); });
}

// Children and components may be held elsewhere and outlive the object, so their plain pointers
// back to it are cleared.
SceneObject::~SceneObject() {
    for (const Ptr<SceneObject>& child : children_) {
        child->parent_ = nullptr;
    }
    for (const Ptr<Component>& component : components_) {
        component->owner_ = nullptr;
    }
}

Ref<SceneObject> SceneObject::Clone(Ref<SceneObject> parent) const {
    const Ptr<SceneObject> copy = CloneDetached();
    copy->SetParent(parent, Keep::Local);
    return copy;
}

// The order of the passes matters: every original gets its twin first, since a field may link to
// an object that comes later in the tree, and links are redirected once all the fields are in.
Ptr<SceneObject> SceneObject::CloneDetached() const {
    GraphCopier copier;
    const Ptr<SceneObject> copy = CloneStructure(copier);
    copy->CloneFields(*this, copier);
    copier.RedirectLinks();
    return copy;
}

Ptr<SceneObject> SceneObject::CloneStructure(GraphCopier& copier) const {
    const Ptr<SceneObject> copy = CreateDetached(name_);
    copier.Pair(*this, *copy);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->isActive_ = isActive_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;

    for (const Ptr<Component>& component : components_) {
        const Ref<Component> twin = copy->AddComponent(component->RuntimeType());
        // Written straight to the field: the copy is still outside the scene, where no hook runs.
        twin->isEnabled_ = component->isEnabled_;
        copier.Pair(*component, *twin);
    }
    for (const Ptr<SceneObject>& child : children_) {
        // Linked by hand instead of through SetParent, so nothing is refreshed or notified while
        // the copy is half built.
        copy->children_.push_back(child->CloneStructure(copier));
        copy->children_.back()->parent_ = copy.Get();
    }
    return copy;
}

// Pairs the two trees by index, which relies on CloneStructure having made components and children
// in the order of the original.
void SceneObject::CloneFields(const SceneObject& original, GraphCopier& copier) {
    for (size_t i = 0; i < components_.size(); ++i) {
        copier.CopyFields(*original.components_[i], *components_[i]);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->CloneFields(*original.children_[i], copier);
    }
}

// Until the cleanup the object keeps its parent and its activity, so searches still find it for
// the rest of the frame.
void SceneObject::Destroy() {
    doomedObjects.emplace_back(this);
}

void SceneObject::DestroyNow() {
    // Stops a hook that destroys the object again, or destroys a part of a subtree that is already
    // going.
    if (isDying_) return;

    // From here on the subtree is closed: no hook can move an object out of it or show one again.
    std::vector<SceneObject*> subtree;
    CollectSubtree(Search::IncludeInactive, subtree);
    for (SceneObject* object : subtree) {
        object->isDying_ = true;
    }
    // A dying object counts as inactive, so the components of a visible subtree are refreshed as
    // hidden before any of them is finished.
    RefreshActivity();

    const std::vector<Component*> components = CollectComponents(IsA<Component>, Search::IncludeInactive);
    for (Component* component : components) {
        component->Finish();
    }
    // Unlinked only after the components have finished, so their last hooks can still read the
    // parent and the path.
    Detach();

    // Collected again, since a hook may have made children.
    subtree.clear();
    CollectSubtree(Search::IncludeInactive, subtree);
    for (SceneObject* object : subtree) {
        // Set again for children that were made by hooks after the first pass.
        object->isDying_ = true;
        object->Retire();
        for (const Ptr<Component>& component : object->components_) {
            component->Retire();
        }
    }
}

std::string SceneObject::Path() const {
    const Ref<SceneObject> parent = Parent();
    return parent ? fmt::format("{}/{}", parent->Path(), name_) : name_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range(fmt::format("there is no layer {}", layer));
    // The new layer is stored before the hook runs, so the hook reads it; setting the same layer
    // notifies nobody.
    if (std::exchange(layer_, layer) != layer) Notify(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool isActive) {
    if (std::exchange(isActive_, isActive) == isActive) return;

    RefreshActivity();
    // The parent is read after the refresh, whose hooks may have moved the object.
    if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

/// All flags change before any hook runs, so that a hook sees the subtree as it will be.
void SceneObject::RefreshActivity() {
    ActivityLists lists;
    CollectActivityChanges(lists.objects());

    for (SceneObject* object : lists.objects()) {
        lists.components().clear();
        object->CollectComponents(IsA<Component>, std::nullopt, lists.components());
        for (Component* component : lists.components()) {
            component->Refresh();
            // The flag is read for each component, since a hook just before may have shown the
            // object again, and then its routines go on.
            if (!object->isActiveInScene_) component->StopAllRoutines();
        }
    }
}

// Stops where the flag stays the same, because a child's flag depends only on its own state and
// this one. When a menu is hidden, a panel in it that was already inactive is compared, but
// nothing below it is visited. Objects without components change their flag too, but are not
// listed, as there is nobody to tell.
void SceneObject::CollectActivityChanges(std::vector<SceneObject*>& changed) {
    const bool isActiveInScene = isActive_ && !isDying_ && parent_ && parent_->isActiveInScene_;
    if (std::exchange(isActiveInScene_, isActiveInScene) == isActiveInScene) return;

    if (!components_.empty()) changed.push_back(this);
    for (const Ptr<SceneObject>& child : children_) {
        child->CollectActivityChanges(changed);
    }
}

void SceneObject::Notify(void (Component::*hook)()) {
    // The size is read anew each round, so a hook may add components to this object while the loop
    // runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].Get();
        if (component->isLive_) RunGuarded(component, [&] { (component->*hook)(); });
    }
}

Ref<SceneObject> SceneObject::Parent() const {
    return parent_ == &World() ? nullptr : parent_;
}

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
    // No parent means the root, so a null parent_ marks an object outside the scene, or the root
    // itself.
    SceneObject& newParent = parent ? *parent : World();
    if (isDying_ || parent_ == &newParent) return;
    // Checked before anything changes, so a throw leaves the tree as it was. IsWithin is true for
    // the object itself, which rules out being its own parent too.
    if (newParent.IsWithin(*this)) throw std::logic_error(fmt::format("{} cannot be its own descendant", Path()));

    // Read before parent_ changes, since the world placement is derived from the parent.
    const Vector3 position = keep == Keep::World ? Position() : Vector3();
    const Quaternion rotation = keep == Keep::World ? Rotation() : Quaternion();
    const Vector3 scale = keep == Keep::World ? WorldScale() : Vector3();
    const bool wasActiveInScene = isActiveInScene_;

    SceneObject* oldParent = std::exchange(parent_, &newParent);
    lastKept_ = keep;
    // Added to the new list before it leaves the old one, so the object has an owner throughout.
    newParent.children_.emplace_back(this);
    if (oldParent) std::erase(oldParent->children_, this);
    if (!isWorldStale_) MarkMoved();
    if (keep == Keep::World) {
        SetWorldScale(scale);
        SetRotation(rotation);
        SetPosition(position);
    }

    RefreshActivity();
    // Objects that appear or disappear through the move learn of it in the refresh; this is for
    // those that were active before and still are. The subtree is held as Refs, as a hook may
    // destroy objects further on in the list.
    if (wasActiveInScene && isActiveInScene_) {
        for (const Ref<SceneObject>& object : Subtree(Search::ActiveOnly)) {
            if (object) object->Notify(&Component::OnReparented);
        }
    }
    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged);
    newParent.Notify(&Component::OnChildrenChanged);
}

// DestroyNow has already turned the subtree inactive when it calls this, so no refresh of activity
// follows.
void SceneObject::Detach() {
    SceneObject* oldParent = parent_;
    if (!oldParent) return;

    // The world placement stays readable for the rest of the frame.
    WorldMatrix();
    parent_ = nullptr;
    std::erase(oldParent->children_, this);
    oldParent->Notify(&Component::OnChildrenChanged);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    return {children_.begin(), children_.end()};
}

std::vector<Ref<SceneObject>> SceneObject::Subtree(Search search) {
    std::vector<SceneObject*> objects;
    CollectSubtree(search, objects);
    return {objects.begin(), objects.end()};
}

// The object itself is added whatever its state. Children are judged by their own flag, not by
// their activity in the scene, so an active-only search also works in a detached tree.
void SceneObject::CollectSubtree(Search search, std::vector<SceneObject*>& objects) const {
    objects.push_back(const_cast<SceneObject*>(this));
    for (const Ptr<SceneObject>& child : children_) {
        if (child->isActive_ || search == Search::IncludeInactive) child->CollectSubtree(search, objects);
    }
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    const std::vector<Ptr<SceneObject>>& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;

    const int from = SiblingIndex();
    // The object is in the list, so the upper bound is at least 0. The clamp also turns the huge
    // index of MoveToLastSibling into the last place.
    const int to = std::clamp(index, 0, parent_->ChildCount() - 1);
    if (from == to) return;

    const auto first = parent_->children_.begin();
    // Only the places between the two indices shift, and the other siblings keep their order.
    // Moving B from 1 to 3 in A B C D E rotates B C D into C D B and gives A C D B E; the other
    // branch moves it back.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    parent_->Notify(&Component::OnChildrenChanged);
}

void SceneObject::MoveToLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash the first part is the whole path. Names may repeat: for "Arm/Hand", a first
    // Arm that has no Hand does not end the search, and the next Arm is tried.
    for (const Ptr<SceneObject>& child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        if (const Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Depth first: a match deep below an earlier child wins over a later child of that name.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (const Ptr<SceneObject>& child : children_) {
        if (child->name_ == name) return child;
        if (const Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    const Ptr<Component> component = type.Create().As<Component>();
    if (!component) throw std::invalid_argument(fmt::format("{} is no component", type.FullName()));
    Attach(component);
    return component;
}

void SceneObject::Attach(Ptr<Component> component) {
    // Owner and lists are set before the refresh, so a hook that it raises finds the component in
    // its place.
    component->owner_ = this;
    components_.push_back(component);
    if (CanvasElement* element = component->AsCanvasElement()) canvasElements_.push_back(element);
    component->Refresh();
}

void SceneObject::RemoveComponent(Component& component) {
    // Both run while the component still has its owner and its place in the lists. The plain
    // pointer in canvasElements_ has to go together with the entry in components_.
    component.Finish();
    component.Retire();
    if (CanvasElement* element = component.AsCanvasElement()) std::erase(canvasElements_, element);
    std::erase(components_, &component);
    component.owner_ = nullptr;
}

Ref<Component> SceneObject::GetComponent(const Type& type) const {
    for (const Ptr<Component>& component : components_) {
        if (component->RuntimeType().IsA(type)) return component;
    }
    return nullptr;
}

Component* SceneObject::FirstComponent(Filter filter) const {
    for (const Ptr<Component>& component : components_) {
        if (filter(component.Get())) return component.Get();
    }
    return nullptr;
}

Component* SceneObject::FirstComponentBelow(Filter filter, Search search) const {
    if (Component* own = FirstComponent(filter)) return own;
    for (const Ptr<SceneObject>& child : children_) {
        // Skips the whole branch, including active objects below the inactive child.
        if (!child->isActive_ && search == Search::ActiveOnly) continue;
        if (Component* found = child->FirstComponentBelow(filter, search)) return found;
    }
    return nullptr;
}

Component* SceneObject::FirstComponentAbove(Filter filter) const {
    if (Component* own = FirstComponent(filter)) return own;
    return parent_ ? parent_->FirstComponentAbove(filter) : nullptr;
}

std::vector<Component*> SceneObject::CollectComponents(Filter filter, std::optional<Search> search) const {
    std::vector<Component*> found;
    CollectComponents(filter, search, found);
    return found;
}

void SceneObject::CollectComponents(Filter filter, std::optional<Search> search, std::vector<Component*>& found) const {
    const auto collectFrom = [&](const SceneObject& object) {
        for (const Ptr<Component>& component : object.components_) {
            if (filter(component.Get())) found.push_back(component.Get());
        }
    };
    if (!search) return collectFrom(*this);

    // Nothing below runs a component's code, so one list serves every search. It outlives the objects that quit.
    static auto& subtree = *new std::vector<SceneObject*>();
    subtree.clear();
    CollectSubtree(*search, subtree);
    for (const SceneObject* object : subtree) {
        collectFrom(*object);
    }
    subtree.clear();
}

const std::vector<Component*>& SceneObject::FoundComponents(Filter filter, std::optional<Search> search) const {
    static auto& found = *new std::vector<Component*>();
    // Overwrites the result of the search before, which is why the callers turn it into Refs
    // straight away.
    found.clear();
    CollectComponents(filter, search, found);
    return found;
}

}  // namespace Engine
