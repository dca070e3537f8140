#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

/// Which clock `TimeUtil::NetNow` gives: UTC or Beijing time.
TORVEX_ENUM(DateTimeArea, UTC = 0, BJ = 1);
// The names of these two are part of the version file's address.
TORVEX_ENUM(PackType, Debug = 0, Release = 1);
TORVEX_ENUM(PackPlateform, Android = 0, IOS = 1);
TORVEX_ENUM(ServerType, Debug = 0, Release = 1);
TORVEX_ENUM(HotUpdateServerType, HFS = 0, AliyunOSS = 1, GoogleCloud = 2, AmazonS3 = 3);

/// The content of GameConfig.json.
struct GameConfigInfo {
    std::string GameName;
    std::string GameAssembly;
    std::string TorvexAssembly;
    std::string GameNameSpace;
    std::string TorvexNameSpace;
    std::string NetTimeApi;
    std::string NetTimeDebugApi;
    std::string gameVersionDebugURL;
    std::string gameVersionReleaseURL;
    std::string GameDataSql;
    /// The player database's file name, without ".db".
    std::string PlayerDataSql;
    DateTimeArea NetTimeArea = DateTimeArea::UTC;
    std::string serverUrlDebug;
    std::string serverUrlRelease;
    std::string hotUpdateReleaseServerUrl;
    std::string hotUpdateDebugServerUrl;
    PackType packType = PackType::Debug;
    PackPlateform packPlateform = PackPlateform::Android;
    ServerType serverType = ServerType::Debug;
    HotUpdateServerType hotUpdateServerType = HotUpdateServerType::HFS;
    std::string aliyunOSSBucket;
    std::string googleCloudBucket;
    std::string amazonS3Bucket;
    std::string version;
    std::string dataVersion;
    std::string bundleVersion;
    std::string gameVersionServerFolder;
    std::string gameVersionFile;
    std::string gameVersionLocalFolder;
    std::string resRootFolder;
    std::string dbRootFolder;
    std::string dbServerFolder;
    /// The folder of the databases, under persistent storage.
    std::string dbLocalFolder;
    std::string cmdPath;
    std::string pythonScriptPath;
    std::string dbPassword;
    std::string zipPassword;
    /// The community invitation that the home screen opens in the system browser; none hides its button.
    std::string communityUrl;
    /// The privacy policy and the terms of use that the settings open in the system browser; none hides the button.
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    /// On a desktop: whether the store and the adverts pretend to work. Otherwise they fail.
    bool sandbox = false;
    /// The Base64 Ed25519 key that signs hot-update modules; empty trusts none.
    std::string hotFixPublicKey;
    /// The JSON file that the database's test scene imports: an absolute path, or an asset's address.
    std::string sqliteTestJson;
};

/// The loaded configuration, and the addresses that follow from it.
namespace GameConfig {

/// The resource manager's call, at start-up.
void SetConfig(GameConfigInfo config);
/// Puts this server in place of every address of the configuration that is loaded next.
void UseServer(std::string url);
bool IsLoaded();
/// Forgets the configuration and the chosen server, as before the start.
void Unload();
/// Throws until the configuration has been loaded, as do the addresses.
GameConfigInfo& Config();

/// Follows `serverType`; the two others follow `packType`.
std::string ServerAdress();
std::string GameVersionURL();
std::string HotUpdateServerUrl();

}  // namespace GameConfig
}  // namespace Torvex
