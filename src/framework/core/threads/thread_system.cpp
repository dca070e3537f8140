/*
 * Starts detached background threads, keeps them by name and passes actions back to the main
 * thread. Allocate only creates a thread object; its body runs once Start is called. Stopping is a
 * request through a token, which the body must watch itself. Init also sets the process-wide
 * locale.
 */
#include "framework/core/threads/thread_system.h"

#include <locale>
#include <stdexcept>
#include <thread>

#include "framework/core/log/game_log.h"

namespace Torvex {

void BackgroundThread::Start() {
    if (!body_) throw std::logic_error("The thread has been started before");
    // Taking the body out leaves body_ empty, which is how a second Start is noticed. The new
    // thread owns the body and a stop token, so it does not depend on this object staying alive.
    std::thread([body = std::exchange(body_, nullptr), stop = stop_.get_token()] {
        RunGuarded(nullptr, [&] { body(stop); });
    }).detach();
}

Ptr<AsyncProcess> ThreadSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // The classic locale follows the US-English conventions, for the streams and the C library alike.
    std::locale::global(std::locale::classic());
    process->SetCompelete(true);
    return process;
}

std::shared_ptr<BackgroundThread> ThreadSystem::Allocate(std::string_view threadName, BackgroundThread::Body method) {
    // If the name is taken, emplace keeps the existing thread, and the one just made from method
    // is dropped without having started.
    return threadPool_.emplace(threadName, Allocate(std::move(method))).first->second;
}

std::shared_ptr<BackgroundThread> ThreadSystem::Allocate(BackgroundThread::Body method) {
    return std::make_shared<BackgroundThread>(std::move(method));
}

std::shared_ptr<BackgroundThread> ThreadSystem::GetThread(std::string_view threadName) const {
    if (threadPool_.contains(threadName)) return threadPool_.at(threadName);
    GameLog::LogErrorFormat("获取线程：{0} 失败", threadName);
    return nullptr;
}

void ThreadSystem::DisposeThread(std::string_view threadName) {
    // GetThread has already logged an unknown name, so nothing more happens here.
    if (const auto thread = GetThread(threadName)) thread->RequestStop();
}

void ThreadSystem::DisposeAllThread() {
    for (const auto& [name, thread] : threadPool_) {
        thread->RequestStop();
    }
}

void ThreadSystem::CallInMain(std::function<void()> action) {
    waitForMain_.Add(std::move(action));
}

}  // namespace Torvex
