#include "engine/io/file_lock.h"

#include <gmock/gmock.h>

#include <fcntl.h>

#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;

/// Locks as a file system that locks only what is open for writing does: by a byte range of the whole, which the
/// system refuses to a folder, since a folder is only ever open for reading.
int LockOnlyWhatIsOpenForWriting(int descriptor) {
    struct flock whole{};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(descriptor, F_OFD_SETLK, &whole);
}

/// The folder locks of a file system whose folders cannot be locked, while it lasts.
class FoldersThatCannotBeLocked {
public:
    FoldersThatCannotBeLocked() : replaced_(FileLock::ReplaceLockCall(LockOnlyWhatIsOpenForWriting)) {}
    FoldersThatCannotBeLocked(const FoldersThatCannotBeLocked&) = delete;
    FoldersThatCannotBeLocked& operator=(const FoldersThatCannotBeLocked&) = delete;
    ~FoldersThatCannotBeLocked() { FileLock::ReplaceLockCall(replaced_); }

private:
    FileLock::LockCall replaced_;
};

TEST(FileLock, AFolderIsHeldItselfWhereItCanBeAndByALockFileInsideOnlyWhereItCannot) {
    const TempFolder folder;
    {
        const std::unique_ptr<FileLock> held = FileLock::TryTakeFolder(folder.Path());
        ASSERT_TRUE(held);
        EXPECT_FALSE(FileLock::TryTakeFolder(folder.Path()));
        EXPECT_THAT(Files::List(folder.Path()), ElementsAre());
    }

    const FoldersThatCannotBeLocked cannot;
    std::unique_ptr<FileLock> held = FileLock::TryTakeFolder(folder.Path());
    ASSERT_TRUE(held);
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre(folder / ".lock"));
    EXPECT_FALSE(FileLock::TryTakeFolder(folder.Path()));
    held.reset();
    EXPECT_TRUE(FileLock::TryTakeFolder(folder.Path()));
}

}  // namespace
}  // namespace Engine
