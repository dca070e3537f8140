#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

namespace Server {

/// All that the server holds in memory for its clients together, in bytes: the requests being read, those that wait
/// for a worker and the replies that their clients have not taken yet. Its charges are taken and given back on any of
/// the server's threads.
class ByteBudget {
public:
    /// Bytes held against a budget, given back when the charge ends. A charge made by default holds none and takes
    /// none.
    class Charge {
    public:
        Charge() = default;
        Charge(Charge&& other) noexcept;
        Charge& operator=(Charge&& other) noexcept;
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;
        ~Charge() { GiveBack(); }

        /// Takes `bytes` more only when the budget keeps `room` free beside them; false, with nothing taken, when not.
        bool TryAdd(std::size_t bytes, std::size_t room = 0);
        /// Takes as much more as the budget has room for beside `room`, up to `most`, when that is at least `least`,
        /// which is above 0; what it took, or 0, with nothing taken, when not.
        std::size_t TryAddUpTo(std::size_t most, std::size_t least, std::size_t room = 0);
        /// Takes `bytes` more even past the limit, for what is held already: the budget stays full until enough has
        /// been given back.
        void Add(std::size_t bytes);
        /// Gives back what it holds past `bytes`.
        void ShrinkTo(std::size_t bytes);
        void GiveBack() { ShrinkTo(0); }
        std::size_t Bytes() const { return bytes_; }

    private:
        friend class ByteBudget;
        explicit Charge(ByteBudget& budget) : budget_(&budget) {}

        ByteBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    explicit ByteBudget(std::size_t limit) : limit_(limit) {}
    ByteBudget(const ByteBudget&) = delete;
    ByteBudget& operator=(const ByteBudget&) = delete;

    /// An empty charge. The budget outlives its charges.
    Charge Open() { return Charge(*this); }

    std::size_t Limit() const { return limit_; }
    std::size_t Held() const { return held_.load(); }

    /// Called, on the thread that gives bytes back, each time that bytes are given back after a `TryAdd` failed. Set
    /// before any charge is opened.
    void SetRoomListener(std::function<void()> listener) { roomListener_ = std::move(listener); }

private:
    bool TryTake(std::size_t bytes, std::size_t room) { return TryTakeUpTo(bytes, bytes, room).has_value(); }
    std::optional<std::size_t> TryTakeUpTo(std::size_t most, std::size_t least, std::size_t room);
    void Take(std::size_t bytes) { held_ += bytes; }
    void GiveBack(std::size_t bytes);

    const std::size_t limit_;
    std::atomic<std::size_t> held_ = 0;
    std::atomic<bool> isRoomWanted_ = false;
    std::function<void()> roomListener_;
};

}  // namespace Server
