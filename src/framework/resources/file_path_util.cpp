#include "framework/resources/file_path_util.h"

#include <fnmatch.h>

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "framework/core/log/game_log.h"

namespace Torvex::FilePathUtil {
namespace {

/// Runs `operation`. An error is logged by `message`, which takes the paths and then the error's text.
template <class Operation>
bool Attempt(Operation operation, std::string_view message, const auto&... paths) {
    try {
        operation();
        return true;
    } catch (const IoError& error) {
        GameLog::LogError(fmt::format(fmt::runtime(message), paths..., error.what()));
        return false;
    }
}

template <class Content>
std::optional<Content> SafeRead(Content (*read)(const Files::Path&), std::string_view message,
                                const std::string& file) {
    std::optional<Content> content;
    if (Files::Exists(file)) Attempt([&] { content = read(file); }, message, file);
    return content;
}

bool SafeWrite(std::string_view bytes, std::string_view message, const std::string& file) {
    return !file.empty() && Attempt([&] { Files::Write(file, bytes); }, message, file);
}

std::string PersistentFolder(std::string_view name) {
    std::string folder = fmt::format("{}{}/", PersistentDataPath(), name);
    Files::CreateFolder(folder);
    return folder;
}

bool NameMatches(const Files::Path& file, const std::string& pattern) {
    return pattern == "*.*" || fnmatch(pattern.c_str(), file.filename().c_str(), FNM_NOESCAPE) == 0;
}

std::vector<std::string> Texts(const std::vector<Files::Path>& paths) {
    return {paths.begin(), paths.end()};
}

}  // namespace

std::string PersistentDataPath() {
    return Paths::DataDir().string() + "/";
}

std::string StreamingAssetsPath() {
    return Paths::PackageDir().string() + "/";
}

std::string PersistentDataPath4Res() {
    return PersistentFolder("Res");
}

std::string PersistentDataPath4Photo() {
    return PersistentFolder("Photos");
}

std::string DataPath() {
    return Paths::ProgramDir();
}

std::string GetResPathInPersistentOrStream(const std::string& relativePath) {
    std::string persistent = PersistentDataPath4Res() + relativePath;
    return Files::Exists(persistent) ? persistent : StreamingAssetsPath() + relativePath;
}

std::string GetParentDir(std::string_view dir, int floor) {
    for (; floor > 0; --floor) {
        std::size_t slash = dir.rfind('/');
        if (slash == std::string_view::npos) throw std::out_of_range(fmt::format("\"{}\" has no parent folder", dir));
        dir = dir.substr(0, slash);
    }
    return std::string(dir);
}

std::string FormatToSlashPath(std::string_view path) {
    return Replace(path, "\\", "/");
}

std::string FormatToSysFilePath(std::string_view path) {
    return Replace(path, "/", "\\");
}

std::optional<std::string> FullPathToAssetPath(std::string_view full_path) {
    std::string path = FormatToSlashPath(full_path);
    if (!path.starts_with(DataPath())) return std::nullopt;
    return std::string(AssetsFolderName) + Replace(path, DataPath(), "");
}

std::string GetFileExtension(std::string_view path) {
    std::size_t dot = path.find_last_of("./");
    bool hasExtension = dot != std::string_view::npos && path[dot] == '.' && dot + 1 < path.size();
    return hasExtension ? ToLower(path.substr(dot)) : "";
}

void GetFileInFolder(const std::string& dirName, const std::string& fileName, std::vector<std::string>& outResult) {
    for (const Files::Path& file : Files::List(dirName)) {
        if (NameMatches(file, fileName)) outResult.push_back(file);
    }
    for (const Files::Path& folder : Files::ListFolders(dirName)) {
        GetFileInFolder(folder, fileName, outResult);
    }
}

std::vector<std::string> GetSpecifyFilesInFolder(const std::string& path, const std::vector<std::string>& extensions,
                                                 bool exclude) {
    std::vector<std::string> files = GetAllFilesInFolder(path);
    std::erase_if(files, [&](const std::string& file) {
        bool isListed = std::ranges::count(extensions, GetFileExtension(file)) > 0;
        return isListed == exclude;
    });
    return files;
}

std::vector<std::string> GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern) {
    std::vector<std::string> files = GetAllFilesInFolder(path);
    std::erase_if(files, [&](const std::string& file) { return !NameMatches(file, pattern); });
    return files;
}

std::vector<std::string> GetAllFilesInFolder(const std::string& path) {
    if (path.empty()) return {};
    return Texts(Files::List(path, Files::Depth::Recursive));
}

std::vector<std::string> GetAllDirsInFolder(const std::string& path) {
    return Texts(Files::ListFolders(path, Files::Depth::Recursive));
}

void CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    CheckDirAndCreateWhenNeeded(Files::Path(filePath).parent_path());
}

void CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    if (!folderPath.empty()) Files::CreateFolder(folderPath);
}

bool SafeWriteAllBytes(const std::string& outFile, std::string_view outBytes) {
    return SafeWrite(outBytes, "SafeWriteAllBytes failed! path = {0} with err = {1}", outFile);
}

bool SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines) {
    std::string text = outLines.empty() ? "" : Join(outLines, "\n") + "\n";
    return SafeWrite(text, "SafeWriteAllLines failed! path = {0} with err = {1}", outFile);
}

bool SafeWriteAllText(const std::string& outFile, std::string_view text) {
    return SafeWrite(text, "SafeWriteAllText failed! path = {0} with err = {1}", outFile);
}

std::optional<std::string> SafeReadAllBytes(const std::string& inFile) {
    return SafeRead(Files::Read, "SafeReadAllBytes failed! path = {0} with err = {1}", inFile);
}

std::optional<std::vector<std::string>> SafeReadAllLines(const std::string& inFile) {
    return SafeRead(Files::ReadLines, "SafeReadAllLines failed! path = {0} with err = {1}", inFile);
}

std::optional<std::string> SafeReadAllText(const std::string& inFile) {
    return SafeRead(Files::ReadText, "SafeReadAllText failed! path = {0} with err = {1}", inFile);
}

bool SafeClearDir(const std::string& folderPath) {
    return SafeClearDirExcept(folderPath, "");
}

bool SafeClearDirExcept(const std::string& folderPath, const std::string& exceptPath) {
    auto clear = [&] {
        Files::CreateFolder(folderPath);
        DeleteDirectoryExcept(folderPath, exceptPath);
    };
    return folderPath.empty() || Attempt(clear, "SafeClearDir failed! path = {0} with err = {1}", folderPath);
}

bool SafeDeleteDir(const std::string& folderPath) {
    if (!Files::FolderExists(folderPath)) return true;
    return Attempt([&] { DeleteDirectory(folderPath); }, "SafeDeleteDir failed! path = {0} with err: {1}", folderPath);
}

bool SafeDeleteFile(const std::string& filePath) {
    if (!Files::Exists(filePath)) return true;
    return Attempt([&] { Files::Remove(filePath); }, "SafeDeleteFile failed! path = {0} with err: {1}", filePath);
}

bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    if (!Files::Exists(sourceFileName)) return !sourceFileName.empty();
    return Attempt([&] { Files::Rename(sourceFileName, destFileName); },
                   "SafeRenameFile failed! path = {0} with err: {1}", sourceFileName);
}

bool SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    if (!Files::Exists(fromFile)) return false;
    return Attempt([&] { Files::Copy(fromFile, toFile); },
                   "SafeCopyFile failed! formFile = {0}, toFile = {1}, with err = {2}", fromFile, toFile);
}

void DeleteDirectory(const std::string& dirPath) {
    if (!Files::FolderExists(dirPath)) throw IoError(fmt::format("there is no folder {}", dirPath));
    Files::Remove(dirPath);
}

void DeleteDirectoryExcept(const std::string& dirPath, const std::string& exceptPath) {
    for (const Files::Path& file : Files::List(dirPath)) {
        Files::Remove(file);
    }
    for (const Files::Path& folder : Files::ListFolders(dirPath)) {
        if (folder.string() != exceptPath) Files::Remove(folder);
    }
}

void CopyDirectory(const std::string& sourceDirectory, const std::string& targetDirectory) {
    auto target = [&](const Files::Path& source) {
        return FormatToSlashPath(targetDirectory) / source.lexically_relative(sourceDirectory);
    };
    auto copy = [&] {
        for (const Files::Path& folder : Files::ListFolders(sourceDirectory, Files::Depth::Recursive)) {
            Files::CreateFolder(target(folder));
        }
        for (const Files::Path& file : Files::List(sourceDirectory, Files::Depth::Recursive)) {
            Files::Copy(file, target(file));
        }
    };
    Attempt(copy, "Copy Error:{0}");
}

}  // namespace Torvex::FilePathUtil
