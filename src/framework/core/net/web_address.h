#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "framework/namespace.h"

namespace Torvex {

/// The parameters of a web address. Names ignore letter case, and the values of a repeated name are joined by ",".
class QueryParameters {
public:
    void Add(std::string_view name, std::string_view value);
    std::optional<std::string> Get(std::string_view name) const;
    int Count() const { return static_cast<int>(values_.size()); }

private:
    OrderedMap<std::string, std::string> values_;
};

namespace StringEx {

/// Without "http://" or "https://"; empty, after an error line, for any other kind of address.
std::string RemoveHttp(std::string_view url);

/// Values are not percent-decoded. Throws std::out_of_range for a piece without "=".
QueryParameters GetQueryString(std::string_view queryString);

std::optional<std::string> GetHttpArgs(std::string_view str, std::string_view key);

/// The host of an absolute address; throws std::invalid_argument for anything else.
std::string GetHost(std::string_view url);

}  // namespace StringEx
}  // namespace Torvex
