#pragma once

#include "framework/core/services/async_process.h"
#include "game/namespace.h"

namespace Game {

/// The steps of the start sequence that belong to the screens above the game: the 3D stages, which it brings up among
/// the game's systems, and the tips that it loads before the game is entered. The sequence keeps their order and log
/// names; the screens set what each step does as the program starts. A program without screens sets none, and the
/// sequence passes over them.
namespace ScreenStart {

/// The 3D stages that the start brings up.
enum class Stage { Role, Pet, Npc, Rank, ChestDrop, DevilGuide };

/// Starts a stage's system on the shared process, as a system's `Init` does.
using StageInit = Ptr<AsyncProcess> (*)(Ptr<AsyncProcess> process);

void SetStage(Stage stage, StageInit init);
/// Sets what loads the tips of a change of the role's properties.
void SetPreloadTips(void (*preload)());

bool HasStage(Stage stage);
/// A stage that was not set leaves the process as it is.
Ptr<AsyncProcess> InitStage(Stage stage, Ptr<AsyncProcess> process);
void PreloadTips();

}  // namespace ScreenStart

}  // namespace Game
