#include "server/archives.h"

#include "engine/io/sql.h"

namespace Server {
namespace {

/// Small enough that writing one holds the other routes up for a few milliseconds.
constexpr std::size_t kPieceBytes = std::size_t{128} * 1024;

/// An upload is kept once all its pieces are written; then it replaces the user's last one, and the row of an archive
/// from an earlier server. The pieces of a replaced upload are left to be removed a few at a time.
const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS archives (userId TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, content TEXT);
    CREATE TABLE IF NOT EXISTS archiveUploads (
        upload INTEGER PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, isKept INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS archivePieces (
        upload INTEGER NOT NULL, number INTEGER NOT NULL, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        piece TEXT NOT NULL, PRIMARY KEY (upload, number));
    CREATE INDEX IF NOT EXISTS archiveUploadsOfUser ON archiveUploads (userId);
    CREATE INDEX IF NOT EXISTS archivePiecesOfUser ON archivePieces (userId);
)");

constexpr char kForgetOneReplacedPiece[] =
    "DELETE FROM archivePieces WHERE rowid = "
    "(SELECT rowid FROM archivePieces WHERE upload NOT IN (SELECT upload FROM archiveUploads) LIMIT 1)";

std::int64_t BeginUpload(const Call& call) {
    call.db.Run("INSERT INTO archiveUploads (userId, isKept) VALUES (?, 0)", {call.userId});
    return call.db.LastInsertId();
}

void WritePieces(const Call& call, std::int64_t upload, const std::string& content) {
    for (std::size_t offset = 0, number = 0; offset < content.size(); offset += kPieceBytes, ++number) {
        call.PassTurn();
        call.db.Run("INSERT INTO archivePieces VALUES (?, ?, ?, ?)",
                    {upload, static_cast<std::int64_t>(number), call.userId, content.substr(offset, kPieceBytes)});
    }
}

}  // namespace

void KeepArchive(const Call& call, const std::string& content) {
    const std::int64_t upload = BeginUpload(call);
    WritePieces(call, upload, content);
    call.PassTurn();
    // The user may have been deleted, with the upload, while its pieces were written.
    if (call.db.Run("UPDATE archiveUploads SET isKept = 1 WHERE upload = ?", {upload}) == 0)
        throw Refusal(Refusal::kNotFound, "no such user");
    call.db.Run("DELETE FROM archiveUploads WHERE userId = ? AND isKept = 1 AND upload <> ?", {call.userId, upload});
    call.db.Run("DELETE FROM archives WHERE userId = ?", {call.userId});
}

std::string ArchiveOf(const Call& call) {
    const Engine::SqlValue earlier = call.db.QueryValue("SELECT content FROM archives WHERE userId = ?", {call.userId});
    if (!earlier.IsNull()) return earlier.AsText();
    std::string content;
    call.db.QueryEach(
        "SELECT piece FROM archivePieces WHERE upload = "
        "(SELECT upload FROM archiveUploads WHERE userId = ? AND isKept = 1) ORDER BY number",
        [](auto) {}, [&content](Engine::SqlRow& row) { content += row.front().AsText(); }, {call.userId});
    return content;
}

void ForgetReplacedArchives(const Call& call) {
    do {
        call.PassTurn();
    } while (call.db.Run(kForgetOneReplacedPiece) > 0);
}

void ForgetUnfinishedArchives(Engine::SqlConnection& db) {
    db.Run("DELETE FROM archiveUploads WHERE isKept = 0");
    db.Run("DELETE FROM archivePieces WHERE upload NOT IN (SELECT upload FROM archiveUploads)");
}

}  // namespace Server
