/*
 * Keeps two folders behind one mutex and hands out copies, so a path a caller holds does not
 * change when another thread sets a folder. The defaults are worked out once, on first use, so
 * later changes to the environment have no effect.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <mutex>

namespace Engine::Paths {
namespace {

namespace fs = std::filesystem;

// The added separator gives `parent_path` an empty last part to drop: "/a/b/../c" becomes "/a/c/",
// then "/a/c".
fs::path Normalised(const fs::path& folder) {
    return (fs::absolute(folder) / "").lexically_normal().parent_path();
}

// A relative `XDG_DATA_HOME` counts as unset.
fs::path DataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return dataHome;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share";
}

struct Folders {
    std::mutex mutex;
    fs::path data = Normalised(DataHome() / "torvex");
    fs::path package = ProgramDir().parent_path() / "package";
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

}  // namespace

fs::path DataDir() {
    std::lock_guard lock(TheFolders().mutex);
    return TheFolders().data;
}

void SetDataDir(const fs::path& folder) {
    std::lock_guard lock(TheFolders().mutex);
    TheFolders().data = Normalised(folder);
}

fs::path PackageDir() {
    std::lock_guard lock(TheFolders().mutex);
    return TheFolders().package;
}

void SetPackageDir(const fs::path& folder) {
    std::lock_guard lock(TheFolders().mutex);
    TheFolders().package = Normalised(folder);
}

fs::path ProgramDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace Engine::Paths
