#include "device/sdk_log.h"

#include <algorithm>
#include <array>

#include "device/sdk_system.h"
#include "framework/core/log/game_log.h"

namespace SDK {
namespace {

constexpr std::string_view kBlank = "***";
constexpr std::size_t npos = std::string_view::npos;

constexpr std::string_view kBearer = "bearer ";
/// Each begins with another letter.
constexpr std::array<std::string_view, 4> kSecretNames = {kBearer, "token", "password", "secret"};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lowered;
}

/// The one name of a secret that can begin with this letter.
std::string_view SecretNameFrom(char initial) {
    const auto found = std::ranges::find(kSecretNames, initial, [](std::string_view name) { return name.front(); });
    return found == kSecretNames.end() ? std::string_view() : *found;
}

/// Finds the names of secrets in a text from its start to its end, each by a search of its own, since the letters
/// that they begin with are common.
class SecretNames {
public:
    explicit SecretNames(std::string_view lowered) : lowered_(lowered) {
        std::ranges::transform(kSecretNames, next_.begin(),
                               [lowered](std::string_view name) { return lowered.find(name); });
    }

    /// Where the first name at or after `from` begins.
    std::size_t NextFrom(std::size_t from) {
        std::size_t first = npos;
        for (std::size_t i = 0; i < kSecretNames.size(); ++i) {
            if (next_[i] < from) next_[i] = lowered_.find(kSecretNames[i], from);
            first = std::min(first, next_[i]);
        }
        return first;
    }

private:
    std::string_view lowered_;
    /// Of each name, where it was found last; a place before `from` is searched again.
    std::array<std::size_t, kSecretNames.size()> next_;
};

/// Where the value begins, when a secret's name stands at `at`. The quotes of nested JSON are escaped.
std::size_t SecretAfter(std::string_view lowered, std::size_t at) {
    const std::string_view name = SecretNameFrom(lowered[at]);
    if (name.empty() || !lowered.substr(at).starts_with(name)) return npos;
    if (name == kBearer) return at + kBearer.size();

    const std::size_t colon = lowered.find_first_not_of("\\\" ", at + name.size());
    if (colon == npos || lowered[colon] != ':') return npos;
    const std::size_t quote = lowered.find_first_not_of("\\ ", colon + 1);
    return quote != npos && lowered[quote] == '"' ? quote + 1 : quote;
}

bool IsLog() {
    return GameLog::logEnable() && SdkSystem::Instance().MyCommonSDK->IsSDKLog();
}

std::string Line(std::string_view text) {
    return "Torvex ===> SDK: " + Redact(text);
}

}  // namespace

std::string Redact(std::string_view text) {
    const std::string lowered = Lowered(text);
    SecretNames names(lowered);
    std::string result;
    result.reserve(text.size());
    // The text up to `copied` is in the result. A blanked value runs to the next quote, or to the end.
    std::size_t copied = 0;
    for (std::size_t at = names.NextFrom(0); at != npos; at = names.NextFrom(at + 1)) {
        const std::size_t secret = SecretAfter(lowered, at);
        if (secret == npos) continue;
        result.append(text.substr(copied, secret - copied)).append(kBlank);
        copied = text.find('"', secret);
        if (copied == npos) return result;
        at = copied;
    }
    return result.append(text.substr(copied));
}

void Log::D(std::string_view text) {
    if (IsLog()) Engine::Log::Info(Line(text));
}

void Log::Error(std::string_view text) {
    if (IsLog()) Engine::Log::Error(Line(text));
}

void Log::Exception(const std::exception& error) {
    Error(error.what());
}

}  // namespace SDK
