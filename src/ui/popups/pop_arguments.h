#pragma once

#include "engine/core/value.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Game::UI {

/// The open argument at that position, or null when the opener gave fewer.
inline Value ArgumentAt(const Args& args, size_t index) {
    return index < args.size() ? args[index] : Value();
}

/// The reward rows of an argument that holds a list of them; none for anything else.
inline ItemShows RowsOf(const Value& list) {
    ItemShows rows;
    if (!list.Is<Args>()) return rows;
    for (const Value& row : list.As<Args>()) {
        if (const auto show = row.As<Ptr<ItemShow>>()) rows.push_back(show);
    }
    return rows;
}

}  // namespace Game::UI
