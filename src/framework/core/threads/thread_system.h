#pragma once

#include <memory>
#include <stop_token>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "framework/core/threads/main_thread.h"

namespace Torvex {

namespace ThreadName {
inline constexpr char ReciveThread[] = "ReciveThread";
inline constexpr char HandMessageThread[] = "HandMessageThread";
inline constexpr char UIThread[] = "UIThread";
}  // namespace ThreadName

/// A thread that does not keep the process alive. It cannot be ended from outside, so its body watches the token.
class BackgroundThread {
public:
    using Body = std::function<void(std::stop_token stop)>;

    explicit BackgroundThread(Body body) : body_(std::move(body)) {}

    /// A thread runs once: a second start throws.
    void Start();
    void RequestStop() { stop_.request_stop(); }

private:
    Body body_;
    std::stop_source stop_;
};

/// Keeps the named threads, and a queue of actions for the main thread.
class ThreadSystem final : public MonoSingleton<ThreadSystem> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }
    /// Reads and writes numbers and dates the US-English way, with "." as the decimal separator, whatever the
    /// device's language.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// The thread of that name, made with `method` if there is none yet. The caller starts it.
    std::shared_ptr<BackgroundThread> Allocate(std::string_view threadName, BackgroundThread::Body method);
    std::shared_ptr<BackgroundThread> Allocate(BackgroundThread::Body method);
    /// Null, after an error line, for an unknown name.
    std::shared_ptr<BackgroundThread> GetThread(std::string_view threadName) const;
    /// Asks the thread to stop; it stays registered.
    void DisposeThread(std::string_view threadName);
    void DisposeAllThread();

    /// From any thread: runs the action in this system's next frame pass.
    void CallInMain(std::function<void()> action);
    /// The same from the main thread. Despite the name, the action runs on the main thread.
    void DoActionInNewThread(const Action& action) { CallInMain(action); }

private:
    void OnFrame() override { waitForMain_.RunDue(); }

    OrderedMap<std::string, std::shared_ptr<BackgroundThread>> threadPool_;
    ActionQueue waitForMain_;
};

}  // namespace Torvex
