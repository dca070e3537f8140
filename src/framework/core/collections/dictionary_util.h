#pragma once

#include <map>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

/// Untyped values by name, in the order they were added.
using ValueMap = OrderedMap<std::string, Value>;

namespace DictionaryUtil {

inline ValueMap NewDic() {
    return {};
}

template <class Map>
std::map<typename Map::key_type, typename Map::mapped_type> SortDictionaryByKey(const Map& dict) {
    return {dict.begin(), dict.end()};
}

}  // namespace DictionaryUtil
}  // namespace Torvex
