#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
/// against its charge. A piece of a file whose bytes are being hashed again waits for the hash, on no one's thread.
class UnsentReply {
public:
    UnsentReply() = default;
    explicit UnsentReply(std::string bytes, std::optional<FilePiece> rest = std::nullopt,
                         ByteBudget::Charge charge = {});
    UnsentReply(UnsentReply&&) noexcept = default;
    UnsentReply& operator=(UnsentReply&&) noexcept;
    /// Once it is gone, no wake given to `Next` is called any more.
    ~UnsentReply();

    bool IsEmpty() const { return sent_ == bytes_.size() && !rest_; }
    /// True while the next piece waits for its file's bytes to be hashed again.
    bool IsWaiting() const;
    /// What is to be sent next; reads the next piece of the file once the bytes in hand are sent. Nothing while the
    /// piece waits: `wake` is then called once, from another thread, when it may be asked for again. Throws IoError
    /// when the file cannot be read as it was, or ends before the piece.
    std::string_view Next(std::function<void()> wake = {});
    /// Of what `Next` gave.
    void Sent(std::size_t count) { sent_ += count; }

private:
    /// A wait for a hash, shared with the file that calls it back.
    struct Wait {
        std::mutex mutex;
        bool isOver = false;
        std::function<void()> wake;
    };

    void ReadNextPiece(std::function<void()> wake);
    void StopWaking();
    void Charge();

    std::string bytes_;
    std::size_t sent_ = 0;
    std::optional<FilePiece> rest_;
    ByteBudget::Charge charge_;
    std::shared_ptr<Wait> wait_;
};

}  // namespace Server
