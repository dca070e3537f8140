/*
 * Packs small content trees and checks the package that comes out. The fixture lays down base
 * content that packs without problems; a test adds or replaces sources, calls `Run`, and reads the
 * results back, mostly through the engine's own readers. Package and cache stay in place between
 * the runs of one test, which the tests of repeated packing rely on. A table of mistakes drives
 * one parameterised test, in which each entry must lead to a single report with its place and
 * culprit.
 */
#include "pack/packer.h"

#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/audio/ogg.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/json_binding.h"
#include "engine/io/sql.h"
#include "engine/render/bitmap.h"
#include "engine/scene/component.h"
#include "engine/video/mp4.h"
#include "framework/data/db.h"
#include "support/temp_folder.h"

namespace PackerTests {

using namespace Engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Gives the templates below a script with a reference to bind. The case "Unbound" leaves `caption`
// empty and must be reported, while `AcceptsWhatIsCompletedElsewhere` fills it from another
// template.
struct Signboard : Component {
    Ref<Text> caption;
};
TORVEX_TYPE(Signboard, Component, caption);

using Sources = std::vector<std::pair<std::string, std::string>>;

class Packer : public testing::Test {
protected:
    // Both keys have a text in each of the five languages. "no" reads the same in English and
    // Spanish, so `same_in_all.txt` has to list it; the case "TextLeftInEnglish" shows what
    // happens to a key that is not listed.
    Packer() {
        Write({{"config/GameConfig.json", R"({"dbLocalFolder": "GameDB", "dbPassword": "secret"})"},
               {"config/PlayerTagDataConfig.json", R"({"A": "GameA", "B": "GameB"})"},
               {"texts/en/base.json", R"({"yes": "Yes", "no": "No"})"},
               {"texts/zh-Hans/base.json", R"({"yes": "是", "no": "否"})"},
               {"texts/zh-Hant/base.json", R"({"yes": "是", "no": "否"})"},
               {"texts/ru/base.json", R"({"yes": "Да", "no": "Нет"})"},
               {"texts/es/base.json", R"({"yes": "Sí", "no": "No"})"},
               {"texts/same_in_all.txt", "no"}});
    }

    void Write(const Sources& sources) {
        for (const auto& [name, text] : sources) {
            // A source with the name of an earlier one replaces it, which is how tests change the
            // base content.
            Files::Write(content / name, text);
        }
    }

    // May be called again within a test; the later run then finds the package and cache of the
    // earlier one.
    Pack::Outcome Run() { return Pack::PackContent({content, package, cache}); }
    Json Packed(const std::string& name) { return Json::Load(package / name); }

    // Must stay above the paths, which are initialised from it in the order of declaration.
    TempFolder folder;
    Files::Path content = folder / "content";
    Files::Path package = folder / "package";
    Files::Path cache = folder / "cache";
};

TEST_F(Packer, GathersRowsFromListsAndScriptsIntoEncryptedDatabases) {
    // Three sources feed one table. The table is the file name up to its first dot, and subfolders
    // do not matter. The semicolon within quotes must not end the SQL statement, and the one in
    // the CSV cell must not split it.
    Write({{"tables/weapons/ItemData.csv", "ID,quality,price\n10,Green,5\n"},
           {"tables/ItemData.pets.csv", "ID,name\n20,a;b\n"},
           {"tables/ItemData.sql",
            "INSERT INTO ItemData (ID, quality, price, name)\n"
            "SELECT ID + n, Quality::Blue, price * n, ';' FROM ItemData, numbers\n"
            "WHERE ID = 10 AND n IN (1, 2); -- Two more.\n"}});
    ASSERT_THAT(Run().problems, IsEmpty());

    SqlConnection database(package / "GameDB/GameB.db", "secret", SqlOpenFlags::ReadOnly, Torvex::kConfigPageSize);
    // Row 10 costs 5, so the script adds row 11 at 5 * 1 and row 12 at 5 * 2. Row 20 gives no
    // price and reads as 0.
    EXPECT_EQ(database.QueryValue("SELECT group_concat(ID || '=' || price) FROM ItemData").AsText(),
              "10=5,11=5,12=10,20=0");
    // `ID = 10` is 1 for that row and 0 for the others, so the sum is the quality of row 10,
    // Green. The greatest quality is the script's Blue, and a difference of 1 shows that both
    // names were stored as their numbers.
    EXPECT_EQ(database.QueryValue("SELECT max(quality) - sum(quality * (ID = 10)) FROM ItemData").AsInt(), 1);
    // No source has rows for TaskData, yet its table exists. PlayerData is no configuration
    // record, as the case "Record" also shows, and gets no table.
    EXPECT_TRUE(database.HasTable("TaskData"));
    EXPECT_FALSE(database.HasTable("PlayerData"));
    // An empty password must fail, and so must the right one with another page size, so a reader
    // has to match both.
    EXPECT_THROW(SqlConnection(package / "GameDB/GameA.db", "", SqlOpenFlags::ReadOnly), SqlError);
    EXPECT_THROW(SqlConnection(package / "GameDB/GameA.db", "secret", SqlOpenFlags::ReadOnly, SqlPageSize::Small),
                 SqlError);
}

TEST_F(Packer, GivesEachKeyTheTextOfEveryLanguage) {
    ASSERT_THAT(Run().problems, IsEmpty());

    // The texts are keyed first by id and then by the language's name, not by the folder's code:
    // `es` becomes "Spanish" and `zh-Hant` becomes "ChineseTraditional".
    const Json texts = Packed("Localization.json");
    EXPECT_EQ(texts["yes"]["English"], "Yes");
    EXPECT_EQ(texts["yes"]["Spanish"], "Sí");
    EXPECT_EQ(texts["yes"]["ChineseTraditional"], "是");
    EXPECT_EQ(texts["no"]["Spanish"], "No");
}

TEST_F(Packer, DrawsPicturesIntoAnAtlasThatTheEngineReads) {
    // Each picture is a strip of a single colour, so one pixel tells which picture lies in an area
    // of the sheet.
    const auto square = [](const char* color) {
        return fmt::format(R"(<svg width="700" height="8"><rect width="700" height="8" fill="{}"/></svg>)", color);
    };
    Write(
        {{"sprites/art/red.svg", square("#ff0000")},
         {"sprites/art/blue.svg", square("#0000ff")},
         {"sprites/Items.sprites", "gold coin color=#F5C451 # A glyph.\nred art/red.svg border=2\nblue art/blue.svg"}});
    ASSERT_THAT(Run().problems, IsEmpty());
    // The names keep the order of the `.sprites` list, whereas a listing of the art folder by name
    // would put blue before red.
    EXPECT_EQ(Packed("DynamicSpriteAtlasData.json")["Items"], Json::Array({"gold", "red", "blue"}));
    EXPECT_EQ(Packed("ResData.json")["Items.spriteatlas"], "sprites/Items.atlas");

    Assets::Mount(package / "assets");
    const Bitmap sheet = Bitmap::Decode(Files::Read(package / "assets/sprites/Items.png"));
    const auto cornerOf = [&](const char* name) {
        // Reads the last pixel that still belongs to the sprite: an area that starts at x = 0 and
        // is 700 wide is read at 699. An area that is shifted or too large would be likely to miss
        // the colour.
        const Rect area = Assets::Load<Sprite>(name)->area;
        return sheet.At(static_cast<int>(area.position.x + area.size.x - 1),
                        static_cast<int>(area.position.y + area.size.y - 1));
    };
    EXPECT_EQ(cornerOf("red"), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(cornerOf("blue"), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(Assets::Load<Sprite>("red")->NativeSize(), Vector2(700, 8));
    // Comes from `border=2` in the list.
    EXPECT_TRUE(Assets::Load<Sprite>("red")->IsSliced());
    // The colour of a glyph arrives as the sprite's tint.
    EXPECT_EQ(Assets::Load<Sprite>("gold")->tint, Color::Parse("#F5C451"));
}

TEST_F(Packer, GivesEverySoundNameAClipAChannelAndItsLimits) {
    // Two names share one line as aliases of `beep`, which is defined in another file, so aliases
    // must resolve across files.
    Write({{"a.sounds", "[UISound]\nlow_a low_b = beep speed=0.5\n"},
           {"b.sounds", "[BattleSound]\nbeep copies=3 range=5,9\n  sine length=0.25\n"}});
    ASSERT_THAT(Run().problems, IsEmpty());

    EXPECT_NEAR(DecodeOgg(Files::Read(package / "assets/beep.ogg")).Seconds(), 0.25, 0.01);
    // At half speed the 0.25 seconds of `beep` last 0.5.
    EXPECT_NEAR(DecodeOgg(Files::Read(package / "assets/low_b.ogg")).Seconds(), 0.5, 0.01);
    // Three names make only two cached files, since both aliases ask for the same sound at the
    // same speed.
    EXPECT_EQ(Files::List(cache, Files::Depth::Recursive).size(), 2);
    EXPECT_EQ(Packed("AudioData.json")["UISound"], Json::Array({"low_a", "low_b"}));
    // The alias gives no limits of its own and takes those of `beep`: `copies=3` becomes the
    // count, and `range=5,9` the two distances.
    EXPECT_EQ(Packed("SoundPlayConfig.json").At(0),
              Json::Parse(R"({"index": 0, "name": "low_a", "count": 3, "minDis": "5", "maxDis": "9"})"));
}

TEST_F(Packer, EncodesEachClipOfAListIntoItsLabelsGroup) {
    // The folder below `downloads/` is the label, so this clip belongs to the group "Skill".
    Write({{"downloads/Skill/previews.clips",
            "wave width=32 height=16 seconds=1 fps=4 background=#000000 accent=#FF0000"}});
    ASSERT_THAT(Run().problems, IsEmpty());

    const std::string bytes = Files::Read(package / "downloads/Skill/wave.mp4");
    Mp4Reader reader(bytes);
    EXPECT_EQ(reader.Format().width, 32);
    EXPECT_EQ(reader.Format().height, 16);
    std::vector<uint8_t> pixels(reader.Format().PictureBytes());
    int pictures = 0;
    while (reader.Advance()) {
        ++pictures;
        // Overwrites the same buffer each time, so the last picture is what remains for the checks
        // below.
        reader.CopyPicture(pixels);
    }
    // One second at 4 pictures a second.
    EXPECT_EQ(pictures, 4);
    // The middle is the accent's core, the corner the backdrop.
    const size_t middle = size_t{8 * 32 + 16} * 4;
    // Row 8, column 16, at four bytes a pixel: (8 * 32 + 16) * 4 = 1088 is the red byte and 1089
    // the green. The bounds are loose because video compression does not keep colours exactly.
    EXPECT_GT(pixels[middle], 150);
    EXPECT_LT(pixels[middle + 1], 100);
    EXPECT_LT(pixels[0], 60);
    EXPECT_THAT(Packed("groups.json")["Skill"].At(0)["address"].AsString(), "Skill/wave.mp4");
}

/// The pictures of a packed clip, RGBA by rows from the top.
std::vector<std::vector<uint8_t>> Pictures(const std::string& bytes) {
    Mp4Reader reader(bytes);
    std::vector<std::vector<uint8_t>> pictures;
    while (reader.Advance()) {
        // Adds a buffer of the right size and fills it in place.
        reader.CopyPicture(pictures.emplace_back(reader.Format().PictureBytes()));
    }
    return pictures;
}

TEST_F(Packer, FilmsAnEffectOnItsStageAndFilmsItAgainOnlyWhenItChanges) {
    // The camera sees two units up and down; the flash covers it all for a quarter of a second at each shot.
    const auto flashOf = [](const char* color) {
        // The alpha stays at 1 for the whole life, so a picture is either fully lit or dark, with
        // no fade between.
        return fmt::format(R"(<Object><ParticleSystem shape="Square" burst="1" duration="0.02" lifetime="0.25" )"
                           R"(size="8" startColor="{}" alphaOverLife="0:1 1:1"/></Object>)",
                           color);
    };
    // The stage brings the camera and the object named "muzzle", without which a clip with an
    // effect is reported, as in the case "ClipMuzzle".
    Write({{"clips/Stage.xml", R"(<Object><Camera position="0 0 -5" orthographic="true" orthographicSize="1" )"
                               R"(clear="Color" backgroundColor="#000000"/><Object name="muzzle"/></Object>)"},
           {"effects/Flash.xml", flashOf("#FF0000")},
           {"clips/a.clips", "fire width=32 height=16 seconds=1 fps=10 stage=Stage effect=Flash shots=2"}});
    ASSERT_THAT(Run().problems, IsEmpty());

    const auto redAt = [](const std::vector<uint8_t>& picture) { return picture[size_t{8 * 32 + 16} * 4]; };
    std::vector<std::vector<uint8_t>> pictures = Pictures(Files::Read(package / "assets/clips/fire.mp4"));
    ASSERT_EQ(pictures.size(), 10u);
    // Shots at 0 and 0.5 s, each seen for the quarter of a second from it.
    for (const int lit : {0, 1, 2, 5, 6, 7}) {
        EXPECT_GT(redAt(pictures[lit]), 200) << lit;
    }
    for (const int dark : {3, 4, 8, 9}) {
        EXPECT_LT(redAt(pictures[dark]), 40) << dark;
    }

    Write({{"notes.txt", "unrelated"}});
    ASSERT_THAT(Run().problems, IsEmpty());
    // Still one clip: a file that the clip does not use must not cause another filming.
    EXPECT_EQ(Files::List(cache / "clips").size(), 1);
    Write({{"effects/Flash.xml", flashOf("#00FF00")}});
    ASSERT_THAT(Run().problems, IsEmpty());
    // The clip itself is unchanged in its list, but its effect is not, so it is filmed anew. The
    // earlier film stays in the cache beside the new one.
    EXPECT_EQ(Files::List(cache / "clips").size(), 2);
    pictures = Pictures(Files::Read(package / "assets/clips/fire.mp4"));
    // Picture 1 lies within the first flash. Red gone and green present show that the package
    // holds the new film and not the cached old one.
    EXPECT_LT(redAt(pictures[1]), 40);
    EXPECT_GT(pictures[1][size_t{8 * 32 + 16} * 4 + 1], 200);
}

TEST_F(Packer, MakesADownloadGroupOfEachLabelsFolder) {
    Write({{"downloads/Chapter2/scenes/Cave.xml", "<Object/>"}, {"downloads/PVP/rules.txt", "Win."}});
    ASSERT_THAT(Run().problems, IsEmpty());
    // What lies below `downloads/` goes to its group alone, and nothing of it into the assets of
    // the package.
    EXPECT_THAT(Files::List(package / "assets", Files::Depth::Recursive), IsEmpty());

    AssetGroups::Open(FromJson<GroupCatalogue>(Packed("groups.json")), folder / "fetched");
    // The groups are fetched from the package's own folder, so the test needs no server.
    AssetGroups::SetSource(package / "downloads");
    const Ptr<GroupDownload> download = AssetGroups::Download({"Chapter2"});
    // The download moves on while frames run, so the test steps the loop until it has succeeded.
    ASSERT_TRUE(Loop::StepUntil([&] { return download->Succeeded(); }));
    // ResData.json also names what lies in a group, and the name can be located once the group has
    // been fetched.
    EXPECT_TRUE(Assets::Locate(Packed("ResData.json")["Cave.scene"].AsString()));
    // The group "PVP" was not asked for, so its file must stay out of reach.
    EXPECT_FALSE(Assets::Locate("rules.txt"));
}

TEST_F(Packer, WritesOnlyWhatChangedAndRemovesWhatIsGone) {
    Write({{"notes.txt", "one"}, {"old.txt", ""}, {"tables/ItemData.csv", "ID\n1"}, {"a.sounds", "[BG]\nhum\n sine"}});
    ASSERT_THAT(Run().problems, IsEmpty());
    // Nothing has changed since the first run, so no file may be written, not even an index or a
    // database.
    EXPECT_EQ(Run().writtenFiles, 0);

    Write({{"notes.txt", "three"}});
    EXPECT_EQ(Run().writtenFiles, 1);
    EXPECT_EQ(Files::Read(package / "assets/notes.txt"), "three");

    Write({{"tables/ItemData.csv", "ID,price\n1,2"}});
    // A changed table reaches both databases, GameA and GameB, while the indexes and the other
    // assets stay as they are.
    EXPECT_EQ(Run().writtenFiles, 2);

    // The source is unchanged here and only the packed file is missing. The packer must notice
    // that and put this one file back.
    Files::Remove(package / "assets/hum.ogg");
    EXPECT_EQ(Run().writtenFiles, 1);

    // A source that is gone must take its packed copy with it, and its entry in ResData.json too.
    Files::Remove(content / "old.txt");
    Run();
    EXPECT_FALSE(Files::Exists(package / "assets/old.txt"));
    EXPECT_FALSE(Packed("ResData.json").Contains("old.txt"));
}

TEST_F(Packer, AcceptsWhatIsCompletedElsewhere) {
    // Each part would be a mistake if it were checked alone. Sign leaves `caption` unbound until
    // Shop fills its slot, and reward 7 exists only through the script. `7_0` refers to 7, while 0
    // and an empty cell refer to nothing. Reward 8 does not exist, but its row has index 1 and the
    // rule holds only where the index is 0.
    Write({{"Sign.xml", R"(<Template><Widget script="Signboard"><Slot/></Widget></Template>)"},
           {"Shop.xml", R"(<Widget><Sign><Text id="caption" text="yes"/></Sign></Widget>)"},
           {"tables/LevelData.csv", "ID,reward1,starTask,index\n1,7,7_0,0\n2,0,,0\n3,8,,1"},
           {"tables/RewardData.sql", "INSERT INTO RewardData (ID) VALUES (7)"},
           {"tables/references.txt", "LevelData reward1,starTask RewardData _* where \"index\" = 0"}});
    EXPECT_THAT(Run().problems, IsEmpty());
}

struct Mistake {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    Sources sources;
    // What the report starts with, up to a colon: the file and, where one is known, the line.
    std::string location;
    // Words that the report must contain, such as the misspelt name or the place of the other
    // definition.
    std::string culprit;
};

// Shared by the cases about references. A rule names a table, a column and what the values must
// match: the IDs of another table, or the known texts, sprites or sounds. The signs after the
// table tell how to find the IDs within a value: `1_5@2_1` refers to items 1 and 2, and the path
// in the last rule leads to the `id` of each entry in a JSON list.
const std::pair<std::string, std::string> kRules{"tables/references.txt",
                                                 "LevelData reward1 RewardData\n"
                                                 "LevelData name text\n"
                                                 "LevelData icon sprite\n"
                                                 "WeaponData enhanceMat ItemData @* _0\n"
                                                 "WeaponData fireSound sound\n"
                                                 "RewardData reward ItemData .itemReward.rewardList.id\n"};

const Mistake kMistakes[] = {
    {"Column", {{"tables/ItemData.csv", "# Items\nID,prise\n1,2"}}, "tables/ItemData.csv:2", "prise"},
    {"Value", {{"tables/ItemData.csv", "ID,quality\n1,Green\n2,Teal"}}, "tables/ItemData.csv:3", "Teal"},
    {"Record", {{"tables/PlayerData.csv", "ID\n1"}}, "tables/PlayerData.csv", "no configuration record"},
    {"RowTwice",
     {{"tables/a/ItemData.csv", "ID\n1"}, {"tables/b/ItemData.csv", "ID\n2\n1"}},
     "tables/b/ItemData.csv:3",
     "tables/a/ItemData.csv:2"},
    {"Sql", {{"tables/a.sql", "SELECT ';';\n-- Next;\nSELECT prise FROM ItemData;"}}, "tables/a.sql:3", "prise"},
    {"SqlMember", {{"tables/a.sql", "SELECT Quality::Teal"}}, "tables/a.sql:1", "Quality::Teal"},
    {"SqlValue",
     {{"tables/a.sql", "INSERT INTO ItemData (ID, quality) VALUES (1, 'Green')"}},
     "tables/a.sql:1",
     "ItemData.quality"},
    {"RewardId", {kRules, {"tables/LevelData.csv", "ID,reward1\n1,0\n2,77"}}, "tables/LevelData.csv:3", "'77'"},
    {"RewardIdFromSql",
     {kRules, {"tables/a.sql", "\nINSERT INTO LevelData (ID, reward1) SELECT n, 77 FROM numbers"}},
     "tables/a.sql:2",
     "'77'"},
    {"IdInList",
     {kRules, {"tables/ItemData.csv", "ID\n1"}, {"tables/WeaponData.csv", "ID,enhanceMat\n1,1_5@2_1"}},
     "tables/WeaponData.csv:2",
     "ItemData '2'"},
    {"IdInJson",
     {kRules, {"tables/a.sql", R"(INSERT INTO RewardData VALUES (1, '{"itemReward":[{"rewardList":[{"id":9}]}]}'))"}},
     "tables/a.sql:1",
     "ItemData '9'"},
    {"TextInColumn", {kRules, {"tables/LevelData.csv", "ID,name\n1,yes\n2,maybe"}}, "tables/LevelData.csv:3", "maybe"},
    {"SpriteInColumn", {kRules, {"tables/LevelData.csv", "ID,icon\n1,fire\n2,fyre"}}, "tables/LevelData.csv:3", "fyre"},
    {"SoundInColumn", {kRules, {"tables/WeaponData.csv", "ID,fireSound\n1,pew"}}, "tables/WeaponData.csv:2", "pew"},
    {"Rule", {{"tables/references.txt", "\nLevelData prize RewardData"}}, "tables/references.txt:2", "prize"},
    {"TextTwice", {{"texts/en/more.json", "{\n\"no\": \"Nay\"}"}}, "texts/en/more.json:2", "texts/en/base.json:1"},
    {"TextWithoutEnglish", {{"texts/ru/a.json", R"({"maybe": "x"})"}}, "texts/ru/a.json:1", "maybe"},
    {"TextMissingInALanguage",
     {{"texts/en/more.json", R"({"maybe": "Maybe"})"},
      {"texts/zh-Hans/more.json", R"({"maybe": "也许"})"},
      {"texts/zh-Hant/more.json", R"({"maybe": "也許"})"},
      {"texts/es/more.json", R"({"maybe": "Quizá"})"}},
     "texts/en/more.json:1",
     "'maybe' has no Russian text in texts/ru/more.json"},
    {"TextEmpty",
     {{"texts/ru/base.json", R"({"yes": "", "no": "Нет"})"}},
     "texts/ru/base.json:1",
     "'yes' has an empty"},
    {"TextTags", {{"texts/ru/base.json", R"({"yes": "Да <b>", "no": "Нет"})"}}, "texts/ru/base.json:1", "<b>"},
    {"TextPlaceholders",
     {{"texts/en/base.json", R"({"yes": "Yes {0}", "no": "No"})"},
      {"texts/zh-Hans/base.json", R"({"yes": "是{0}", "no": "否"})"},
      {"texts/zh-Hant/base.json", R"({"yes": "是{0}", "no": "否"})"},
      {"texts/es/base.json", R"({"yes": "Sí {0}", "no": "No"})"}},
     "texts/ru/base.json:1",
     "where English has {0}"},
    {"TextLeftInEnglish", {{"texts/ru/base.json", R"({"yes": "Yes", "no": "Нет"})"}}, "texts/ru/base.json:1", "'yes'"},
    {"SameInAllUnknown", {{"texts/same_in_all.txt", "no\nmaybe"}}, "texts/same_in_all.txt:2", "'maybe'"},
    {"FileNameTwice", {{"a/Box.xml", "<Object/>"}, {"b/Box.xml", "<Object/>"}}, "b/Box.xml", "a/Box.xml"},
    {"ListedNameTwice",
     {{"Fx.xml", "<Object/>"}, {"all.templates.xml", "<Templates>\n<Object name=\"Fx\"/></Templates>"}},
     "all.templates.xml:2",
     "Fx.xml"},
    {"Tag", {{"ui/A.xml", "<Widget>\n<Buton/></Widget>"}}, "ui/A.xml:2", "Buton"},
    {"Unbound", {{"ui/A.xml", "<Widget>\n<Widget script=\"Signboard\"/></Widget>"}}, "ui/A.xml:2", "caption"},
    {"TextInTemplate",
     {{"ui/A.xml", "<Widget>\n<Text text=\"maybe\" active=\"false\"/></Widget>"}},
     "ui/A.xml:2",
     "maybe"},
    {"Json", {{"levels/level_1.json", "{\n\"ID\" 1}"}}, "levels/level_1.json:2", ""},
    {"JsonMember",
     {{"tables/references.txt", "item_*.json Game.ItemData"},
      {"other.json", R"({"prise": 1})"},
      {"item_1.json", "{\"price\": 1,\n\"prise\": 1}"}},
     "item_1.json",
     "line 2"},
    {"Glyph", {{"A.sprites", "a fire\nb fyre"}}, "A.sprites:2", "fyre"},
    {"LayerOption", {{"a.sounds", "[BG]\na\n sine\n saw pich=3"}}, "a.sounds:4", "pich"},
    {"Note", {{"a.sounds", "[BG]\na\n sine\n saw notes=\"A4 H4\""}}, "a.sounds:4", "H4"},
    {"ClipOption", {{"a.clips", "a width=32\nb widht=32"}}, "a.clips:2", "widht"},
    {"ClipSize", {{"a.clips", "a width=33"}}, "a.clips:1", "even"},
    {"ClipEffect",
     {{"a.clips", "a stage=Stage effect=Nothing"}, {"Stage.xml", R"(<Object><Object name="muzzle"/></Object>)"}},
     "a.clips:1",
     "'Nothing'"},
    {"ClipMuzzle",
     {{"a.clips", "a stage=Stage effect=Flash"}, {"Stage.xml", "<Object/>"}, {"Flash.xml", "<Object/>"}},
     "a.clips:1",
     "muzzle"},
    {"Alias", {{"a.sounds", "[BG]\na = b"}}, "a.sounds:2", "'b'"},
    {"AliasCircle", {{"a.sounds", "[BG]\na = a"}}, "a.sounds:2", "circle"},
};

// Takes the folders and the base content from `Packer`, and one entry of the table as its
// parameter.
class PackerMistake : public Packer, public testing::WithParamInterface<Mistake> {};

TEST_P(PackerMistake, IsReportedWithItsPlaceUntilItIsMended) {
    Write(GetParam().sources);
    const auto isThatOne = ElementsAre(AllOf(StartsWith(GetParam().location + ":"), HasSubstr(GetParam().culprit)));
    EXPECT_THAT(Run().problems, isThatOne);
    // The second run finds what the first left in package and cache, and must still report the
    // mistake rather than take the source as done.
    EXPECT_THAT(Run().problems, isThatOne);
}

// Names each test after its entry instead of its index, so a failure tells which mistake was
// missed.
INSTANTIATE_TEST_SUITE_P(, PackerMistake, testing::ValuesIn(kMistakes),
                         [](const auto& info) { return info.param.name; });

}  // namespace PackerTests
