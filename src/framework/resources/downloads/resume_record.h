#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/http.h"
#include "framework/namespace.h"

namespace Torvex::NetKit {

/// What the answer that began a partial file said of the whole file. It is kept beside the partial file, so that an
/// answer that continues it can be told to be of the same file.
struct ResumeRecord {
    /// The size of the whole file; 0 when the answer did not tell it.
    std::int64_t total = 0;
    /// The header that tells this version of the file from any other, "etag" or "last-modified", and its value;
    /// both empty when the answer had neither.
    std::string validatorName;
    std::string validator;

    /// An answer's record: its strong ETag, or else its Last-Modified date. A weak ETag does not vouch for the bytes.
    static ResumeRecord Of(std::int64_t total, const HttpHeaders& headers);
    /// Nothing when there is no record at `path`, or only a damaged one.
    static std::optional<ResumeRecord> Load(const std::string& path);
    void Save(const std::string& path) const;

    bool HasValidator() const { return !validatorName.empty(); }
};

}  // namespace Torvex::NetKit
