#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/services/mono_singleton.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"
#include "ui/showcase/ui3d_models.h"

namespace Torvex {
class CoroutineModel;
class Panel;
class Res;
using IRes = Res;
}  // namespace Torvex

namespace Game {

struct SkinData;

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
    static Ptr<SkinData> SkinRow(int id);
    /// Puts the model at the anchor, at zero offset.
    template <class T>
    static void Place(const Ref<T>& model, const Ref<SceneObject>& anchor) {
        if (model && anchor) TransformEx::SetParentZero(&model->Owner(), anchor);
    }
    template <class Cache>
    static void HideEach(const Cache& cache) {
        for (const auto& [key, model] : cache)
            StageParts::Hide(model);
    }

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

    /// Caches a model made for the key unless one is cached already. The current load's model becomes the current one
    /// of its kind, and tells so; a model of an overtaken load is hidden.
    template <class Key, class Model>
    static bool Keep(std::map<Key, Ref<Model>>& cache, const Key& key, const Ref<Model>& model, Ref<Model>& current,
                     bool isCurrent, PendingAsset& pending) {
        if (!cache.contains(key)) cache[key] = model;
        if (!isCurrent) {
            StageParts::Hide(model);
            return false;
        }
        current = model;
        pending.isMade = true;
        return true;
    }
    /// The same for a stage that keeps the first model of a key only: a later one stays as it is, outside the cache.
    template <class Key, class Model>
    static bool KeepFirst(std::map<Key, Ref<Model>>& cache, const Key& key, const Ref<Model>& model,
                          Ref<Model>& current, bool isCurrent, PendingAsset& pending) {
        if (cache.contains(key)) return false;
        cache[key] = model;
        if (!isCurrent) return false;
        current = model;
        pending.isMade = true;
        return true;
    }

    /// Runs the load in the slot's place, cancelling the one that ran there.
    static Ptr<CoroutineModel> StartLoad(LoadSlot& slot, Routine routine);
    /// Takes the slot's next ticket and runs in its place the load that `load` makes for the slot and that ticket.
    template <class Load>
    static void Request(LoadSlot& slot, Load load) {
        const int ticket = ++slot.ticket;
        StartLoad(slot, load(&slot, ticket));
    }
    static bool IsCurrent(const LoadSlot* slot, int ticket) { return !slot || slot->ticket == ticket; }
    /// Waits for the asset, which the creation step receives whether or not this load is still the current one of its
    /// kind. An asset that the package lacks, or that fails to load, ends the wait, so that the task frees its place
    /// in the scheduler. The answer is dropped once `owner` is gone.
    static Routine AwaitAsset(const Object* owner, std::string assetName, Creation create, LoadSlot* slot, int ticket,
                              Ptr<PendingAsset> pending);
};

/// A stage that outlives its scene and hears, from the first run of its `Init` until it is disposed, the start of a
/// battle's flow (`OnBattleFlowEnter`) and each panel that has finished opening (`OnPanelOpenCallBack`).
template <class Stage>
class UI3DStage : public MonoSingleton<Stage>, public UI3DModelLoads {
public:
    using LoadCallBack = Action;

    // Each returns at once; the callback runs once the model is shown.

    void LoadWeapon(int weaponId, LoadCallBack callBack = nullptr) {
        Request(weaponModel_,
                [&](LoadSlot* slot, int ticket) { return AsStage().LoadWeaponCor(weaponId, callBack, slot, ticket); });
    }
    void LoadMeleeWeapon(int id, LoadCallBack callBack = nullptr) {
        Request(meleeWeaponModel_,
                [&](LoadSlot* slot, int ticket) { return AsStage().LoadMeleeWeaponCor(id, callBack, slot, ticket); });
    }
    void LoadRankCircle(RoleRank rank, LoadCallBack callBack = nullptr) {
        Request(rankCicleModel_,
                [&](LoadSlot* slot, int ticket) { return AsStage().LoadRankCircleCor(rank, callBack, slot, ticket); });
    }

    void OnSingletonInit() override { this->Owner().KeepAcrossScenes(); }
    void OnSingletonDispose() override {
        StopListening(Listeners());
        isListening_ = false;
    }

protected:
    /// The start sequence runs `Init` again after a battle or a return to the title: true only the first time.
    bool ListenOnce() {
        if (std::exchange(isListening_, true)) return false;
        Listen(Listeners());
        return true;
    }

    LoadSlot playerModel_;
    LoadSlot boothModel_;
    LoadSlot weaponModel_;
    LoadSlot meleeWeaponModel_;
    LoadSlot rankCicleModel_;

private:
    Stage& AsStage() { return static_cast<Stage&>(*this); }
    StageListeners Listeners() {
        Stage* stage = &AsStage();
        return {.onBattleFlowEnter = Bind(stage, &Stage::OnBattleFlowEnter),
                .onPanelOpened = Bind(stage, &Stage::OnPanelOpenCallBack)};
    }

    bool isListening_ = false;
};

}  // namespace Game
