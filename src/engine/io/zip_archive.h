#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Zip archives. Failures throw IoError.
namespace Engine::ZipArchive {

struct Entry {
    /// With '/' between folders.
    std::string name;
    std::string bytes;
};

struct Options {
    /// Entries are encrypted with AES-256 unless this is empty.
    std::string password;
    /// From 0 (stored) to 9 (smallest).
    int level = 6;
};

/// Replaces the archive in one step.
void Write(const std::filesystem::path& archive, const std::vector<Entry>& entries, const Options& options = {});

/// Unpacks in archive order, and stops at an entry that would land outside the folder. Files already written stay.
void Extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
             const std::string& password = {});

}  // namespace Engine::ZipArchive
