#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "framework/namespace.h"

/// The one writer of all databases: a thread that runs statements in the order they were queued. It is drained when
/// the game quits.
namespace Torvex::TableHandler {

/// The writer starts with its first statement, so there is nothing to prepare, and it does not undo `Dispose`.
inline void Init() {}

/// `action` runs on the writer's thread, so it holds copies only. On a later frame `callBack` follows, or, when the
/// action threw, an error is logged in its place.
void AddAction2WaitQueue(std::function<void()> action, const Action& callBack = nullptr);

/// True when no `TableWriteGroup` is open and everything queued so far has run, whether it succeeded or not.
bool IsSettled();

/// How the writes queued before a moment ended.
enum class WritesOutcome {
    /// Every write queued since the writer started reached the file.
    Stored,
    /// One of them failed, so the file lacks a change that memory holds.
    Failed,
    /// The writer was disposed, and what it holds may no longer be the save's.
    Dropped,
};

/// On a later frame, once every write queued so far has run, `callBack` learns how they ended. It runs all the same
/// when the writer is disposed, then with `Dropped`.
void AfterQueuedWrites(const Callback<void(WritesOutcome)>& callBack);

/// Blocks until everything queued has run. The connections are then the main thread's until it queues more.
void Drain();

/// Drains the queue; whatever is queued afterwards is dropped.
void Dispose();
/// Drains the queue and ends the writer's thread, and takes statements again, as before the first: the next one
/// starts a new thread.
void Reset();

}  // namespace Torvex::TableHandler
