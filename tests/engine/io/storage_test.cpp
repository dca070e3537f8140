/*
 * Exercises file access, encodings, cryptography, zip archives and the SQL connection, mostly
 * inside a TempFolder of each test's own. Many tests end by listing that folder or reading it
 * back, since a refused operation must leave neither a changed file nor a stray one. Codecs and
 * digests are compared with fixed answers as well as with their own inverse, because a pair of
 * matching mistakes would pass a round trip.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/io/appending_file.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "engine/io/zip_archive.h"
#include "support/temp_folder.h"

#include <sys/stat.h>

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(Files, ReplacesAFileAndLeavesNothingBehindWhenItCannot) {
    TempFolder folder;
    Files::Write(folder / "a/b.txt", "old");
    // The byte order mark is dropped, and CRLF, a lone CR and LF each end a line. The two CRs in a
    // row make the empty third line, and the final LF adds no fifth.
    Files::Write(folder / "a/b.txt", "\xEF\xBB\xBFone\r\ntwo\r\rfour\n");
    EXPECT_THAT(Files::ReadLines(folder / "a/b.txt"), ElementsAre("one", "two", "", "four"));

    EXPECT_THROW(Files::Write(folder / "a", "over a folder"), IoError);
    EXPECT_THROW(Files::Copy(folder / "missing", folder / "a/b.txt"), IoError);
    // The listing would show a temporary file left by either failure. The second one, not
    // recursive, is empty because the folder holds only another folder.
    EXPECT_THAT(Files::List(folder.Path(), Files::Depth::Recursive), ElementsAre(folder / "a/b.txt"));
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre());
}

TEST(Files, ListsALinkAsWhatItLeadsTo) {
    TempFolder folder;
    Files::Write(folder / "real/file.txt", "x");
    std::filesystem::create_symlink(folder / "real/file.txt", folder / "file-link");
    std::filesystem::create_directory_symlink(folder / "real", folder / "folder-link");
    // A link that leads nowhere is neither a file nor a folder, and appears in none of the lists.
    std::filesystem::create_symlink(folder / "missing", folder / "broken-link");

    EXPECT_THAT(Files::List(folder.Path()), ElementsAre(folder / "file-link"));
    EXPECT_THAT(Files::ListFolders(folder.Path()), ElementsAre(folder / "folder-link", folder / "real"));
    // A linked folder is listed but not entered, so real/file.txt comes once and a link back to a
    // parent could not make the walk endless.
    EXPECT_THAT(Files::List(folder.Path(), Files::Depth::Recursive),
                ElementsAre(folder / "file-link", folder / "real/file.txt"));
}

TEST(Files, AppendsOnlyToAFileOfItsOwnAndThroughWhatItOpenedWhateverTakesItsPlace) {
    TempFolder folder;
    Files::Write(folder / "elsewhere/file", "kept");
    std::filesystem::create_symlink(folder / "elsewhere/file", folder / "file-link");
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "folder-link");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The second path is a plain file reached through a linked folder: a link anywhere below the
    // test's folder is refused, and not just one at the end.
    for (const char* other : {"file-link", "folder-link/file", "pipe", "elsewhere"}) {
        EXPECT_THROW(Files::AppendingFile{folder / other}, IoError) << other;
    }
    EXPECT_TRUE(Files::Read(folder / "elsewhere/file") == "kept");

    Files::AppendingFile file(folder / "partial");
    file.Append("first ");
    EXPECT_TRUE(file.IsInPlace());
    // Moved away, and a link to it put in its place: it is read and sized as it was opened, and out of its place.
    std::filesystem::rename(folder / "partial", folder / "elsewhere/partial");
    std::filesystem::create_symlink(folder / "elsewhere/partial", folder / "partial");
    // The link leads to the very file that is open, so a check that followed links would wrongly
    // say it is in place.
    EXPECT_FALSE(file.IsInPlace());
    EXPECT_EQ(file.Size(), 6);
    // Counts from byte 2 of "first " and stops at the end of the file, though 100 bytes were asked
    // for.
    EXPECT_EQ(file.Read(2, 100), "rst ");
}

TEST(Encoding, Base64MatchesTheStandardAndRefusesOtherText) {
    // The last pair produces both "+" and "/", the characters in which the standard alphabet
    // differs from the one for URLs.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    // White space is passed over wherever it stands, but padding must be complete and may only
    // come at the end.
    EXPECT_EQ(Base64Decode(" Zm9v\nYmFy "), "foobar");
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*"}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

TEST(Encoding, GzipRefusesTruncatedDamagedAndOversizedData) {
    // Random bytes do not compress, so the packed data is long enough for byte 500 to lie well
    // past the gzip header, while the run of x makes a part that shrinks.
    const std::string bytes = Crypto::RandomBytes(100'000) + std::string(100'000, 'x');
    std::string packed = GzipCompress(bytes);
    EXPECT_EQ(GzipDecompress(packed), bytes);
    EXPECT_EQ(GzipDecompress(GzipCompress("")), "");

    // The limit is one byte below the 200,000 that come out, so the check is exact.
    EXPECT_THROW(GzipDecompress(packed, bytes.size() - 1), IoError);
    EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() - 1)), IoError);
    packed[500] ^= 1;
    EXPECT_THROW(GzipDecompress(packed), IoError);
}

TEST(Crypto, MatchesKnownAnswers) {
    EXPECT_EQ(HexEncode(Crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HexEncode(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    Crypto::Sha256Digest pieces;
    // Feeding "a", nothing and "bc" must give the digest of "abc": the division into pieces, empty
    // ones included, has no influence.
    for (const std::string_view piece : {"a", "", "bc"})
        pieces.Add(piece);
    EXPECT_EQ(HexEncode(pieces.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string zeros(16, '\0');
    const std::string cipher = Crypto::AesEncrypt(zeros, zeros);
    EXPECT_EQ(HexEncode(cipher.substr(0, 16)), "66e94bd4ef8a2c3b884cfa59ca342b2e");
    EXPECT_EQ(Crypto::AesDecrypt(cipher, zeros), zeros);
    EXPECT_THROW(Crypto::AesDecrypt(cipher, "0123456789abcdef"), IoError);
    EXPECT_THROW(Crypto::AesEncrypt("text", "short key"), IoError);
}

TEST(ZipArchive, RefusesEntriesThatLeaveTheFolder) {
    TempFolder folder;
    // Unpacked into "out", the relative names would each land on "x" beside it, the third only
    // where a backslash counts as a separator. The last is an absolute path to the same place, so
    // the listing below would show any that got through.
    for (const std::string& name :
         {std::string("../x"), std::string("a/../../x"), std::string("..\\x"), (folder / "x").string()}) {
        ZipArchive::Write(folder / "evil.zip", {{"fine.txt", "1"}, {name, "2"}});
        EXPECT_THROW(ZipArchive::Extract(folder / "evil.zip", folder / "out"), IoError) << name;
    }
    // The entry before the refused one has already been written and stays.
    EXPECT_THAT(Files::List(folder.Path(), Files::Depth::Recursive),
                ElementsAre(folder / "evil.zip", folder / "out/fine.txt"));
}

TEST(Sql, BindsValuesOfEveryKindAndRefusesAWrongPassword) {
    TempFolder folder;
    // The values are null, a number beyond 32 bits, a fraction and a text of 22 bytes with a zero
    // byte inside. The text would end the statement if it were pasted into the SQL instead of
    // bound.
    const SqlRow row{{}, std::int64_t{1} << 40, 0.5, std::string("'); DROP TABLE t; --\0x", 22)};
    {
        SqlConnection database(folder / "a.db", "it's");
        database.Execute("CREATE TABLE t (a, b, c, d)");
        database.Run("INSERT INTO t VALUES (?, ?, ?, ?)", row);
        // One value for four placeholders is an error and inserts nothing, as the single row read
        // below confirms.
        EXPECT_THROW(database.Run("INSERT INTO t VALUES (?, ?, ?, ?)", {1}), SqlError);
    }
    // The first connection closed with its block, so this one reads from the disk. A wrong
    // password is already found on opening, before any query.
    EXPECT_THAT(SqlConnection(folder / "a.db", "it's").Query("SELECT * FROM t").rows, ElementsAre(row));
    EXPECT_THROW(SqlConnection(folder / "a.db", "wrong"), SqlError);
    EXPECT_THROW(SqlConnection(folder / "missing.db", "it's", SqlOpenFlags::ReadOnly), SqlError);
}

TEST(Sql, AFileKeepsThePageSizeItWasMadeWith) {
    TempFolder folder;
    for (const auto [made, other] :
         {std::pair{SqlPageSize::Small, SqlPageSize::Large}, std::pair{SqlPageSize::Large, SqlPageSize::Small}}) {
        const Files::Path file = folder / fmt::format("{}.db", static_cast<int>(made));
        // The connection is a temporary and closes at the end of this statement, before the file
        // is opened again.
        SqlConnection(file, "key", SqlOpenFlags::ReadWrite | SqlOpenFlags::Create, made)
            .Execute("CREATE TABLE t (a); INSERT INTO t VALUES (randomblob(5000))");

        SqlConnection database(file, "key", SqlOpenFlags::ReadOnly, made);
        EXPECT_EQ(database.QueryValue("SELECT length(a) FROM t").AsInt(), 5000);
        EXPECT_EQ(database.QueryValue("PRAGMA page_size").AsInt(), static_cast<int>(made));
        // The enumerator's value is the page size in bytes, so pages times size must give exactly
        // the length of the file.
        EXPECT_EQ(Files::Size(file), database.QueryValue("PRAGMA page_count").AsLong() * static_cast<int>(made));
        EXPECT_THROW(SqlConnection(file, "key", SqlOpenFlags::ReadOnly, other), SqlError);
    }
}

TEST(Sql, AnAbandonedTransactionUndoesOnlyItsOwnWork) {
    SqlConnection database(":memory:", "");
    SqlTransaction outer(database);
    database.Execute("CREATE TABLE kept (a)");
    {
        SqlTransaction inner(database);
        // The inner transaction ends with its block and without a commit, which takes back this
        // table but leaves the outer one open and able to commit "kept".
        database.Execute("CREATE TABLE undone (a)");
    }
    outer.Commit();
    EXPECT_TRUE(database.HasTable("kept"));
    EXPECT_FALSE(database.HasTable("undone"));
}

}  // namespace
}  // namespace Engine
