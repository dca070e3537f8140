/*
 * Checks that records survive the way between tables, objects and save files, and that the shipped
 * configuration databases hold what the game asks of them. The tests on saves build a GameData,
 * change rows and call Restart(), so that what they read afterwards has passed through storage.
 * The tests on shipped content open a packed database read-only and query it directly. The last
 * one loads the tables that have a record type and compares the loader's rows with rows built
 * field by field.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/data/db.h"
#include "framework/data/record_schema.h"
#include "framework/ui/localization/localization_mgr.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/player/new_player.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_mail_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/support/game_data.h"
#include "support/test_assets.h"

namespace Game {
namespace {

constexpr auto& kStartTime = Testing::GameData::kStartTime;

/// One of the shipped configuration databases, as the packer wrote it.
SqlConnection OpenPackedContent(const std::string& file) {
    // The password comes from the configuration packed beside the databases, so the test opens
    // them with the same settings that ship.
    const std::string password = Json::Load(Paths::PackageDir() / "GameConfig.json")["dbPassword"].ToText();
    // Read-only, so that no check can alter the packaged file.
    return {Paths::PackageDir() / "GameDB" / file, password, SqlOpenFlags::ReadOnly, kConfigPageSize};
}

TEST(Records, ColumnsOfSharedGroupsReachTheirFields) {
    Testing::GameData data;
    data.AddRows<WeaponData>(R"(ID,quality,w_damage,entryEffect,combatScore,isAlloy,weaponType
                                31,Red,12.5,burn@freeze,80,true,RPG)");
    data.Start();

    const auto weapon = DataSystem::GetConfigTable<WeaponData>()->First();
    // Enums are read by name, as with Red and RPG, and text such as burn@freeze arrives unsplit.
    EXPECT_EQ(std::tie(weapon->ID, weapon->quality, weapon->w_damage, weapon->entryEffect, weapon->combatScore,
                       weapon->isAlloy, weapon->weaponType),
              std::tuple(31, Quality::Red, 12.5f, "burn@freeze", 80.f, true, WeaponType::RPG));
}

TEST(Records, FreshSaveIsDatedByTheNetworkClockAndItsWeaponsAreDistinct) {
    Testing::GameData data;
    data.Start();
    // The restart makes the checks below read the saved rows rather than objects left over from
    // creating them.
    data.Restart();

    const auto signIn = DataSystem::GetPlayerTable<PlayerSignForActivityData>()->First();
    EXPECT_EQ(signIn->startTime, DateTime(2025, 3, 12));
    // The sign-in period covers seven whole days, from the start of the 12th to the last second of
    // the 18th.
    EXPECT_EQ(signIn->endTime, DateTime(2025, 3, 18, 23, 59, 59));
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerSignForMonthData>()->First()->signMonth, 3);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerVigorData>()->First()->lastTime, kStartTime);

    const auto worn = DataSystem::GetPlayerTable<PlayerEquippedData>();
    EXPECT_EQ(worn->First()->subType, "Pistol");
    EXPECT_EQ(worn->Last()->subType, "Rifle");
    // The two starting weapons need different guids, or one could not be told from the other.
    EXPECT_NE(worn->First()->guid, worn->Last()->guid);
}

TEST(Records, RowsOfOlderSavesAreRepairedAndWrittenBack) {
    Testing::GameData data;
    data.AddRows<IapData>("ID,sku\n9,gems");
    data.Start();
    // Plain SQL puts in the unset values directly, past the record classes that would fill them
    // in. Beside most of the zeros stands a value already set, which the repair must not touch.
    data.OpenSave().Execute(R"(
        UPDATE PlayerData SET curBoothId = 0, curAnimation = 402;
        INSERT INTO PlayerSkillData (level) VALUES (0), (3);
        INSERT INTO PlayerPetData (intensifyLevel) VALUES (0), (4);
        INSERT INTO PlayerIapData (iapId, sku) VALUES (0, 'gems'), (0, 'withdrawn'), (2, 'gems');)");
    data.Restart();

    // The queries go to the save itself, so a repair made only in memory would fail here.
    SqlConnection save = data.OpenSave();
    // A zero booth becomes 301, and zero levels become 1. The purchase without an id finds 9
    // through its sku, the withdrawn sku matches no row and keeps 0, and the 2 stays even though
    // its sku now belongs to 9.
    const std::pair<const char*, const char*> expected[] = {
        {"SELECT curBoothId || ',' || curAnimation FROM PlayerData", "301,402"},
        {"SELECT group_concat(level) FROM PlayerSkillData", "1,3"},
        {"SELECT group_concat(intensifyLevel) FROM PlayerPetData", "1,4"},
        {"SELECT group_concat(iapId) FROM PlayerIapData", "9,0,2"},
    };
    for (const auto& [query, values] : expected) {
        EXPECT_EQ(save.QueryValue(query).AsText(), values) << query;
    }
}

TEST(Records, PvpRecordRepairsOnlyWhatIsUnset) {
    PlayerP2PData record;
    record.rank = PVPRank::R5;
    // The result tells whether anything was repaired. The first call fills in rootRank and leaves
    // R5 alone, and the second finds nothing to do. Without that a sound record would look changed
    // at each check.
    EXPECT_TRUE(record.DataDetection());
    EXPECT_EQ(std::pair(record.rootRank, record.rank), std::pair(PVPRootRank::R1, PVPRank::R5));
    EXPECT_FALSE(record.DataDetection());
}

TEST(Records, HatchingPetKeepsItsTimerAcrossARestart) {
    Testing::GameData data;
    data.Start();
    PetData kind;
    kind.ID = 4;
    kind.incubationDuration = 3600;
    const auto pet = New<PlayerPetData>();
    pet->InitIncubatingByPetData(kind);
    DataSystem::GetPlayerTable<PlayerPetData>()->Insert(pet);
    data.Restart();

    const auto stored = DataSystem::GetPlayerTable<PlayerPetData>()->First();
    EXPECT_EQ(std::tie(stored->petId, stored->curState, stored->level), std::tuple(4, PetState::Incubating, 1));
    // The timer is kept as a start time and a length in seconds, so a restart does not begin it
    // anew: the start plus 3600 seconds is still one hour after kStartTime.
    EXPECT_EQ(stored->curStateStartTime.AddSeconds(stored->curStateDuration), kStartTime.AddHours(1));
}

TEST(Records, NewMailExpiresInThreeDaysAndARankRewardKeepsItsTexts) {
    PlayerMailData mail;
    mail.InitBaseData(MailType::VipReward);
    EXPECT_EQ(mail.endTime, Clock::Now().AddDays(3));
    EXPECT_EQ(mail.title + " " + mail.describe, "uimail07 uimailde06");

    // For a rank reward the caller sets the texts beforehand, and InitBaseData must leave them
    // alone, whereas for a VIP reward it fills in title and description itself.
    mail.title = "season";
    mail.InitBaseData(MailType::RankReward);
    EXPECT_EQ(mail.title, "season");
}

TEST(Records, CacheRowsAreStoredChangedAndDeleted) {
    Testing::GameData data;
    data.Start();
    for (const char* key : {"kept", "dropped"}) {
        const auto row = New<PlayerCacheData>();
        row->key = key;
        PlayerCacheData::Insert(row);
    }
    const auto kept = PlayerCacheData::GetItem([](const PlayerCacheData& row) { return row.key == "kept"; });
    // Changing the object is not enough to store it. Update has to follow, and the restart shows
    // whether the new value was written.
    kept->value6 = "6";
    PlayerCacheData::Update(kept);
    PlayerCacheData::Delete(PlayerCacheData::GetItem([](const PlayerCacheData& row) { return row.key == "dropped"; }));
    data.Restart();

    const auto rows = PlayerCacheData::GetItems([](const PlayerCacheData&) { return true; });
    // An assertion, because the next line reads the first row and must not run on an empty list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->value6, "6");
}

TEST(Records, ContentHasTheRowsThatAFreshSaveRefersTo) {
    using namespace NewPlayer;
    // These ids are written into a new save, so removing such a row from the content would leave
    // the save pointing at nothing. Whoever changes a constant in NewPlayer needs a matching row
    // here.
    const std::pair<std::string, std::vector<int>> needed[] = {
        {"LevelData", {kTutorialLevel, kFirstLevel}},
        {"ChapterData", {kChapter}},
        {"SkinData", {kRoleSkin, kMeleeWeaponSkin, kBooth, kBattleEndAnimation}},
        {"HeadPictureData", {kHeadPicture}},
        {"RoleGarnisherData", {kRoleGarnisher}},
        {"PetSkinData", {kPetSkin}},
        {"ItemData", {kPistol, kRifle}},
        {"WeaponData", {kPistol, kRifle}},
        {"CommonData", {1}},
        {"RoleData", {1}},
        {"PVPData", {1}},
        {"AlloyBoxData", {1}},
        {"CurrencyData", {1, 2, 3, 4}},
    };
    SqlConnection packed = OpenPackedContent("GameA.db");
    for (const auto& [table, ids] : needed) {
        std::vector<int> present;
        for (const SqlRow& row : packed.Query("SELECT ID FROM " + table).rows) {
            present.push_back(row[0].AsInt());
        }
        // Further rows are welcome, and only a missing id fails.
        EXPECT_THAT(present, testing::IsSupersetOf(ids)) << table;
    }
}

/// The widgets that show a buff, on the battle's HUD or a monster's bar, and an entry, in the item screens, ask for
/// these pictures of every row.
TEST(Records, EveryContentBuffAndEntryNamesTheIconsItsWidgetsShow) {
    SqlConnection packed = OpenPackedContent("GameA.db");
    for (const auto& [table, column] :
         {std::pair{"BuffData", "icon"}, std::pair{"EntryData", "icon"}, std::pair{"EntryData", "icon2"}}) {
        SCOPED_TRACE(std::string(table) + "." + column);
        const std::string rows = std::string("SELECT ID FROM ") + table;
        // With an empty table the search for rows without a picture would find none and pass
        // without having checked anything.
        EXPECT_FALSE(packed.Query(rows).rows.empty());
        std::vector<int> pictureless;
        // Coalesce turns null into an empty text, so one condition catches both. A plain
        // comparison with '' would skip the nulls.
        for (const SqlRow& row : packed.Query(rows + " WHERE coalesce(" + column + ", '') = ''").rows) {
            pictureless.push_back(row[0].AsInt());
        }
        EXPECT_THAT(pictureless, testing::IsEmpty());
    }
}

/// A buff's icon, on the battle's HUD, the boss's bar or the pause menu of the tower, opens its name and description
/// on a tap: every buff names both, and each has a text in every language.
TEST(Records, EveryContentBuffNamesTheTextsThatItsIconShows) {
    SqlConnection packed = OpenPackedContent("GameA.db");
    const Json texts = Json::Load(Paths::PackageDir() / "Localization.json");
    const SqlResult buffs = packed.Query("SELECT ID, name, descWithsymbol FROM BuffData");
    ASSERT_FALSE(buffs.rows.empty());
    std::vector<std::string> missing;
    for (const SqlRow& row : buffs.rows) {
        // Columns 1 and 2 are the name and the description in the query above, and column 0 is the
        // ID used in the report.
        for (const std::size_t column : {1, 2}) {
            const std::string key = row[column].IsNull() ? "" : row[column].AsText();
            for (const Torvex::LanguageType language : EnumValues<Torvex::LanguageType>()) {
                const std::string name = EnumName(language);
                // The order matters: a key or language is looked up only once it is known to
                // exist. A text that exists but is empty counts as missing.
                if (texts.Contains(key) && texts[key].Contains(name) && !texts[key][name].ToText().empty()) continue;
                // Gaps are gathered rather than failed one by one, so a single run lists them all
                // with buff, column, key and language.
                missing.push_back(fmt::format("{} {} '{}' in {}", row[0].AsInt(), buffs.columns[column], key, name));
            }
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

/// A column's value as its field's kind, one conversion at a time.
Value ColumnAsField(const SqlValue& stored, const Field& field) {
    using Kind = FieldType::Kind;
    // An optional field is converted as the kind it wraps. Null never gets this far, as the caller
    // skips it.
    switch (field.type->kind == Kind::Optional ? field.type->element->kind : field.type->kind) {
        case Kind::Bool:
            // Truth values are stored as numbers, and anything but 0 is true.
            return stored.AsLong() != 0;
        case Kind::Int:
        case Kind::Enum:
            // Enums are stored by number in the packed databases, so they share the conversion of
            // integers.
            return stored.AsInt();
        case Kind::Long:
            return stored.AsLong();
        case Kind::Float:
            return static_cast<float>(stored.AsDouble());
        case Kind::Double:
            return stored.AsDouble();
        case Kind::DateTime:
            // A text that is no date gives the default DateTime instead of an error, and the
            // loader is held to the same result.
            return DateTime::Parse(stored.AsText()).value_or(DateTime());
        default:
            return stored.AsText();
    }
}

/// Every row of every table of the shipped content, as the loader gives it, holds what setting each of its fields
/// from its column's value does.
TEST(Records, EveryContentRowLoadsAsItsColumnsSetOneByOne) {
    SqlConnection packed = OpenPackedContent("GameB.db");
    int tables = 0;
    for (const Type* type : Type::All()) {
        // Takes the record types that can be created and have a table of their own name in this
        // database. Base classes and records without a table are passed over.
        if (!type->IsA<SQLData>() || !type->CanCreate() || !packed.HasTable(type->Name())) continue;
        ++tables;
        const RecordSchema& schema = RecordSchema::Of(*type);
        const std::vector<Ptr<SQLData>> loaded = schema.Load(packed);
        // The rows are compared by position, so the query needs a fixed order, and rowid is the
        // one the loader's result is matched against.
        const SqlResult stored =
            packed.Query("SELECT * FROM " + SqlConnection::Quote(type->Name()) + " ORDER BY rowid");
        // The loop below uses one index for both lists, so their lengths must agree before it
        // starts.
        ASSERT_EQ(loaded.size(), stored.rows.size()) << type->Name();
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            Ptr<SQLData> expected = type->Create().As<SQLData>();
            for (std::size_t column = 0; column < stored.columns.size(); ++column) {
                const Field* field = type->FindField(stored.columns[column]);
                const SqlValue& value = stored.rows[i][column];
                // A column without a field is ignored, and a null leaves the field at the default
                // of a new object. The loader must do both as well.
                if (!field || value.IsNull()) continue;
                field->Set(*expected, ColumnAsField(value, *field));
            }
            EXPECT_EQ(loaded[i]->ID, expected->ID) << type->Name();
            EXPECT_EQ(schema.ValuesOf(*loaded[i]), schema.ValuesOf(*expected)) << type->Name() << " row " << i;
        }
    }
    // If the types or tables were not found, the loop would compare nothing and still pass. This
    // lower bound makes that a failure.
    EXPECT_GT(tables, 30);
}

}  // namespace
}  // namespace Game
