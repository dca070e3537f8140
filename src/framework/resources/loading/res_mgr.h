#pragma once

#include <vector>

#include "framework/core/config/game_config.h"
#include "framework/data/device_config.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"

/// Loads every asset of the game by a resource name and a `ResSuffix`, never by a path.
namespace Torvex::ResMgr {

/// Reads the resource table, the game's configuration and the device classes from the persistent "Res/" folder.
/// Throws when one is missing or malformed. Until then, names are resolved against the assets that are mounted.
void Init();
/// Forgets the table, the configuration and the devices that `Init` read; the table of the mounts is used again.
void Forget();

GameConfigInfo& GameConfig();
const std::vector<Torvex::DeviceConfig>& DeviceConfig();

/// The address of a name with its suffix. A name that the table lacks is an error of the content, and gives "".
std::string GetFullName(const std::string& name);
/// For a resource that need not exist.
bool Has(const std::string& resName, std::string_view suffix);
/// The name of the resource whose name equals `resName` in any letter case, as the table spells it; "" when none does.
std::string NameIgnoringCase(std::string_view resName, std::string_view suffix);

/// The handle's `Asset` is empty when the load failed.
Ptr<IRes> LoadSync(std::string resName, std::string_view suffix);

template <class T>
Ptr<T> LoadSync(std::string resName, std::string_view suffix) {
    return LoadSync(std::move(resName), suffix)->As<T>();
}

/// Calls back in a later frame, and only when the load succeeded.
void LoadAsync(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>)> callBack);
void LoadAsync(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>, const Args&)> callBack,
               Args args);

/// How long a caller that must go on waits for an asynchronous load, which never calls back when it fails. A load
/// queued behind the task scheduler's cap on a slow phone still comes well within it.
inline constexpr float kLoadTimeOutSeconds = 10;

/// For a caller that must go on whatever becomes of the load: calls back once, in a later frame, with the handle when
/// the asset has loaded, or with none once `timeOutSeconds` of real time have passed without it. An asset that comes
/// after that is let go.
void LoadAsyncWithin(std::string resName, std::string_view suffix, Callback<void(Ptr<IRes>)> callBack,
                     float timeOutSeconds = kLoadTimeOutSeconds);

void UnloadAsset(const Asset& asset);
void UnloadUnusedAssets();
void UnloadUnusedAssetsAndTryGC();
/// Hands freed memory back to the system.
void TryCollect();

}  // namespace Torvex::ResMgr
