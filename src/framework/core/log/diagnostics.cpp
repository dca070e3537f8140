/*
 * Small developer aids: turning a pointer into text, running a Python script as a child program,
 * and timing a repeated call. They share no state and can be called in any order; the timing
 * result goes through GameLog, so it appears in the log while that is switched on.
 */
#include "framework/core/log/diagnostics.h"

#include <fmt/core.h>

#include <chrono>
#include <iomanip>
#include <sstream>

#include "engine/io/process.h"
#include "framework/core/log/game_log.h"

namespace Torvex {

std::string MemoryEx::GetMemoryAddress(const void* o) {
    // The cast to an integer lets the X format apply: a pointer value of 255 gives "0xFF".
    return fmt::format("0x{0:X}", reinterpret_cast<std::uintptr_t>(o));
}

std::string MemoryEx::PrintReferenceTypeObjectAddress(const void* o) {
    return GetMemoryAddress(o);
}

void PythonScriptRunner::RunPythonScript(const std::string& scriptPath, std::string_view arguments) {
    // A path that begins with "-" must not be taken for an option.
    std::vector<std::string> command{"python", scriptPath.starts_with('-') ? "./" + scriptPath : scriptPath};
    std::istringstream words{std::string(arguments)};
    // std::quoted keeps a double-quoted run together and drops its quotes, so the text a "b c"
    // gives the two arguments a and b c.
    for (std::string word; words >> std::quoted(word);) {
        command.push_back(word);
    }
    RunProgram(command);
    Log::Info("Python Script Done");
}

void CSharpExtension::ProfilerTest(int count, const std::function<void()>& e) {
    // A steady clock cannot jump when the system time is set. A count of zero or less calls
    // nothing and logs a time near zero.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        e();
    }
    GameLog::Log(std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace Torvex
