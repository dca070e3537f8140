#pragma once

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

    std::vector<Ref<IListener>> listeners_;
    /// Rises whenever the list changes.
    int revision_ = 0;
};

}  // namespace Game
