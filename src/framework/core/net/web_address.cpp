/*
 * Takes web addresses apart by plain text search. GetHttpArgs and GetHost both start with
 * AfterScheme, which rejects text without "://", and cut the rest with Before; the query then goes
 * through GetQueryString into a QueryParameters, where names are kept in lower case.
 */
#include "framework/core/net/web_address.h"

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

// anyOf is a set of characters, not a word. When none of them occurs, find_first_of gives npos and
// the whole text is returned.
std::string_view Before(std::string_view text, std::string_view anyOf) {
    return text.substr(0, text.find_first_of(anyOf));
}

std::string_view AfterScheme(std::string_view url) {
    constexpr std::string_view kSchemeEnd = "://";
    const std::size_t position = url.find(kSchemeEnd);
    if (position == std::string_view::npos) throw std::invalid_argument("Not an absolute address: " + std::string(url));
    return url.substr(position + kSchemeEnd.size());
}

}  // namespace

void QueryParameters::Add(std::string_view name, std::string_view value) {
    // emplace leaves an existing entry alone, so the earlier value survives and the new one is
    // appended: a=1&A=2 gives "1,2" under "a".
    const auto [entry, isNew] = values_.emplace(ToLower(name), value);
    if (!isNew) entry->second.append(",").append(value);
}

std::optional<std::string> QueryParameters::Get(std::string_view name) const {
    const auto entry = values_.find(ToLower(name));
    return entry == values_.end() ? std::nullopt : std::optional(entry->second);
}

std::string StringEx::RemoveHttp(std::string_view url) {
    // "https" must be tested first, because it also contains "http"; the second branch would leave
    // its prefix in place.
    if (Contains(url, "https")) return Replace(url, "https://", "");
    if (Contains(url, "http")) return Replace(url, "http://", "");
    GameLog::LogError("url格式错误");
    return {};
}

QueryParameters StringEx::GetQueryString(std::string_view queryString) {
    QueryParameters parameters;
    const std::string query = Replace(queryString, "?", "");
    if (query.empty()) return parameters;

    for (const std::string& pair : Split(query, '&')) {
        const std::vector<std::string> pieces = Split(pair, '=');
        parameters.Add(pieces.at(0), pieces.at(1));
    }
    return parameters;
}

std::optional<std::string> StringEx::GetHttpArgs(std::string_view str, std::string_view key) {
    // The fragment is cut off before the search, so a "?" inside it does not count as the start of
    // a query.
    const std::string_view address = Before(AfterScheme(str), "#");
    const std::size_t query = address.find('?');
    // The result is the same for an address without a query as for a key that is not in it.
    if (query == std::string_view::npos) return std::nullopt;
    return GetQueryString(address.substr(query)).Get(key);
}

std::string StringEx::GetHost(std::string_view url) {
    // Cutting at the path, query or fragment first keeps an "@" or ":" further on from being read
    // as part of the authority. From user:word@name:80 the next steps leave name:80 and then name.
    std::string_view authority = Before(AfterScheme(url), "/?#");
    if (const std::size_t user = authority.rfind('@'); user != std::string_view::npos)
        authority.remove_prefix(user + 1);

    const std::string_view host =
        authority.starts_with('[') ? Before(authority.substr(1), "]") : Before(authority, ":");
    if (host.empty()) throw std::invalid_argument("The address has no host: " + std::string(url));
    return std::string(host);
}

}  // namespace Torvex
