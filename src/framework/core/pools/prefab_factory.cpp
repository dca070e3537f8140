#include "framework/core/pools/prefab_factory.h"

#include <stdexcept>

#include "framework/core/pools/prefab_poolable.h"

namespace Torvex {

Ptr<IPoolable> PrefabFactory::Create(std::string_view key, std::optional<MemoryMode> container,
                                     bool (*isWanted)(const Object&)) {
    throw std::runtime_error("There is no template " + std::string(key));  // PENDING(ResMgr)
}

void PrefabFactory::Discard(IPoolable& object) {
    if (auto* prefab = dynamic_cast<IPrefabPoolable*>(&object)) prefab->Owner().Destroy();  // PENDING(ObjectMgr)
}

}  // namespace Torvex
