/*
 * Keeps scene objects and the battle's post effects in step with the player's settings. The
 * components that follow a setting subscribe to `onSetChanged` when they are created, apply the
 * current settings once, and then react to their own items alone. Depth of field works
 * differently: callers open and close it, and the setting only decides whether an opening takes
 * effect.
 */
#include "game/startup/quality_objects.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/render/lighting.h"
#include "framework/core/log/game_log.h"
#include "game/startup/setting_system.h"

namespace Game {

TORVEX_TYPE(QualityObject, Component, gameQuality);
TORVEX_TYPE(PlayerLight, QualityObject);
TORVEX_TYPE(QualitySetingObject, Component);
TORVEX_TYPE(QualitySetingInBattle, QualitySetingObject);
TORVEX_TYPE(OcclusionDynamic, Component, isAllowOcclusionWhenDynamic);

namespace {

constexpr float kCloseUpBlurStart = 3;
constexpr float kCloseUpBlurEnd = 4;
constexpr float kFarBlurEnd = 800;
constexpr float kClosingSeconds = 0.2f;

GameSettingData& Settings() {
    return SettingSystem::Instance().settingData;
}

}  // namespace

void QualityObject::OnCreated() {
    // Subscribes even when the object starts hidden, since a hidden one must hear of the change
    // that shows it.
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &QualityObject::OnSetChanged));
    Owner().SetActive(IsShow());
}

void QualityObject::OnSetChanged(Game::SettingItem item) {
    // `PlayerLight` answers to `RealTimeLight` alone, yet follows preset changes too, because
    // `SettingSystem::InitQuality` raises that item for each new preset.
    if (item == SettingItem()) Owner().SetActive(IsShow());
}

bool QualityObject::IsListed(GameQuality preset) const {
    return std::ranges::find(gameQuality, preset) != gameQuality.end();
}

bool QualityObject::IsShow() const {
    // An empty list is only logged; `IsListed` then finds nothing and the object stays hidden.
    if (gameQuality.empty()) GameLog::LogError("QualityObject 没有配置gameQuality选项");
    if (Settings().curGameQualityType != GameQuality::Custom) return IsListed(Settings().curGameQualityType);
    // The cast needs `EffectQuality` and `GameQuality` to give matching levels the same numbers.
    return IsListed(static_cast<GameQuality>(Settings().Custom().effectQuality));
}

bool PlayerLight::IsShow() const {
    if (gameQuality.empty()) GameLog::LogError("PlayerLight 没有配置画质选项");
    if (Settings().curGameQualityType != GameQuality::Custom) return IsListed(Settings().curGameQualityType);
    return IsListed(Settings().Custom().isRealTimeLighting ? GameQuality::High : GameQuality::Performance);
}

void QualitySetingInBattle::OnCreated() {
    volume_ = Owner().GetComponent<PostEffects>();
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &QualitySetingInBattle::OnSetChanged));
    volume_->bloom = Settings().isGlow;
    volume_->depthOfField = false;
}

void QualitySetingInBattle::OnSetChanged(SettingItem item) {
    if (item == SettingItem::Glow || item == SettingItem::Quality) volume_->bloom = Settings().isGlow;
}

void QualitySetingInBattle::OpenDepthOfField() {
    if (!Settings().isDepthOfField) return;
    // A closing still under way would go on moving `blurEnd` and finally switch off the effect
    // opened here.
    Tweens::Kill(closing_);
    volume_->blurStart = kCloseUpBlurStart;
    volume_->blurEnd = kCloseUpBlurEnd;
    volume_->depthOfField = true;
}

void QualitySetingInBattle::CloseDepthOfField() {
    // Asks the effect and not the setting, so a blur that is open can still be closed after the
    // player turns the setting off.
    if (!volume_->depthOfField) return;
    Tweens::Kill(closing_);
    closing_ = Tweens::Field(*volume_, &PostEffects::blurEnd, kFarBlurEnd, kClosingSeconds);
    // The effect stays on while `blurEnd` moves from 4 to 800 over 0.2 seconds, so the blur
    // recedes instead of vanishing at once.
    closing_->OnComplete(Bind(this, [this] { volume_->depthOfField = false; }));
}

}  // namespace Game
