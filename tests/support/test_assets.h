#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

/// The repository's content/ folder.
std::filesystem::path ContentDir();

/// The repository's tests/data/ folder, of the fixtures that the tests read as files.
std::filesystem::path TestDataDir();

/// Makes the unpacked content available as assets: the theme, the layers and all templates.
void MountContent();

/// Whether a template's text is a part that the templates using it fill in, through its parameters or its slot: its
/// first element is a <Template>.
bool IsTemplatePart(std::string_view xml);

/// Writes files, given by name and text, to a temporary folder and mounts it for the rest of the test.
void MountAssets(const std::vector<std::pair<std::string, std::string>>& files);

/// Mounts a copy of the template at `contentPath`, below content/, with `element` added as the last child of its root,
/// in place of the shipped one for the rest of the test.
void MountTemplateWith(const std::string& contentPath, std::string_view element);

}  // namespace Testing
