/*
 * While one is in scope, collects logged errors and hands every other level to the sink it
 * displaced, which the destructor puts back.
 */
#include "support/expected_errors.h"

#include <utility>

namespace Testing {

using Engine::Log::Level;

ExpectedErrors::ExpectedErrors()
    : previous_(Engine::Log::SetSink([this](Level level, std::string_view text) {
          if (level == Level::Error) {
              errors_.emplace_back(text);
          } else {
              previous_(level, text);
          }
      })) {}

ExpectedErrors::~ExpectedErrors() {
    Engine::Log::SetSink(previous_);
}

std::vector<std::string> ExpectedErrors::Take() {
    return std::exchange(errors_, {});
}

}  // namespace Testing
