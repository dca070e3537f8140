#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/pet_data.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
}  // namespace Engine

namespace Game {
class IItemInfo;
class LeftPetInfoShow;
class Pet;
}  // namespace Game

namespace Game::UI {

class PlayerPetSkin;

/// One skin of the list: its name, price and picture, and whether the pet wears it, the player owns it, or it is the
/// one chosen.
class PetSkinPrefab final : public PrefabPoolable<PetSkinPrefab>, public IRedDotKey {
public:
    static constexpr char kPoolName[] = "PetSkinPrefab";

    static Ref<PetSkinPrefab> Allocate(std::string_view name = kPoolName);
    std::string redKey() const override;

    void Init(const Ptr<Pet>& pet, const Ref<SceneObject>& trans, const Ptr<PetSkinData>& petSkinData,
              const Ref<PlayerPetSkin>& petSkin, const Ref<LeftPetInfoShow>& leftPetInfoShow);
    void SetIconShow();
    /// Shows the skin on the model and chooses it.
    void OnPreviewBtn();
    void OnSelect();
    void OnBuyBtn();
    void YesBtn();
    void IsBuy(bool isOk);

    Ref<Text> nameText;
    Ref<Text> countText;
    Ref<Image> icon;
    Ref<Text> equipedText;
    Ref<Image> selectIcon;
    Ref<Image> buyImage;
    Ref<Button> previewBtn;

    Ptr<PetSkinData> petSkinData;
    Ptr<Pet> pet;
    Ref<PlayerPetSkin> petSkin;
    std::vector<Ref<PetSkinPrefab>> petSkinPrefabs;
    bool isSelect = false;
    Ref<LeftPetInfoShow> leftPetInfoShow;

private:
    void OnCreated() override;
};

/// The skins of the chosen pet's kind: preview one on the model, buy it with soul fragments or in the mall, and wear
/// one that the player owns.
class PlayerPetSkin final : public Component {
public:
    void Init(const Ptr<Pet>& pet, PetModel petModel, const Ref<LeftPetInfoShow>& leftPetInfoShow);
    void InitPrefab();
    void SetSelectId(const Ptr<PetSkinData>& selectData);
    void SetItemShow();
    void SetInfoShow();
    void SetText();
    const std::vector<Ref<PetSkinPrefab>>& GetPrefabList() const { return petSkinPrefabs; }
    /// Shows that skin on the pet's model.
    void Preview(const Ptr<PetSkinData>& skin) const;

    Ref<SceneObject> prefabTrans;
    /// The cell template, which names the cells' pool.
    std::string petSkinPrefab = PetSkinPrefab::kPoolName;
    Ref<Button> equipBtn;
    Ref<Button> buyBtn;
    Ref<Text> buyText;
    Ref<ScrollBar> scrollbar;
    Ref<Text> skinName;
    Ref<Text> skinDesc;
    Ref<Text> rewardText;
    Ref<Image> rewardIcon;
    Ref<Button> rewardBtn;
    std::vector<Ref<Image>> images;
    std::vector<Ref<Text>> nameTexts;
    std::vector<Ref<Text>> countTexts;

    Ptr<IItemInfo> itemInfo;
    Ptr<PetSkinData> curSkinData;
    std::vector<Ref<PetSkinPrefab>> petSkinPrefabs;
    std::vector<Ptr<PetSkinData>> petSkinDatas;
    Ptr<Pet> pet;
    Ref<LeftPetInfoShow> leftPetInfoShow;

private:
    void OnCreated() override;
    void OnBuyBtn();
    void OnEquipBtn();
    void OnDNAInfoBtn();
};

}  // namespace Game::UI
