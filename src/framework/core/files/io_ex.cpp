#include "framework/core/files/io_ex.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/file_path_util.h"

namespace Torvex {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTemplateExtension = ".prefab";

}  // namespace

std::string IOEx::ReadFileForString(const std::string& filePath) {
    return ReadFileForStringMobile(filePath);
}

std::string IOEx::ReadFileForStringMobile(const std::string& filePath) {
    GameLog::LogFormat("ReadFileForStringMobile--->>> {0}", filePath);
    if (!Files::Exists(filePath)) {
        GameLog::LogErrorFormat("ReadFileForStringMobile--->>> {0} 不存在", filePath);
        return {};
    }
    try {
        std::string text = Files::ReadText(filePath);
        GameLog::LogFormat("ReadFileForStringMobile--->>>读取 {0} 正常", filePath);
        return text;
    } catch (const IoError& error) {
        GameLog::LogErrorFormat("FileRead: {0}", error.what());
        return {};
    }
}

std::string IOEx::ReadFileForStringBuilder(const std::string& filePath, char split) {
    std::string text = ReadFileForStringMobile(filePath);
    std::ranges::replace(text, split, '|');
    return text;
}

std::vector<std::string> IOEx::ReadFileForLines(const std::string& filePath) {
    return Files::ReadLines(filePath);
}

std::int64_t IOEx::GetFileLength(const std::string& file) {
    return Files::Size(file);
}

bool IOEx::WriteFile(const std::string& file, std::string_view data) {
    try {
        Files::Append(file, data);
        return true;
    } catch (const IoError& error) {
        if (!Files::Exists(file)) throw;
        GameLog::LogErrorFormat("写入数据异常：{0}", error.what());
        return false;
    }
}

bool IOEx::WriteTo(std::string_view contents, const std::string& path) {
    try {
        Files::Write(path, fmt::format("{}{}\n", kByteOrderMark, contents));
        return true;
    } catch (const IoError& error) {
        GameLog::LogError(error.what());
        return false;
    }
}

bool StringEx::Exists(const std::string& path) {
    return Files::Exists(path);
}

bool StringEx::NotExists(const std::string& path) {
    return !Exists(path);
}

void StringEx::DeleteFile(const std::string& path) {
    if (Exists(path)) Files::Remove(path);
}

std::string StringEx::CreateDirIfNotExists(const std::string& dirFullPath) {
    Files::CreateFolder(dirFullPath);
    return dirFullPath;
}

std::vector<std::string> StringEx::GetAllFileName(const std::string& dirFullPath) {
    std::vector<std::string> names;
    if (!Files::FolderExists(dirFullPath)) return names;
    for (const Files::Path& file : Files::List(dirFullPath)) {
        if (file.extension() == kTemplateExtension) names.push_back(file.filename());
    }
    return names;
}

std::string StringEx::GetParentDir(std::string_view dir, int layer) {
    return FilePathUtil::GetParentDir(dir, layer);
}

std::string StringEx::WithOutSuffix(std::string_view str) {
    return std::string(str.substr(0, str.find('.')));
}

std::string StringEx::GetFileNameWithSuffix(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string StringEx::GetFileNameWithOutSuffix(std::string_view path) {
    return WithOutSuffix(GetFileNameWithSuffix(path));
}

std::string StringEx::GetExtension(std::string_view str) {
    if (str.empty()) GameLog::LogError("字符串不能为空！");
    const std::string name = GetFileNameWithSuffix(str);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || name.ends_with('.') ? std::string() : name.substr(dot);
}

std::string StringEx::GetFileHash(const std::string& filePath) {
    std::string hash;
    try {
        for (const unsigned char byte : Crypto::Md5(Files::Read(filePath))) {
            hash += fmt::format("{:x}", byte);
        }
    } catch (const IoError& error) {
        if (Exists(filePath)) throw;
        GameLog::LogErrorFormat("文件 hash获取失败：{0}", error.what());
    }
    return hash;
}

}  // namespace Torvex
