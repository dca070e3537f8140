#include "framework/core/services/process_state.h"

#include "engine/core/object.h"
#include "engine/scene/scene.h"
#include "framework/core/config/game_config.h"
#include "framework/core/events/async_event_center.h"
#include "framework/core/events/event_kit.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/singleton.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/core/types/enum_cacher.h"
#include "framework/data/db_mgr.h"
#include "framework/data/table_handler.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/panels/message_center.h"
#include "framework/ui/touch_util.h"

namespace Torvex {

void ResetFrameworkState() {
    // The scene goes first, so that its services are disposed while they still answer. The scheduler's tasks run
    // routines that would outlive it.
    Scene::DestroyEverything();
    CoroutineManager::Instance().Dispose();
    TimeUtil::ForgetNetTime();
    TimeTask::ForgetAll();
    SingletonSlot::ForgetAll();
    EventCenter::RemoveAllListeners();
    AsyncEventCenter::RemoveAllListeners();
    MessageCenter::ClearALLMsgListener();
    GameConfig::Unload();
    ResMgr::Forget();
    LabelDownloader::ForgetAll();
    TableHandler::Reset();
    DBMgr::CloseAllDB();
    GameLog::SetEnable(false);
    LocalizationMgr::Forget();
    GuideMgr::Forget();
    EnumCacher::Forget();
    TouchUtil::Forget();
    // What the services held goes now, rather than in the next session's first frame, where it would still answer.
    FreeReleasedObjects();
}

}  // namespace Torvex
