#include "server/served_files.h"

#include <fmt/core.h>
#include <httplib.h>

#include <chrono>

#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http_date.h"
#include "server/api.h"

namespace Server {
namespace {

using namespace Engine;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t ModifiedSeconds(const Files::Path& file) {
    const auto modified = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file));
    return std::chrono::duration_cast<std::chrono::seconds>(modified.time_since_epoch()).count();
}

/// A date names one version of the file only once the second it names is over.
bool NamesThisVersion(const std::string& ifRange, const std::string& tag, std::int64_t modified) {
    if (ifRange.starts_with('"')) return ifRange == tag;
    return ifRange == FormatHttpDate(modified) && modified < NowSeconds();
}

}  // namespace

void SendFile(const httplib::Request& request, httplib::Response& response,
              std::initializer_list<std::optional<Files::Path>> candidates) {
    for (const std::optional<Files::Path>& file : candidates) {
        if (!file || !Files::Exists(*file)) continue;
        const std::int64_t modified = ModifiedSeconds(*file);
        std::string bytes = Files::Read(*file);
        const std::string tag = fmt::format("\"{}\"", HexEncode(Crypto::Sha256(bytes)));
        if (request.has_header("If-Range") && !NamesThisVersion(request.get_header_value("If-Range"), tag, modified)) {
            // The request object is the server's own, not const: clearing its ranges makes the library send it all.
            const_cast<httplib::Request&>(request).ranges.clear();
        }
        response.set_header("ETag", tag);
        response.set_header("Last-Modified", FormatHttpDate(modified));
        response.set_header("Date", FormatHttpDate(NowSeconds()));
        return response.set_content(bytes, "application/octet-stream");
    }
    response.status = Refusal::kNotFound;
}

}  // namespace Server
