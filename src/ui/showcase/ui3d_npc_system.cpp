/*
 * Switches the stage of two characters on and off, following the panel that has just finished
 * opening. Each opening first hides the whole stage, and the cases for the tasks and the shop then
 * show it again with one character and without the other. The first set-up registers the
 * listeners, and disposal removes them and clears the flag, so that a later set-up registers them
 * again.
 */
#include "ui/showcase/ui3d_npc_system.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_models.h"

namespace Game {

using StageParts::Hide;
using StageParts::Show;

TORVEX_TYPE(UI3DNpcSystem, MonoSingletonBase, ui3DMode, npcCarl, npcLight, carCamera, lightCamera);

Ptr<AsyncProcess> UI3DNpcSystem::Init(Ptr<AsyncProcess> process) {
    // The start sequence runs again after each battle; the subscriptions are made once.
    if (!std::exchange(isListening_, true)) {
        UIMgr::AddOnPanelOpenEndListener(Bind(this, &UI3DNpcSystem::OnPanelOpenCallBack));
        EventCenter::AddListener(EventType::Battle, EventID::BattleFlowEnter,
                                 Bind(this, &UI3DNpcSystem::OnBattleFlowEnter));
    }
    // Outside the guard, so that a set-up after a battle also starts with neither character shown.
    Hide(npcCarl);
    Hide(npcLight);
    return MonoSingletonBase::Init(std::move(process));
}

void UI3DNpcSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
}

void UI3DNpcSystem::OnSingletonDispose() {
    UIMgr::RemoveOnPanelOpenEndListener(Bind(this, &UI3DNpcSystem::OnPanelOpenCallBack));
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter,
                                Bind(this, &UI3DNpcSystem::OnBattleFlowEnter));
    isListening_ = false;
}

void UI3DNpcSystem::OnPanelOpenCallBack(Panel& panel, const Args& /*args*/) {
    // Done before the switch, so that a panel without a case needs no step of its own: the stage
    // just stays hidden.
    Hide(ui3DMode);
    switch (TypeCastEx::ToEnum<UIName>(panel.panelInfo.name)) {
        case UIName::Task:
            Show(ui3DMode);
            if (npcLight) npcLight->DoNpcIdle(UIName::Task);
            Show(npcLight);
            Hide(npcCarl);
            break;
        case UIName::Deal:
            // Put out at each opening, since an earlier visit to the shop may have left it on.
            Hide(carCamera);
            if (npcCarl) npcCarl->DoNpcIdle(UIName::Deal);
            Show(ui3DMode);
            Show(npcCarl);
            Hide(npcLight);
            break;
        default:
            break;
    }
}

void UI3DNpcSystem::OnBattleFlowEnter() {
    Hide(ui3DMode);
}

}  // namespace Game
