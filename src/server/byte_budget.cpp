#include "server/byte_budget.h"

#include <utility>

namespace Server {

ByteBudget::Charge::Charge(Charge&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ByteBudget::Charge& ByteBudget::Charge::operator=(Charge&& other) noexcept {
    if (this == &other) return *this;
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

bool ByteBudget::TryTake(std::size_t bytes, std::size_t room) {
    std::size_t held = held_.load();
    do {
        if (held > limit_ || bytes + room > limit_ - held) {
            isRoomWanted_ = true;
            return false;
        }
    } while (!held_.compare_exchange_weak(held, held + bytes));
    return true;
}

void ByteBudget::GiveBack(std::size_t bytes) {
    held_ -= bytes;
    if (isRoomWanted_.exchange(false) && roomListener_) roomListener_();
}

}  // namespace Server
