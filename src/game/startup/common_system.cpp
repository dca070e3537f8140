/*
 * Takes the first `CommonData` row for all to share; the configuration database must be open by
 * then.
 */
#include "game/startup/common_system.h"

#include "game/data/data_system.h"

namespace Game {

Ptr<AsyncProcess> CommonSystem::Init(Ptr<AsyncProcess> process) {
    commonData = DataSystem::GetConfigTable<CommonData>()->First();
    process->SetCompelete(true);
    return process;
}

}  // namespace Game
