#pragma once

#include <string>
#include <vector>

#include "engine/io/zip_archive.h"
#include "framework/namespace.h"

/// Packs files and folders into zip archives, and unpacks them. Packing throws IoError.
namespace Torvex::ZipUtil {

/// Writes "<ZipedFilePath>/<ZipedFileName>.zip"; an empty name stands for the file's own. The level runs from 0 to 9.
/// `BlockSize` has no effect: the zip library chooses its buffers. `IsEncrypt` sets the configuration's `zipPassword`.
void ZipFile(const std::string& FileToZip, const std::string& ZipedFilePath, const std::string& ZipedFileName = "",
             int CompressionLevel = 6, int BlockSize = 2048, bool IsEncrypt = false);
/// Sets no password: `IsEncrypt` has no effect on a folder.
void ZipDirectory(const std::string& DirectoryToZip, const std::string& ZipedPath, bool IsEncrypt = false);
/// Adds the files below `strDirectory`, named under `parentPath`.
void ZipSetp(const std::string& strDirectory, std::vector<ZipArchive::Entry>& archive, const std::string& parentPath);

/// An empty `unZipDir` stands for a folder beside the archive. An error, such as an encrypted entry or one that leads
/// outside the folder, is logged and gives false.
bool UnZipFile(const std::string& zipFilePath, const std::string& unZipDir = "");

}  // namespace Torvex::ZipUtil
