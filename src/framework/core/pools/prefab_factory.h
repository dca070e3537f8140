#pragma once

#include <optional>
#include <string_view>

#include "framework/core/pools/poolable.h"

/// Where the pools meet the resource manager.
namespace Torvex::PrefabFactory {

/// Instantiates the template `key`, under the container of that memory mode or else at the top of the scene, and
/// returns its first component that `isWanted`. Throws when there is none.
Ptr<IPoolable> Create(std::string_view key, std::optional<MemoryMode> container, bool (*isWanted)(const Object&));

/// Queues the scene object of a pooled component for destruction; a plain object is left alone.
void Discard(IPoolable& object);

/// Destroys, at the end of the frame, the scene object of a pooled component that its pool has forgotten, unless it
/// lies in the container of the pools that a battle's end empties, which takes it along. False when the object stays.
bool LetGoForgotten(IPoolable& object);

}  // namespace Torvex::PrefabFactory
