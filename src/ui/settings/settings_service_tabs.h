#pragma once

// The settings window's tabs that reach beyond the device: the account, the redeem codes, the community and the
// privacy policy, and the editor of the battle controls' layout.

#include <optional>
#include <string>
#include <vector>

#include "device/account_bridges.h"

#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "game/services/account/server_player_info.h"

namespace Engine {
class Button;
class InputField;
class RawImage;
class Slider;
class Text;
class Tween;
}  // namespace Engine

namespace Torvex {
class MButton;
class PopPanel;
class TimeTask;
class UICustomLayoutWriter;
}  // namespace Torvex

namespace Game {
class Reward;
}

namespace Game::UI {

class PopSetting;

class AccountInfo;

/// What the account tab tells a login item.
TORVEX_ENUM(AccountLoginItemUpdateState, GetNet = 0, LoseNet = 1, LoginSuccess = 2, GetServerData = 3);

/// The login button of one channel. Once the channel is logged in, its account block stands in its place.
class AccountLogIn final : public Component {
public:
    void Init(Ref<PopSetting> setting);
    void UpdateState(AccountLoginItemUpdateState state);
    void OnLogInBtn(SDK::E_Channel loginChannel);
    /// The login's answer: "code", "msg" and maybe "data" with "sdkId" and "userId".
    void OnLoginResult(const std::string& json);
    /// What a failed login shows, or "" when its code has no text of its own.
    static std::string FailureText(const std::string& json);

    SDK::E_Channel channel = SDK::E_Channel::google;
    Ref<Button> logInBtn;
    Ref<AccountInfo> accountInfo;
    Ref<PopSetting> popSetting;
    /// The waiting message of a login.
    Ref<PopPanel> pop;

private:
    void OnCreated() override;
};

/// The cloud save of one logged-in channel: its summary, with upload, download and log-out buttons.
class AccountInfo final : public Component {
public:
    void Init(Ref<PopSetting> setting);
    void SetText();
    void OnUpLoadingBtn();
    void UpLoading(bool isOk);
    void OnDownLoadBtn();
    void DownLoad(bool isOk);
    void OnLogOutBtn(SDK::E_Channel logOutChannel);

    SDK::E_Channel channel = SDK::E_Channel::google;
    Ref<SceneObject> obj;
    Ref<Text> serverLevelCount;
    Ref<Text> serverRank;
    Ref<Text> serverMaxChapter;
    Ref<Text> serverMaxMainLevel;
    Ref<Text> serverGold;
    Ref<Text> serverSoul;
    Ref<Text> noDataText;
    Ref<Button> upLoadingBtn;
    Ref<Button> downLoadBtn;
    Ref<Button> logOutBtn;
    Ref<AccountLogIn> accountLogIn;
    Ref<PopSetting> popSetting;
    std::optional<ServerPlayerInfo> serverPlayerInfo;
    /// Hides the overlay of an upload that never answers.
    Ptr<TimeTask> task;

private:
    void OnCreated() override;
    void StopTask();
};

/// The account tab: the player's avatar, the login items of the device's platform and of Facebook, and the deletion
/// of the account.
class PopSetting_ID final : public Component {
public:
    /// Each time the tab is chosen, once the avatar has its texture.
    void Init(Ref<PopSetting> popSetting);
    void OnLogInSuccess();
    void OnGetServerDataSuccess();
    void OnNetChanged(bool isOk);
    void OnDeleBtn();

    Ref<AccountLogIn> faceBookLogIn;
    Ref<AccountLogIn> googleLogIn;
    Ref<AccountLogIn> appleLogIn;
    Ref<SceneObject> googleObj;
    Ref<SceneObject> appleObj;
    /// Where the showcase draws the avatar.
    Ref<RawImage> rawImage;
    Ref<Button> deleteBtn;
    SDK::E_Channel channel = SDK::E_Channel::google;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    /// None for a visitor.
    Ref<AccountLogIn> DeviceItem() const;
    /// Hides the other platform's item and shows the device's.
    void ShowDeviceItem() const;

    Ref<PopPanel> loading_;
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

/// The editor of the battle controls' layout, shown over the whole window: a copy of the controls whose elements are
/// selected, moved, scaled and faded, then saved for the battle screen or set back to the default.
class PopSetting_BattleDIY final : public Component {
public:
    /// Before each showing.
    void Init() { isShowSevelPop = false; }

    void OnCloseBtn();
    void OnSave(bool isClose);
    void OnReset(bool isClose);
    void OnUpDown();
    void OnPointerClick(UICustomLayoutWriter& element);
    void OnScaleValueChanged(float value);
    void OnAlphaValueChanged(float value);
    void OnUp(float) { MoveSelected(0, moveSpeed); }
    void OnDown(float) { MoveSelected(0, -moveSpeed); }
    void OnLeft(float) { MoveSelected(-moveSpeed, 0); }
    void OnRight(float) { MoveSelected(moveSpeed, 0); }

    Ref<Slider> scaleBar;
    Ref<Slider> alphaBar;
    Ref<Text> scaleText;
    Ref<Text> alphaText;
    Ref<Button> backBtn;
    Ref<Button> resetBtn;
    Ref<Button> saveBtn;
    Ref<Button> upDownBtn;
    Ref<SceneObject> upDownArrow;
    Ref<SceneObject> setTrans;
    Ref<MButton> up;
    Ref<MButton> down;
    Ref<MButton> left;
    Ref<MButton> right;
    float moveSpeed = 0.25f;
    float moveSpeedClick = 5;
    float upDownSpeed = 0.15f;

    std::vector<Ref<UICustomLayoutWriter>> writer;
    Ref<UICustomLayoutWriter> curSelect;
    bool flag = false;
    bool isShowSevelPop = false;
    Ptr<Tween> tweener;

private:
    void OnCreated() override;
    /// Within the screen, as a drag keeps it.
    void MoveSelected(float x, float y);
    static std::string Percent(float value);
};

}  // namespace Game::UI
