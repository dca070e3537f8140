/*
 * Collects an archive's entries in memory and writes them in one call, and extracts archives
 * again. `ZipDirectory` lets `ZipSetp` gather the entries, each with its file's full contents, so
 * a folder needs at least as much memory as its files take. Packing reports failure by an
 * exception, whereas `UnZipFile` turns an IoError into false.
 */
#include "framework/resources/zip_util.h"

#include "engine/io/files.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"

namespace Torvex::ZipUtil {
namespace {

std::string Password(bool isEncrypt) {
    if (!isEncrypt) return {};
    const std::string& password = GameConfig::Config().zipPassword;
    // Thrown while the arguments of `ZipArchive::Write` are still being built, so no archive is
    // begun.
    if (password.empty()) throw IoError("an archive cannot be encrypted: the configuration has no zipPassword");
    return password;
}

}  // namespace

void ZipFile(const std::string& FileToZip, const std::string& ZipedFilePath, const std::string& ZipedFileName,
             int CompressionLevel, int BlockSize, bool IsEncrypt) {
    const Files::Path source = FileToZip;
    if (!Files::Exists(source)) throw IoError("指定要压缩的文件: " + FileToZip + " 不存在!");
    if (ZipedFileName.empty() && !source.has_extension())
        throw IoError("the archive of " + FileToZip + " needs a name");

    // The file "/data/report.txt" without a given name makes "report.zip", whose only entry is
    // "report.txt".
    std::string name = ZipedFileName.empty() ? source.stem().string() : ZipedFileName;
    ZipArchive::Write(ZipedFilePath + "/" + name + ".zip", {{source.filename(), Files::Read(source)}},
                      {Password(IsEncrypt), CompressionLevel});
}

void ZipDirectory(const std::string& DirectoryToZip, const std::string& ZipedPath, bool /*IsEncrypt*/) {
    if (!Files::FolderExists(DirectoryToZip)) throw IoError("指定的目录: " + DirectoryToZip + " 不存在!");
    std::vector<ZipArchive::Entry> entries;
    ZipSetp(DirectoryToZip, entries, "");
    ZipArchive::Write(ZipedPath, entries);
}

void ZipSetp(const std::string& strDirectory, std::vector<ZipArchive::Entry>& archive, const std::string& parentPath) {
    for (const Files::Path& file : Files::List(strDirectory, Files::Depth::Recursive)) {
        // For "/d" and "/d/sub/a.txt" the relative part is "sub/a.txt". `parentPath` is put in
        // front as it stands, so one that is not empty needs its own closing slash.
        archive.push_back({parentPath + file.lexically_relative(strDirectory).string(), Files::Read(file)});
    }
}

bool UnZipFile(const std::string& zipFilePath, const std::string& unZipDir) {
    try {
        // Without a given folder, "/d/pack.zip" is unpacked into "/d/pack".
        ZipArchive::Extract(zipFilePath,
                            unZipDir.empty() ? Files::Path(zipFilePath).replace_extension() : Files::Path(unZipDir));
        return true;
    } catch (const IoError& error) {
        GameLog::LogError(error.what());
        return false;
    }
}

}  // namespace Torvex::ZipUtil
