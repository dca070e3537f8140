/*
 * Checks the path, file and zip helpers against real files in a temporary folder. FileTree builds
 * the same three-file tree for each test, and the tests then look things up, copy, clear, replace
 * or pack parts of it and compare the resulting paths and texts. Package folder, data folder and
 * game configuration are process-wide settings, so a test sets the ones it depends on before
 * calling the helpers.
 */
#include "framework/resources/file_path_util.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "engine/io/zip_archive.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/zip_util.h"
#include "support/expected_errors.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

using namespace FilePathUtil;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::SizeIs;

// Each file holds its own relative path as text, so a test can tell from the content which file
// arrived. The empty configuration means that no zip password is set at the start.
struct FileTree : testing::Test {
    FileTree() {
        GameLog::SetEnable(true);
        GameConfig::SetConfig({});
        for (const char* name : {"tree/top.jpg", "tree/a/photo.PNG", "tree/b/deep/report.txt"}) {
            Files::Write(folder / name, name);
        }
    }

    std::string At(const char* name) const { return folder / name; }

    TempFolder folder;
};

TEST_F(FileTree, APersistentResourceHidesThePackagedOne) {
    Paths::SetDataDir(At("data/"));
    Paths::SetPackageDir(At("tree"));
    // Nothing has been copied to the persistent folder yet, so the packaged file is found; after
    // the copy below the same call gives the persistent one.
    EXPECT_EQ(GetResPathInPersistentOrStream("top.jpg"), At("tree/top.jpg"));
    EXPECT_TRUE(Files::FolderExists(At("data/Res")));
    // The photo folder ends with a slash like the others, so that a name appended to it lands inside it.
    EXPECT_EQ(PersistentDataPath4Photo(), PersistentDataPath() + "Photos/");
    EXPECT_TRUE(Files::FolderExists(At("data/Photos")));
    EXPECT_TRUE(SafeCopyFile(At("tree/top.jpg"), PersistentDataPath4Res() + "top.jpg"));
    EXPECT_EQ(GetResPathInPersistentOrStream("top.jpg"), At("data/Res/top.jpg"));

    // Two steps up from a/b/c leave a; a third has no parent left to give and throws.
    EXPECT_EQ(GetParentDir("a/b/c", 2), "a");
    EXPECT_THROW(GetParentDir("a/b/c", 3), std::out_of_range);
    EXPECT_EQ(FullPathToAssetPath(DataPath() + "\\x"), "Assets/x");
    EXPECT_FALSE(FullPathToAssetPath(At("tree")));
}

TEST_F(FileTree, ListsCopiesAndClears) {
    CopyDirectory(At("tree/"), At("copy"));
    // With false the extensions select files, with true they exclude them. The case of an
    // extension is ignored: .png finds photo.PNG here and drops it in the next line.
    EXPECT_THAT(GetSpecifyFilesInFolder(At("copy"), {".png"}, false), ElementsAre(At("copy/a/photo.PNG")));
    EXPECT_THAT(GetSpecifyFilesInFolder(At("copy"), {".png", ".txt"}, true), ElementsAre(At("copy/top.jpg")));
    std::vector<std::string> found;
    // The question mark stands for exactly one character: report.txt matches through "ort", while
    // no o in photo.PNG or top.jpg has a t two places later.
    GetFileInFolder(At("copy"), "*o?t*", found);
    EXPECT_THAT(found, ElementsAre(At("copy/b/deep/report.txt")));

    EXPECT_TRUE(SafeClearDirExcept(At("copy"), At("copy/b")));
    EXPECT_EQ(GetAllFilesInFolder(At("copy")), found);
}

TEST_F(FileTree, SafeOperationsNeverLoseTheFileTheyReplace) {
    const std::string file = At("tree/top.jpg");
    // The target is read-only, so the write has to get past that as well.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_TRUE(SafeWriteAllLines(file, {"one", "two"}));
    // With source and target the same, removing the target first would destroy the only copy. The
    // text read below shows that it survived.
    EXPECT_TRUE(SafeCopyFile(file, file));
    EXPECT_TRUE(SafeRenameFile(file, file));
    // A missing source counts as success for a rename but as failure for a copy; neither may touch
    // the existing target.
    EXPECT_TRUE(SafeRenameFile(At("missing"), file));
    EXPECT_FALSE(SafeCopyFile(At("missing"), file));
    EXPECT_EQ(SafeReadAllText(file), "one\ntwo\n");
    EXPECT_FALSE(SafeReadAllText(At("missing")));

    Testing::ExpectedErrors errors;
    // A path below a regular file cannot be created, which forces the write to fail.
    EXPECT_FALSE(SafeWriteAllText(file + "/below a file", ""));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("SafeWriteAllText failed! path = " + file)));
}

TEST_F(FileTree, ZipsAndUnzipsAFileAndAFolder) {
    ZipUtil::ZipFile(At("tree/b/deep/report.txt"), folder.Path());
    // Without a destination the archive unpacks into a folder beside it that bears its name, here
    // report.
    EXPECT_TRUE(ZipUtil::UnZipFile(At("report.zip")));
    EXPECT_EQ(SafeReadAllText(At("report/report.txt")), "tree/b/deep/report.txt");

    ZipUtil::ZipDirectory(At("tree"), At("all.zip"));
    EXPECT_TRUE(ZipUtil::UnZipFile(At("all.zip"), At("out")));
    EXPECT_THAT(GetAllFilesInFolder(At("out")),
                ElementsAre(At("out/a/photo.PNG"), At("out/b/deep/report.txt"), At("out/top.jpg")));

    Files::CreateFolder(At("empty"));
    ZipUtil::ZipDirectory(At("empty"), At("empty.zip"));
    EXPECT_TRUE(ZipUtil::UnZipFile(At("empty.zip")));

    Testing::ExpectedErrors errors;
    // Written directly, since ZipUtil would not produce such an entry from a folder. Unpacked into
    // out, ../x would land at x in the temporary folder.
    ZipArchive::Write(At("evil.zip"), {{"../x", "outside"}});
    EXPECT_FALSE(ZipUtil::UnZipFile(At("evil.zip"), At("out")));
    EXPECT_FALSE(Files::Exists(At("x")));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("\"../x\" leads outside")));
}

TEST_F(FileTree, OnlyAFileIsEncryptedAndWithTheShippedPassword) {
    EXPECT_THROW(ZipUtil::ZipFile(At("tree/top.jpg"), folder.Path(), "", 6, 2048, true), IoError)
        << "there is no password to encrypt it with";
    ZipUtil::ZipDirectory(At("tree"), At("all.zip"), true);
    EXPECT_TRUE(ZipUtil::UnZipFile(At("all.zip"), At("all"))) << "a folder is packed without a password";
    EXPECT_EQ(SafeReadAllText(At("all/top.jpg")), "tree/top.jpg");

    GameConfig::SetConfig(FromJson<GameConfigInfo>(Json::Load(Testing::ContentDir() / "config/GameConfig.json")));
    const std::string password = GameConfig::Config().zipPassword;
    EXPECT_THAT(password, MatchesRegex("[0-9]{3}"));
    // Repeated now that a password is configured, because the first round had none that it could
    // have used.
    ZipUtil::ZipDirectory(At("tree"), At("all.zip"), true);
    EXPECT_TRUE(ZipUtil::UnZipFile(At("all.zip"), At("again")));

    ZipUtil::ZipFile(At("tree/top.jpg"), folder.Path(), "", 6, 2048, true);
    Testing::ExpectedErrors errors;
    // UnZipFile passes no password, so the encrypted file fails with one error, while Extract
    // opens the same archive when given it.
    EXPECT_FALSE(ZipUtil::UnZipFile(At("top.zip")));
    EXPECT_THAT(errors.Take(), SizeIs(1));
    ZipArchive::Extract(At("top.zip"), At("out"), password);
    EXPECT_EQ(SafeReadAllText(At("out/top.jpg")), "tree/top.jpg");
    GameConfig::SetConfig({});
}

}  // namespace
}  // namespace Torvex
