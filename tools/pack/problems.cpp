/*
 * Keeps a list of problems without duplicates, turns thrown errors into entries of it, and reports
 * clashing names there.
 */
#include "pack/problems.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace Pack {
namespace {

/// Whether it begins as "some/file.ext:12" does.
bool NamesALine(std::string_view message) {
    const size_t colon = message.find(':');
    return colon < message.find(' ') && colon + 1 < message.size() &&
           std::isdigit(static_cast<unsigned char>(message[colon + 1]));
}

}  // namespace

void Problems::Add(std::string_view location, std::string_view problem) {
    Add(fmt::format("{}: {}", location, problem));
}

void Problems::Add(std::string message) {
    if (std::ranges::count(messages_, message) == 0) messages_.push_back(std::move(message));
}

// Catches `std::exception` and what derives from it; anything else passes on to the caller.
bool Problems::Guard(std::string_view location, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        const std::string_view message = error.what();
        // An error such as "a.txt:12: bad" keeps its own place, while "it is no JSON" gets
        // `location` put in front.
        if (NamesALine(message) || message.starts_with(location)) {
            Add(std::string(message));
        } else {
            Add(location, message);
        }
        return false;
    }
}

bool UniqueNames::Claim(const std::string& name, const std::string& location) {
    // A refused claim leaves the first location in place, so a third claim is told of the first as
    // well.
    const auto [first, isNew] = locations_.emplace(name, location);
    if (!isNew) problems_.Add(location, fmt::format("the {} '{}' is already at {}", kind_, name, first->second));
    return isNew;
}

}  // namespace Pack
