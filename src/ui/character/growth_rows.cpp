#include "ui/character/growth_rows.h"

#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {

TORVEX_TYPE(PlayerUpGradeItemPrefab, Component, nameText, countText, itemPrefab, satisfyColor, dissatisfyColor);

void PlayerUpGradeItemPrefab::Init(const Ptr<IItemInfo>& item, int count, int itemId, PopName /*pop*/,
                                   const Ref<PopPanel>& popPanel, Hint hint) {
    nameText->SetText(ToLocalizationText(item->name()));
    nameText->color = ItemSystem::GetColorByQuality(item->quality());
    needCount = count;
    haveItemCount = BackPackSystem::Instance().GetItemCountById(itemId);
    countText->SetText(Format("{0}/{1}", haveItemCount, needCount));
    countText->color = haveItemCount < needCount ? dissatisfyColor : satisfyColor;
    itemPrefab->InitItem(item, hint);
    itemPrefab->SetPop(popPanel);
}

void PlayerUpGradeItemPrefab::SetTrans(const Ref<SceneObject>& trans) {
    Owner().SetParent(trans);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
}

}  // namespace Game::UI
