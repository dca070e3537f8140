#pragma once

#include <memory>
#include <string>

namespace Torvex::HotFix {

/// Tells a debugger on this machine which interpreted classes are loaded and what failed last. It listens on the
/// loopback address only, and reads nothing it is sent as code: every connection gets the report and is closed.
class HotFixDebugService {
public:
    static constexpr int kPort = 56000;

    HotFixDebugService();
    HotFixDebugService(const HotFixDebugService&) = delete;
    HotFixDebugService& operator=(const HotFixDebugService&) = delete;
    ~HotFixDebugService();

    /// False, after an error line, when the port cannot be had. Port 0 takes any free one.
    bool Start(int port = kPort);
    /// The port it listens on, or 0 when it does not.
    int Port() const;
    void Stop();
    /// What the next connection is told.
    void SetReport(std::string report);

private:
    struct State;

    std::shared_ptr<State> state_;
};

}  // namespace Torvex::HotFix
