/*
 * Runs an HTTP exchange on a worker and completes a reply with its response, while a shared
 * progress block lets others watch or cancel it.
 */
#include "engine/io/web_request.h"

namespace Engine {

Ptr<WebRequest> WebRequest::Send(HttpRequest request, Pacing pacing) {
    Ptr<WebRequest> sent = New<WebRequest>();
    auto response = std::make_shared<HttpResponse>();
    RunOnWorker([request = std::move(request), progress = sent->progress_,
                 response] { *response = SendHttp(request, progress.get()); },
                Unowned([sent, response] { sent->Complete(std::move(*response)); }), pacing);
    return sent;
}

float WebRequest::Progress() const {
    if (IsDone() && Result().Arrived()) return 1;
    // Without an expected size the result is 0, which also avoids a division by zero.
    std::int64_t expected = ExpectedBytes();
    return expected > 0 ? static_cast<float>(ReceivedBytes()) / static_cast<float>(expected) : 0;
}

}  // namespace Engine
