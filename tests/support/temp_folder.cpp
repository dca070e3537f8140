/*
 * Makes a uniquely named folder below the system's temporary directory and removes it with its
 * owner.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempFolder::TempFolder() {
    // `mkdtemp` replaces the six X's in place, so the string holds the real name afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "torvex-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
