#pragma once

#include <map>

#include "engine/core/routine.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/scene/pickables/pickable_object.h"

namespace Engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Game {

/// Gives a material the first time it is wanted, and the same one after.
class DropMaterials {
public:
    /// Null until it has loaded.
    Ptr<Material> Find(const std::string& name) const;
    bool IsLoading(const std::string& name) const;
    /// Starts loading it unless it is known or on its way. One that fails to load, or does not come in time, is on
    /// its way no more, and the next drop that wants it tries again.
    void Want(const std::string& name);
    /// Knows none, and none on its way: a load that a reset cut off would otherwise be waited for without end.
    void Forget();

private:
    std::map<std::string, Ptr<Material>> matDic_;
    std::vector<std::string> loading_;
    /// Counts the calls of `Forget`, so that a load begun before one answers to nobody.
    int generation_ = 0;
};

/// What every item that a monster drops does: it falls, settles with the glow of its quality, flies to the role and is
/// counted in the battle's results, once.
class MonsterDropBase : public PickableObjectBase {
public:
    static constexpr float kSettleTime = 0.2f;
    static constexpr float kFadeTime = 0.12f;

    PickableItemType pickableItemType() const override { return PickableItemType::Item; }
    void OnReadyPickUp() override;
    std::optional<PickableObjetInfo> OnPickUp() override;

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;

    /// Lets every kind of drop forget its materials, as a new process has none. For a program that runs one session
    /// after another in a single process, such as a test program, between two of them.
    static void ForgetMaterials();

    /// Where the glow hangs; may be empty.
    Ref<SceneObject> effectTrans;
    Ref<ParticleSystem> ps;
    Ref<Renderer> meshRenderer1;
    Ref<Renderer> meshRenderer2;
    Ref<Renderer> meshRenderer3;

protected:
    int triggerDelay() const override { return 1; }
    void OnObjFlyColorFade() override;
    /// Lets it fall, then settles it with its glow, and colours it by quality.
    void Init(int rowId, Ptr<ItemData> row, Vector3 pos, Vector3 angle, int units);

private:
    /// Shared by the drops of its kind.
    DropMaterials& materials() const;
    void ShowGlow();
    void RecycleGlow();
    Routine InitColor(ItemType type);
    void SetTint(float alpha) const;

    Ptr<ItemData> item_;
    Ref<SceneEffect> effect_;
    std::uint64_t effectLoan_ = 0;
    TimerSlot tt_;
    TimerSlot pickUpTT_;
    Ref<Renderer> particleRenderer_;
    /// The results have it; a second pick-up, as at the end of the game, counts nothing.
    bool isCounted_ = false;
};

/// One kind of item drop, of the sub-kind K.
template <class K, class L>
class MonsterDropObject : public MonsterDropBase {
public:
    L& entity() { return static_cast<L&>(*this); }
    Pool& ClassPool() const final { return SafeObjectPool<L>::Instance(); }

    /// Nothing when the item has no row.
    static Ref<L> Allocate(int id, Vector3 pos, Vector3 angle, int count = 1);

    K subType{};
};

class MonsterDropObj_Material final : public MonsterDropObject<MaterialType, MonsterDropObj_Material> {};
class MonsterDropObj_ArmorCore final : public MonsterDropObject<ArmorCoreType, MonsterDropObj_ArmorCore> {};
class MonsterDropObj_Weapon final : public MonsterDropObject<WeaponType, MonsterDropObj_Weapon> {};
class MonsterDropObj_DealChest final : public MonsterDropObject<DealChestType, MonsterDropObj_DealChest> {};
class MonsterDropObj_Consumables final : public MonsterDropObject<ConsumablesType, MonsterDropObj_Consumables> {};

/// The feature that an unlock marker announces.
TORVEX_ENUM(FunctionType, Handbook = 0, HellWay = 1, Challenge = 2, Enhancestone = 3, GoldPig = 4);

/// Announces a feature unlock when the role touches it: one that a dying monster leaves (`isDrop`), or one that a level
/// of the main mode places, shown only until that level has been passed.
class UnlockDrop final : public Component {
public:
    FunctionType type = FunctionType::Handbook;
    bool isDrop = false;

protected:
    void OnStarted() override;
    void OnTriggerEnter(Collider& other) override;
};

/// A gold goblin's coin: it pays the role once on its first touch, and flies to it.
class KlokDrop final : public SceneEffect {
public:
    void SetData(int value) { gold = value; }

    void OnAllocate() override;
    void OnRecycled() override;

    int gold = 0;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    Ptr<FollowTween> followTween_;
    bool isPaid_ = false;
};

}  // namespace Game
