#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {
class PopPanel;
}

namespace Game {
class IItemInfo;
}

namespace Game::UI {

class ItemPrefab;

/// One cost line of a growth step: the item, and the count owned against the count needed.
class PlayerUpGradeItemPrefab final : public Component {
public:
    /// `pop` names the window that lists the row; the item's pop-up opened from the icon knows `popPanel` beneath it.
    void Init(const Ptr<IItemInfo>& item, int count, int itemId, PopName pop, const Ref<PopPanel>& popPanel, Hint hint);
    void SetTrans(const Ref<SceneObject>& trans);

    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<ItemPrefab> itemPrefab;
    Color satisfyColor{1, 1, 1, 1};
    Color dissatisfyColor{0.9f, 0.28f, 0.3f, 1};

    int needCount = 0;
    int haveItemCount = 0;
};

}  // namespace Game::UI
