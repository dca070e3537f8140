/*
 * Swaps the folder held in a function-local static, and reloads the preferences only once the
 * paths point at the new one.
 */
#include "support/fresh_data_folder.h"

#include <optional>

#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "support/temp_folder.h"

namespace Testing {

void UseFreshDataFolder() {
    static std::optional<TempFolder> dataFolder;
    // Destroys the previous folder's object before making the next.
    dataFolder.emplace();
    Engine::Paths::SetDataDir(dataFolder->Path());
    Engine::Paths::SetPackageDir(Engine::Paths::ProgramDir().parent_path() / "package");
    Engine::Preferences::Reload();
}

}  // namespace Testing
