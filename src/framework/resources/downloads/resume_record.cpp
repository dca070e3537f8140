#include "framework/resources/downloads/resume_record.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/json.h"

namespace Torvex::NetKit {

namespace {

constexpr const char* kValidatorNames[] = {"etag", "last-modified"};
/// Longer than any tag or date a server sends; the value goes back to the server in a header.
constexpr std::size_t kLongestValidator = 256;

bool IsUsableValidator(const std::string& value) {
    return !value.empty() && value.size() <= kLongestValidator && std::ranges::none_of(value, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

ResumeRecord ResumeRecord::Of(std::int64_t total, const HttpHeaders& headers) {
    ResumeRecord record{.total = std::max<std::int64_t>(total, 0)};
    for (const char* name : kValidatorNames) {
        const std::string value = HeaderOf(headers, name);
        if (!IsUsableValidator(value) || value.starts_with("W/")) continue;
        record.validatorName = name;
        record.validator = value;
        break;
    }
    return record;
}

std::optional<ResumeRecord> ResumeRecord::Load(const std::string& path) {
    std::optional<Json> stored;
    try {
        if (Files::Exists(path)) stored = Json::TryParse(Files::Read(path));
    } catch (const IoError&) {
        return std::nullopt;
    }
    if (!stored || !stored->IsObject()) return std::nullopt;
    const Json* total = stored->Find("total");
    if (!total || !total->IsInteger() || total->AsLong() < 0) return std::nullopt;
    ResumeRecord record{.total = total->AsLong()};
    for (const char* name : kValidatorNames) {
        const Json* value = stored->Find(name);
        if (!value) continue;
        if (!value->IsString() || !IsUsableValidator(value->AsString())) return std::nullopt;
        record.validatorName = name;
        record.validator = value->AsString();
        break;
    }
    return record;
}

void ResumeRecord::Save(const std::string& path) const {
    Json stored = Json::Object({{"total", total}});
    if (HasValidator()) stored[validatorName] = validator;
    Files::Write(path, stored.Dump());
}

}  // namespace Torvex::NetKit
