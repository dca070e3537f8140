#pragma once

#include <string>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/player_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class Pet;
}  // namespace Game

namespace Game::UI {

/// Names or renames the player's role or a pet: free at first, then for soul fragments or an advert. A paid rename of
/// the role is first confirmed by the game server. {ReName} or {ReName, Pet}; callback 0 runs after it closes itself.
class PopReName final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// A stem followed by two digits from 0 to 8 and two letters from A to Y.
    static std::string RandomName(const std::string& stem);

    Ref<Text> titleText;
    Ref<Text> reminderText;
    Ref<Text> firstText;
    Ref<Text> price;
    Ref<Button> closeBtn;
    Ref<Button> reNameBtn;
    Ref<Button> buyBtn;
    Ref<Button> adBtn;
    Ref<Button> randemBtn;
    Ref<InputField> inputField;

    std::string randName;
    std::string playerRandomName;
    Ptr<Pet> pet;
    ReName reName = ReName::PlayerReName;
    Ptr<ADItem> aDItem;
    int playerNameLength = 0;
    int petNameLength = 0;
    int playerReNamePrice = 0;
    int petReNamePrice = 0;
    bool canAd = true;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    void SetBtn(int count);
    void SetText(int count);
    bool IsNeedMoney() const;
    int RenameCount() const;
    std::string Name() const;
    /// The three checks of the typed name, each with its toast.
    bool IsInputText() const;
    bool IsMatch() const;
    bool IsOutText() const;
    bool IsNameAccepted() const;
    /// Not the current name; toasts when it is.
    bool IsNewName() const;

    void OnRenameBtn();
    void PayForPetRename();
    void AskForPaidPlayerRename();
    void PlayerReName();
    void PetReName();
    void RenameByMode();
    void OnServerAnswer(bool isAccepted);
    void OnAdBtn();
    void OnRandemBtn();
    void OnCloseBtn();

    /// While the server is asked, the rename buttons do nothing.
    bool isRequesting_ = false;
};

}  // namespace Game::UI
