/*
 * Mounts the packed assets for a `UiStage` and readies the sprite atlases, so that the game's own
 * screens can open in a test.
 */
#include "game/support/game_ui.h"

#include "engine/assets/assets.h"
#include "framework/ui/pictures/sprite_atlas_system.h"
#include "game/startup/frame_drivers.h"

using namespace Torvex;

namespace Testing {

GameUi::GameUi(std::string_view moreTexts) : UiStage(moreTexts) {
    // Not `Paths::PackageDir()`, which a `GameData` points at a package of its own.
    const Files::Path package = (Paths::ProgramDir() / "../package").lexically_normal();
    Assets::Mount(package / "assets");
    Files::Copy(package / ResKitConst::DynamicSpriteAtlasJson,
                FilePathUtil::PersistentDataPath4Res() + ResKitConst::DynamicSpriteAtlasJson);
    SpriteAtlasSystem::Instance().Init(New<AsyncProcess>());

    // Called for their effect alone: the first `Instance()` brings the singleton into being.
    Game::GameUpdater::Instance();
    Game::AsyncSystem::Instance();
}

}  // namespace Testing
