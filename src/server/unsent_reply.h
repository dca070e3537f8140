#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/byte_budget.h"
#include "server/open_file.h"

namespace Server {

/// A range of an open file, from `offset` up to `end`.
struct FilePiece {
    std::shared_ptr<const OpenFile> file;
    std::uint64_t offset = 0;
    std::uint64_t end = 0;
};

/// What a client has not taken yet of its reply: bytes in hand, then perhaps the rest of a file, read a piece at a
/// time as the client takes it, so that a reply of a large file is never held whole. What it holds in hand is held
/// against its charge.
class UnsentReply {
public:
    UnsentReply() = default;
    explicit UnsentReply(std::string bytes, std::optional<FilePiece> rest = std::nullopt,
                         ByteBudget::Charge charge = {});

    bool IsEmpty() const { return sent_ == bytes_.size() && !rest_; }
    /// What is to be sent next; reads the next piece of the file once the bytes in hand are sent. Throws IoError when
    /// the file cannot be read, or ends before the piece.
    std::string_view Next();
    /// Of what `Next` gave.
    void Sent(std::size_t count) { sent_ += count; }

private:
    void Charge();

    std::string bytes_;
    std::size_t sent_ = 0;
    std::optional<FilePiece> rest_;
    ByteBudget::Charge charge_;
};

}  // namespace Server
