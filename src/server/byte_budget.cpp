/*
 * Counts bytes against one shared limit in a single atomic, without a lock. A charge passes each
 * change on to its budget and keeps its own share in step, so that its end gives back just that. A
 * refused take leaves a flag, which a later give-back clears as it calls the listener.
 */
#include "server/byte_budget.h"

#include <algorithm>
#include <utility>

namespace Server {

ByteBudget::Charge::Charge(Charge&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ByteBudget::Charge& ByteBudget::Charge::operator=(Charge&& other) noexcept {
    if (this == &other) return *this;
    // Else the bytes held here would stay counted in the old budget.
    GiveBack();
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    return *this;
}

bool ByteBudget::Charge::TryAdd(std::size_t bytes, std::size_t room) {
    if (budget_ == nullptr || !budget_->TryTake(bytes, room)) return false;
    bytes_ += bytes;
    return true;
}

void ByteBudget::Charge::Add(std::size_t bytes) {
    if (budget_ == nullptr) return;
    budget_->Take(bytes);
    bytes_ += bytes;
}

void ByteBudget::Charge::ShrinkTo(std::size_t bytes) {
    if (budget_ == nullptr || bytes >= bytes_) return;
    budget_->GiveBack(bytes_ - bytes);
    bytes_ = bytes;
}

std::size_t ByteBudget::Charge::TryAddUpTo(std::size_t most, std::size_t least, std::size_t room) {
    if (budget_ == nullptr) return 0;
    const std::size_t taken = budget_->TryTakeUpTo(most, least, room).value_or(0);
    bytes_ += taken;
    return taken;
}

std::optional<std::size_t> ByteBudget::TryTakeUpTo(std::size_t most, std::size_t least, std::size_t room) {
    std::size_t held = held_.load();
    std::size_t bytes = 0;
    do {
        // `Add` may have gone past the limit, and then `limit_ - held` would wrap round.
        if (held > limit_ || least + room > limit_ - held) {
            isRoomWanted_ = true;
            return std::nullopt;
        }
        // With a limit of 100, 70 held, `room` 10 and `most` 50, this takes 20.
        bytes = std::min(most, limit_ - held - room);
    } while (!held_.compare_exchange_weak(held, held + bytes));
    return bytes;
}

void ByteBudget::GiveBack(std::size_t bytes) {
    held_ -= bytes;
    if (isRoomWanted_.exchange(false) && roomListener_) roomListener_();
}

}  // namespace Server
