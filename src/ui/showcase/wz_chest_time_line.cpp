/*
 * Plays the opening of a chest by switching prepared scene objects on and off. OnPlay gives the
 * chest camera its render texture, then takes the chest's row from the first argument and passes
 * it on to choose a model and a glow. The particles are not started from there: showing an item
 * triggers its OnEnabled, which plays them or starts a timer. OnStop hides the items again, and
 * hiding one stops its timer through OnDisabled.
 */
#include "ui/showcase/wz_chest_time_line.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/config/shop_data.h"

namespace Game {

TORVEX_TYPE(WzChestTimeLine_Item, Component, dealChestType, quality, effects, delay);
TORVEX_STRUCT(WzChestTimeLineMode, chapter, coreModes, weaponModes);
TORVEX_TYPE(WzChestTimeLine, TimeLineObject, wzChestTimeLineModes, ziEffects, chengEffects, chestCamera, chestImage);

namespace {

constexpr char kRenderTexture[] = "WzChestTimeLine";
constexpr int kTextureWidth = 1200;
constexpr int kTextureHeight = 800;

void ShowAll(const std::vector<Ref<WzChestTimeLine_Item>>& items, bool isShow) {
    for (const Ref<WzChestTimeLine_Item>& item : items) {
        if (item) item->Owner().SetActive(isShow);
    }
}

/// Shows the items of that quality, and hides the others.
void ShowQuality(const std::vector<Ref<WzChestTimeLine_Item>>& items, Quality quality) {
    for (const Ref<WzChestTimeLine_Item>& item : items) {
        if (item) item->Owner().SetActive(item->quality == quality);
    }
}

}  // namespace

// The effect objects are switched on straight away even when the playing itself has to wait for
// the delay.
void WzChestTimeLine_Item::OnEnabled() {
    for (const Ref<ParticleSystem>& effect : effects) {
        if (effect) effect->Owner().SetActive(true);
    }
    // With a delay of 0.5 the effects play half a second after the item is shown; with 0 or -1
    // they play within this call.
    if (delay > 0) {
        tt = TimeTask::Allocate(delay, 1)->AddEndListener(Bind(this, &WzChestTimeLine_Item::PlayEffects)).Start();
    } else {
        PlayEffects();
    }
}

// The timer is moved out of `tt` before it is stopped, so the field is already null while Stop
// runs and a second disabling finds nothing to stop.
void WzChestTimeLine_Item::OnDisabled() {
    if (const Ptr<TimeTask> timer = std::exchange(tt, nullptr)) timer->Stop();
}

void WzChestTimeLine_Item::PlayEffects() {
    for (const Ref<ParticleSystem>& effect : effects) {
        if (!effect) continue;
        for (const Ref<ParticleSystem>& part : effect->Owner().GetComponentsInChildren<ParticleSystem>()) {
            part->Play();
        }
    }
}

void WzChestTimeLineMode::ShowMode() const {
    ShowAll(coreModes, true);
    ShowAll(weaponModes, true);
}

void WzChestTimeLineMode::HideMode() const {
    ShowAll(coreModes, false);
    ShowAll(weaponModes, false);
}

std::string WzChestTimeLine::timeLineType() const {
    return EnumName(TimeLineType::TBOX);
}

// The camera is set up before the row is checked, so the picture is wired to the texture even when
// no chest is given.
void WzChestTimeLine::OnPlay(const Args& args) {
    TimeLineObject::OnPlay(args);
    if (chestCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, chestCamera, kTextureWidth, kTextureHeight, 0,
                                                {chestImage});
    }
    // Anything but a chest's row shows neither a model nor a glow.
    const Ptr<DealChestData> info = args.empty() ? nullptr : args.front().As<Ptr<DealChestData>>();
    if (!info) return;
    ShowMode(info);
    ShowEffect(info);
}

void WzChestTimeLine::ShowMode(const Ptr<DealChestData>& info) {
    const auto entry = std::ranges::find(wzChestTimeLineModes, info->chapter, &WzChestTimeLineMode::chapter);
    // A chapter without models shows the glow alone.
    if (entry == wzChestTimeLineModes.end()) return;

    // An Orange Core chest shows the chapter's Orange core models and hides its other core models
    // and all its weapon models. Other kinds change nothing.
    switch (info->type) {
        case DealChestType::Core:
            ShowQuality(entry->coreModes, info->quality);
            ShowAll(entry->weaponModes, false);
            break;
        case DealChestType::Weapon:
            ShowAll(entry->coreModes, false);
            ShowQuality(entry->weaponModes, info->quality);
            break;
        default:
            break;
    }
}

void WzChestTimeLine::ShowEffect(const Ptr<DealChestData>& info) {
    // Pink has to leave first, since the test below would put it in one of the two glow groups.
    if (info->quality == Quality::Pink) return;

    const bool isBright = info->quality >= Quality::Orange;
    ShowAll(ziEffects, !isBright);
    ShowAll(chengEffects, isBright);
}

void WzChestTimeLine::OnStop(TimelineDirector& director) {
    TimeLineObject::OnStop(director);
    // Goes through all chapters, so the one that was played need not be remembered.
    for (const WzChestTimeLineMode& entry : wzChestTimeLineModes) {
        entry.HideMode();
    }
    ShowAll(ziEffects, false);
    ShowAll(chengEffects, false);
}

}  // namespace Game
