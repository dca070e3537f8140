#pragma once

namespace Torvex::NetKit {

/// Calls every listener of a list. A listener may end the download and clear the list, so the calls run from a copy.
template <class Listeners, class... Arguments>
void TellListeners(const Listeners& listeners, Arguments&... arguments) {
    const Listeners running = listeners;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& listener : running)
        listener(arguments...);
}

}  // namespace Torvex::NetKit
