#include "server/archives.h"

#include "engine/io/sql.h"

namespace Server {
namespace {

/// Small enough that writing one holds the other routes up for a few milliseconds.
constexpr std::size_t kPieceBytes = std::size_t{128} * 1024;

/// An upload is kept once all its pieces are written; then it replaces the user's last one, and the row of an archive
/// from an earlier server. The pieces of a replaced upload are left to be removed a few at a time. An upload's id is
/// never given out again, and its rows are known by the id and the user together.
const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS archives (userId TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, content TEXT);
    CREATE TABLE IF NOT EXISTS archiveUploads (
        upload INTEGER PRIMARY KEY AUTOINCREMENT, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        isKept INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS archivePieces (
        upload INTEGER NOT NULL, number INTEGER NOT NULL, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        piece TEXT NOT NULL, PRIMARY KEY (upload, number));
    CREATE INDEX IF NOT EXISTS archiveUploadsOfUser ON archiveUploads (userId);
    CREATE INDEX IF NOT EXISTS archivePiecesOfUser ON archivePieces (userId);
)");

/// The pieces of no upload that is under way or kept.
constexpr char kLeftPieces[] =
    "SELECT rowid FROM archivePieces AS piece WHERE NOT EXISTS "
    "(SELECT 1 FROM archiveUploads AS upload WHERE upload.upload = piece.upload AND upload.userId = piece.userId)";

/// The servers before this one gave out the id of a removed upload again. Its table is made anew to give each id out
/// once, counting the ids that pieces still carry as given.
constexpr char kGiveEachUploadIdOnce[] = R"(
    ALTER TABLE archiveUploads RENAME TO archiveUploadsOfEarlierServer;
    DROP INDEX IF EXISTS archiveUploadsOfUser;
    CREATE TABLE archiveUploads (
        upload INTEGER PRIMARY KEY AUTOINCREMENT, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        isKept INTEGER NOT NULL);
    INSERT INTO archiveUploads SELECT upload, userId, isKept FROM archiveUploadsOfEarlierServer;
    DELETE FROM sqlite_sequence WHERE name = 'archiveUploads';
    INSERT INTO sqlite_sequence VALUES ('archiveUploads', (SELECT coalesce(max(upload), 0) FROM
        (SELECT upload FROM archiveUploadsOfEarlierServer UNION ALL SELECT upload FROM archivePieces)));
    DROP TABLE archiveUploadsOfEarlierServer;
    CREATE INDEX archiveUploadsOfUser ON archiveUploads (userId);
)";

bool GivesUploadIdsOnce(Engine::SqlConnection& db) {
    const Engine::SqlValue table =
        db.QueryValue("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'archiveUploads'");
    return table.AsText().find("AUTOINCREMENT") != std::string::npos;
}

std::int64_t BeginUpload(const Call& call) {
    call.db.Run("INSERT INTO archiveUploads (userId, isKept) VALUES (?, 0)", {call.userId});
    return call.db.LastInsertId();
}

/// After a turn has been passed: the user may have been deleted meanwhile, with their upload.
void RequireUpload(const Call& call, std::int64_t upload) {
    if (call.db.QueryValue("SELECT 1 FROM archiveUploads WHERE upload = ? AND userId = ?", {upload, call.userId})
            .IsNull()) {
        throw Refusal(Refusal::kNotFound, "no such user");
    }
}

void WritePieces(const Call& call, std::int64_t upload, const std::string& content) {
    for (std::size_t offset = 0, number = 0; offset < content.size(); offset += kPieceBytes, ++number) {
        call.PassTurn();
        RequireUpload(call, upload);
        call.db.Run("INSERT INTO archivePieces VALUES (?, ?, ?, ?)",
                    {upload, static_cast<std::int64_t>(number), call.userId, content.substr(offset, kPieceBytes)});
    }
}

}  // namespace

void KeepArchive(const Call& call, const std::string& content) {
    const std::int64_t upload = BeginUpload(call);
    WritePieces(call, upload, content);
    call.PassTurn();
    RequireUpload(call, upload);
    call.db.Run("UPDATE archiveUploads SET isKept = 1 WHERE upload = ?", {upload});
    call.db.Run("DELETE FROM archiveUploads WHERE userId = ? AND isKept = 1 AND upload <> ?", {call.userId, upload});
    call.db.Run("DELETE FROM archives WHERE userId = ?", {call.userId});
}

std::string ArchiveOf(const Call& call) {
    const Engine::SqlValue earlier = call.db.QueryValue("SELECT content FROM archives WHERE userId = ?", {call.userId});
    if (!earlier.IsNull()) return earlier.AsText();
    std::string content;
    call.db.QueryEach(
        "SELECT piece FROM archivePieces WHERE userId = ? AND upload = "
        "(SELECT max(upload) FROM archiveUploads WHERE userId = ? AND isKept = 1) ORDER BY number",
        [](auto) {}, [&content](Engine::SqlRow& row) { content += row.front().AsText(); }, {call.userId, call.userId});
    return content;
}

void ForgetReplacedArchives(const Call& call) {
    do {
        call.PassTurn();
    } while (call.db.Run(std::string("DELETE FROM archivePieces WHERE rowid = (") + kLeftPieces + " LIMIT 1)") > 0);
}

void OpenArchives(Engine::SqlConnection& db) {
    if (!GivesUploadIdsOnce(db)) db.Execute(kGiveEachUploadIdOnce);
    db.Run("DELETE FROM archiveUploads WHERE isKept = 0");
    db.Run(std::string("DELETE FROM archivePieces WHERE rowid IN (") + kLeftPieces + ")");
}

}  // namespace Server
