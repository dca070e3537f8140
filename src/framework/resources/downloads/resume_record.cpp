#include "framework/resources/downloads/resume_record.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/http_date.h"
#include "engine/io/json.h"

namespace Torvex::NetKit {

namespace {

constexpr char kEtag[] = "etag";
constexpr char kLastModified[] = "last-modified";
/// Longer than any tag a server sends; the value goes back to the server in a header.
constexpr std::size_t kLongestTag = 256;
/// Longer than any address the game asks for.
constexpr std::size_t kLongestUrl = 4096;
/// A record holds an address, a size and a validator; anything longer is no record of this kit's.
constexpr std::int64_t kLargestRecord = 8192;

/// A strong entity tag: quoted, of visible characters other than the quote, with no "W/" before it.
bool IsStrongTag(const std::string& tag) {
    if (tag.size() < 2 || tag.size() > kLongestTag || tag.front() != '"' || tag.back() != '"') return false;
    return std::ranges::all_of(tag.begin() + 1, tag.end() - 1, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x21 && byte != '"' && byte != 0x7f;
    });
}

/// A Last-Modified vouches for the bytes only when the file had not changed within that second: the answer that
/// carried it was sent a second or more later.
bool IsStrongDate(const std::string& lastModified, const std::string& date) {
    const std::optional<std::int64_t> modified = ParseHttpDate(lastModified);
    const std::optional<std::int64_t> sent = ParseHttpDate(date);
    return modified && sent && *sent - *modified >= 1;
}

bool IsUsableUrl(const std::string& url) {
    return !url.empty() && url.size() <= kLongestUrl && std::ranges::none_of(url, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

/// The string member `name`; empty when it is missing, and nothing when it is there but no string.
std::optional<std::string> StringMember(const Json& stored, const char* name) {
    const Json* value = stored.Find(name);
    if (!value) return std::string();
    if (!value->IsString()) return std::nullopt;
    return value->AsString();
}

}  // namespace

ResumeRecord ResumeRecord::Of(std::string url, std::int64_t total, const HttpHeaders& headers) {
    ResumeRecord record{.url = std::move(url), .total = std::max<std::int64_t>(total, 0)};
    const std::string tag = HeaderOf(headers, kEtag);
    const std::string lastModified = HeaderOf(headers, kLastModified);
    const std::string date = HeaderOf(headers, "date");
    // A weak or unreadable tag says the server tells versions apart by it, and not by the date.
    if (!tag.empty()) {
        if (IsStrongTag(tag)) {
            record.validatorName = kEtag;
            record.validator = tag;
        }
    } else if (IsStrongDate(lastModified, date)) {
        record.validatorName = kLastModified;
        record.validator = lastModified;
        record.date = date;
    }
    return record;
}

std::optional<ResumeRecord> ResumeRecord::Load(const std::string& path) {
    std::optional<Json> stored;
    try {
        if (!Files::Exists(path) || Files::Size(path) > kLargestRecord) return std::nullopt;
        stored = Json::TryParse(Files::Read(path));
    } catch (const IoError&) {
        return std::nullopt;
    }
    if (!stored || !stored->IsObject()) return std::nullopt;
    const Json* total = stored->Find("total");
    const Json* received = stored->Find("received");
    const std::optional<std::string> url = StringMember(*stored, "url");
    const std::optional<std::string> tag = StringMember(*stored, kEtag);
    const std::optional<std::string> lastModified = StringMember(*stored, kLastModified);
    const std::optional<std::string> date = StringMember(*stored, "date");
    if (!total || !total->IsInteger() || total->AsLong() < 0) return std::nullopt;
    if (!received || !received->IsInteger() || received->AsLong() < 0) return std::nullopt;
    if (total->AsLong() > 0 && received->AsLong() > total->AsLong()) return std::nullopt;
    if (!url || !IsUsableUrl(*url) || !tag || !lastModified || !date) return std::nullopt;
    ResumeRecord record{.url = *url, .total = total->AsLong(), .received = received->AsLong()};
    if (!tag->empty() && !lastModified->empty()) return std::nullopt;
    if (!tag->empty()) {
        if (!IsStrongTag(*tag) || !date->empty()) return std::nullopt;
        record.validatorName = kEtag;
        record.validator = *tag;
    } else if (!lastModified->empty()) {
        if (!IsStrongDate(*lastModified, *date)) return std::nullopt;
        record.validatorName = kLastModified;
        record.validator = *lastModified;
        record.date = *date;
    }
    return record;
}

void ResumeRecord::Save(const std::string& path) const {
    Json stored = Json::Object({{"url", url}, {"total", total}, {"received", received}});
    if (HasValidator()) stored[validatorName] = validator;
    if (!date.empty()) stored["date"] = date;
    Files::Write(path, stored.Dump());
}

}  // namespace Torvex::NetKit
