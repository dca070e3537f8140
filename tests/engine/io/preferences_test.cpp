/*
 * Checks when preferences reach the disk and what becomes of a file that cannot be read. The
 * values are static state shared by all tests, so the fixture points them at a fresh folder and
 * drops what was loaded.
 */
#include "engine/io/preferences.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/expected_errors.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct PreferencesTest : testing::Test {
    PreferencesTest() {
        Paths::SetDataDir(folder.Path());
        Preferences::Reload();
    }

    TempFolder folder;
};

TEST_F(PreferencesTest, PausingAndQuittingStoreValuesWithTheirTypes) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 1);
    // Pausing stores what was set so far. "unsaved" comes after it, so the reload loses it.
    Loop::SetPaused(true);
    Preferences::SetInt("unsaved", 1);
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("unsaved"));

    Preferences::SetString("name", "魂");
    Loop::Quit();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetString("name"), "魂");
    // A number keeps the type it was set with: the volume was stored as a float, and asking for it
    // as an int gives the fallback, even though it is whole.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("count", -1), -1);
}

TEST_F(PreferencesTest, ADamagedFileIsReportedAndKept) {
    const std::string damaged = "{\n\"count\": 3,\n\"na";
    Files::Write(folder / "preferences.json", damaged);
    // Must exist before the first read, since the file is loaded and its fault reported then, and
    // not by the fixture's Reload.
    Testing::ExpectedErrors errors;
    EXPECT_EQ(Preferences::GetInt("count", -1), -1);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("preferences.json:3: ")));

    Preferences::SetInt("count", 4);
    Preferences::Save();
    EXPECT_EQ(Files::Read(folder / "preferences.json.damaged"), damaged);
}

}  // namespace
}  // namespace Engine
