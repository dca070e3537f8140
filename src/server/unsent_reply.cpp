#include "server/unsent_reply.h"

#include <algorithm>

#include "engine/io/files.h"

namespace Server {
namespace {

/// What is read of a file at a time.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

}  // namespace

UnsentReply::UnsentReply(std::string bytes, std::optional<FilePiece> rest, ByteBudget::Charge charge)
    : bytes_(std::move(bytes)), rest_(std::move(rest)), charge_(std::move(charge)) {
    if (rest_ && rest_->offset >= rest_->end) rest_.reset();
    Charge();
}

std::string_view UnsentReply::Next() {
    if (sent_ == bytes_.size() && rest_) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(rest_->end - rest_->offset, kPieceBytes));
        bytes_ = rest_->file->Read(rest_->offset, count);
        sent_ = 0;
        if (bytes_.size() < count) throw Engine::IoError("a served file ended before its reply");
        rest_->offset += count;
        if (rest_->offset == rest_->end) rest_.reset();
        Charge();
    }
    return std::string_view(bytes_).substr(sent_);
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
