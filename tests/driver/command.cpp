/*
 * Keeps the commands of the journeys' language by name and cuts the rest of a line into the words
 * they read. Constructing a Command registers it; Find then gets it by name, ReadArguments fits
 * the text to its usage, and the Arguments readers convert a word only when asked, throwing on a
 * bad one.
 */
#include "driver/command.h"

#include <fmt/core.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Driver {
namespace {

// Built at the first call, since commands are constants of other files and may be constructed
// before this file's own.
std::map<std::string, const Command*, std::less<>>& Commands() {
    static std::map<std::string, const Command*, std::less<>> commands;
    return commands;
}

}  // namespace

float Arguments::Number(size_t index) const {
    const std::optional<float> number = Engine::ParseFloat(words.at(index));
    if (!number || !std::isfinite(*number)) throw std::invalid_argument(fmt::format("'{}' is no number", words[index]));
    return *number;
}

int Arguments::Integer(size_t index) const {
    const std::optional<int> number = Engine::ParseInt(words.at(index));
    if (!number) throw std::invalid_argument(fmt::format("'{}' is no whole number", words[index]));
    return *number;
}

float Arguments::Seconds(size_t index, float fallback) const {
    const float seconds = index < words.size() ? Number(index) : fallback;
    if (seconds < 0) throw std::invalid_argument("a time cannot be negative");
    return seconds;
}

Command::Command(std::string usage, Action action, Then then) : usage_(std::move(usage)), action_(action), then_(then) {
    // Without a space, as in "rank-up", the whole usage is the name. The map keeps a bare pointer,
    // so a command must outlive its use.
    Commands()[usage_.substr(0, usage_.find(' '))] = this;
}

const Command* Command::Find(std::string_view name) {
    const auto found = Commands().find(name);
    return found == Commands().end() ? nullptr : found->second;
}

std::string Command::Usages() {
    std::string usages;
    for (const auto& [name, command] : Commands()) {
        usages += fmt::format("  {}\n", command->usage_);
    }
    return usages;
}

Arguments Command::ReadArguments(std::string_view text) const {
    std::string_view parameters = usage_;
    TakeWord(parameters);

    Arguments arguments;
    while (!parameters.empty() && !text.empty()) {
        const std::string parameter = TakeWord(parameters);
        const bool takesRest = parameter == "TEXT" || parameter == "[TEXT]";
        arguments.words.push_back(takesRest ? std::string(std::exchange(text, {})) : TakeWord(text));
    }
    // Checking the first parameter left is enough when optional ones come last: "tap Play" leaves
    // [SECONDS] and passes, "drag card 120" leaves DY and throws.
    const bool lacksSome = !parameters.empty() && !parameters.starts_with('[');
    if (lacksSome || !text.empty()) throw std::invalid_argument("expected: " + usage_);
    return arguments;
}

// Blanks after the word go too: "Play  2" returns "Play" and leaves "2".
std::string TakeWord(std::string_view& text) {
    const std::string_view word = text.substr(0, text.find_first_of(" \t"));
    text = Engine::Trim(text.substr(word.size()));
    return std::string(word);
}

}  // namespace Driver
