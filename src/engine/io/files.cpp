/*
 * Reads, writes, lists and removes files and folders, and turns failures of the system into
 * IoError through Check. Content passes through OpenFile, which owns one descriptor for the length
 * of a call. Replacing a file goes through Write: a temporary file is filled, synced and renamed
 * over the target, in that order. Exists, FolderExists and Size swallow errors instead of
 * throwing.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

void Check(std::error_code error, std::string_view action, const Path& path) {
    if (error) throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), error.message()));
}

class OpenFile {
public:
    // If opening fails, the constructor throws and the destructor never runs, so no negative
    // descriptor reaches close. The path is declared first, so Fail can already name it.
    OpenFile(const Path& path, int flags) : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (descriptor_ < 0) Fail("open");
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }

    std::string ReadAll() {
        std::string bytes;
        char block[64 * 1024];
        // Zero is the end of the file and ends the loop; -1 stays in it, where an interrupted call
        // (EINTR) is simply repeated.
        while (ssize_t count = read(descriptor_, block, sizeof block)) {
            if (count > 0) {
                bytes.append(block, count);
            } else if (errno != EINTR) {
                Fail("read");
            }
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // A write may take only a part: if 6 of 10 bytes go out, the next round offers the
            // remaining 4.
            ssize_t count = write(descriptor_, bytes.data(), bytes.size());
            if (count >= 0) {
                bytes.remove_prefix(count);
            } else if (errno != EINTR) {
                Fail("write");
            }
        }
    }

    void Sync() {
        if (fdatasync(descriptor_) != 0) Fail("write");
    }

private:
    void Fail(std::string_view action) const { Check({errno, std::generic_category()}, action, path_); }

    Path path_;
    int descriptor_;
};

/// What the listing itself tells of an entry, so that only a link costs a look at what it leads to.
bool IsFileEntry(const fs::directory_entry& entry) {
    std::error_code ignored;
    return entry.is_regular_file(ignored);
}

bool IsFolderEntry(const fs::directory_entry& entry) {
    std::error_code ignored;
    return entry.is_directory(ignored);
}

std::vector<Path> ListWhere(const Path& folder, Depth depth, bool (*wanted)(const fs::directory_entry&)) {
    std::vector<Path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // One iterator serves both depths: before it moves on, Direct tells it not to enter the
        // folder just seen.
        if (depth == Depth::Direct) entry.disable_recursion_pending();
        if (wanted(*entry)) found.push_back(entry->path());
    }
    // A listing that breaks off halfway throws rather than return the part found.
    Check(error, "list", folder);
    std::ranges::sort(found);
    return found;
}

}  // namespace

bool Exists(const Path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool FolderExists(const Path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

std::int64_t Size(const Path& file) {
    std::error_code error;
    auto size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::string Read(const Path& file) {
    return OpenFile(file, O_RDONLY).ReadAll();
}

std::string ReadText(const Path& file) {
    return std::string(WithoutByteOrderMark(Read(file)));
}

std::vector<std::string> ReadLines(const Path& file) {
    // CR LF must go first, or each would count as two line ends. The text a, CR LF, b, CR gives
    // the lines a and b; the empty piece after the last end is dropped.
    auto lines = Split(Replace(Replace(ReadText(file), "\r\n", "\n"), "\r", "\n"), '\n');
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

void Write(const Path& file, std::string_view bytes) {
    static std::atomic<int> serial;
    if (file.has_parent_path()) CreateFolder(file.parent_path());
    // The process id and the counter keep writers apart: process 42, on its third write, fills
    // a.txt.42-2.tmp for a.txt. It lies in the target's folder, so the rename need not cross file
    // systems.
    Path beside = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), serial++);
    try {
        OpenFile output(beside, O_WRONLY | O_CREAT | O_TRUNC);
        output.WriteAll(bytes);
        // Must precede the rename, or a crash could leave the file's name on content that never
        // reached the disk.
        output.Sync();
        Rename(beside, file);
    } catch (const IoError&) {
        unlink(beside.c_str());
        throw;
    }
}

void Copy(const Path& from, const Path& to) {
    Write(to, Read(from));
}

void Append(const Path& file, std::string_view bytes) {
    OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void Sync(const Path& file) {
    OpenFile(file, O_WRONLY).Sync();
}

void Truncate(const Path& file, std::int64_t size) {
    // Checked before the cast, which would make a huge size of -1, and because resize_file would
    // also lengthen a file.
    if (size < 0 || size > Size(file)) {
        throw IoError(fmt::format("cannot cut {} of {} bytes to {}", file.string(), Size(file), size));
    }
    std::error_code error;
    fs::resize_file(file, static_cast<std::uintmax_t>(size), error);
    Check(error, "cut", file);
}

void Rename(const Path& from, const Path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    Check(error, "replace", to);
}

void Remove(const Path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    Check(error, "remove", path);
}

void CreateFolder(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    Check(error, "create", folder);
}

std::vector<Path> List(const Path& folder, Depth depth) {
    return ListWhere(folder, depth, IsFileEntry);
}

std::vector<Path> ListFolders(const Path& folder, Depth depth) {
    return ListWhere(folder, depth, IsFolderEntry);
}

std::optional<Path> Inside(const Path& folder, std::string_view name) {
    Path relative = Path(Replace(name, "\\", "/")).lexically_normal();
    // After normalising, a climb can only stand at the front: a/../../b becomes ../b and is
    // refused, while a/../b becomes b.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    return folder / relative;
}

}  // namespace Engine::Files
