#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/file_version.h"
#include "engine/io/files.h"

namespace Engine::Files {

/// A file of its own that is read and added to through what was opened, whatever takes its place on the disk meanwhile.
/// It is opened without following a link, neither in its own place nor in its folder's, and without waiting, as a pipe
/// would have an open wait for its other end.
class AppendingFile {
public:
    /// Creates the file when it is missing, but not its folder. Anything but a file of its own there throws IoError.
    explicit AppendingFile(const Path& file);
    ~AppendingFile();
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    /// Of what was opened, whatever lies at its path now.
    std::int64_t Size() const;
    /// Of what was opened, whatever lies at its path now.
    FileVersion Version() const;
    /// What lies at its path, and at its folder's, is still what was opened, and the file still of its own: a link, a
    /// removal or another file put in either place moves it out of it, and so does a second name given to the file.
    bool IsInPlace() const;
    /// Up to `count` bytes from `offset` on: fewer at the end of the file.
    std::string Read(std::int64_t offset, std::size_t count) const;
    void Append(std::string_view bytes);

private:
    /// How the system tells one file from another.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;

        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> IdentityAt(const Path& path, bool isFolder);

    Path path_;
    int descriptor_ = -1;
    Identity file_;
    Identity folder_;
};

}  // namespace Engine::Files
