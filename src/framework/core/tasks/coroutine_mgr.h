#pragma once

#include "framework/core/tasks/coroutine_model.h"

namespace Torvex {

/// Where a new task joins the wait list: at its front or at its back.
enum class CoroutinePriority { High = 0, Queue = 1 };

/// The front door of the task scheduler.
namespace CoroutineMgr {

/// The task never starts inside this call, so callbacks can still be attached to it.
Ptr<CoroutineModel> CreatCoroutine(Routine routine, CoroutinePriority priority = CoroutinePriority::Queue,
                                   Args args = {});
Ptr<CoroutineModel> CreatCoroutine(Routine routine, Predicate stopPredicate,
                                   CoroutinePriority priority = CoroutinePriority::Queue, Args args = {});

void DisposeAllCoroutine();

}  // namespace CoroutineMgr
}  // namespace Torvex
