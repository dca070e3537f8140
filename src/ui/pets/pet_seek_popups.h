#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/pet_data.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class ADItem;
class Pet;
class Reward;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class PopSeek;
class RewardList;

/// One area that a pet can be sent to explore: its name, description, picture and time, what it gives, and a lock
/// while the player's level cap is below the area.
class ExploringlyPrefab final : public PrefabPoolable<ExploringlyPrefab> {
public:
    static constexpr char kPoolName[] = "ExploringlyPrefab";

    static Ref<ExploringlyPrefab> Allocate(std::string_view name = kPoolName);

    /// Under `trans`, at its origin.
    void ShowPrefab(const Ref<SceneObject>& trans);
    void ShowPrefabInit(const Ptr<Pet>& pet, const Ptr<PetSeekData>& petSeekData, const Ref<PopSeek>& seekItem,
                        const Ptr<Reward>& showReward);
    /// Hours within the day, minutes and seconds.
    void SetTime(int time);
    void OnSeekBtnShow();
    void OnSeekBtnBtn();

    Ref<Image> typeImage;
    Ref<Text> infoText;
    Ref<Button> seekBtn;
    Ref<Text> nameText;
    Ref<Text> timeText;
    Ref<Text> lockText;
    Ref<Button> lockBtn;
    std::vector<Ref<ItemPrefab>> itemPrefabs;

    Ref<PopSeek> seek;
    Ptr<PetSeekData> petSeekDatas;
    Ptr<Pet> petItem;

private:
    void OnCreated() override;
};

/// The areas open to the player, one row each, for the pet of the opening. {the Pet, or none}.
class PopSeek final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    void SeekPrefabUpdate();
    void OnCloseBtn();

    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    Ref<SceneObject> typePrefabTrans;
    /// The row template, which names the rows' pool.
    std::string exploringly = ExploringlyPrefab::kPoolName;

    std::vector<Ref<ExploringlyPrefab>> exploringlyPrefabs;
    Ptr<Pet> petItem;

private:
    void OnOpen(const Args& args) override;
};

/// The patrol window of one exploring pet: how long it has been out, what it earns an hour, what it has found, and
/// the fast reward for soul fragments, a month card or an advert. {the Pet}. Callback 0 runs when it closes.
class PopPetSeek final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    void SetText();
    void SetSeekTask();
    void SetGoldSeekTask();
    void SetItemShow();

    Ref<SceneObject> seekObj;
    Ref<SceneObject> fastSeekObj;
    Ref<SceneObject> fullEffectObj;
    Ref<SceneObject> fullEffectObj2;
    Ref<Text> titleText;
    Ref<Text> seekTime;
    Ref<Text> goldText;
    Ref<Text> expText;
    Ref<Text> taskText;
    Ref<Text> needGoldText;
    Ref<Text> limiteText;
    Ref<Text> goldBtnText;
    Ref<SceneObject> goldObj;
    Ref<Image> outLine;
    Color grayOutLineColor;
    Color yellowOutLineColor;
    std::string graySpr;
    std::string yellowSpr;
    /// The collect button's picture, which takes one of the two sprites.
    Ref<Image> getBtnImage;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ref<Button> getBtn;
    Ref<Button> fastBtn;
    Ref<Button> adBtn;
    Ref<Button> fastGetBtn;
    Ref<Button> infoBtn;
    /// The icons of the patrol's finds and of the fast reward; each gives back only its own.
    Ref<RewardList> trans1;
    Ref<RewardList> trans2;

    Ptr<Pet> pet;
    Ptr<PetSeekRewardData> petSeekRewardData;
    ItemShows itemShows1;
    ItemShows itemShows2;
    Ptr<TimeTask> seekTask;
    Ptr<TimeTask> goldSeedTask;
    Ptr<ADItem> adItem;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowClock(double elapsedSeconds);
    void ShowFull();
    void OnGetBtn();
    void OnFastBtn();
    void OnLeaveFast();
    void OnFastGetBtn();
    void OnAdBtn();
    void OnInfoBtn();
    void OnFastRewarded(const ItemShows& rows);
    void StopTasks();

    bool isClockFull_ = false;
};

}  // namespace Game::UI
