/*
 * Covers the database layer, in which tables live in memory and their changes are queued for a
 * writer that stores them in an encrypted file. Checks made right after a change see memory;
 * closing the database with Restart makes the next access load the file, so the same check then
 * shows what was really stored. Callbacks of writes arrive on a later Loop::Step. Further tests
 * cover write groups, restoring a save from JSON, and full disks, and the last one kills a writing
 * process at random moments and inspects the file it leaves.
 */
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/base/random.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/compress_tools.h"
#include "framework/data/db_mgr.h"
#include "framework/data/table_handler.h"
#include "support/expected_errors.h"
#include "support/temp_folder.h"

namespace Torvex::DatabaseTest {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TORVEX_ENUM(Metal, Iron = 1, Gold = 5);

struct Purse : SQLData {
    // The rows a newly created table starts with.
    static std::vector<Ptr<Purse>> Default() { return {New<Purse>()}; }
    // Raises negative coins to 0 and tells whether it had to: exchange returns the old value, so
    // -5 becomes 0 and gives true, while 3 stays and gives false.
    bool DataDetection() override { return std::exchange(coins, std::max(coins, 0)) < 0; }

    int coins = 10;
    std::int64_t souls = 0;
    float luck = 0;
    double rate = 0;
    bool isOpen = false;
    Metal metal = Metal::Iron;
    // Also an SQL keyword, so statements work only if the column name is quoted.
    std::string order;
    DateTime filled;
};
TORVEX_TYPE(Purse, SQLData, coins, souls, luck, rate, isOpen, metal, order, filled);

struct Note : SQLData {
    // Every parameter has a default, so a Note can also be made without arguments.
    Note(int number = 0, std::string text = {}) : number(number), text(std::move(text)) {}

    int number;
    std::string text;
};
TORVEX_TYPE(Note, SQLData, number, text);

// Derives from Object and not from SQLData. Its constructor fails the test, which proves that a
// restore checks the type before it creates anything.
struct NoRecord : Object {
    NoRecord() { ADD_FAILURE() << "a cloud save made an object that is no record"; }
};
TORVEX_TYPE(NoRecord, Object);

constexpr char kPassword[] = "open sesame";
constexpr SqlOpenFlags kWritable = SqlOpenFlags::ReadWrite | SqlOpenFlags::Create;

auto Numbered(int number) {
    return [number](const Note& note) { return note.number == number; };
}

struct Database : testing::Test {
    Database() {
        Paths::SetDataDir(folder / "data");
        Paths::SetPackageDir(folder / "package");
        GameLog::SetEnable(true);
        GameConfig::SetConfig(
            {.GameNameSpace = "Torvex.DatabaseTest", .TorvexNameSpace = "Torvex", .dbLocalFolder = "GameDB"});
    }
    // Runs before the members are destroyed, so the database is closed while its folder still
    // exists.
    ~Database() override { DBMgr::CloseDB("Player"); }

    static Ptr<DB> Save() { return DBMgr::OpenDB("Player", kPassword, kWritable); }
    static Ptr<Table<Note>> Notes() { return Save()->GetTable<Note>(); }
    static Ptr<Table<Purse>> Purses() { return Save()->GetTable<Purse>(); }
    // Only closes; the next call of Save opens the file again and the tables are loaded from it.
    static void Restart() { DBMgr::CloseDB("Player"); }

    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const Ptr<Note>& note : Notes()->Rows()) {
            numbers.push_back(note->number);
        }
        return numbers;
    }

    // Gives every column but coins a value unlike its default: a number beyond 32 bits, a text
    // with a quote, SQL and non-ASCII characters, and a time with milliseconds. kFilledPurse is
    // the export of this row, so the two have to change together.
    static void FillPurse() {
        Ptr<Purse> purse = Purses()->First();
        purse->souls = 5'000'000'000;
        purse->luck = 0.1f;
        purse->rate = 3;
        purse->isOpen = true;
        purse->metal = Metal::Gold;
        purse->order = "'); DROP TABLE Purse; -- 魂";
        purse->filled = DateTime(2024, 2, 1, 15, 4, 5, 600);
        Purses()->Update(purse);
    }

    static constexpr char kFilledPurse[] =
        R"({"Purse":[{"ID":1,"coins":10,"souls":5000000000,"luck":0.1,"rate":3.0,"isOpen":true,"metal":5,)"
        R"("order":"'); DROP TABLE Purse; -- 魂","filled":"Mi8xLzIwMjQgMzowNDowNSBQTQ=="}]})";

    Action Count() {
        return Unowned([this] { ++callbacks; });
    }

    // Must stay above saveFile, whose initial value is built from it; members are initialised in
    // the order of their declaration.
    TempFolder folder;
    Files::Path saveFile = folder / "data/GameDB/Player.db";
    int callbacks = 0;
};

TEST_F(Database, AFirstRunCopiesTheConfigurationButNeverAPlayerDatabase) {
    Files::CreateFolder(folder / "package/GameDB");
    for (const char* name : {"package/GameDB/GameA.db", "package/GameDB/Player.db"}) {
        // Both files are made by hand, with a column that Note does not have, and one of them
        // carries the name of the player's database.
        SqlConnection(folder / name, kPassword)
            .Execute("CREATE TABLE Note (ID, number, retired); INSERT INTO Note VALUES (70, 7, 'x')");
    }
    Ptr<DB> config = DBMgr::OpenDB("GameA", kPassword, SqlOpenFlags::ReadOnly);
    EXPECT_TRUE(Files::Exists(folder / "data/GameDB/GameA.db"));
    EXPECT_EQ(config->GetTable<Note>()->Where(Numbered(7))->ID, 70);
    // A database that is already open is returned as it is; the other password and flags have no
    // effect.
    EXPECT_EQ(DBMgr::OpenDB("GameA", "ignored", kWritable), config);
    // Purse is not in the file, and a read-only database cannot create it.
    EXPECT_THROW(config->InitTable<Purse>(), SqlError);
    EXPECT_THAT(config->InitTableNames(), ElementsAre("Note"));
    // The packaged player file holds a note with the number 7, so an empty list means that it was
    // not copied.
    EXPECT_THAT(Numbers(), IsEmpty());

    EXPECT_THROW(DBMgr::OpenDB("GameB", kPassword, SqlOpenFlags::ReadOnly), SqlError);
    EXPECT_THROW(DBMgr::GetDB("GameB"), std::out_of_range);
}

TEST_F(Database, OnlyANewTableIsSeeded) {
    ASSERT_EQ(Purses()->Count(), 1);
    EXPECT_EQ(Purses()->First()->ID, 1);
    // Leaves an empty table in the file, which is not a new one, so the default row does not
    // return after the restart. Dropping the table makes it new again.
    Purses()->DeleteAll();
    Restart();
    EXPECT_FALSE(Purses()->Last());

    Save()->DropTable<Purse>();
    Restart();
    EXPECT_EQ(Purses()->Count(), 1);
}

TEST_F(Database, EveryKindOfColumnSurvivesQuitting) {
    FillPurse();
    Loop::Quit();
    EXPECT_EQ(DBMgr::GetDB("Player")->State(), DBState::Off);
    // The 600 milliseconds are not stored.
    EXPECT_EQ(Purses()->First()->filled, DateTime(2024, 2, 1, 15, 4, 5));
    EXPECT_EQ(DBMgr::DB2Json(Save()), kFilledPurse);
}

TEST_F(Database, ATableOfAnEarlierVersionGainsTheNewColumns) {
    // Creates the old table before the first call of Purses, which would otherwise create it with
    // all columns.
    Save()->Open().Execute("CREATE TABLE Purse (ID INTEGER PRIMARY KEY, souls); INSERT INTO Purse VALUES (1, 3)");
    EXPECT_EQ(Purses()->First()->souls, 3);
    // The old row has no coins, and the added column gives it the default of the field.
    EXPECT_EQ(Purses()->First()->coins, 10);
    FillPurse();
    Restart();
    EXPECT_TRUE(Purses()->First()->isOpen);
}

TEST_F(Database, ColumnsReadAsTheirFieldsWhateverTheyHold) {
    // The columns are declared without types, so SQLite keeps each value in the form it was given,
    // and reading has to convert.
    Save()->Open().Execute(
        "CREATE TABLE Purse (ID INTEGER PRIMARY KEY, coins, souls, luck, rate, isOpen, metal, `order`, filled, "
        "retired);"
        "INSERT INTO Purse VALUES (1, '12', 2.9, '0.5', 7, '1', 5, 42, NULL, 'x');"
        "INSERT INTO Purse VALUES (2, NULL, '-4', 0.25, 'abc', 0, NULL, 'a text longer than a short one', "
        "'2024-02-01 15:04:05', NULL);"
        "INSERT INTO Purse VALUES (3, 3.5, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL)");
    const Ptr<Table<Purse>> purses = Purses();
    ASSERT_EQ(purses->Count(), 3);
    struct Expected {
        int id, coins;
        std::int64_t souls;
        float luck;
        double rate;
        bool isOpen;
        Metal metal;
        std::string order;
        DateTime filled;
    };
    // Numbers in texts are parsed, fractions are cut (2.9 to 2) and a text that is no number gives
    // 0. NULL leaves the default of the field, hence 10 coins in the second row.
    const Expected expected[] = {
        {1, 12, 2, 0.5f, 7, true, Metal::Gold, "42", DateTime()},
        {2, 10, -4, 0.25f, 0, false, Metal::Iron, "a text longer than a short one", DateTime(2024, 2, 1, 15, 4, 5)},
        {3, 3, 0, 0, 0, false, Metal::Iron, "", DateTime()},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Purse& purse = *purses->Item(static_cast<int>(i));
        const Expected& row = expected[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(purse.ID, row.id);
        EXPECT_EQ(purse.coins, row.coins);
        EXPECT_EQ(purse.souls, row.souls);
        EXPECT_EQ(purse.luck, row.luck);
        EXPECT_EQ(purse.rate, row.rate);
        EXPECT_EQ(purse.isOpen, row.isOpen);
        EXPECT_EQ(purse.metal, row.metal);
        EXPECT_EQ(purse.order, row.order);
        EXPECT_EQ(purse.filled, row.filled);
    }
}

TEST_F(Database, TheSqlcipherProgramOpensTheSaveOnlyWithThePassword) {
    Purses();
    // Closes the database first, so that the other program finds the finished file.
    Restart();
    auto coinsReadWith = [this](const std::string& password) {
        // The iteration count has to match the one the file was written with, since the key is
        // derived with it.
        Files::Write(folder / "query",
                     "PRAGMA key = '" + password + "'; PRAGMA kdf_iter = 1000; SELECT coins FROM Purse;\n");
        // Error output goes to the same file as the answer, because the message for the wrong
        // password is checked as well.
        std::system(
            fmt::format("cd '{}' && sqlcipher data/GameDB/Player.db <query >answer 2>&1", folder.Path().string())
                .c_str());
        return Files::Read(folder / "answer");
    };
    EXPECT_EQ(coinsReadWith(kPassword), "10\n");
    EXPECT_THAT(coinsReadWith("wrong"), HasSubstr("not a database"));
    EXPECT_THROW(SqlConnection(saveFile, ""), SqlError);
}

TEST_F(Database, WritesRunInOrderWithTheValuesTheyWereQueuedWith) {
    Ptr<Note> note = New<Note>(1);
    int idInCallback = 0;
    Notes()->Insert(note, Unowned([&] { idInCallback = note->ID; }));
    note->number = 2;
    Notes()->Update(note);
    // Changes memory without queuing a write: the list shows 99, but the file ends with the 2 of
    // the queued update.
    note->number = 99;
    Notes()->InsertAll({New<Note>(3), New<Note>(3), New<Note>(4)});
    // Removes the first match only, so one of the two threes remains.
    Notes()->Delete(Numbered(3));
    Notes()->Update(Numbered(4), "number", 5, Count());
    EXPECT_THAT(Numbers(), ElementsAre(99, 3, 5));
    EXPECT_EQ(callbacks, 0);

    Loop::Step();
    // The row has its ID by the time the callback runs.
    EXPECT_EQ(idInCallback, 1);
    EXPECT_EQ(callbacks, 1);
    Restart();
    EXPECT_THAT(Numbers(), ElementsAre(2, 3, 5));
    // The four inserts got the IDs 1 to 4; after the delete of ID 2 the second row is number 3
    // with ID 3, and its ID is kept.
    EXPECT_EQ(Notes()->Item(1)->ID, 3);
}

TEST_F(Database, AWriteWithNothingToDoCallsNoCallback) {
    Testing::ExpectedErrors errors;
    Notes()->Insert(New<Note>(1));
    Notes()->Insert(nullptr, Count());
    Notes()->InsertAll({}, Count());
    Notes()->Delete(Numbered(2), Count());
    Notes()->Update(Numbered(2), "number", 3, Count());
    // One message for four calls: only the update without a match reports, while null, an empty
    // list and a delete without a match are silent.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("没有找到符合条件的对象")));
    // The valid field is set even though the unknown name and the bad number are not, but the
    // callback stays out.
    Notes()->Update(Numbered(1), {{"unknown", 1}, {"text", "set"}, {"number", "no number"}}, Count());
    EXPECT_THAT(errors.Take(), SizeIs(1));
    Loop::Step();
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Notes()->First()->text, "set");
}

TEST_F(Database, RowsReportAndRepairThemselves) {
    Testing::ExpectedErrors errors;
    Note(1, "  ").TryCheck();
    Note(1, "    ").TryCheck();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("数据表：Note，ID:0,字段名：text")));

    Purses()->First()->coins = -5;
    // Goes through the rows, and the repaired one is written too, as the restart shows.
    Purses()->DataDetection();
    Restart();
    EXPECT_EQ(Purses()->First()->coins, 0);
}

TEST_F(Database, DisposeFinishesQueuedWritesAndDropsLaterOnes) {
    Ptr<Table<Note>> notes = Notes();
    // Keeps the writer busy, so the insert is still waiting in the queue when Dispose is called.
    TableHandler::AddAction2WaitQueue([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    notes->Insert(New<Note>(1));
    TableHandler::Dispose();
    notes->Insert(New<Note>(2));
    // The second note exists in memory only; the file never gets it.
    EXPECT_THAT(Numbers(), ElementsAre(1, 2));
    Restart();
    EXPECT_THAT(Numbers(), ElementsAre(1));
}

TEST_F(Database, AFullDiskIsReportedAndLaterWritesGoOn) {
    Ptr<Table<Note>> notes = Notes();
    Testing::ExpectedErrors errors;
    // Exceeding the file size limit raises this signal, which would end the process. Ignored, the
    // write fails with an error that can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard limit stays, so the usual value can be restored.
    const rlimit nearlyFull{100'000, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    Ptr<Note> lost = New<Note>(1);
    // The second note alone is larger than the limit, and the first one is lost with it because
    // both belong to one write. The later update of the lost note then finds no row, which makes
    // the second error, while note 3 still gets through.
    notes->InsertAll({lost, New<Note>(2, std::string(200'000, 'x'))}, Count());
    notes->Insert(New<Note>(3));
    notes->Update(lost, Count());
    // Has to come before the limit is lifted, so that the queued writes meet it.
    Loop::Step();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THAT(errors.Take(), SizeIs(2));
    EXPECT_EQ(callbacks, 0);
    Restart();
    EXPECT_THAT(Numbers(), ElementsAre(3));

    // This table belongs to the database closed by Restart, so the write is reported and not
    // carried out.
    notes->DeleteAll(Count());
    Loop::Step();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("is closed")));
}

TEST_F(Database, AGroupOfWritesReachesTheFileWholeOrNotAtAll) {
    Ptr<Table<Note>> notes = Notes();
    Testing::ExpectedErrors errors;
    {
        // A group lasts as long as its scope, and the end of an inner one does not release the
        // writes of the outer one.
        TableWriteGroup group;
        notes->Insert(New<Note>(1), Count());
        {
            TableWriteGroup inner;
            Purses()->Update([](const Purse&) { return true; }, "coins", 20, Count());
        }
        Purses()->First()->coins = 30;
        Purses()->Update(Purses()->First(), Count());
        EXPECT_EQ(callbacks, 0);
    }
    Loop::Step();
    EXPECT_EQ(callbacks, 3);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit nearlyFull{100'000, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    {
        TableWriteGroup group;
        // Small enough to fit by itself, but it shares the group with a note that does not.
        // Neither reaches the file: one error, no further callbacks, and the purse keeps 30.
        Purses()->First()->coins = 40;
        Purses()->Update(Purses()->First(), Count());
        notes->Insert(New<Note>(2, std::string(200'000, 'x')), Count());
    }
    Loop::Step();
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(errors.Take(), SizeIs(1));
    EXPECT_EQ(callbacks, 3);

    Restart();
    EXPECT_THAT(Numbers(), ElementsAre(1));
    EXPECT_EQ(Purses()->First()->coins, 30);
}

TEST_F(Database, TheWritesAreSettledOnlyOnceNoGroupIsOpenAndTheWriterHasRunAll) {
    Ptr<Table<Note>> notes = Notes();
    TableHandler::Drain();
    EXPECT_TRUE(TableHandler::IsSettled());
    // Declared outside the group, since the queued job still reads it after the group has closed.
    std::atomic<bool> isReleased = false;
    {
        TableWriteGroup group;
        notes->Insert(New<Note>(1));
        EXPECT_FALSE(TableHandler::IsSettled());
        {
            TableWriteGroup inner;
        }
        EXPECT_FALSE(TableHandler::IsSettled());
        // Blocks the writer once the group has been handed over, so the check after the scope sees
        // a queue that is still at work.
        TableHandler::AddAction2WaitQueue([&isReleased] { isReleased.wait(false); });
    }
    EXPECT_FALSE(TableHandler::IsSettled());
    // The value is set before the notification, because a waiter that wakes up and still finds
    // false goes back to sleep.
    isReleased = true;
    isReleased.notify_all();
    TableHandler::Drain();
    EXPECT_TRUE(TableHandler::IsSettled());
    Restart();
    EXPECT_THAT(Numbers(), ElementsAre(1));
}

TEST_F(Database, WhatWaitsForTheGroupsRunsAfterTheOutermostHasQueuedItsWrites) {
    Ptr<Table<Note>> notes = Notes();
    // What the file holds once the writes queued so far have run.
    std::vector<long> notesSeen;
    // Opens the file through its own connection after a drain, so it counts stored notes and not
    // those in memory.
    const Action look = Unowned([this, &notesSeen] {
        EXPECT_FALSE(TableWriteGroup::IsAnyOpen());
        TableHandler::Drain();
        notesSeen.push_back(SqlConnection(saveFile, kPassword).QueryValue("SELECT count(*) FROM Note").AsLong());
    });
    {
        TableWriteGroup group;
        notes->Insert(New<Note>(1));
        {
            TableWriteGroup inner;
            // Requested inside the inner group, yet the count is 3: it also sees note 3, which the
            // outer group adds afterwards.
            TableWriteGroup::WhenNoneOpen(look);
            notes->Insert(New<Note>(2));
        }
        EXPECT_THAT(notesSeen, IsEmpty());
        notes->Insert(New<Note>(3));
    }
    EXPECT_THAT(notesSeen, ElementsAre(3));
    notes->Insert(New<Note>(4));
    TableWriteGroup::WhenNoneOpen(look);
    EXPECT_THAT(notesSeen, ElementsAre(3, 4)) << "at once, with no group open";
}

TEST_F(Database, TheEndOfTheWritesQueuedBeforeIsToldOnceTheFileHoldsThem) {
    Ptr<Table<Note>> notes = Notes();
    Testing::ExpectedErrors errors;
    // Read through a connection of the test's own, which does not wait for the writer as the game's would.
    std::vector<std::pair<TableHandler::WritesOutcome, long>> outcomes;
    const auto note = Unowned([this, &outcomes](TableHandler::WritesOutcome outcome) {
        outcomes.emplace_back(outcome,
                              SqlConnection(saveFile, kPassword).QueryValue("SELECT count(*) FROM Note").AsLong());
    });
    notes->Insert(New<Note>(1));
    {
        TableWriteGroup group;
        notes->Insert(New<Note>(2));
        notes->Insert(New<Note>(3));
    }
    // Asked after one single insert and a group of two, so it is told Stored with 3 notes in the
    // file, and not before a later frame.
    TableHandler::AfterQueuedWrites(note);
    EXPECT_THAT(outcomes, IsEmpty()) << "on a later frame";
    Loop::StepUntil([&outcomes] { return !outcomes.empty(); });
    EXPECT_THAT(outcomes, ElementsAre(std::pair(TableHandler::WritesOutcome::Stored, 3)));

    // A write that fails leaves memory ahead of the file for the rest of the run.
    TableHandler::AddAction2WaitQueue([] { throw SqlError("disk full"); });
    notes->Insert(New<Note>(4));
    TableHandler::AfterQueuedWrites(note);
    Loop::StepUntil([&outcomes] { return outcomes.size() == 2; });
    // Asks once more with no new write in between; the failure still counts.
    TableHandler::AfterQueuedWrites(note);
    Loop::StepUntil([&outcomes] { return outcomes.size() == 3; });
    EXPECT_EQ(outcomes[1].first, TableHandler::WritesOutcome::Failed);
    EXPECT_EQ(outcomes[2].first, TableHandler::WritesOutcome::Failed);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("disk full")));

    // Once the writer is disposed, a wait answers all the same: whether it began before or after.
    TableHandler::Reset();
    TableHandler::AfterQueuedWrites(note);
    TableHandler::Dispose();
    TableHandler::AfterQueuedWrites(note);
    Loop::StepUntil([&outcomes] { return outcomes.size() == 5; });
    EXPECT_EQ(outcomes[3].first, TableHandler::WritesOutcome::Dropped);
    EXPECT_EQ(outcomes[4].first, TableHandler::WritesOutcome::Dropped);
    TableHandler::Reset();
    TableHandler::AfterQueuedWrites(note);
    Loop::StepUntil([&outcomes] { return outcomes.size() == 6; });
    EXPECT_EQ(outcomes[5].first, TableHandler::WritesOutcome::Stored) << "a new start has failed nothing yet";
}

TEST_F(Database, ACloudSaveReplacesTheLoadedTablesAndThenCloses) {
    FillPurse();
    // Taken before the note and the second purse are added, so the restore has to remove both.
    const std::string envelope = CompressTools::CompressString(DBMgr::DB2Json(Save()));
    Notes()->Insert(New<Note>(1));
    Purses()->Insert(New<Purse>());
    DBMgr::Json2DB(CompressTools::DecompressString(envelope), "Player");
    EXPECT_EQ(DBMgr::GetDB("Player")->State(), DBState::Off);
    // Note does not occur in the text, but it was loaded, and it is emptied all the same.
    EXPECT_THAT(Numbers(), IsEmpty());
    Purses();
    EXPECT_EQ(DBMgr::DB2Json(Save()), kFilledPurse);
}

TEST_F(Database, ARestoreGivesFreshIdsZeroesBadValuesAndSkipsUnknownTables) {
    Purses();
    Notes()->Insert(New<Note>(1));
    // Closes and opens the database again, so the restore starts with both tables in the file and
    // neither of them loaded.
    Restart();
    Save();
    Testing::ExpectedErrors errors;
    DBMgr::Json2DB(R"({"NoRecord":[{}], "Purse":[{"ID":9,"coins":"many","souls":"12","isOpen":1,"extra":[]}],
        "Note":[{"text":"abcd"},{"text":"Mi8xLzIwMjQgMzowNDowNSBQTQ=="}]})",
                   "Player");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("key = NoRecord")));
    Ptr<Purse> purse = Purses()->First();
    // The ID 9 is replaced by a fresh 1. Unreadable coins become 0 and not the default of 10, the
    // text "12" is read as a number, and the number 1 is not accepted as true.
    EXPECT_EQ(std::tuple(purse->ID, purse->coins, purse->souls, purse->isOpen), std::tuple(1, 0, 12, false));
    EXPECT_EQ(Notes()->Item(0)->text, "abcd");
    EXPECT_EQ(Notes()->Item(1)->text, "2/1/2024 3:04:05 PM");
}

TEST_F(Database, ABadCloudSaveLeavesTheSaveUntouched) {
    FillPurse();
    Testing::ExpectedErrors errors;
    // Besides empty, cut off and deeply nested texts there are well-formed ones with wrong
    // contents. Some start with a good table or row before the bad one, so the whole text has to
    // be checked before anything is replaced.
    const std::string cases[] = {"",
                                 "null",
                                 "[]",
                                 std::string(kFilledPurse).substr(0, 60),
                                 std::string(100'000, '['),
                                 R"({"code":502,"msg":502})",
                                 R"({"SQLData":[{}],"NoRecord":[{}],"Purse; DROP TABLE Purse":[]})",
                                 R"({"Note":[{"number":1}],"Purse":{}})",
                                 R"({"Purse":[{"coins":1},7]})",
                                 R"({"Purse":[{"coins":[1]}]})"};
    for (const std::string& json : cases) {
        // Shortened because one of the cases has 100,000 characters.
        SCOPED_TRACE(json.substr(0, 80));
        EXPECT_THROW(DBMgr::Json2DB(json, "Player"), JsonError);
        EXPECT_EQ(DBMgr::GetDB("Player")->State(), DBState::On);
        // Compares the file as well, since the open state alone says nothing about what was
        // stored.
        Restart();
        Notes();
        Purses();
        EXPECT_EQ(DBMgr::DB2Json(Save()), kFilledPurse);
    }
}

TEST_F(Database, ARestoreCanBeToldToTakeOnlyTheTablesThatTheSaveHolds) {
    Notes()->Insert(New<Note>(1));
    Restart();
    Save();
    DBMgr::Json2DB(R"({"Note":[{"number":2}],"Purse":[{"coins":99}]})", "Player", {.onlyHeldTables = true});
    EXPECT_THAT(Numbers(), ElementsAre(2));
    // Asks the connection directly; calling Purses would create the table.
    EXPECT_FALSE(Save()->Open().HasTable("Purse"));
}

TEST_F(Database, ARestoreRebuildsEveryTableOfTheTextEvenInAFreshDatabase) {
    // The database has neither table loaded nor in its file.
    Save();
    DBMgr::Json2DB(R"({"Note":[{"number":2}],"Purse":[{"coins":99}]})", "Player");
    EXPECT_THAT(Numbers(), ElementsAre(2));
    // 99 and not 10: the restored row stands in place of the one a new table is seeded with.
    EXPECT_EQ(Purses()->First()->coins, 99);
}

TEST_F(Database, ARestoreWithMoreRowsThanATableMayHoldLeavesTheSaveUntouched) {
    FillPurse();
    // Both texts are valid by themselves and are refused only because Purse is named as a table of
    // one row.
    for (const char* json : {R"({"Purse":[{"coins":1},{"coins":2}]})", R"({"Note":[],"Purse":[{},{},{}]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(DBMgr::Json2DB(json, "Player", {.singleRowTables = {"Purse"}}), JsonError);
        Restart();
        Notes();
        Purses();
        EXPECT_EQ(DBMgr::DB2Json(Save()), kFilledPurse);
    }
}

/// Appends notes 1, 2, 3... and after each stores its number in the purse. `confirmed` counts those writes.
[[noreturn]] void WriteForever(std::atomic<int>& confirmed) {
    Loop::SetHeadless(false);
    Ptr<Table<Purse>> purses = Database::Purses();
    Ptr<Table<Note>> notes = Database::Notes();
    // Continues where the killed process before it stopped, since souls holds the last number that
    // was stored.
    for (int number = static_cast<int>(purses->First()->souls) + 1;; ++number) {
        // A kill can fall between a note and its purse, in which case the note is already there
        // and only the purse is missing.
        if (number > notes->Count()) {
            // Every number stands for two writes: note 3 confirms 5 and the purse after it
            // confirms 6.
            notes->Insert(New<Note>(number), Unowned([&confirmed, number] { confirmed = 2 * number - 1; }));
        }
        purses->First()->souls = number;
        purses->Update(purses->First(), Unowned([&confirmed, number] { confirmed = 2 * number; }));
        Loop::Step();
    }
}

/// The parameter seeds the moments of the kills, which are shared out over several tests to run side by side.
struct KilledWriter : Database, testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Database, KilledWriter, testing::Range(0, 8));

TEST_P(KilledWriter, LeavesAPrefixWithEveryConfirmedWrite) {
    using std::chrono::microseconds;
    constexpr int kKills = 25;
    constexpr int kKillsOfOneSave = 5;
    GameLog::SetEnable(false);
    // Shared between the processes, so the parent can read the confirmed count of the child even
    // after killing it.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& confirmed = *new (shared) std::atomic<int>;
    Random random(GetParam());

    for (int round = 0; round < kKills; ++round) {
        // Each fresh save is killed around its creation, and from then on in the midst of its writes.
        const bool isFresh = round % kKillsOfOneSave == 0;
        if (isFresh) Files::Remove(saveFile);
        confirmed = 0;
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WriteForever(confirmed);
        // An older save already has its tables, so the kill waits for a first confirmed write. A
        // result of 0 from waitpid means that the child is still running.
        while (!isFresh && confirmed == 0) {
            ASSERT_EQ(waitpid(writer, nullptr, WNOHANG), 0) << "the writer died by itself";
            std::this_thread::sleep_for(microseconds(200));
        }
        // Up to 30 milliseconds for a fresh save, to hit its creation, and up to 3 for one that is
        // being written.
        std::this_thread::sleep_for(microseconds(random.Range(0, isFresh ? 30'000 : 3'000)));
        kill(writer, SIGKILL);
        // Waits until the process is really gone, so it no longer holds the file when the parent
        // opens it.
        waitpid(writer, nullptr, 0);

        ASSERT_EQ(Save()->Open().QueryValue("PRAGMA integrity_check").AsText(), "ok");
        ASSERT_EQ(Purses()->Count(), 1);
        const std::vector<int> numbers = Numbers();
        const auto inserts = std::ssize(numbers);
        const auto updates = Purses()->First()->souls;
        // The notes must run from 1 without a gap, which shows that no write was lost before a
        // later one.
        ASSERT_TRUE(std::ranges::equal(numbers, std::views::iota(1, static_cast<int>(inserts) + 1)));
        // A note is written before its purse, so the purse is level with the notes or one behind.
        ASSERT_TRUE(updates == inserts || updates == inserts - 1) << updates << " of " << inserts;
        // With 3 notes and souls at 2 the file holds 5 writes, so at most 5 may have been
        // confirmed. More stored than confirmed is fine, as the kill can come before the callback.
        ASSERT_GE(inserts + updates, confirmed);
        // Closes the file and releases its objects before the next fork, so the child does not
        // inherit an open database.
        Restart();
        FreeReleasedObjects();
    }
}

}  // namespace Torvex::DatabaseTest
