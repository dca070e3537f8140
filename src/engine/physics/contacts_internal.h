#pragma once

#include <vector>

#include "engine/physics/proxies_internal.h"

namespace Engine {

/// Two colliders that touch. Once either is hidden the contact is over, even if it is shown again on the same spot.
class Contact {
public:
    Contact(const ColliderProxy& one, const ColliderProxy& other);

    bool IsIntact() const;
    bool operator<(const Contact& other) const { return serials_ < other.serials_; }
    bool operator==(const Contact& other) const { return serials_ == other.serials_; }

    Ref<Collider> first;
    Ref<Collider> second;

private:
    std::pair<uint64_t, uint64_t> serials_;
};

using ContactHook = void (*)(Component& component, Collider& other);

struct ContactHooks {
    ContactHook enter = nullptr;
    ContactHook stay = nullptr;
    ContactHook exit = nullptr;
};

/// Turns the contacts of each step into enter, stay and exit.
class ContactReporter {
public:
    explicit ContactReporter(const ContactHooks& hooks) : hooks_(hooks) {}

    const std::vector<Contact>& Current() const { return current_; }
    void Report(std::vector<Contact> contacts);

private:
    ContactHooks hooks_;
    std::vector<Contact> current_;
};

}  // namespace Engine
