#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/namespace.h"

/// The game's folders, and file operations on paths held as text.
namespace Torvex::FilePathUtil {

inline constexpr std::string_view AssetsFolderName = "Assets";

/// The player's data, ending in "/".
std::string PersistentDataPath();
/// The read-only app package, ending in "/".
std::string StreamingAssetsPath();
/// "Res/" and "Photos/" in the player's data, created when missing.
std::string PersistentDataPath4Res();
std::string PersistentDataPath4Photo();
/// The program's own folder, with no separator at its end.
std::string DataPath();

/// The file under "Res/" when there is one, else its place in the package.
std::string GetResPathInPersistentOrStream(const std::string& relativePath);
/// Cuts before the last "/" `floor` times. Throws std::out_of_range when the slashes run out.
std::string GetParentDir(std::string_view dir, int floor = 1);
std::string FormatToSlashPath(std::string_view path);
std::string FormatToSysFilePath(std::string_view path);
/// Nothing for a path outside `DataPath`.
std::optional<std::string> FullPathToAssetPath(std::string_view full_path);
/// In lower case, with its dot.
std::string GetFileExtension(std::string_view path);

// Listings give full paths at any depth, and throw IoError for a missing folder. A pattern may hold "*" and "?".

/// Appends a folder's own files before those of its sub-folders.
void GetFileInFolder(const std::string& dirName, const std::string& fileName, std::vector<std::string>& outResult);
std::vector<std::string> GetSpecifyFilesInFolder(const std::string& path, const std::vector<std::string>& extensions,
                                                 bool exclude);
std::vector<std::string> GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern);
std::vector<std::string> GetAllFilesInFolder(const std::string& path);
std::vector<std::string> GetAllDirsInFolder(const std::string& path);

void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
void CheckDirAndCreateWhenNeeded(const std::string& folderPath);

// The Safe forms log an error and report failure, and then the file that was to be replaced is still there.

bool SafeWriteAllBytes(const std::string& outFile, std::string_view outBytes);
bool SafeWriteAllLines(const std::string& outFile, const std::vector<std::string>& outLines);
bool SafeWriteAllText(const std::string& outFile, std::string_view text);
std::optional<std::string> SafeReadAllBytes(const std::string& inFile);
std::optional<std::vector<std::string>> SafeReadAllLines(const std::string& inFile);
std::optional<std::string> SafeReadAllText(const std::string& inFile);
bool SafeClearDir(const std::string& folderPath);
bool SafeClearDirExcept(const std::string& folderPath, const std::string& exceptPath);
bool SafeDeleteDir(const std::string& folderPath);
bool SafeDeleteFile(const std::string& filePath);
/// True also when there is no such source.
bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);

/// These two throw IoError.
void DeleteDirectory(const std::string& dirPath);
/// Empties the folder but for the sub-folder `exceptPath`.
void DeleteDirectoryExcept(const std::string& dirPath, const std::string& exceptPath);
/// Logs the first error and stops.
void CopyDirectory(const std::string& sourceDirectory, const std::string& targetDirectory);

}  // namespace Torvex::FilePathUtil
