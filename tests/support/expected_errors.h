#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace Testing {

/// Any error in the log fails the test, unless one of these is in scope to collect it.
class ExpectedErrors {
public:
    ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ~ExpectedErrors();

    /// The errors since the last call.
    std::vector<std::string> Take();

private:
    std::vector<std::string> errors_;
    Engine::Log::Sink previous_;
};

}  // namespace Testing
