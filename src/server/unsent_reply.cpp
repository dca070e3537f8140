/*
 * Hands a reply to its sender from the bytes in hand and refills them from a file. `Next` gives a
 * view of what is unsent and `Sent` moves past it; once all is sent, a further `Next` reads
 * another piece. When the file is being hashed, a `Wait` shared with the file's callback records
 * that the hash is over and passes on the wake.
 */
#include "server/unsent_reply.h"

#include <algorithm>
#include <utility>

#include "engine/io/files.h"

namespace Server {
namespace {

/// What is read of a file at a time.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

}  // namespace

UnsentReply::UnsentReply(std::string bytes, std::optional<FilePiece> rest, ByteBudget::Charge charge)
    : bytes_(std::move(bytes)), rest_(std::move(rest)), charge_(std::move(charge)) {
    // `IsEmpty` looks only at whether a rest is set, so an empty range, such as 10 up to 10, must
    // not stay.
    if (rest_ && rest_->offset >= rest_->end) rest_.reset();
    Charge();
}

UnsentReply& UnsentReply::operator=(UnsentReply&& other) noexcept {
    if (this == &other) return *this;
    StopWaking();
    bytes_ = std::move(other.bytes_);
    sent_ = other.sent_;
    rest_ = std::move(other.rest_);
    charge_ = std::move(other.charge_);
    wait_ = std::move(other.wait_);
    return *this;
}

UnsentReply::~UnsentReply() {
    StopWaking();
}

bool UnsentReply::IsWaiting() const {
    if (!wait_) return false;
    const std::lock_guard lock(wait_->mutex);
    return !wait_->isOver;
}

std::string_view UnsentReply::Next(std::function<void()> wake) {
    if (sent_ == bytes_.size() && rest_ && !IsWaiting()) ReadNextPiece(std::move(wake));
    return std::string_view(bytes_).substr(sent_);
}

void UnsentReply::ReadNextPiece(std::function<void()> wake) {
    // A rest of 150000 bytes goes as pieces of 65536, 65536 and 18928.
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(rest_->end - rest_->offset, kPieceBytes));
    auto wait = std::make_shared<Wait>();
    wait->wake = std::move(wake);
    std::optional<std::string> piece = rest_->file->ReadUnlessHashing(rest_->offset, count, [wait] {
        // The wake runs under this lock, which is how `StopWaking` waits for it. So it must not
        // itself call `Next` or `IsWaiting`, which take the same lock.
        const std::lock_guard lock(wait->mutex);
        wait->isOver = true;
        if (wait->wake) wait->wake();
    });
    if (!piece) {
        // The rest keeps its offset, so a later `Next` asks for the same piece.
        wait_ = std::move(wait);
        return;
    }
    wait_.reset();
    bytes_ = std::move(*piece);
    sent_ = 0;
    if (bytes_.size() < count) throw Engine::IoError("a served file ended before its reply");
    rest_->offset += count;
    if (rest_->offset == rest_->end) rest_.reset();
    Charge();
}

/// The wake may be under way on another thread: it is waited for.
void UnsentReply::StopWaking() {
    if (!wait_) return;
    const std::lock_guard lock(wait_->mutex);
    wait_->wake = nullptr;
}

/// What is held is held already, so it is charged even past the budget's limit.
void UnsentReply::Charge() {
    if (bytes_.size() > charge_.Bytes()) {
        charge_.Add(bytes_.size() - charge_.Bytes());
    } else {
        charge_.ShrinkTo(bytes_.size());
    }
}

}  // namespace Server
