#pragma once

#include <array>
#include <utility>
#include <vector>

#include "framework/core/services/singleton.h"
#include "game/battle/battle_listeners.h"

namespace Game {

struct BattleFlowArgs;

/// Hands each battle event to the registered objects that implement its interface, the last registered first. One
/// that leaves or dies during an event is not called, and one that joins during it hears the next.
class BattleListenerMgr final : public Singleton<BattleListenerMgr> {
public:
    /// Does not keep the listener alive, and ignores a second registration.
    void RegisteListener(Ref<IListener> listener);
    void UnRegisteListener(Ref<IListener> listener);
    /// Done when a battle is left, so everything registers again for the next.
    void Clear();

    bool IsRegistered(const Ref<IListener>& listener) const;
    int ListenerCount() const;

    void OnSingletonInit() override;

private:
    template <class Interface, class Call>
    void ForEach(const Call& call);
    template <class Interface, class... Parameters>
    void Relay(const char* event, void (Interface::*operation)(Parameters...));
    template <class Interface>
    void RelayWeaponState(const char* event, void (Interface::*operation)(WeaponState, Weapon4Battle&, const Args&));
    template <class Interface>
    void RelayMonsterState(const char* event, void (Interface::*operation)(FrameMonster&, MonsterState, const Args&));
    void OnBattleFlow(const BattleFlowArgs& flow);

    /// A registered listener with what it was found to be as each interface that an event has asked for, so that a
    /// listener is cast once per interface rather than each time the list changes.
    struct Entry {
        static constexpr int kInterfaces = 32;
        Ref<IListener> listener;
        /// Indexed by the interface's slot: `kUnknown` until asked, then the listener as that interface, or null.
        std::array<void*, kInterfaces> as;
    };

    /// The listeners that implement one interface, the last registered first, as the list was at `revision`.
    struct Implementers {
        std::vector<std::pair<void*, Ref<IListener>>> found;
        int revision = -1;
    };

    std::vector<Entry> listeners_;
    /// Rises whenever the list changes.
    int revision_ = 0;
    /// Indexed by the interface's slot.
    std::array<Implementers, Entry::kInterfaces> implementers_;
};

}  // namespace Game
