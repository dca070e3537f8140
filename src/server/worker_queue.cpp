/*
 * Runs tasks on threads that belong to a lane, all lanes under one mutex. A task enters by
 * `TryAdd`, or by `TryKeepPlace` and later `AddInPlace`; both ways end in `Queue`, which starts a
 * worker if too few are idle. `Work` takes tasks in order until `Stop` is called and its lane is
 * empty.
 */
#include "server/worker_queue.h"

namespace Server {

WorkerQueue::WorkerQueue(Limits shortLane, Limits uploadLane, Limits fileLane) {
    lanes_[static_cast<std::size_t>(Lane::Short)].limits = shortLane;
    lanes_[static_cast<std::size_t>(Lane::Upload)].limits = uploadLane;
    lanes_[static_cast<std::size_t>(Lane::Files)].limits = fileLane;
}

WorkerQueue::~WorkerQueue() {
    Stop();
}

bool WorkerQueue::TryAdd(Lane which, std::size_t bytes, Task task) {
    LaneState& lane = lanes_.at(static_cast<std::size_t>(which));
    {
        const std::lock_guard lock(mutex_);
        if (IsClosedTo(lane, bytes)) return false;
        Queue(lane, bytes, std::move(task));
    }
    lane.ready.notify_one();
    return true;
}

bool WorkerQueue::TryKeepPlace(Lane which, std::size_t bytes) {
    LaneState& lane = lanes_.at(static_cast<std::size_t>(which));
    const std::lock_guard lock(mutex_);
    if (IsClosedTo(lane, bytes)) return false;
    ++lane.keptPlaces;
    lane.bytes += bytes;
    return true;
}

bool WorkerQueue::AddInPlace(Lane which, std::size_t bytes, Task task) {
    LaneState& lane = lanes_.at(static_cast<std::size_t>(which));
    {
        // The limits are not checked again, since the place was counted already. `bytes` must be
        // what `TryKeepPlace` was given, or the lane's unsigned count goes wrong.
        const std::lock_guard lock(mutex_);
        --lane.keptPlaces;
        lane.bytes -= bytes;
        if (isStopping_) return false;
        Queue(lane, bytes, std::move(task));
    }
    lane.ready.notify_one();
    return true;
}

bool WorkerQueue::IsClosedTo(const LaneState& lane, std::size_t bytes) const {
    // With a limit of 100 bytes and 90 held, a task of 10 still fits and one of 11 does not.
    const bool isFull =
        lane.tasks.size() + lane.keptPlaces >= lane.limits.requests || lane.bytes + bytes > lane.limits.bytes;
    return isStopping_ || isFull;
}

void WorkerQueue::Queue(LaneState& lane, std::size_t bytes, Task task) {
    lane.tasks.push_back({bytes, std::move(task)});
    lane.bytes += bytes;
    // A worker that is woken but has not yet taken its task still counts as idle, so the tasks are counted.
    if (lane.tasks.size() > lane.idle && lane.workers.size() < lane.limits.workers) {
        lane.workers.emplace_back([this, &lane] { Work(lane); });
    }
}

void WorkerQueue::Stop() {
    {
        const std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    // The lock is released before the joins, as workers need it to finish. No worker is added once
    // `isStopping_` is set, so the list can be walked without it. A task must not call this: its
    // thread would join itself.
    for (LaneState& lane : lanes_) {
        lane.ready.notify_all();
        for (std::thread& worker : lane.workers) {
            if (worker.joinable()) worker.join();
        }
    }
}

void WorkerQueue::Work(LaneState& lane) {
    std::unique_lock lock(mutex_);
    while (true) {
        ++lane.idle;
        lane.ready.wait(lock, [this, &lane] { return isStopping_ || !lane.tasks.empty(); });
        --lane.idle;
        // Empty here means stopping, so queued tasks are served first.
        if (lane.tasks.empty()) return;
        Queued queued = std::move(lane.tasks.front());
        lane.tasks.pop_front();
        lane.bytes -= queued.bytes;
        lock.unlock();
        queued.task();
        // What the task captured is destroyed before the lock is taken again, so its destructors
        // cannot hold up the other lanes.
        queued.task = nullptr;
        lock.lock();
    }
}

}  // namespace Server
