#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/pet_data.h"
#include "game/data/properties/pet_property.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class GridLayout;
class Image;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class Pet;
}

namespace Game::UI {

class PlayerLevelUPPrefab;

/// The figures of a pet that grew with its new level, before and after. {the figures before, after, the pet}.
/// Callback 0 runs whenever it closes.
class PopPetLevelUp final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> levelText;
    Ref<GridLayout> grid;
    std::vector<Ref<PlayerLevelUPPrefab>> playerLevelUPPrefabs;
    Ref<Button> closeBtn;

    PetChangableProperty befo;
    PetChangableProperty end;
    Ptr<Pet> pet;
    std::vector<std::string> nameList;
    std::vector<std::string> befoList;
    std::vector<std::string> endList;
    std::vector<std::string> sprites;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ClearLists();
};

/// Buys one more pet slot for soul fragments; each slot costs twice the one before. Callback 0 runs after a purchase.
class PopPetUnClock final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// 2^(slots - 2) times the base, rounded half to even.
    static int SlotPrice(int petBarCount, const std::string& unlockPetBoxPrice);

    Ref<Text> contentText;
    Ref<Button> yesBtn;
    Ref<Button> noBtn;

    int curContent = 0;

private:
    void OnOpen(const Args& args) override;
    void OnYesBtn();
    void OnNoBtn();
};

/// One pet's card, shortcuts to the pet shops, and its release. {the Pet, or none to keep the last}. Callback 0 runs
/// after the pet has been released.
class PopPetInformtion final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// Asks, and releases the pet on yes when it is resting.
    void LetGo();

    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Text> expText;
    Ref<UIRect> expImage;
    Ref<UIRect> expBg;
    Ref<Image> typeImage;
    Ref<Text> typeText;
    Ref<Text> stateText;
    Ref<Text> qualityText;
    Ref<Image> petIcon;
    Ref<Image> petskillImage;
    Ref<Text> petSkillText;
    Ref<Text> petDec;
    Ref<Button> closeBtn1;
    Ref<Button> closeBtn2;
    Ref<Button> getBtn1;
    Ref<Button> getBtn2;
    Ref<Button> letGoBtn;
    /// A text key for each Quality.
    std::vector<std::string> qualitylist;
    /// A text key and a sprite for each PetType.
    std::vector<std::string> typeList;
    std::vector<std::string> typeIconList;
    /// A text key for each PetState.
    std::vector<std::string> petStateList;

    Ptr<Pet> petItem;
    Ptr<PetSkinData> skindata;

private:
    void OnOpen(const Args& args) override;
    void ShowExp();
    void OnGetBtn(bool isEggShop);
    void OnLetGoConfirmed(const Ptr<Pet>& pet, const Action& released);
};

}  // namespace Game::UI
