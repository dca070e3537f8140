/*
 * Turns a script into legs of steps, looking up each command and reading its arguments before
 * anything is played. Files that play other files recurse with one shared list of legs, and each
 * step goes to the last leg in it. A restart inside a played file therefore also holds for the
 * lines after the "play" that named it.
 */
#include "driver/journey.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/io/files.h"

namespace Driver {
namespace {

using namespace Engine;

std::string_view WithoutComment(std::string_view line) {
    line = Trim(line);
    // Without a match `find` gives npos and the line stays whole: "a b # c" becomes "a b", while
    // "a b#c" is kept.
    return line.starts_with('#') ? "" : Trim(line.substr(0, line.find(" # ")));
}

Step ReadStep(std::string_view text, const std::string& source) {
    try {
        const Command* command = Command::Find(TakeWord(text));
        if (!command) throw std::invalid_argument("there is no such command");
        return {source, command, command->ReadArguments(text)};
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("{}: {}", source, error.what()));
    }
}

}  // namespace

namespace {

/// Throws for a step that would never be played, as it follows one that ends the leg.
void AddStep(Leg& leg, Step step) {
    // A restart lifts this check, since the new leg has no steps yet.
    if (!leg.steps.empty() && leg.steps.back().command->EndsLeg()) {
        throw std::invalid_argument(
            fmt::format("{}: no step is played after {} until a restart", step.source, leg.steps.back().source));
    }
    leg.steps.push_back(std::move(step));
}

/// Appends the file's steps to the legs; "play FILE" plays another file's steps there, relative to this one.
void ReadInto(const std::filesystem::path& file, std::vector<Leg>& legs, int depth) {
    // The first file has depth 0, so eight nested plays pass and a ninth throws, which ends a
    // cycle of files.
    if (depth > 8) throw std::invalid_argument(fmt::format("{}: the files play each other", file.string()));
    int lineNumber = 0;
    for (const std::string& line : Files::ReadLines(file)) {
        ++lineNumber;
        std::string_view text = WithoutComment(line);
        if (text == "restart" || text == "restart offline") {
            legs.push_back({.isOffline = text == "restart offline"});
        } else if (text.starts_with("play ")) {
            text.remove_prefix(5);
            ReadInto(file.parent_path() / std::filesystem::path(Trim(text)), legs, depth + 1);
        } else if (!text.empty()) {
            AddStep(legs.back(), ReadStep(text, fmt::format("{}:{}: {}", file.string(), lineNumber, text)));
        }
    }
}

}  // namespace

std::vector<Leg> ReadJourney(const std::filesystem::path& file) {
    // Starts with one leg, so that `legs.back()` exists before any restart.
    std::vector<Leg> legs(1);
    ReadInto(file, legs, 0);
    return legs;
}

}  // namespace Driver
