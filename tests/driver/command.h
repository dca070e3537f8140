#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Driver {

/// The words that follow a command's name.
struct Arguments {
    const std::string& operator[](size_t index) const { return words.at(index); }
    /// Throws when the word is no number.
    float Number(size_t index) const;
    /// Read exactly, as ids of eight digits and more do not fit a float's precision. Throws when the word is no whole
    /// number that fits an int.
    int Integer(size_t index) const;
    /// A number that is not negative, or `fallback` when it was left out.
    float Seconds(size_t index, float fallback = 0) const;

    std::vector<std::string> words;
};

/// A COUNT word of a check: a number, or "N+" for at least N.
struct ExpectedCount {
    explicit ExpectedCount(const std::string& count)
        : atLeast(count.ends_with('+')), wanted(std::stol(atLeast ? count.substr(0, count.size() - 1) : count)) {}

    bool IsMetBy(long found) const { return atLeast ? found >= wanted : found == wanted; }

    bool atLeast;
    long wanted;
};

/// Adds a command to the journeys' language: `const Command kTap("tap NAME", Run);` in any file of commands/. In the
/// usage, "[X]" may be left out and a final "TEXT" or "[TEXT]" takes the rest of the line. A command fails by throwing.
class Command {
public:
    using Action = void (*)(const Arguments& arguments);
    /// What the leg does once the command has run: a command that ends the game's process, as `kill` does, is the last
    /// of its leg.
    enum class Then { NextStep, EndOfLeg };

    Command(std::string usage, Action action, Then then = Then::NextStep);
    Command(const Command&) = delete;

    /// Null when there is none.
    static const Command* Find(std::string_view name);
    /// One line for each command.
    static std::string Usages();

    /// Throws when the text does not fit the usage.
    Arguments ReadArguments(std::string_view text) const;
    void Run(const Arguments& arguments) const { action_(arguments); }
    bool EndsLeg() const { return then_ == Then::EndOfLeg; }

private:
    std::string usage_;
    Action action_;
    Then then_;
};

/// Removes the first word from `text`, and returns it.
std::string TakeWord(std::string_view& text);

}  // namespace Driver
