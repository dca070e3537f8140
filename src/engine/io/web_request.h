#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/background.h"
#include "engine/io/http.h"

namespace Engine {

/// An HTTP exchange on a worker, as the main thread sees it. It runs to its end whether or not anybody holds it.
///
///     HttpResponse response = co_await WebRequest::Send({.url = url, .timeoutSeconds = 10});
class WebRequest final : public Reply<HttpResponse> {
public:
    using Pacing = BackgroundTicket::Pacing;

    /// A download whose progress the frames watch is `Unawaited`.
    static Ptr<WebRequest> Send(HttpRequest request, Pacing pacing = Pacing::Awaited);

    std::int64_t ReceivedBytes() const { return progress_->received; }
    /// 0 until the server has said.
    std::int64_t ExpectedBytes() const { return progress_->expected; }
    /// From 0 to 1.
    float Progress() const;

    /// Unless the reply is already there, the request completes shortly as `HttpFailure::Cancelled`.
    void Cancel() { progress_->cancelled = true; }

private:
    std::shared_ptr<HttpProgress> progress_ = std::make_shared<HttpProgress>();
};

}  // namespace Engine
