#pragma once

// The settings window's tabs that reach beyond the device: the account, the redeem codes, the community and the
// privacy policy, and the editor of the battle controls' layout.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class InputField;
class RawImage;
}  // namespace Engine

namespace Game {
class Reward;
}

namespace Game::UI {

class PopSetting;

/// The account tab: the player's avatar and the sign-in choices.
class PopSetting_ID final : public Component {
public:
    void Init(Ref<PopSetting>) {}  // PENDING(PopSetting_ID)

    /// Where the showcase draws the avatar.
    Ref<RawImage> rawImage;  // PENDING(PopSetting_ID)
};

/// The redeem-code tab: a gift code typed or pasted, redeemed at the game server, and what it granted as one list.
class PopSetting_Conversion final : public Component {
public:
    void Init();
    void OnDoneBtn();
    /// The clipboard's text takes the place of what was typed.
    void OnPasteBtn();
    void OnInfoBtn();

    /// Items merged by id in the order they first came, then one row per currency: soul, gold, experience, VIP
    /// points, medals and divine-skill points. Talent points and other rows are left out.
    static ItemShows MergeShows(const std::vector<Ptr<Reward>>& rewards);

    Ref<Button> doneBtn;
    Ref<Button> pasteBtn;
    Ref<Button> infoBtn;
    Ref<InputField> inputField;

private:
    void OnCreated() override;
    void OnRedeemed(bool ok, const std::vector<Ptr<Reward>>& rewards);
};

/// Opens the address in the browser when it is a web address, and says whether it is one.
bool OpenWebAddress(const std::string& url);

/// Opens the game's community link in the browser, when it is a web address.
void OpenCommunityLink();

/// The community tab.
class PopSetting_Discord final : public Component {
public:
    void Init();
    void OnBtn() { OpenCommunityLink(); }

    Ref<Button> btn;

private:
    void OnCreated() override;
};

/// A pooled button with the community link.
class PopSetting_Comment final : public PrefabPoolable<PopSetting_Comment> {
public:
    static Ref<PopSetting_Comment> Allocate(const std::string& name);
    void Init();
    void OnBtn() { OpenCommunityLink(); }

    Ref<Button> btn;

private:
    void OnCreated() override;
};

/// The privacy policy tab: the policy and the terms of use, each opened in the browser.
class PopSetting_Policy final : public Component {
public:
    /// A button whose address is not a web address is hidden.
    void Init();

    Ref<Button> btn1;
    Ref<Button> btn2;

private:
    void OnCreated() override;
};

/// The editor of the battle controls' layout, shown over the whole window.
class PopSetting_BattleDIY final : public Component {
public:
    void Init() {}  // PENDING(PopSetting_BattleDIY)
};

}  // namespace Game::UI
