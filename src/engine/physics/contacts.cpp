#include <algorithm>

#include "engine/physics/contacts_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

bool IsShownAs(const Ref<Collider>& collider, uint64_t serial) {
    return collider && collider->Proxy() && collider->Proxy()->serial == serial;
}

/// A hook may change the object, so those that listen are listed before any is told, and each is asked again whether
/// it is live when its turn comes.
void TellObject(const SceneObject& object, const ContactHook& hook, const Ref<Collider>& other) {
    std::vector<Ref<Component>> listeners;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (hook.listens && !hook.listens(component)) continue;
        if (listeners.empty()) listeners.reserve(object.ComponentCount() - i);
        listeners.emplace_back(component);
    }
    for (const Ref<Component>& component : listeners) {
        if (!other || !component || !component->IsActiveAndEnabled()) continue;
        RunGuarded(component.Get(), [&] { hook.raise(*component, *other); });
    }
}

/// The body that the collider moves with: while it is in the world its proxy holds it, found when it was placed.
Ref<RigidBody> BodyOf(const Collider& collider) {
    const ColliderProxy* proxy = collider.Proxy();
    return proxy ? proxy->body : collider.Body();
}

void TellSide(const Ref<Collider>& own, const ContactHook& hook, const Ref<Collider>& other) {
    if (!own || !other) return;
    const Ref<RigidBody> body = BodyOf(*own);
    SceneObject& object = own->Owner();
    TellObject(object, hook, other);
    if (body && &body->Owner() != &object) TellObject(body->Owner(), hook, other);
}

void Tell(const Contact& contact, const ContactHook& hook) {
    if (!hook.raise) return;
    TellSide(contact.first, hook, contact.second);
    TellSide(contact.second, hook, contact.first);
}

}  // namespace

Contact::Contact(const ColliderProxy& one, const ColliderProxy& other)
    : first(one.collider), second(other.collider), serials_(one.serial, other.serial) {
    if (serials_.first < serials_.second) return;
    std::swap(first, second);
    std::swap(serials_.first, serials_.second);
}

bool Contact::IsIntact() const {
    return IsShownAs(first, serials_.first) && IsShownAs(second, serials_.second);
}

std::vector<Contact>& ContactReporter::Next() {
    next_.clear();
    return next_;
}

void ContactReporter::Report() {
    std::sort(next_.begin(), next_.end());
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    std::swap(previous_, current_);
    current_.clear();

    for (const Contact& contact : previous_) {
        if (!std::binary_search(next_.begin(), next_.end(), contact)) Tell(contact, hooks_.exit);
    }

    // A hook may hide a collider, as a projectile does at its first hit; its other contacts then never begin.
    for (const Contact& contact : next_) {
        const bool isNew = !std::binary_search(previous_.begin(), previous_.end(), contact);
        if (isNew && !contact.IsIntact()) continue;
        current_.push_back(contact);
        if (contact.IsIntact()) Tell(contact, isNew ? hooks_.enter : hooks_.stay);
    }
}

}  // namespace Engine
