#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A file, a database or a piece of encoded data could not be read or written. The message says which and why.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files, from any thread. Bytes travel as std::string. Failures throw IoError.
namespace Files {

using Path = std::filesystem::path;

/// False for a folder.
bool Exists(const Path& file);
bool FolderExists(const Path& folder);
/// 0 when there is no such file.
std::int64_t Size(const Path& file);

std::string Read(const Path& file);
/// Without a leading byte-order mark.
std::string ReadText(const Path& file);
/// Lines end in CR LF, LF or CR.
std::vector<std::string> ReadLines(const Path& file);

/// Writes beside the file and renames, so that a crash leaves the old content or the new. Creates missing folders.
void Write(const Path& file, std::string_view bytes);
/// Replaces `to` as `Write` does.
void Copy(const Path& from, const Path& to);
/// Creates the file when it is missing, but not its folder.
void Append(const Path& file, std::string_view bytes);
/// Puts what has been written to the file on the disk, so that a power cut cannot take it back.
void Sync(const Path& file);
/// Cuts the file to its first `size` bytes; never lengthens it.
void Truncate(const Path& file, std::int64_t size);
/// Replaces `to` in one step.
void Rename(const Path& from, const Path& to);
/// Removes a file, or a folder with all that it holds. A missing one is no error.
void Remove(const Path& path);
/// With any missing parents.
void CreateFolder(const Path& folder);

enum class Depth { Direct, Recursive };
/// Full paths, sorted.
std::vector<Path> List(const Path& folder, Depth depth = Depth::Direct);
std::vector<Path> ListFolders(const Path& folder, Depth depth = Depth::Direct);

/// `folder / name` for a name that came from outside, or nothing when it is absolute or climbs out of the folder.
std::optional<Path> Inside(const Path& folder, std::string_view name);

}  // namespace Files
}  // namespace Engine
