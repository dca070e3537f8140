#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/namespace.h"

namespace Torvex {

namespace MemoryEx {

/// "0x" and upper-case hexadecimal digits.
std::string GetMemoryAddress(const void* o);
std::string PrintReferenceTypeObjectAddress(const void* o);

}  // namespace MemoryEx

namespace PythonScriptRunner {

/// Runs the script to its end, without a shell, and discards its output. `arguments` is split at blanks outside double
/// quotes. Throws IoError when the interpreter cannot be started.
void RunPythonScript(const std::string& scriptPath, std::string_view arguments);

}  // namespace PythonScriptRunner

namespace CSharpExtension {

/// Logs the seconds that `count` calls take.
void ProfilerTest(int count, const std::function<void()>& e);

}  // namespace CSharpExtension
}  // namespace Torvex
