#pragma once

#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

class IItemInfo;
class ItemShow;

/// Groups a list in which each element is one unit. The ids keep the order in which they first occur.
namespace WzExtension {

OrderedMap<int, std::vector<Ptr<IItemInfo>>> ToDicByIIteminfos(const std::vector<Ptr<IItemInfo>>& itemInfos);
OrderedMap<int, int> ToCountsById(const std::vector<Ptr<IItemInfo>>& itemInfos);
std::vector<Ptr<ItemShow>> ToItemShowListByIIteminfos(const std::vector<Ptr<IItemInfo>>& itemInfos);

}  // namespace WzExtension
}  // namespace Game
