/*
 * Shows that enumeration keys, integers and truth values of the cache end up as the same plain
 * entries in the preferences.
 */
#include "framework/data/cache_data_mgr.h"

#include <gtest/gtest.h>

#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "support/temp_folder.h"

namespace Torvex {
namespace {

TORVEX_ENUM(Option, Music);

TEST(CacheDataMgr, EnumKeysAndTruthValuesShareThePlainEntries) {
    TempFolder folder;
    Paths::SetDataDir(folder.Path());
    CacheDataMgr::SetInt(Option::Music, 3);
    CacheDataMgr::SetInt("negative", -1);
    CacheDataMgr::SetBool("seen", true);
    CacheDataMgr::Save();
    // Discards what is in memory, so the checks read saved values.
    Preferences::Reload();

    EXPECT_EQ(CacheDataMgr::GetInt("Music"), 3);
    // Truth means above zero: 3 is true, -1 is not.
    EXPECT_TRUE(CacheDataMgr::GetBool("Music"));
    EXPECT_FALSE(CacheDataMgr::GetBool("negative"));
    EXPECT_EQ(Preferences::GetInt("seen"), 1);
    CacheDataMgr::DeleteKey(Option::Music);
    EXPECT_FALSE(CacheDataMgr::HasKey("Music"));
}

}  // namespace
}  // namespace Torvex
