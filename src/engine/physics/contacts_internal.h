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

/// What a contact raises on the components of either side.
struct ContactHook {
    void (*raise)(Component& component, Collider& other) = nullptr;
    /// Which components are told: all when not given.
    bool (*listens)(const Component& component) = nullptr;
};

struct ContactHooks {
    ContactHook enter;
    ContactHook stay;
    ContactHook exit;
};

/// Turns the contacts of each step into enter, stay and exit.
class ContactReporter {
public:
    explicit ContactReporter(const ContactHooks& hooks) : hooks_(hooks) {}

    const std::vector<Contact>& Current() const { return current_; }
    /// Empty, for the contacts of the coming step, which `Report` reads from there.
    std::vector<Contact>& Next();
    void Report();

private:
    ContactHooks hooks_;
    // Each list keeps its room from step to step, so that contacts that last cost a step no allocation.
    std::vector<Contact> current_;
    std::vector<Contact> next_;
    std::vector<Contact> previous_;  ///< The last step's, while its exits are told.
};

}  // namespace Engine
