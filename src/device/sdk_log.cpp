#include "device/sdk_log.h"

#include <algorithm>
#include <cctype>

#include "device/sdk_system.h"
#include "framework/core/log/game_log.h"

namespace SDK {
namespace {

constexpr std::string_view kBlank = "***";
constexpr std::size_t npos = std::string_view::npos;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

/// Where the value begins, when a secret's name stands at `at`. The quotes of nested JSON are escaped.
std::size_t SecretAfter(std::string_view lowered, std::size_t at) {
    constexpr std::string_view kBearer = "bearer ";
    if (lowered.substr(at).starts_with(kBearer)) return at + kBearer.size();

    for (const std::string_view name : {"token", "password", "secret"}) {
        if (!lowered.substr(at).starts_with(name)) continue;
        const std::size_t colon = lowered.find_first_not_of("\\\" ", at + name.size());
        if (colon == npos || lowered[colon] != ':') return npos;
        const std::size_t quote = lowered.find_first_not_of("\\ ", colon + 1);
        return quote != npos && lowered[quote] == '"' ? quote + 1 : quote;
    }
    return npos;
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
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t secret = SecretAfter(lowered, at);
        if (secret == npos) {
            result += text[at++];
            continue;
        }
        result.append(text.substr(at, secret - at)).append(kBlank);
        at = text.find('"', secret);
    }
    return result;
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
