/*
 * Drives two pooled icons of the battle panel, one for a running buff and one for an equipment
 * effect and its cool-down. A BuffItem counts down on the buff's own time task: Init subscribes to
 * it, and Detach has to undo that before the buff reference changes or is dropped. An EffectItem
 * runs its own cool-down timer and rebuilds its texts when the language switches. On a tap both
 * hand their name and description to the panel, together with the icon's place on the screen.
 */
#include "ui/battle/widgets/buff_icons.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/role/buffs/buff.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/character/entry_text.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

Vector2 ScreenPointOf(const Component& widget) {
    const Ref<UIRect> rect = widget.Owner().GetComponent<UIRect>();
    return rect ? rect->ScreenRect().Center() : Vector2(0);
}

void PlaceUnder(SceneObject& object, const Ref<SceneObject>& parent) {
    object.SetParent(parent, Keep::Local);
    object.SetLocalPosition(Vector3(0));
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));
}

}  // namespace

TORVEX_TYPE(BuffItem, Component, bg, icon, cdIcon, cdTime, layers, btn, desc, buffColor, debuffColor);
TORVEX_TYPE(EffectItem, Component, icon, cdIcon, cdTime, btn, descObj, hideTime);

// Buffs

Ref<BuffItem> BuffItem::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<BuffItem>(name);
}

void BuffItem::OnCreated() {
    btn->onClick.Add(Bind(this, &BuffItem::ShowDesc));
}

// StopTask hides the time text, and recycling goes through StopTask, so a reused icon has to show
// it again here.
void BuffItem::OnAllocate() {
    PrefabPoolable::OnAllocate();
    if (cdIcon) cdIcon->fillAmount = 0;
    Show(cdTime);
    Hide(desc);
}

void BuffItem::Init(const Ptr<Buff>& newBuff, const Ref<SceneObject>& trans, const Ref<BattlePanelView>& panel,
                    bool player) {
    // Must come before the new buff is stored: Detach unsubscribes from whatever buff the member
    // still holds.
    Detach();
    buff = newBuff;
    view = panel;
    isPlayer = player;
    isShow = true;
    PlaceUnder(Owner(), trans);
    icon->sprite = buff->GetIcon();
    // Every sub-type other than Buff gets the debuff colour.
    bg->color = buff->data->subType != BuffSubType::Buff ? debuffColor : buffColor;
    if (buff->timeTask) buff->timeTask->onUpdate.Add(Bind(this, &BuffItem::OnBuffTick));
}

void BuffItem::OnBuffTick(TimeTask& timer) {
    if (!cdIcon) return;
    // The fill grows as time runs out: a LeftPercent of 0.25 gives 0.75. The seconds are rounded
    // up, so 2.1 shows as 3.
    cdIcon->fillAmount = 1 - timer.LeftPercent();
    cdTime->SetText(std::to_string(static_cast<int>(std::ceil(timer.currentTime))));
}

void BuffItem::RefreashLayer() {
    // A single layer shows no number; the count appears from 2 up.
    layers->SetText(buff->curLayers >= 2 ? std::to_string(buff->curLayers) : "");
    Show(Owner());
    isShow = true;
}

// The numbers in the text come from args, split at underscores. With showWay set, a lone value or
// the second of two becomes a percentage: "0.5" gives a = 50, and "3_0.5" gives a = 3, b = 50.
// Without it both stay as written. indexLayer then picks the one that grows with the stack, so an
// indexLayer of 2 with three layers turns that b into 150.
void BuffItem::ShowDesc() {
    const BuffData& data = *buff->data;
    const std::vector<std::string> values = Split(data.args, '_');
    float a = values.empty() ? 0.0f : TypeCastEx::ToFloat(values[0]);
    float b = 0;
    const float second = values.size() >= 2 ? TypeCastEx::ToFloat(values[1]) : 0.0f;
    if (data.showWay) {
        if (values.size() >= 2) {
            b = second * 100;
        } else {
            a *= 100;
        }
    } else {
        b = second;
    }
    const auto stack = static_cast<float>(buff->curLayers);
    if (data.indexLayer == 2) b *= stack;
    if (data.indexLayer == 1) a *= stack;

    nameText = Format("{0}:", ToLocalizationText(data.name));
    descText = ToLocalizationTextFormat(data.descWithsymbol, a, b, 0.0f);
    // The texts are stored even when there is no panel to show them.
    if (!view) return;
    const Vector2 point = ScreenPointOf(*this);
    view->SetBuffOrEffectShow(point.x, point.y, nameText, descText, false, isPlayer, data.ID);
}

void BuffItem::Detach() {
    if (buff && buff->timeTask) buff->timeTask->onUpdate.Remove(Bind(this, &BuffItem::OnBuffTick));
}

void BuffItem::StopTask() {
    Hide(Owner());
    // The buff's own timer runs on: it ends the buff, and the icon only showed it.
    Detach();
    Hide(cdTime);
    cdTime->SetText("");
    layers->SetText("");
    if (cdIcon) cdIcon->fillAmount = 0;
    isShow = false;
}

bool BuffItem::DoRecycle() {
    Hide(Owner());
    isShow = false;
    descShowTT_.Stop();
    // Has to run while buff is still set, since Detach reaches the timer through it.
    StopTask();
    buff = nullptr;
    return PrefabPoolable::DoRecycle();
}

// Equipment effects

Ref<EffectItem> EffectItem::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<EffectItem>(name);
}

void EffectItem::OnCreated() {
    btn->onClick.Add(Bind(this, &EffectItem::OnBtn));
    // Once for the icon's life, however often it is set up.
    EventCenter::AddListener(EventType::Battle, EventID::SwitchLanguage, Bind(this, &EffectItem::MakeTexts));
}

void EffectItem::OnDestroyed() {
    EventCenter::RemoveListener(EventType::Battle, EventID::SwitchLanguage, Bind(this, &EffectItem::MakeTexts));
    PrefabPoolable::OnDestroyed();
}

void EffectItem::OnAllocate() {
    PrefabPoolable::OnAllocate();
    Hide(descObj);
}

void EffectItem::OnRemoved() {
    // The callbacks of both timers touch this icon's widgets, so they stop before the base class
    // handles the removal.
    cdTask_.Stop();
    descTask_.Stop();
    PrefabPoolable::OnRemoved();
}

void EffectItem::Init(const Ptr<EntryData>& data, const Ref<BattlePanelView>& panel) {
    entryData = data;
    view = panel;
    icon->sprite = UICache::GetSprite(entryData->icon);
    MakeTexts();
    ResetShow();
}

void EffectItem::MakeTexts() {
    // The language listener is there from creation on, so a switch can come before the first Init,
    // when there is no entry yet.
    if (!entryData) return;
    desc = EntryDescription(*entryData);
    nameStr = ToLocalizationText(entryData->name);
}

void EffectItem::SetTrans(const Ref<SceneObject>& trans) {
    PlaceUnder(Owner(), trans);
}

void EffectItem::ShowCdRunning() {
    if (!entryData) return;
    // Without a cool-down no timer starts: cdIcon stays full, with no number, until something
    // calls ResetShow.
    if (entryData->cd <= 0) {
        cdIcon->fillAmount = 1;
        cdTime->SetText("");
        return;
    }
    TimeTask& timer = cdTask_.Start(entryData->cd, Bind(this, &EffectItem::ResetShow));
    timer.AddRunningListener(Bind(this, [this](TimeTask& running) {
        // The other way round from BuffItem: the fill starts full and drains with the time left,
        // and the timer's end calls ResetShow.
        cdIcon->fillAmount = running.LeftPercent();
        cdTime->SetText(std::to_string(static_cast<int>(std::ceil(running.currentTime))));
    }));
}

void EffectItem::ResetShow() {
    cdIcon->fillAmount = 0;
    cdTime->SetText("");
}

void EffectItem::OnBtn() {
    if (!view || !entryData) return;
    const Vector2 point = ScreenPointOf(*this);
    view->SetBuffOrEffectShow(point.x, point.y, nameStr, desc, false, true, entryData->ID);
}

void EffectItem::SelfeCloseDec() {
    // The sound plays at once, while the description stays for another hideTime seconds.
    AudioSystem::PlayAudio("us_tanwu");
    descTask_.Start(hideTime, Bind(this, [this] { Hide(descObj); }));
}

}  // namespace Game::UI
