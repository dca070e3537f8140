/*
 * Five reward kinds share one template that holds the granted objects and turns them into rows.
 * Building and showing are final there; a kind plugs in private hooks for the list it reads, for
 * making an object from an entry and for making a row from an object. Reward creates the kind,
 * calls InitReward on it, and from then on shows and grants the objects kept in it.
 */
#pragma once

#include <vector>

#include "engine/base/ordered_map.h"
#include "game/items/rewards/reward_base.h"

// The kinds that grant objects. They make their draws once, when the reward is built.

namespace Game {

struct HeadPictureData;
struct PetSkinData;
struct RoleGarnisherData;
struct SkinData;

// The hooks are pure virtual here and so out of reach of the constructor. Building is therefore a
// second step, and `items` stays empty until InitReward has run.
template <class T>
class RandomReward : public RewardBase {
public:
    using RewardBase::RewardBase;

    /// An id that names nothing is left out.
    void InitReward(const RewardInfo& rewardInfo) final;
    /// One row for each id: the sure ones, then the drawn ones.
    ItemShows GetItemShow() const final;
    /// One row for each object.
    ItemShows GetItemShowOnGet() const final;
    // Reward skips a kind without objects when it collects rows, but it still calls that kind's
    // OnGetReward.
    bool IsGetItemShow() const final { return !items.empty(); }

    /// One element for each unit.
    std::vector<Ptr<T>> items;
    /// The same objects by id: those that are sure, and those that were drawn.
    OrderedMap<int, std::vector<Ptr<T>>> dicNormal;
    OrderedMap<int, std::vector<Ptr<T>>> dicRandom;

private:
    // The reference points into `info`, which CreateReward holds as a local, so it must not be
    // kept after InitReward.
    virtual const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const = 0;
    // Takes the whole entry and not just the id, because `args` can carry an enhancement level.
    virtual Ptr<T> GetItemById(const ItemRewardXXX& entry) const = 0;
    virtual Ptr<ItemShow> GetItemShowObj(const Ptr<T>& object, int count, bool isRandomGet) const = 0;
};

// The larger methods have no body in this header, so a new kind needs an explicit instantiation in
// one source file, or it does not link.
extern template class RandomReward<IItemInfo>;
extern template class RandomReward<SkinData>;
extern template class RandomReward<PetSkinData>;
extern template class RandomReward<HeadPictureData>;
extern template class RandomReward<RoleGarnisherData>;

// The skin chest adds `items` to the backpack itself and then grants the reward without this kind,
// so that nothing is added twice.
class ItemReward final : public RandomReward<IItemInfo> {
public:
    using RandomReward::RandomReward;

    void OnGetReward() override;

private:
    const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const override { return info.itemReward; }
    Ptr<IItemInfo> GetItemById(const ItemRewardXXX& entry) const override;
    Ptr<ItemShow> GetItemShowObj(const Ptr<IItemInfo>& item, int count, bool isRandomGet) const override;
};

class SkinReward final : public RandomReward<SkinData> {
public:
    using RandomReward::RandomReward;

    void OnGetReward() override;

private:
    const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const override { return info.skinReward; }
    Ptr<SkinData> GetItemById(const ItemRewardXXX& entry) const override;
    Ptr<ItemShow> GetItemShowObj(const Ptr<SkinData>& skin, int count, bool isRandomGet) const override;
};

class PetSkinReward final : public RandomReward<PetSkinData> {
public:
    using RandomReward::RandomReward;

    void OnGetReward() override;

private:
    const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const override {
        return info.petSkinReward;
    }
    Ptr<PetSkinData> GetItemById(const ItemRewardXXX& entry) const override;
    Ptr<ItemShow> GetItemShowObj(const Ptr<PetSkinData>& skin, int count, bool isRandomGet) const override;
};

class HeadReward final : public RandomReward<HeadPictureData> {
public:
    using RandomReward::RandomReward;

    void OnGetReward() override;

private:
    const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const override { return info.headReward; }
    Ptr<HeadPictureData> GetItemById(const ItemRewardXXX& entry) const override;
    Ptr<ItemShow> GetItemShowObj(const Ptr<HeadPictureData>& picture, int count, bool isRandomGet) const override;
};

class RoleGarnisherReward final : public RandomReward<RoleGarnisherData> {
public:
    using RandomReward::RandomReward;

    void OnGetReward() override;

private:
    const std::vector<XXXRewardInfo>& GetRandomList(const RewardInfo& info) const override {
        return info.roleGarnisherReward;
    }
    Ptr<RoleGarnisherData> GetItemById(const ItemRewardXXX& entry) const override;
    Ptr<ItemShow> GetItemShowObj(const Ptr<RoleGarnisherData>& decoration, int count, bool isRandomGet) const override;
};

}  // namespace Game
