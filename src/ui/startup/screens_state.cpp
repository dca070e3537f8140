/*
 * Sets the screens' static fields back one at a time: pointers to null, lists to empty, window
 * marks to false and counters to 0. After that it recycles the battle notices and has the
 * downloaders forget what they hold. A screen that gains another static field of this sort needs a
 * line here, or the next session in the process starts with the old value.
 */
#include "ui/startup/screens_state.h"

#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/fly_bullet_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/entry_washing.h"
#include "ui/character/player_panel.h"
#include "ui/character/pop_player_up_grade.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/popups/pop_player_info.h"
#include "ui/popups/pop_un_lock.h"
#include "ui/showcase/preview_download.h"
#include "ui/summary/player_summary.h"

namespace Game::UI {

void ResetScreensState() {
    PlayerPanelView::staticView = nullptr;
    PlayerPanelView::list.clear();
    PlayerPanelView::meleeWeapon = nullptr;
    PlayerPanelView::backItems.clear();
    PlayerPanelView::backPackItemList.clear();
    BackPackItemPrefab::selectItem = nullptr;
    BackItem::dataList.clear();
    BackItem::selectedBackItem = nullptr;
    BackItem::backItem = nullptr;
    PlayerSummary::list.clear();
    PlayerSummary::playerSummary = nullptr;
    EntryWashing::isOpen = false;
    PopPlayerUpGrade::isUping = false;
    PopPlayerInfo::isPopOpen = false;
    PopUnLock::boxCount = 0;
    BattleLevel_MainStory::curChapterId = 0;
    // The battle's notices wait in queues of their own, which a battle empties only when it starts again or is left.
    BattleMessage::RecycleAll();
    PickUpItem::RecycleAll();
    // Rests at true, unlike the window marks above.
    FlyBulletText::isOk = true;
    ChainedResDownloader::ForgetAll();
    StaticResDownLoader::ForgetListeners();
}

}  // namespace Game::UI
