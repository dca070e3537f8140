#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/type.h"
#include "engine/scene/class_answers.h"
#include "engine/scene/component.h"

namespace Engine {

class GraphCopier;

/// Which placement stays the same when an object gets another parent.
enum class Keep { World, Local };

/// Whether a search enters objects that are not active.
enum class Search { ActiveOnly, IncludeInactive };

/// A node of the scene: a name, a placement, children and components. Its parent owns it; everybody else holds a `Ref`.
class SceneObject final : public Object {
public:
    /// With no parent, at the top of the scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    /// Outside the scene, where no hook runs, until `SetParent` brings it in.
    static Ptr<SceneObject> CreateDetached(std::string name);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    /// A copy of the object with its children and the declared fields of their components. Links among them lead to
    /// the copies. It keeps the local placement, and is put under `parent` before any hook runs.
    Ref<SceneObject> Clone(Ref<SceneObject> parent = nullptr) const;
    Ptr<SceneObject> CloneDetached() const;

    /// At the end of the frame, with its children.
    void Destroy();
    void DestroyNow();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the top of the scene down, joined by "/".
    std::string Path() const;
    std::string ToString() const override { return Path(); }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// Its own flag.
    bool IsActive() const { return isActive_; }
    /// In the scene, and active together with all its ancestors.
    bool IsActiveInScene() const { return isActiveInScene_; }
    void SetActive(bool isActive);

    /// Spares an object at the top of the scene when another scene is loaded.
    void KeepAcrossScenes() { isKeptAcrossScenes_ = true; }
    bool IsKeptAcrossScenes() const { return isKeptAcrossScenes_; }

    // The hierarchy.

    /// Empty at the top of the scene.
    Ref<SceneObject> Parent() const;
    /// Becomes the last child; with no parent, goes to the top of the scene. Throws for a parent among its descendants.
    void SetParent(Ref<SceneObject> parent, Keep keep = Keep::World);
    /// Which placement the last change of parent kept.
    Keep LastKept() const { return lastKept_; }
    /// Also true for itself.
    bool IsWithin(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject& Child(int index) const { return *children_.at(index); }
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    /// Itself and all below it, parents first.
    std::vector<Ref<SceneObject>> Subtree(Search search = Search::IncludeInactive);
    int SiblingIndex() const;
    /// An index past the end means the last place.
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling();

    /// A child, or a path of children such as "Arm/Hand"; active or not.
    Ref<SceneObject> Find(std::string_view path) const;
    /// The first object of that name at any depth below.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    // Components. `T` may be a base class or an interface.

    template <class T, class... Arguments>
    Ref<T> AddComponent(Arguments&&... arguments) {
        const Ptr<T> component = New<T>(std::forward<Arguments>(arguments)...);
        Attach(component);
        return component;
    }
    /// Throws when the type is no component that can be created.
    Ref<Component> AddComponent(const Type& type);
    /// At once.
    void RemoveComponent(Component& component);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const { return *components_.at(index); }
    /// Those of its components that belong to a canvas, in their order: a canvas walk touches no other.
    const std::vector<CanvasElement*>& CanvasElements() const { return canvasElements_; }

    Ref<Component> GetComponent(const Type& type) const;
    template <class T>
    Ref<T> GetComponent() const {
        return dynamic_cast<T*>(FirstComponent(IsA<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Downcast<T>(FoundComponents(IsA<T>, std::nullopt));
    }
    /// On itself, whatever its state, or below it.
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return dynamic_cast<T*>(FirstComponentBelow(IsA<T>, search));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return Downcast<T>(FoundComponents(IsA<T>, search));
    }
    /// On itself or the nearest ancestor, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return dynamic_cast<T*>(FirstComponentAbove(IsA<T>));
    }

    // The placement within the parent.

    /// Whether it has moved since its world placement was last brought up to date.
    bool IsWorldStale() const { return isWorldStale_; }
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        isLocalMatrixStale_ = true;
        if (!isWorldStale_) MarkMoved();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = Normalized(rotation);
        isLocalMatrixStale_ = true;
        if (!isWorldStale_) MarkMoved();
    }
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // The placement in the world.

    const Matrix4& WorldMatrix() const {
        if (isWorldStale_) RefreshWorld();
        return worldMatrix_;
    }
    Vector3 Position() const { return WorldMatrix()[3]; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        if (isWorldStale_) RefreshWorld();
        return worldRotation_;
    }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    /// The product of the scales down to it; exact unless a rotated child has an unevenly scaled parent.
    Vector3 WorldScale() const {
        if (isWorldStale_) RefreshWorld();
        return worldScale_;
    }

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }
    /// Does nothing for a target at its own position.
    void LookAt(Vector3 target, Vector3 up = kUp);
    /// About its own axes.
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * FromEuler(degrees)); }

    Vector3 PointToWorld(Vector3 localPoint) const;
    /// An axis that is scaled to nothing gives 0.
    Vector3 PointToLocal(Vector3 worldPoint) const;
    Vector3 DirectionToWorld(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 DirectionToLocal(Vector3 worldDirection) const { return glm::conjugate(Rotation()) * worldDirection; }

    /// The unseen parent of the objects at the top of the scene.
    static SceneObject& World();

private:
    friend class Component;

    using Filter = bool (*)(Component*);

    /// Whether a component is a `T` follows from its class alone, and a cast that fails has to search all the bases of
    /// that class: the answers are kept by class.
    template <class T>
    static bool IsA(Component* component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return component != nullptr;
        } else {
            static constinit thread_local ClassAnswers answers;
            return component &&
                   answers.Get(typeid(*component), [component] { return dynamic_cast<T*>(component) != nullptr; });
        }
    }

    template <class T>
    static std::vector<Ref<T>> Downcast(const std::vector<Component*>& components) {
        std::vector<Ref<T>> results;
        results.reserve(components.size());
        for (Component* component : components) {
            results.push_back(dynamic_cast<T*>(component));
        }
        return results;
    }

    explicit SceneObject(std::string name) : name_(std::move(name)) {}

    Component* FirstComponent(Filter filter) const;
    Component* FirstComponentBelow(Filter filter, Search search) const;
    Component* FirstComponentAbove(Filter filter) const;
    /// With no search, only on the object itself.
    std::vector<Component*> CollectComponents(Filter filter, std::optional<Search> search) const;
    void CollectComponents(Filter filter, std::optional<Search> search, std::vector<Component*>& found) const;
    /// As `CollectComponents`, in a list of its own that the next search reuses: it is read at once, and no component's
    /// code runs before it is.
    const std::vector<Component*>& FoundComponents(Filter filter, std::optional<Search> search) const;
    void CollectSubtree(Search search, std::vector<SceneObject*>& objects) const;

    void Attach(Ptr<Component> component);
    void Detach();
    void RefreshActivity();
    void CollectActivityChanges(std::vector<SceneObject*>& changed);
    void Notify(void (Component::*hook)());
    Ptr<SceneObject> CloneStructure(GraphCopier& copier) const;
    void CloneFields(const SceneObject& original, GraphCopier& copier);

    void MarkMoved();
    void RefreshWorld() const;
    void SetWorldScale(Vector3 scale);

    // What a move's walk down the subtree reads comes first, and the placement, which a refresh of the world placement
    // reads, right after it: an object that either visits costs as few cache lines as can be.
    SceneObject* parent_ = nullptr;
    mutable bool isWorldStale_ = true;
    /// The local placement as a matrix is kept until the placement changes: most objects that are brought up to date
    /// only follow a parent that moved.
    mutable bool isLocalMatrixStale_ = true;
    bool hasMoveListeners_ = false;
    bool isActive_ = true;
    bool isActiveInScene_ = false;
    bool isKeptAcrossScenes_ = false;
    bool isDying_ = false;
    std::vector<Ptr<SceneObject>> children_;
    mutable Vector3 worldScale_{1, 1, 1};
    Vector3 localScale_{1, 1, 1};
    mutable Quaternion worldRotation_;
    Quaternion localRotation_;
    Vector3 localPosition_;
    mutable Matrix4 worldMatrix_;
    mutable Matrix4 localMatrix_;

    int layer_ = 0;
    Keep lastKept_ = Keep::Local;
    std::vector<Ptr<Component>> components_;
    std::vector<CanvasElement*> canvasElements_;
    std::string name_;
    std::string tag_;
};

}  // namespace Engine
