#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Pack {

struct Folders {
    std::filesystem::path content;
    std::filesystem::path package;
    /// For what is slow to make. Several checkouts may share it.
    std::filesystem::path cache;
};

struct Outcome {
    /// Each begins with its place in the content, as "file:line: ".
    std::vector<std::string> problems;
    int writtenFiles = 0;
};

/// Turns the content into the app package, as docs/content.md describes, and checks it.
Outcome PackContent(const Folders& folders);

}  // namespace Pack
