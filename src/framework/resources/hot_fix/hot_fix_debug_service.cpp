#include "framework/resources/hot_fix/hot_fix_debug_service.h"

#include <mutex>

#include "engine/io/files.h"
#include "engine/io/tcp_socket.h"
#include "framework/core/log/game_log.h"
#include "framework/core/threads/thread_system.h"

namespace Torvex::HotFix {

struct HotFixDebugService::State {
    TcpListener listener;
    std::mutex lock;
    std::string report;
    std::shared_ptr<BackgroundThread> thread;

    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const std::unique_ptr<TcpSocket> client = listener.Accept();
            if (!client) return;
            std::string answer;
            {
                const std::scoped_lock guard(lock);
                answer = report;
            }
            try {
                client->Send(answer);
            } catch (const IoError& error) {
                GameLog::LogWarning(std::string("热更新调试服务发送失败：") + error.what());
            }
            client->Shutdown();
        }
    }
};

HotFixDebugService::HotFixDebugService() : state_(std::make_shared<State>()) {}

HotFixDebugService::~HotFixDebugService() {
    Stop();
}

bool HotFixDebugService::Start(int port) {
    try {
        state_->listener.Listen("127.0.0.1", port);
    } catch (const IoError& error) {
        GameLog::LogError(std::string("热更新调试服务无法启动：") + error.what());
        return false;
    }
    state_->thread =
        std::make_shared<BackgroundThread>([state = state_](const std::stop_token& stop) { state->Serve(stop); });
    state_->thread->Start();
    return true;
}

int HotFixDebugService::Port() const {
    return state_->thread ? state_->listener.Port() : 0;
}

void HotFixDebugService::Stop() {
    if (state_->thread) state_->thread->RequestStop();
    state_->listener.Shutdown();
}

void HotFixDebugService::SetReport(std::string report) {
    const std::scoped_lock guard(state_->lock);
    state_->report = std::move(report);
}

}  // namespace Torvex::HotFix
