/*
 * Adds typed versions of the text requests, which parse the reply body as JSON into a T. The
 * blocking pair lets both transfer and parse errors reach the caller, while the asynchronous pair
 * passes through ReadWhenDone, which logs a parse error and still completes.
 */
#pragma once

#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"

/// The forms of HttpHelper that read the reply as a record: `co_await HttpHelper::GetAsync<Status>(...)`.
namespace Torvex::HttpHelper {

/// A failed request or an unreadable reply yields the zero value.
template <class T>
Ptr<Reply<Entity<T>>> ReadWhenDone(const Ptr<Reply<std::string>>& text) {
    const auto record = New<Reply<Entity<T>>>();
    text->Then(Unowned([record](const std::string& reply) {
        // Value-initialised before the parse: when ToEntity throws, the assignment does not happen
        // and this zero value is what the waiting caller receives.
        Entity<T> entity{};
        try {
            // Only JsonError is caught; an exception of another type leaves the callback without
            // completing the record.
            entity = JsonExtends::ToEntity<T>(reply);
        } catch (const JsonError& error) {
            GameLog::LogWarning(error.what());
        }
        record->Complete(std::move(entity));
    }));
    return record;
}

template <class T>
Entity<T> Get(std::string_view url, std::string_view contentType, int timeOut, const HttpHeaders& headers = {}) {
    // The inner call names no T, and T cannot be deduced from the arguments, so it picks the text
    // version and does not recurse. A JsonError passes to the caller here.
    return JsonExtends::ToEntity<T>(Get(url, contentType, timeOut, headers));
}

template <class T>
Entity<T> Post(std::string_view url, std::string_view postData, std::string_view contentType, int timeOut,
               const HttpHeaders& headers = {}) {
    return JsonExtends::ToEntity<T>(Post(url, postData, contentType, timeOut, headers));
}

template <class T>
Ptr<Reply<Entity<T>>> GetAsync(std::string_view url, std::string_view contentType, int timeOut,
                               const HttpHeaders& headers = {}) {
    return ReadWhenDone<T>(GetAsync(url, contentType, timeOut, headers));
}

template <class T>
Ptr<Reply<Entity<T>>> PostAsync(std::string_view url, std::string_view postData, std::string_view contentType,
                                int timeOut, const HttpHeaders& headers = {}) {
    return ReadWhenDone<T>(PostAsync(url, postData, contentType, timeOut, headers));
}

}  // namespace Torvex::HttpHelper
