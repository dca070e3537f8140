/*
 * Turns battle events into calls on the registered listeners. At start-up each event is bound to a
 * small relay, which passes its arguments to ForEach; that finds the listeners implementing the
 * wanted interface and calls them in turn. The general flow event goes through OnBattleFlow and
 * Deliver instead, since one event there stands for many phases. Registration, removal and
 * clearing all raise a shared revision number, and each cached list of implementers is rebuilt at
 * the first event that finds its own number out of date.
 */
#include "game/battle/battle_listener_mgr.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/events/event_center.h"
#include "game/battle/battle_flow_args.h"
#include "game/battle/level/level_info.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

/// Marks an interface that a listener has not yet been asked for.
char unknownMarker;
// The address of a private variable can equal neither null nor a listener, so "not asked yet"
// stays distinct from "asked, and does not implement it".
void* const kUnknown = &unknownMarker;
// Shared by all instantiations of ForEach, which take their slots in the order in which their
// events first arrive.
int nextInterfaceSlot = 0;

// Reads only the first argument of the flow, and only the phases that need one convert it. A flow
// sent without arguments yields an empty Value here, so phases such as OnReady can be sent bare.
void Deliver(const BattleFlowArgs& flow, IBattleFlow& listener) {
    const Value argument = flow.args.empty() ? Value() : flow.args.front();
    switch (flow.flowType) {
        case BattleFlowType::OnEnter:
            return listener.OnEnter(argument.As<Ptr<LevelInfo>>());
        case BattleFlowType::OnReady:
            return listener.OnReady();
        case BattleFlowType::OnStart:
            return listener.OnStart();
        case BattleFlowType::OnRestart:
            return listener.OnRestart();
        case BattleFlowType::OnRestartDone:
            return listener.OnRestartDone();
        case BattleFlowType::OnNodeEnter:
            return listener.OnNodeEnter(argument.As<Ptr<NodeInfo>>());
        case BattleFlowType::OnNodeExit:
            return listener.OnNodeExit(argument.As<Ptr<NodeInfo>>());
        case BattleFlowType::OnNodeSuccess:
            return listener.OnNodeSuccess(argument.As<Ptr<NodeInfo>>());
        case BattleFlowType::OnNodeFailed:
            return listener.OnNodeFailed(argument.As<Ptr<NodeInfo>>());
        case BattleFlowType::OnPause:
            return listener.OnPause();
        case BattleFlowType::OnUnPause:
            return listener.OnUnPause();
        case BattleFlowType::OnRoleDie:
            return listener.OnRoleDie();
        case BattleFlowType::OnRoleRevive:
            return listener.OnRoleRevive();
        case BattleFlowType::OnGameEnd:
            return listener.OnGameEnd(argument.As<BattleResult>());
        case BattleFlowType::OnExit:
            return listener.OnExit();
    }
}

}  // namespace

// Calls `call` on each live listener that implements Interface. The list is cached for each slot,
// so an event with no registration change since its last one does no casting.
template <class Interface, class Call>
void BattleListenerMgr::ForEach(const Call& call) {
    // Runs once for each pair of Interface and Call, not for each interface alone.
    // ITouchPadListener thus takes two slots, because the relay with a Vector2 has another lambda
    // type than the one without arguments. The limit is checked before the number is handed out,
    // so a slot always lies within both arrays.
    static const int slot = [] {
        if (nextInterfaceSlot == Entry::kInterfaces) throw std::logic_error("too many kinds of battle listener");
        return nextInterfaceSlot++;
    }();

    // Most listeners have few interfaces, and casting them all for each event would cost more than the event itself.
    Implementers& implementers = implementers_[slot];
    // The stamp starts at -1 and the revision at 0, so the first event always builds the list.
    if (implementers.revision != revision_) {
        implementers.found.clear();
        for (auto entry = listeners_.rbegin(); entry != listeners_.rend(); ++entry) {
            // A reference into the entry, so the answer of the cast, null included, outlives this
            // rebuild and is reused by the next.
            void*& as = entry->as[slot];
            if (as == kUnknown) {
                // One that is gone is none; it is asked again should it still be registered at the next change.
                Object* const object = entry->listener.GetObject();
                if (!object) continue;
                as = dynamic_cast<Interface*>(object);
            }
            if (as) implementers.found.emplace_back(as, entry->listener);
        }
        implementers.revision = revision_;
    }

    const int revision = revision_;
    // Walks a copy, because a listener may register another and raise the same event again, which
    // would rebuild `found` in the middle of the loop.
    for (const auto& [as, listener] : std::vector(implementers.found)) {
        // The search through the registrations is made only once the revision has moved. If it was
        // 7 at the start and a listener removes another, it becomes 8, and each remaining one is
        // looked up before its call.
        if (!listener || (revision != revision_ && !IsRegistered(listener))) continue;
        // The pointer was stored as an Interface, so it must be cast back to that same type;
        // another base of the object may lie at a different address.
        RunGuarded(listener.GetObject(), [&] { call(*static_cast<Interface*>(as)); });
    }
}

template <class Interface, class... Parameters>
void BattleListenerMgr::Relay(const char* event, void (Interface::*operation)(Parameters...)) {
    // The arguments are passed on without being moved, since every listener in the list has to
    // receive them intact.
    const auto relay = [this, operation](Parameters... arguments) {
        ForEach<Interface>([&](Interface& listener) { (listener.*operation)(arguments...); });
    };
    EventCenter::AddListener(EventType::Battle, event, Bind(this, relay));
}

template <class Interface>
void BattleListenerMgr::RelayWeaponState(const char* event,
                                         void (Interface::*operation)(WeaponState, Weapon4Battle&, const Args&)) {
    // The event carries the weapon as a pointer while listeners take a reference, so whoever
    // raises it must supply a weapon.
    const auto relay = [this, operation](WeaponState state, Weapon4Battle* sender, const Args& args) {
        ForEach<Interface>([&](Interface& listener) { (listener.*operation)(state, *sender, args); });
    };
    EventCenter::AddListener(EventType::Battle, event, Bind(this, relay));
}

template <class Interface>
void BattleListenerMgr::RelayMonsterState(const char* event,
                                          void (Interface::*operation)(FrameMonster&, MonsterState, const Args&)) {
    const auto relay = [this, operation](FrameMonster* monster, MonsterState state, const Args& args) {
        ForEach<Interface>([&](Interface& listener) { (listener.*operation)(*monster, state, args); });
    };
    EventCenter::AddListener(EventType::Battle, event, Bind(this, relay));
}

// The interface and the argument types are deduced from the method named, so a plain event needs
// just one line. Weapon and monster events have their own relays because of the pointer they
// carry.
void BattleListenerMgr::OnSingletonInit() {
    Relay(EventID::RoleAddState, &IRoleAddStateListener::OnRoleAddState);
    Relay(EventID::RoleRemoveState, &IRoleRemoveStateListener::OnRoleRemoveState);
    Relay(EventID::PetAddState, &IPetAddState::OnPetAddState);
    Relay(EventID::PetRemoveState, &IPetRemoveState::OnPetRemoveState);
    Relay(EventID::JoystickAddState, &IJoystickAddStateListener::OnJoystickAddState);
    Relay(EventID::JoystickRemoveState, &IJoystickRemoveStateListener::OnJoystickRemoveState);
    Relay(EventID::MainCameraAddState, &IMainCameraAddStateListener::OnMainCameraAddState);
    Relay(EventID::MainCameraRemoveState, &IMainCameraRemoveStateListener::OnMainCameraRemoveState);
    RelayWeaponState(EventID::WeaponAddState, &IWeaponAddStateListener::OnWeaponAddState);
    RelayWeaponState(EventID::WeaponRemoveState, &IWeaponRemoveStateListener::OnWeaponRemoveState);
    Relay(EventID::PlayerOperate, &IPlayerOperateListener::OnPlayerOperate);
    Relay(EventID::TouchPadStartDarg, &ITouchPadListener::OnTouchPadStartDrag);
    Relay(EventID::TouchPadDarging, &ITouchPadListener::OnTouchPadDraging);
    Relay(EventID::TouchPadStopDarg, &ITouchPadListener::OnTouchPadStopDrag);
    RelayMonsterState(EventID::MonsterAddState, &IMonsterAddStateListener::OnMonsterAddState);
    RelayMonsterState(EventID::MonsterRemoveState, &IMonsterRemoveStateListener::OnMonsterRemoveState);
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlow, Bind(this, &BattleListenerMgr::OnBattleFlow));
    Relay(EventID::BattleFlowEnter, &IBattleFlowEnter::OnBattleFlowEnter);
    Relay(EventID::BattleFlowRestart, &IBattleFlowRestart::OnBattleFlowRestart);
    Relay(EventID::BattleFlowExit, &IBattleFlowExit::OnBattleFlowExit);
    Relay(EventID::BattleFlowGameEnd, &IBattleFlowGameEnd::OnBattleFlowGameEnd);
    Relay(EventID::BattleFlowNodeExit, &IBattleFlowNodeExit::OnBattleFlowNodeExit);
    Relay(EventID::BattleFlowNodeSuccess, &IBattleFlowNodeSuccess::OnBattleFlowNodeSuccess);
}

// Asks isActive right before each delivery, so a listener switched off by an earlier one already
// misses this phase.
void BattleListenerMgr::OnBattleFlow(const BattleFlowArgs& flow) {
    ForEach<IBattleFlow>([&](IBattleFlow& listener) {
        if (listener.isActive()) Deliver(flow, listener);
    });
}

void BattleListenerMgr::RegisteListener(Ref<IListener> listener) {
    if (!listener || IsRegistered(listener)) return;

    // Entries whose listener has died are swept out here; until then they are merely skipped. The
    // single rise of the revision below covers both the sweep and the addition.
    std::erase_if(listeners_, [](const Entry& other) { return !other.listener; });
    Entry& entry = listeners_.emplace_back();
    entry.listener = listener;
    // Null would mean that the listener had been asked and implements nothing, and it would then
    // never be called.
    entry.as.fill(kUnknown);
    ++revision_;
}

void BattleListenerMgr::UnRegisteListener(Ref<IListener> listener) {
    // Removing a listener that is not in the list leaves the revision alone and so costs no
    // rebuild.
    if (std::erase_if(listeners_, [&](const Entry& entry) { return entry.listener == listener; }) > 0) ++revision_;
}

void BattleListenerMgr::Clear() {
    listeners_.clear();
    // The number goes on rising rather than back to 0, where it could match the stamp of an old
    // list and bring cleared listeners back.
    ++revision_;
}

bool BattleListenerMgr::IsRegistered(const Ref<IListener>& listener) const {
    return std::ranges::any_of(listeners_, [&](const Entry& entry) { return entry.listener == listener; });
}

// Counts only the living, so it can be lower than the number of entries held.
int BattleListenerMgr::ListenerCount() const {
    return static_cast<int>(
        std::ranges::count_if(listeners_, [](const Entry& entry) { return static_cast<bool>(entry.listener); }));
}

}  // namespace Game
