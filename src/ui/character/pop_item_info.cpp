#include "ui/character/pop_item_info.h"

#include "engine/core/reflection.h"
#include "ui/character/entry_washing.h"
#include "ui/character/weapon_show.h"

namespace Game::UI {

TORVEX_TYPE(PopItemInfo, PopPanel, weaponShow, entryWashing, alloyObj, nomroColor, cantSelectBtnColor, qualityList,
            typeLIst, beginTrans1, beginTrans2);

}  // namespace Game::UI
