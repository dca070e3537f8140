#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Server {

/// The requests that have come whole, waiting for a worker, in lanes with workers of their own: so that the short
/// requests (the clock, logins, matches, boards, profiles) never wait behind uploads, or other large requests, that
/// wait for their turn to write, nor behind requests for files that wait for their bytes to be hashed. Each lane holds
/// at most so many requests and so many bytes; what finds its lane full is turned away. A lane's workers are started
/// one at a time, each when a request finds all the others busy: a game that plays alone keeps one or two, and the
/// start does not wait for the rest.
class WorkerQueue {
public:
    enum class Lane { Short, Upload, Files };

    struct Limits {
        std::size_t workers = 0;
        std::size_t requests = 0;
        std::size_t bytes = 0;
    };

    using Task = std::function<void()>;

    WorkerQueue(Limits shortLane, Limits uploadLane, Limits fileLane);
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;
    ~WorkerQueue();

    /// False, and the task is dropped, when its lane is full or the queue has stopped. `bytes` are what the task
    /// holds until a worker takes it.
    bool TryAdd(Lane lane, std::size_t bytes, Task task);
    /// Keeps a place in the lane, counted as a task of `bytes` that waits there, for one that waits for something else
    /// before it is added with `AddInPlace`. False when the lane is full or the queue has stopped.
    bool TryKeepPlace(Lane lane, std::size_t bytes);
    /// Adds a task in the place kept for it, which is given back. False, and the task is dropped, when the queue has
    /// stopped.
    bool AddInPlace(Lane lane, std::size_t bytes, Task task);
    /// Once nothing is queued any more. What is queued is still served. Again does nothing.
    void Stop();

private:
    struct Queued {
        std::size_t bytes = 0;
        Task task;
    };

    struct LaneState {
        Limits limits;
        std::deque<Queued> tasks;
        /// Of the tasks queued and of the places kept.
        std::size_t bytes = 0;
        std::size_t keptPlaces = 0;
        std::size_t idle = 0;
        std::vector<std::thread> workers;
        std::condition_variable ready;
    };

    /// False when it is full, or the queue has stopped, for one more task of `bytes`. The lock is held.
    bool IsClosedTo(const LaneState& lane, std::size_t bytes) const;
    /// Starts a worker when all are busy. The lock is held.
    void Queue(LaneState& lane, std::size_t bytes, Task task);
    void Work(LaneState& lane);

    std::mutex mutex_;
    std::array<LaneState, 3> lanes_;
    bool isStopping_ = false;
};

}  // namespace Server
