#pragma once

namespace Engine {}

/// The framework speaks the engine's vocabulary without a prefix.
namespace Torvex {
using namespace Engine;
}
