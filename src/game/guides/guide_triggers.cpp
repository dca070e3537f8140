/*
 * Starts guides from game events: a trigger parses its argument string in `Init`, subscribes, and
 * sets `IsTrigger` when an event meets its condition. `PanelOpenTrigger` and `LevelEnterTrigger`
 * own the shared subscriptions and pass events to the virtual `OnPanelOpen` and `OnEnterLevel`.
 * The classes derived from `PanelOpenTrigger` share parsers for the screen, mode and level parts.
 * Two triggers also listen for guides that stop, so they can fire without a screen opening.
 * Nothing here sets `IsTrigger` back to false.
 */
#include "game/guides/guide_triggers.h"

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/role_enums.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

// Guide that `GuideTrigger_PetGuide` requires in addition to its own predecessor.
constexpr int kPetGuidePredecessor = 401;
constexpr int kUpgradeGuide = 402;

/// Part `index` of "a|b|c"; empty when it is missing.
std::string PartOf(const std::string& args, std::size_t index) {
    const std::vector<std::string> parts = Split(args, '|');
    return index < parts.size() ? parts[index] : std::string();
}

// A level without a player row counts as not cleared.
bool IsLevelCleared(int levelId) {
    const Ptr<PlayerLevelData> row = LevelSystem::Instance().GetPlayerLevelData(levelId);
    return row && row->isPass;
}

std::string FirstArgument(const Args& args) {
    return args.empty() ? std::string() : args.front().ToString();
}

}  // namespace

void PanelOpenTrigger::ListenToPanels() {
    // `exchange` returns the old flag, so a second call leaves here and the listener is added
    // once.
    if (std::exchange(isListening_, true)) return;
    UIMgr::AddOnPanelOpenStartListener(Bind(this, &PanelOpenTrigger::OnPanelOpenStart));
}

void PanelOpenTrigger::Dispose() {
    // Does nothing unless `ListenToPanels` ran before, so disposing twice, or without `Init`, is
    // harmless.
    if (!std::exchange(isListening_, false)) return;
    UIMgr::RemoveOnPanelOpenStartListener(Bind(this, &PanelOpenTrigger::OnPanelOpenStart));
}

void PanelOpenTrigger::OnPanelOpenStart(Panel& panel, const Args& args) {
    OnPanelOpen(ToEnum<UIName>(panel.panelInfo.name), args);
}

void ScreenOpenTrigger::Init(const std::string& args) {
    uiName = ToEnum<UIName>(args);
    ListenToPanels();
}

// "Main|x" gives screen `Main` and mode "x"; "Main" alone leaves the mode empty.
void ScreenModeTrigger::Init(const std::string& args) {
    ScreenOpenTrigger::Init(PartOf(args, 0));
    mode = PartOf(args, 1);
}

void ScreenLevelTrigger::Init(const std::string& args) {
    ScreenOpenTrigger::Init(PartOf(args, 0));
    levelId = ToInt(PartOf(args, 1));
}

void LevelEnterTrigger::ListenToLevels() {
    if (std::exchange(isListening_, true)) return;
    EventCenter::AddListener(EventType::Battle, EventID::EnterLevel, Bind(this, &LevelEnterTrigger::OnLevelEntered));
}

void LevelEnterTrigger::Dispose() {
    if (!std::exchange(isListening_, false)) return;
    EventCenter::RemoveListener(EventType::Battle, EventID::EnterLevel, Bind(this, &LevelEnterTrigger::OnLevelEntered));
}

void LevelEnterTrigger::OnLevelEntered(int id) {
    OnEnterLevel(id);
}

void GuideTrigger_CompleteGuide::Init(const std::string& args) {
    // Subscribes to screens as well, so the trigger has two ways to fire.
    ScreenOpenTrigger::Init(args);
    GuideMgr::onGuidStop.Add(Bind(this, &GuideTrigger_CompleteGuide::OnGuideStop));
}

void GuideTrigger_CompleteGuide::Dispose() {
    GuideMgr::onGuidStop.Remove(Bind(this, &GuideTrigger_CompleteGuide::OnGuideStop));
    // This override hides the inherited `Dispose`, so without this call the panel listener would
    // stay subscribed.
    PanelOpenTrigger::Dispose();
}

void GuideTrigger_CompleteGuide::OnGuideStop(int id) {
    // The stopping guide is not yet done by the engine's count.
    if (id == OwnerGuide->preID) IsTrigger = true;
}

// Covers a predecessor that had already stopped before this trigger subscribed, when `OnGuideStop`
// has nothing left to hear.
void GuideTrigger_CompleteGuide::OnPanelOpen(UIName panel, const Args&) {
    if (panel == uiName && IsPreGuideDone()) IsTrigger = true;
}

void GuideTrigger_EnterLevel::Init(const std::string& args) {
    level = ToInt(args);
    ListenToLevels();
}

void GuideTrigger_EnterLevel::OnEnterLevel(int id) {
    if (id == level && IsPreGuideDone()) IsTrigger = true;
}

void GuideTrigger_EnterMode::Init(const std::string& args) {
    guideMode = args;
    ListenToLevels();
}

void GuideTrigger_EnterMode::OnEnterLevel(int) {
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    // The argument is compared as text, so it must spell the mode exactly as `EnumName` does. The
    // null test comes first because there may be no current mode.
    if (mode && EnumName(mode->battleMode()) == guideMode && IsPreGuideDone()) IsTrigger = true;
}

void GuideTrigger_FirstClearance::OnPanelOpen(UIName panel, const Args&) {
    if (panel == uiName && IsLevelCleared(levelId) && IsPreGuideDone()) IsTrigger = true;
}

void GuideTrigger_GetStarBox::OnPanelOpen(UIName panel, const Args& args) {
    // `FirstArgument` turns an empty list into an empty string, so without the `empty` test a
    // screen opened with no arguments would match a trigger whose mode is empty.
    if (args.empty() || panel != uiName || !IsPreGuideDone() || FirstArgument(args) != mode) return;
    const PlayerSystem& player = PlayerSystem::Instance();
    const int limit = DataSystem::GetConfigTable<CommonData>()->First()->mainStarLimit;
    // Each box already taken uses up `limit` stars. With a limit of 30 and 75 stars, one box taken
    // leaves 45, which is enough; two taken leave 15, which is not.
    if (player.starCount() - limit * player.getStarBoxCount() >= limit) IsTrigger = true;
}

void GuideTrigger_GoToNextArea::OnPanelOpen(UIName panel, const Args&) {
    // The rank must be exactly `Hero`; a different rank on either side of it does not match.
    if (panel == uiName && IsPreGuideDone() && PlayerSystem::Instance().rank() == RoleRank::Hero) IsTrigger = true;
}

void GuideTrigger_PanelOpen::OnPanelOpen(UIName panel, const Args&) {
    if (panel == uiName && IsPreGuideDone()) IsTrigger = true;
}

// The argument string is ignored: the guide and the screen are fixed in the handlers below.
void GuideTrigger_PanelOpend::Init(const std::string&) {
    GuideMgr::onGuidStop.Add(Bind(this, &GuideTrigger_PanelOpend::OnGuideStop));
    ListenToPanels();
}

void GuideTrigger_PanelOpend::Dispose() {
    GuideMgr::onGuidStop.Remove(Bind(this, &GuideTrigger_PanelOpend::OnGuideStop));
    PanelOpenTrigger::Dispose();
}

void GuideTrigger_PanelOpend::OnGuideStop(int id) {
    // Fires as soon as that guide stops, without asking `IsPreGuideDone`; the screen route below
    // does ask.
    if (id == kUpgradeGuide) IsTrigger = true;
}

void GuideTrigger_PanelOpend::OnPanelOpen(UIName panel, const Args&) {
    if (panel == UIName::Main && IsPreGuideDone() && GuideMgr::IsGuideDone(kUpgradeGuide)) IsTrigger = true;
}

void GuideTrigger_PanelOpenEnterMode::OnPanelOpen(UIName panel, const Args& args) {
    if (!args.empty() && panel == uiName && IsPreGuideDone() && FirstArgument(args) == mode) IsTrigger = true;
}

void GuideTrigger_PanelOpenUnlockMode::OnPanelOpen(UIName panel, const Args&) {
    // The row must be for this mode, with `value1` equal to "1"; an empty `value5` is treated like
    // "0". The lookup runs for every screen that opens, before the screen is compared.
    const Ptr<PlayerCacheData> row = PlayerCacheData::GetItem([this](const PlayerCacheData& data) {
        return data.type == PlayerCacheType::BattleModeCache && data.value1 == "1" && data.key == mode &&
               (data.value5.empty() || data.value5 == "0");
    });
    if (row && panel == uiName && IsPreGuideDone()) IsTrigger = true;
}

void GuideTrigger_PetGuide::OnPanelOpen(UIName panel, const Args&) {
    if (panel == uiName && IsPreGuideDone() && GuideMgr::IsGuideDone(kPetGuidePredecessor)) IsTrigger = true;
}

void CustomGuide_ReName::Init(const std::string& args) {
    // The base reads parts 0 and 1 and ignores the rest, so it can take the whole string.
    // "Main|12|0" gives level 12 and count 0.
    ScreenLevelTrigger::Init(args);
    count = ToInt(PartOf(args, 2));
}

void CustomGuide_ReName::OnPanelOpen(UIName panel, const Args&) {
    // The rename count must be equal, not merely reached: with `count` 0 the guide no longer fires
    // after the first rename.
    if (panel == uiName && IsLevelCleared(levelId) && IsPreGuideDone() &&
        PlayerSystem::Instance().reNameCount() == count) {
        IsTrigger = true;
    }
}

// Each line repeats the direct base that the header declares, so a class given another base there
// needs its line changed here too.
TORVEX_TYPE(PanelOpenTrigger, GuideTrigger);
TORVEX_TYPE(ScreenOpenTrigger, PanelOpenTrigger);
TORVEX_TYPE(ScreenModeTrigger, ScreenOpenTrigger);
TORVEX_TYPE(ScreenLevelTrigger, ScreenOpenTrigger);
TORVEX_TYPE(LevelEnterTrigger, GuideTrigger);
TORVEX_TYPE(GuideTrigger_CompleteGuide, ScreenOpenTrigger);
TORVEX_TYPE(GuideTrigger_EnterLevel, LevelEnterTrigger);
TORVEX_TYPE(GuideTrigger_EnterMode, LevelEnterTrigger);
TORVEX_TYPE(GuideTrigger_FirstClearance, ScreenLevelTrigger);
TORVEX_TYPE(GuideTrigger_GetStarBox, ScreenModeTrigger);
TORVEX_TYPE(GuideTrigger_GoToNextArea, ScreenOpenTrigger);
TORVEX_TYPE(GuideTrigger_PanelOpen, ScreenOpenTrigger);
TORVEX_TYPE(GuideTrigger_PanelOpend, PanelOpenTrigger);
TORVEX_TYPE(GuideTrigger_PanelOpenEnterMode, ScreenModeTrigger);
TORVEX_TYPE(GuideTrigger_PanelOpenUnlockMode, ScreenModeTrigger);
TORVEX_TYPE(GuideTrigger_PetGuide, ScreenOpenTrigger);
TORVEX_TYPE(CustomGuide_ReName, ScreenLevelTrigger);

}  // namespace Game
