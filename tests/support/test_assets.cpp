/*
 * Finds the repository's folders from the place of the test program, and mounts content or
 * temporary files as assets. `MountTemplateWith` edits the text of a template and hands it to
 * `MountAssets`, whose folder stays on disk until the registered reset runs.
 */
#include "support/test_assets.h"

#include <cctype>
#include <list>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/resets.h"
#include "support/temp_folder.h"

namespace Testing {

std::filesystem::path ContentDir() {
    // Test programs lie in build/<preset>/bin.
    return (Engine::Paths::ProgramDir() / "../../../content").lexically_normal();
}

std::filesystem::path TestDataDir() {
    return (Engine::Paths::ProgramDir() / "../../../tests/data").lexically_normal();
}

void MountContent() {
    Engine::Assets::Mount(ContentDir());
}

bool IsTemplatePart(std::string_view xml) {
    // `<!--`, `<?xml` and `</` are passed over, since no letter follows their `<`.
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        if (!std::isalpha(static_cast<unsigned char>(xml[at + 1]))) continue;
        // The character after the name is checked too, so `<Templates>` is not taken for a
        // `<Template>`.
        return xml.compare(at, 9, "<Template") == 0 && (xml[at + 9] == ' ' || xml[at + 9] == '>');
    }
    return false;
}

namespace {

/// The folders of `MountAssets`, which the engine's reset unmounts after each test.
std::list<TempFolder> mountedFolders;
const ResetAfterEachTest removeMountedFolders([] { mountedFolders.clear(); });

}  // namespace

void MountAssets(const std::vector<std::pair<std::string, std::string>>& files) {
    // The folder is built inside the list, which owns it, because a `TempFolder` cannot be copied
    // or moved.
    const std::filesystem::path folder = mountedFolders.emplace_back().Path();
    for (const auto& [name, text] : files) {
        Engine::Files::Write(folder / name, text);
    }
    Engine::Assets::Mount(folder);
}

void MountTemplateWith(const std::string& contentPath, std::string_view element) {
    std::string text = Engine::Files::ReadText(ContentDir() / contentPath);
    // The last `</` begins the root's closing tag, so the element lands after the root's other
    // children.
    const std::size_t rootEnd = text.rfind("</");
    if (rootEnd == std::string::npos) throw std::runtime_error(contentPath + " has no closing tag");
    text.insert(rootEnd, std::string(element) + "\n");
    MountAssets({{contentPath, text}});
}

}  // namespace Testing
