#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/namespace.h"

namespace Torvex {

/// Whole files, with their failures written to the game log.
namespace IOEx {

/// Without a byte-order mark; empty when the file is missing or cannot be read.
std::string ReadFileForString(const std::string& filePath);
std::string ReadFileForStringMobile(const std::string& filePath);
/// The text with "|" in place of every `split`.
std::string ReadFileForStringBuilder(const std::string& filePath, char split);
/// Throws IoError.
std::vector<std::string> ReadFileForLines(const std::string& filePath);
/// 0 when there is no such file.
std::int64_t GetFileLength(const std::string& file);

/// Appends. Throws IoError when the file cannot be created; false when the writing fails.
bool WriteFile(const std::string& file, std::string_view data);
/// Replaces the file with a byte-order mark, the text and a line feed. When that fails the result is false, and the
/// old content is still there.
bool WriteTo(std::string_view contents, const std::string& path);

}  // namespace IOEx

namespace StringEx {

/// False for a folder.
bool Exists(const std::string& path);
bool NotExists(const std::string& path);
void DeleteFile(const std::string& path);
std::string CreateDirIfNotExists(const std::string& dirFullPath);
/// The names of the templates directly in the folder.
std::vector<std::string> GetAllFileName(const std::string& dirFullPath);

std::string GetParentDir(std::string_view dir, int layer);
/// Up to the first ".".
std::string WithOutSuffix(std::string_view str);
/// After the last slash of either kind.
std::string GetFileNameWithSuffix(std::string_view path);
std::string GetFileNameWithOutSuffix(std::string_view path);
/// From the file name's last ".", which is included.
std::string GetExtension(std::string_view str);

/// The MD5 digest with each byte's leading zero left out, so not the usual form; empty when there is no such file.
std::string GetFileHash(const std::string& filePath);

}  // namespace StringEx
}  // namespace Torvex
