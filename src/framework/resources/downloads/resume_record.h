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
    /// The address the file was asked for.
    std::string url;
    /// The size of the whole file; 0 when the answer did not tell it.
    std::int64_t total = 0;
    /// The header that tells this version of the file from any other, "etag" or "last-modified", and its value;
    /// both empty when the answer had no strong one.
    std::string validatorName;
    std::string validator;
    /// With a Last-Modified: the Date of the answer, which shows that the file had not changed within that second.
    std::string date;
    /// The bytes at the start of the partial file that were on the disk when the record was written. Past them a
    /// power cut may leave anything, zeros for one: a file system can keep a file's length without its bytes.
    std::int64_t received = 0;

    /// An answer's record. Only a validator that vouches for every byte is kept: a strong ETag, or, where the answer
    /// has no ETag at all, a Last-Modified at least a second older than the answer's Date.
    static ResumeRecord Of(std::string url, std::int64_t total, const HttpHeaders& headers);
    /// Nothing when there is no record at `path`, or only a damaged one or one that does not tell what was received.
    static std::optional<ResumeRecord> Load(const std::string& path);
    void Save(const std::string& path) const;

    /// Whether the record can vouch that a later answer continues the same bytes.
    bool HasValidator() const { return !validatorName.empty(); }
};

}  // namespace Torvex::NetKit
