#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Pack {

/// What is wrong with the content. Packing goes on after a problem, so that one run reports them all.
class Problems {
public:
    /// `location` is "file:line", or a file alone. The same problem is kept once.
    void Add(std::string_view location, std::string_view problem);
    /// For a message that has its location in front.
    void Add(std::string message);

    /// Records what `step` throws, at `location` unless the error names a place of its own. False when it threw.
    bool Guard(std::string_view location, const std::function<void()>& step);

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

/// Names of one kind, each of which may be defined only once.
class UniqueNames {
public:
    UniqueNames(std::string kind, Problems& problems) : kind_(std::move(kind)), problems_(problems) {}

    /// False, with a problem that gives both places, when the name is taken.
    bool Claim(const std::string& name, const std::string& location);

private:
    std::string kind_;
    Problems& problems_;
    std::map<std::string, std::string> locations_;
};

}  // namespace Pack
