#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Game {
class IItemInfo;
}

namespace Game::UI {

class EntryWashing;
class WeaponShow;

/// The detail of an owned item: one body by kind, with the tables the bodies share.
class PopItemInfo final : public PopPanel {
public:
    Ref<WeaponShow> weaponShow;
    Ref<EntryWashing> entryWashing;
    Ref<SceneObject> alloyObj;
    /// The normal colour of a level that the player meets, and of the labels of buttons that cannot be pressed.
    Color nomroColor{1, 1, 1, 1};
    Color cantSelectBtnColor{0.58f, 0.63f, 0.7f, 1};
    /// Keys by `Quality` and by `ItemType` minus 1.
    std::vector<std::string> qualityList;
    std::vector<std::string> typeLIst;
    /// Where the coin of a sale starts on the player's screen: at the question's answer, or at once.
    Vector2 beginTrans1;
    Vector2 beginTrans2;
};

}  // namespace Game::UI
