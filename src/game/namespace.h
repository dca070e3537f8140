#pragma once

#include "framework/namespace.h"

/// The game and its screens speak the framework's and the engine's vocabulary without a prefix.
namespace Game {
using namespace Torvex;
}
