#include <algorithm>

#include "engine/physics/contacts_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

bool IsShownAs(const Ref<Collider>& collider, uint64_t serial) {
    return collider && collider->Proxy() && collider->Proxy()->serial == serial;
}

void TellObject(SceneObject& object, ContactHook hook, const Ref<Collider>& other) {
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        if (!other || !component || !component->IsActiveAndEnabled()) continue;
        RunGuarded(component.Get(), [&] { hook(*component, *other); });
    }
}

/// The body that the collider moves with: while it is in the world its proxy holds it, found when it was placed.
Ref<RigidBody> BodyOf(const Collider& collider) {
    const ColliderProxy* proxy = collider.Proxy();
    return proxy ? proxy->body : collider.Body();
}

void TellSide(const Ref<Collider>& own, ContactHook hook, const Ref<Collider>& other) {
    if (!own || !other) return;
    const Ref<RigidBody> body = BodyOf(*own);
    SceneObject& object = own->Owner();
    TellObject(object, hook, other);
    if (body && &body->Owner() != &object) TellObject(body->Owner(), hook, other);
}

void Tell(const Contact& contact, ContactHook hook) {
    if (!hook) return;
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

void ContactReporter::Report(std::vector<Contact> contacts) {
    std::sort(contacts.begin(), contacts.end());
    contacts.erase(std::unique(contacts.begin(), contacts.end()), contacts.end());
    const std::vector<Contact> previous = std::exchange(current_, {});

    for (const Contact& contact : previous) {
        if (!std::binary_search(contacts.begin(), contacts.end(), contact)) Tell(contact, hooks_.exit);
    }

    // A hook may hide a collider, as a projectile does at its first hit; its other contacts then never begin.
    for (const Contact& contact : contacts) {
        const bool isNew = !std::binary_search(previous.begin(), previous.end(), contact);
        if (isNew && !contact.IsIntact()) continue;
        current_.push_back(contact);
        if (contact.IsIntact()) Tell(contact, isNew ? hooks_.enter : hooks_.stay);
    }
}

}  // namespace Engine
