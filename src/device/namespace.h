#pragma once

#include <string>

#include "engine/core/callback.h"
#include "framework/namespace.h"

/// The bridge to the device's own library: store, adverts, login, analytics and device facts.
namespace SDK {

using namespace Torvex;

/// Takes one of the device's answers, which are all texts.
using Answer = Callback<void(const std::string&)>;

}  // namespace SDK
