/*
 * Takes a battle's scene from loading to clearing up. Once the scene is loaded, its mechanisms,
 * fog zones and event objects are collected, and the level's organs and NPC are created from the
 * level data. A restart resets all of these together with the shared flags in BattleMediation,
 * which other controllers read to learn of a win or an end. The end of a play hides the fog and
 * remembers which zones it hid, so that the next restart can bring back exactly those. Leaving
 * notifies the objects first, then a coroutine recycles and destroys them and loads the lobby.
 */
#include "game/battle/controllers/battle_scene_ctrl.h"

#include "engine/render/lighting.h"
#include "engine/scene/scene.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/audio/musice.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/resources/loading/scene_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/main_scene_camera.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/battle/plot_npc.h"
#include "game/scene/machines/interactive_object.h"
#include "game/scene/machines/organ_object.h"
#include "game/scene/machines/show_on_event_obj.h"
#include "game/scene/triggers/fog_zone.h"
#include "game/services/account/account_system.h"
#include "game/startup/game_entry.h"

namespace Game {
namespace {

constexpr float kLobbyLoadDelay = 0.2f;
constexpr float kLoadingFadeSeconds = 0.25f;

/// Passes over those that have been destroyed in the fight.
template <class T, class Operation>
void TellEach(const std::vector<Ref<T>>& objects, Operation operation) {
    for (const Ref<T>& object : objects) {
        // std::invoke accepts a member function as well as a lambda that takes the object, and the
        // callers use both.
        if (object) std::invoke(operation, *object);
    }
}

void DestroyBattleObjects() {
    CommonSceneObjects& common = CommonSceneObjects::Instance();
    for (const Ref<SceneObject>& container :
         {common.MEffectTrans(), common.MTimeLineTrans(), common.MSoundTrans(), common.MTempMemoryTrans()}) {
        common.DeleteGameObject(container);
    }
    GameSceneObjects::Instance().DeleteAllGameObject();
}

void OnLobbyLoaded(SceneRes& scene) {
    // The loading panel stays up until the lobby is there, then closes over a quarter of a second.
    UIMgr::UILoading().Close(kLoadingFadeSeconds);
    GameLog::LogFormat("{0} 加载完成", SceneName::Scene_Main);
    MainSceneCamera::LendToBlur();
}

}  // namespace

void BattleSceneCtrl::OnReady() {
    BeginReady();
    SafeObjectPool<Musice>::Instance().Clear();
    // The objects of the scene can be searched for only after loading, so the rest of the
    // preparation waits in OnSceneLoaded.
    SceneMgr::LoadScene(level->sceneName)->SetComeplete(Bind(this, [this](SceneRes&) { OnSceneLoaded(); })).StartLoad();
}

void BattleSceneCtrl::OnSceneLoaded() {
    // Inactive objects are included, as those switched off in the scene must get their resets and
    // end calls too.
    interactiveObjects_ = Scene::FindComponents<InteractiveObject>(Search::IncludeInactive);
    fogZones_ = Scene::FindComponents<SceneTriggerItem_FogEffect>(Search::IncludeInactive);
    showOnEventObjs_ = Scene::FindComponents<ShowOnEventObj>(Search::IncludeInactive);
    LoadOragan();
    LoadNPC();
    // Read before any play has ended, because OnGameEnd turns the fog off and a later reading
    // would lose the scene's own setting.
    isFog_ = Atmosphere::Current().fog;
    ReadyDone(true);
    LogReadyTime("场景加载");
}

void BattleSceneCtrl::LoadOragan() {
    organObjects_.clear();
    // The organs of all nodes are created up front, not when their node is entered.
    for (const Ptr<NodeInfo>& node : level->nodeDatas) {
        for (const OrganInfo& organ : node->organDatas) {
            organObjects_.push_back(OrganObject::Allocate(organ.type, LevelText::ToVector(organ.pos),
                                                          LevelText::ToVector(organ.angle), organ.args));
        }
    }
}

void BattleSceneCtrl::LoadNPC() {
    // npc stays null for a level without a plot, and may be null if instantiation yields nothing;
    // OnRestart therefore tests it.
    npc = nullptr;
    if (!level->plotInfo) return;

    npc = ResKitExstensions::Instantiate<PlotNpc>(
        ResMgr::LoadSync("PlotNpc_" + level->plotInfo->npcModel, ResSuffix::prefab));
    if (npc) npc->Init(level->plotInfo);
}

void BattleSceneCtrl::OnRestart() {
    // These flags are shared and outlive a play. A leftover isRealWin, for instance, would stop
    // the ball timer of a duel at its first ball.
    BattleMediation::isRealWin = false;
    BattleMediation::isGameEnd = false;
    BattleMediation::isTryPopGiftPackOnBattleResult = false;
    BattleMediation::isExitBattle = false;
    BattleMediation::isRoleDieAndDefeat = false;

    TellEach(interactiveObjects_, &InteractiveObject::OnBattleRestart);
    ResetFog();
    TellEach(showOnEventObjs_, &ShowOnEventObj::Reset);
    TellEach(organObjects_, &OrganObject::Reset);
    if (npc) npc->Restart();
    RestartDone(true);
}

void BattleSceneCtrl::ResetFog() {
    // Brings back fog only in a scene that had it when loaded.
    if (isFog_) Atmosphere::Current().fog = true;
    // Only zones that OnGameEnd switched off are switched on; a zone that was already inactive
    // then remains so.
    TellEach(hiddenFogZones_, [](SceneTriggerItem_FogEffect& zone) { zone.Owner().SetActive(true); });
    hiddenFogZones_.clear();
    if (!level->isUseDefaultFog) return;

    TellEach(fogZones_, [this](SceneTriggerItem_FogEffect& zone) {
        // The level stores its fog as text: a colour whose parts are joined by underscores, and
        // the start and end as numbers.
        zone.ModifyDefaultConfig(StringEx::ToColor(level->fogDColor, '_'), ToFloat(level->fogStart),
                                 ToFloat(level->fogEnd));
    });
}

void BattleSceneCtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    // A win of any earlier node sets this to false; just the last node makes it a real win.
    BattleMediation::isRealWin = node->isLastNode;
}

void BattleSceneCtrl::OnGameEnd(BattleResult result) {
    TellEach(fogZones_, [this](SceneTriggerItem_FogEffect& zone) {
        // The zone has to be noted before it is switched off. If one of three zones is already
        // inactive, two are noted; a second call finds none active and adds nothing.
        if (zone.Owner().IsActive()) hiddenFogZones_.push_back(zone);
        zone.Owner().SetActive(false);
    });
    if (isFog_) Atmosphere::Current().fog = false;
    BattleMediation::isGameEnd = true;
    BattleMediation::battleResult = result;
}

void BattleSceneCtrl::OnExit() {
    // The objects are told while they still exist; WaitClear recycles and destroys them
    // afterwards.
    TellEach(interactiveObjects_, &InteractiveObject::OnGameEnd);
    TellEach(organObjects_, &IOrganObject::OnGameEnd);
    TellEach(showOnEventObjs_, &ShowOnEventObj::Dispose);

    // It starts once the other controllers have left the battle too.
    CoroutineMgr::CreatCoroutine(WaitClear());
}

Routine BattleSceneCtrl::WaitClear() {
    BattleMediation::isExitBattle = true;
    BattleMediation::isGameEnd = false;
    // The base class's exit is called here and not in OnExit, so it belongs to the delayed
    // clearing.
    BattleCtrl::OnExit();
    // The exchange empties the member first, so the controller keeps no references to organs that
    // are back in their pool.
    IPoolableExtension::RecycleAllItem(std::exchange(organObjects_, {}));

    GameLog::Log("BattleSceneCtrl--->>>等待清理战场中...");
    DestroyBattleObjects();
    GameLog::Log("BattleSceneCtrl--->>>清理战场结束");

    AccountSystem::Instance().TryUpdateAccountVersion();
    // The lobby begins to load only after this initialisation has finished and the short delay has
    // passed.
    co_await GameEntry::DoInitOtherSystem(level->ID);
    co_await WaitForSeconds(kLobbyLoadDelay);
    SceneMgr::LoadScene(SceneName::Scene_Main)->SetComeplete(OnLobbyLoaded).StartLoad();
}

}  // namespace Game
