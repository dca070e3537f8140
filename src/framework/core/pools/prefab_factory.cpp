/*
 * Makes pooled objects by copying the template that a key names, and disposes of their scene
 * objects when a pool lets them go. Discard leaves the scene object to the waiting list of
 * ObjectMgr, while LetGoForgotten destroys it at once, unless it lies under the Temp container.
 */
#include "framework/core/pools/prefab_factory.h"

#include <stdexcept>

#include "framework/core/log/game_log.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"

namespace Torvex {
namespace {

Ref<SceneObject> ContainerOf(std::optional<MemoryMode> mode) {
    if (!mode) return nullptr;

    const CommonSceneObjects& containers = CommonSceneObjects::Instance();
    return *mode == MemoryMode::Temp ? containers.MTempMemoryTrans() : containers.MResidentMemoryTrans();
}

bool IsUnder(const SceneObject& object, const Ref<SceneObject>& container) {
    // Starts at the parent, so an object is not under itself, and without a container the answer
    // is false.
    for (Ref<SceneObject> parent = object.Parent(); container && parent; parent = parent->Parent()) {
        if (parent == container) return true;
    }
    return false;
}

}  // namespace

Ptr<IPoolable> PrefabFactory::Create(std::string_view key, std::optional<MemoryMode> container,
                                     bool (*isWanted)(const Object&)) {
    const Ptr<IRes> res = ResMgr::LoadSync(std::string(key), ResSuffix::prefab);
    if (const Ref<SceneObject> copy = ResKitExstensions::CopyUnder(*res, ContainerOf(container))) {
        for (const Ref<Component>& component : copy->GetComponents<Component>()) {
            // The first component that fits wins; further ones on the same copy are ignored.
            if (isWanted(*component)) return component.As<IPoolable>();
        }
        // Without a fitting component the copy is of no use, and it would stay in the scene if it
        // were not destroyed before the throw.
        copy->Destroy();
    }

    const std::string message = Format("创建预制体失败：{0}，检查预制体上是否挂载了正确的脚本", key);
    // Only a copy made on demand is logged here; with a container, as when InitPool fills a shelf,
    // the exception alone carries the message.
    if (!container) GameLog::LogError(message);
    throw std::runtime_error(message);
}

void PrefabFactory::Discard(IPoolable& object) {
    if (auto* prefab = dynamic_cast<IPrefabPoolable*>(&object)) ObjectMgr::Instance().Add2WaitDestroy(prefab->Owner());
}

bool PrefabFactory::LetGoForgotten(IPoolable& object) {
    auto* prefab = dynamic_cast<IPrefabPoolable*>(&object);
    // False leaves the object untouched, and Pool::Recycle then treats it like any other.
    if (!prefab || IsUnder(prefab->Owner(), ContainerOf(MemoryMode::Temp))) return false;

    prefab->BeDestroy();
    prefab->Owner().SetActive(false);
    ObjectMgr::Instance().DestroyNow(prefab->Owner());
    return true;
}

}  // namespace Torvex
