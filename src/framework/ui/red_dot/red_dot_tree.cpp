/*
 * Makes the condition object of each red dot from its class name, files it under that name, and
 * switches the dot's image by its answers. A refresh by key runs from the registry to the
 * conditions, on to their items, and from each item to its parent keys, so a change climbs to the
 * dots above.
 */
#include "framework/ui/red_dot/red_dot_tree.h"

#include <map>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "framework/core/types/type_util.h"

namespace Torvex {

TORVEX_TYPE(RedDotItem, Component, className, parent, redImage);
TORVEX_TYPE(RedDotKey, Component, key);

void RedDotObj::UpdateRed() {
    if (redDotItem) redDotItem->UpdateRed();
}

void RedDotItem::OnCreated() {
    if (const Ref<Button> button = Owner().GetComponentInChildren<Button>(Search::IncludeInactive))
        button->onClick.Add(Bind(this, &RedDotItem::OnClick));

    redDotObj_ = TypeUtil::CreateInstance<RedDotObj>("Game", "Game." + className);
    if (!redDotObj_) return;
    redDotObj_->redDotItem = this;
    RedDotTree::AddObj(className, redDotObj_);
}

void RedDotItem::UpdateRed() {
    // Parents that lead back here would refresh each other without end.
    if (std::exchange(isRefreshing_, true)) return;

    RunGuarded(this, [this] {
        redImage->Owner().SetActive(redDotObj_ && redDotObj_->baseCondition() && redDotObj_->IsRed());
    });
    // Parents are refreshed whether or not this dot changed.
    for (const std::string& key : parent) {
        RedDotTree::UpdateRedDot(key);
    }
    isRefreshing_ = false;
}

void RedDotItem::OnClick() {
    // A click counts only while the dot is showing; the refresh after it asks the condition again,
    // which may have just changed.
    if (!redDotObj_ || !redImage->Owner().IsActive()) return;
    redDotObj_->OnClick(*this);
    UpdateRed();
}

namespace RedDotTree {
namespace {

std::map<std::string, std::vector<Ref<RedDotObj>>, std::less<>> dic;

}  // namespace

void AddObj(const std::string& key, Ref<RedDotObj> obj) {
    // References to destroyed conditions are swept out here and in GetObj. Items that share a
    // class name share one list.
    std::erase_if(dic[key], std::logical_not());
    dic[key].push_back(obj);
}

std::vector<Ref<RedDotObj>> GetObj(std::string_view key) {
    const auto found = dic.find(key);
    if (found == dic.end()) return {};

    std::erase_if(found->second, std::logical_not());
    return found->second;
}

void UpdateRedDot(std::string_view key) {
    // The loop walks a copy, because a refresh can come back to GetObj for the same key and erase
    // from the stored list.
    for (const Ref<RedDotObj>& obj : GetObj(key)) {
        obj->UpdateRed();
    }
}

}  // namespace RedDotTree
}  // namespace Torvex
