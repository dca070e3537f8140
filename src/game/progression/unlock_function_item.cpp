/*
 * Sets a scene object active or inactive by whether its function is unlocked, first from the saved
 * record and later on the unlock event.
 */
#include "game/progression/unlock_function_item.h"

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"
#include "framework/core/events/event_center.h"
#include "game/data/event_id.h"
#include "game/progression/unlock_function_system.h"

namespace Game {

TORVEX_TYPE(UnlockFunctionItem, Component, unlockType, args, functionName, isDefaultShow);

void UnlockFunctionItem::OnCreated() {
    Init();
    EventCenter::AddListener(EventType::UI, EventID::UnLockFunctionItem, Bind(this, &UnlockFunctionItem::Unlock));
}

void UnlockFunctionItem::Init() {
    // With `isDefaultShow` false, an unlocked function gives an active object; with it true, an
    // inactive one.
    Owner().SetActive(UnlockFunctionSystem::Instance().IsUnlocked(unlockType, args, functionName) != isDefaultShow);
}

void UnlockFunctionItem::Unlock(FunctionName name) {
    if (name == functionName) Owner().SetActive(!isDefaultShow);
}

}  // namespace Game
