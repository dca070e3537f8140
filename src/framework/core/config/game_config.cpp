/*
 * Holds the one loaded configuration and derives server addresses from it. UseServer only
 * remembers a url, which SetConfig writes over the configuration's own before storing it, so
 * UseServer must come first. The address functions go through Config(), which throws while nothing
 * is loaded.
 */
#include "framework/core/config/game_config.h"

#include <optional>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/reflection.h"

namespace Torvex {
namespace {

constinit std::optional<GameConfigInfo> loaded;
std::string chosenServer;

bool IsReleasePack() {
    return GameConfig::Config().packType != PackType::Debug;
}

}  // namespace

// Reflection knows the members by this list, so a new one must be added here too.
TORVEX_STRUCT(GameConfigInfo, GameName, GameAssembly, TorvexAssembly, GameNameSpace, TorvexNameSpace, NetTimeApi,
              NetTimeDebugApi, gameVersionDebugURL, gameVersionReleaseURL, GameDataSql, PlayerDataSql, NetTimeArea,
              serverUrlDebug, serverUrlRelease, hotUpdateReleaseServerUrl, hotUpdateDebugServerUrl, packType,
              packPlateform, serverType, hotUpdateServerType, aliyunOSSBucket, googleCloudBucket, amazonS3Bucket,
              version, dataVersion, bundleVersion, gameVersionServerFolder, gameVersionFile, gameVersionLocalFolder,
              resRootFolder, dbRootFolder, dbServerFolder, dbLocalFolder, cmdPath, pythonScriptPath, dbPassword,
              zipPassword, communityUrl, privacyPolicyUrl, termsOfUseUrl, sandbox, hotFixPublicKey, sqliteTestJson);

void GameConfig::SetConfig(GameConfigInfo config) {
    if (!chosenServer.empty()) {
        // Debug and release get the same server, so serverType and packType no longer decide which
        // one is reached. The url must not end in a slash, as the paths appended to it begin with
        // one.
        config.serverUrlDebug = config.serverUrlRelease = chosenServer;
        config.gameVersionDebugURL = config.gameVersionReleaseURL = chosenServer;
        config.hotUpdateDebugServerUrl = config.hotUpdateReleaseServerUrl = chosenServer;
        config.NetTimeApi = config.NetTimeDebugApi = chosenServer + "/api/v1/time";
    }
    loaded = std::move(config);
}

void GameConfig::UseServer(std::string url) {
    chosenServer = std::move(url);
}

bool GameConfig::IsLoaded() {
    return loaded.has_value();
}

void GameConfig::Unload() {
    loaded.reset();
    chosenServer.clear();
}

// The reference stays good through a later SetConfig, which assigns into the same object, but not
// past Unload.
GameConfigInfo& GameConfig::Config() {
    if (!loaded) throw std::logic_error("GameConfig.json has not been loaded yet");
    return *loaded;
}

std::string GameConfig::ServerAdress() {
    return Config().serverType == ServerType::Debug ? Config().serverUrlDebug : Config().serverUrlRelease;
}

std::string GameConfig::GameVersionURL() {
    const GameConfigInfo& config = Config();
    // A debug pack for Android gives the debug address, then /Wz/Debug/, the server folder,
    // /Android/ and the file.
    return Format("{0}/Wz/{1}/{2}/{3}/{4}", IsReleasePack() ? config.gameVersionReleaseURL : config.gameVersionDebugURL,
                  config.packType, config.gameVersionServerFolder, config.packPlateform, config.gameVersionFile);
}

std::string GameConfig::HotUpdateServerUrl() {
    return IsReleasePack() ? Config().hotUpdateReleaseServerUrl : Config().hotUpdateDebugServerUrl;
}

}  // namespace Torvex
