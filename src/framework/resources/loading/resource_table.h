#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/namespace.h"

namespace Torvex {

/// From a resource's name with its suffix to its address: the content of "ResData.json".
using ResourceTable = std::map<std::string, std::string>;

/// Names each address by the kind of its file. A template below a folder "scenes" is a scene.
ResourceTable BuildResourceTable(const std::vector<std::string>& addresses);

}  // namespace Torvex
