#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "game/namespace.h"

namespace Torvex {
class CoroutineModel;
class Panel;
class Res;
using IRes = Res;
}  // namespace Torvex

namespace Game {

/// What the 3D stages share to load their models: the names that the models are packed under, each followed by "_"
/// and the row's own name, and the one running load of each kind. A request of a kind takes a new ticket and cancels
/// the running load; a load that was overtaken still makes its model when its asset arrives, but only caches it,
/// hidden.
class UI3DModelLoads {
public:
    static constexpr char RolePre[] = "UI3DRole";
    static constexpr char Booth[] = "UI3DBooth";
    static constexpr char WeaponPre[] = "UI3DWeapon";
    static constexpr char MeleeWeaponPre[] = "UI3DMeleeWeapon_RoleWeapon";
    static constexpr char RankCirclePre[] = "UI3D_RankCircle";
    static constexpr char PetPre[] = "UI3DPet";

    /// What a stage hears: the start of a battle's flow, and each panel that has finished opening.
    struct StageListeners {
        Action onBattleFlowEnter;
        Callback<void(Panel& panel, const Args& args)> onPanelOpened;
    };
    static void Listen(const StageListeners& listeners);
    static void StopListening(const StageListeners& listeners);

protected:
    /// The running load of one kind; a load whose ticket is no longer the slot's was overtaken.
    struct LoadSlot {
        Ptr<CoroutineModel> task;
        int ticket = 0;
    };
    /// An asset that a load waits for. It outlives the wait, so that a load that was overtaken still makes its model.
    struct PendingAsset final : Object {
        bool isDone = false;
        /// A model was made and became the current one of its kind.
        bool isMade = false;
    };
    /// Makes the model of an arrived asset; `isCurrent` is false for a load that was overtaken meanwhile.
    using Creation = Callback<void(Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending)>;

    /// Runs the load in the slot's place, cancelling the one that ran there.
    static Ptr<CoroutineModel> StartLoad(LoadSlot& slot, Routine routine);
    static bool IsCurrent(const LoadSlot* slot, int ticket) { return !slot || slot->ticket == ticket; }
    /// Waits for the asset, which the creation step receives whether or not this load is still the current one of its
    /// kind. An asset that the package lacks, or that fails to load, ends the wait, so that the task frees its place
    /// in the scheduler. The answer is dropped once `owner` is gone.
    static Routine AwaitAsset(const Object* owner, std::string assetName, Creation create, LoadSlot* slot, int ticket,
                              Ptr<PendingAsset> pending);
};

}  // namespace Game
