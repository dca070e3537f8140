// The account tab: login items, the cloud save's account blocks, and the deletion of the account.

#include <charconv>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/services/account/account_system.h"
#include "game/services/net_system.h"
#include "game/startup/gm.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/settings/pop_setting.h"
#include "ui/settings/settings_service_tabs.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {

using SDK::E_Channel;
using namespace GameObjectEx;

// Login item and account block form a pair, each holding a reference to the other: the code that
// shows one hides the other, so a channel appears either as something to log in to or as an
// account summary.
TORVEX_TYPE(AccountLogIn, Component, channel, logInBtn, accountInfo);
TORVEX_TYPE(AccountInfo, Component, channel, obj, serverLevelCount, serverRank, serverMaxChapter, serverMaxMainLevel,
            serverGold, serverSoul, noDataText, upLoadingBtn, downLoadBtn, logOutBtn, accountLogIn);
// The tab itself passes login, server-data and network events on to the login items; each item
// then decides whether its own account block is shown.
TORVEX_TYPE(PopSetting_ID, Component, faceBookLogIn, googleLogIn, appleLogIn, googleObj, appleObj, rawImage, deleteBtn);

namespace {

// Passed to a timer that ignores time scale, so the limit still runs out while game time is slowed
// or stopped.
constexpr float kUploadTimeOutSeconds = 15;
constexpr int kLoginSuccess = 200;
// This value and kPlatformFailed are compared with the number inside the reply's msg, whereas
// kLoginSuccess is compared with its code.
constexpr int kBoundElsewhere = 1003;
constexpr int kPlatformFailed = -1;
constexpr char kAccountRedDot[] = "RedDotAccount";

bool IsBoundFlagSet(E_Channel channel) {
    return AccountSystem::IsBind(channel);
}

/// A number as a 32-bit integer; 0 when it is none.
int ToInt32(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "1003" gives 1003 and "-1" gives -1, while "12a", "+5",
    // an empty text and a value beyond the int range all give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Accepts the code as a JSON number or as text, so 200 and "200" both read as 200. A missing code
// reads as 0, which is not the success code.
int CodeOf(const Json& reply) {
    const Json* code = reply.Find("code");
    if (!code) return 0;
    return code->IsString() ? ToInt32(code->ToText()) : code->IntOr(0);
}

// A null data pointer, a missing field and a JSON null all give an empty string, so callers need
// only test for empty.
std::string FieldText(const Json* data, std::string_view name) {
    const Json* field = data ? data->Find(name) : nullptr;
    return field && !field->IsNull() ? field->ToText() : "";
}

// Builds the localization key of an error: 1002 becomes "error1002". Not every key has a text, so
// FailureText looks it up before using a code that came from the server.
std::string ErrorKey(int code) {
    return Format("error{0}", code);
}

void OpenTip(const std::string& text) {
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {text}).SetBlur(true), PopType::Now);
}

}  // namespace

// Login item

void AccountLogIn::OnCreated() {
    // The channel is read when the button is pressed, not when the listener is added.
    logInBtn->onClick.Add(Bind(this, [this] { OnLogInBtn(channel); }));
}

void AccountLogIn::Init(Ref<PopSetting> setting) {
    popSetting = setting;
    // The summary needs all three: the channel bound, the login succeeded in this session's
    // AccountSystem, and a network. If one is missing the player gets the login button instead.
    if (IsBoundFlagSet(channel) && AccountSystem::Instance().isLoginSuccess && NetUtil::IsNet()) {
        accountInfo->Init(setting);
        Hide(&Owner());
    } else {
        Hide(accountInfo->Owner());
        Show(&Owner());
    }
}

// Repeats for a later event the choice that Init makes when the tab is opened. GetNet and LoseNet
// trust the caller's check; the other two states test the binding again here.
void AccountLogIn::UpdateState(AccountLoginItemUpdateState state) {
    switch (state) {
        // OnNetChanged sends this state only after it has found the login successful and the
        // channel bound, so neither is tested here.
        case AccountLoginItemUpdateState::GetNet:
            // The block shows what it holds, never a summary left from before.
            accountInfo->Init(popSetting);
            Hide(&Owner());
            break;
        case AccountLoginItemUpdateState::LoseNet:
            Show(&Owner());
            Hide(accountInfo->Owner());
            break;
        case AccountLoginItemUpdateState::LoginSuccess:
        case AccountLoginItemUpdateState::GetServerData:
            // Both events can arrive while this item's channel is not bound; the login button then
            // stays and the block is not filled.
            if (!IsBoundFlagSet(channel)) {
                Hide(accountInfo->Owner());
                Show(&Owner());
                break;
            }
            // The block follows what the server holds: the summary, or its no-data text.
            accountInfo->Init(popSetting);
            Hide(&Owner());
            break;
    }
}

void AccountLogIn::OnLogInBtn(E_Channel loginChannel) {
    // Without a network the attempt ends here, before the waiting tip is opened, so no tip is left
    // without an answer to close it.
    if (!NetUtil::IsNet()) {
        OpenTip(ToLocalizationText("error7"));
        GameLog::Log("UI--->>> AccountLogIn--->>>登录失败没有网络");
        return;
    }
    // Kept in pop because only the login's answer closes this tip, in OnLoginResult.
    pop =
        UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uiaccount26"), Hint::Setting}), PopType::Now);
    AccountSystem::Instance().Login(loginChannel, Bind(this, &AccountLogIn::OnLoginResult));
}

// Chooses the text from the most specific clue to the least: the cookie message, then whether the
// code has a text at all, then the number in msg, then the ids in data. For code 500 with msg
// "1003" and only an sdkId, and given that "error500" exists, the result is "error1103" filled
// with that id.
std::string AccountLogIn::FailureText(const std::string& json) {
    const Json reply = Json::TryParse(json).value_or(Json());
    const int code = CodeOf(reply);
    const std::string msg = FieldText(&reply, "msg");
    // Tested before the code is looked up, so this cause is named even when the code has no text
    // of its own.
    if (msg == "cookie token is empty") return ToLocalizationText("error1002");

    // Here msg is expected to hold a number as text; words or an empty msg give 0 and so take the
    // general branch below.
    const int sub = ToInt32(msg);
    const Json* data = reply.Find("data");
    const std::string sdkId = FieldText(data, "sdkId");
    const std::string userId = FieldText(data, "userId");
    // A code without a text ends the search, even if msg or data could say more. The checks below
    // may therefore rely on the key of this code existing.
    if (!LocalizationMgr::IsContainsKey(ErrorKey(code))) {
        GameLog::LogFormat("未知错误码是：{0}", code);
        return ToLocalizationText("errorelse");
    }

    GameLog::LogFormat("UI--->>> AccountLogIn--->>>登录失败{0}", code);
    if (sub == kPlatformFailed) {
        GameLog::LogFormat("UI--->>> AccountLogIn--->>>登录失败msg{0}", sub);
        return ToLocalizationText("error1002");
    }
    if (sub != kBoundElsewhere) {
        // The sub-code comes from the server too, so its key is checked before use and the general
        // text stands in for an unknown one.
        return ToLocalizationText(LocalizationMgr::IsContainsKey(ErrorKey(sub)) ? ErrorKey(sub) : "errorelse");
    }
    // From here on the sub-code is 1003. The text depends on which ids arrived: both, only sdkId,
    // or only userId.
    if (!sdkId.empty() && !userId.empty()) {
        GameLog::LogFormat("UI--->>> AccountLogIn--->>>错误码1003：sdkid={0},userId={1}", sdkId, userId);
        // The user id comes first in the arguments, the reverse of the log line above.
        return ToLocalizationTextFormat("error1003", userId, sdkId);
    }
    if (!sdkId.empty()) {
        GameLog::LogFormat("UI--->>> AccountLogIn--->>>错误码1003：sdkid={0}", sdkId);
        return ToLocalizationTextFormat("error1103", sdkId);
    }
    if (!userId.empty()) {
        GameLog::LogFormat("UI--->>> AccountLogIn--->>>错误码1003：userId={0}", userId);
        return ToLocalizationTextFormat("error1013", userId);
    }
    // No id to name, so the text of the outer code is used; the check above has already found its
    // key.
    return ToLocalizationText(ErrorKey(code));
}

void AccountLogIn::OnLoginResult(const std::string& json) {
    // The waiting tip goes first, whatever the outcome, so that a failure tip does not open over
    // it.
    if (pop) pop->Close();
    pop = nullptr;
    // A reply that cannot be parsed is replaced by a default Json value and handled as a failure
    // rather than stopping here.
    const Json reply = Json::TryParse(json).value_or(Json());
    const int code = CodeOf(reply);
    GameLog::LogFormat("UI--->>> AccountLogIn--->>>登录返回code码：{0}", code);
    if (code == kLoginSuccess) {
        // The block is filled before this item hides itself. With no data from the server the
        // block still appears, showing its no-data text.
        accountInfo->Init(popSetting);
        Hide(&Owner());
        RedDotTree::UpdateRedDot(kAccountRedDot);
        GameLog::Log("UI--->>> AccountLogIn--->>>登录成功");
        return;
    }
    if (FieldText(&reply, "msg") == "cookie token is empty") {
        GameLog::LogError("UI--->>> 第三方账号登录失败");
    }
    OpenTip(FailureText(json));
}

// Account block

void AccountInfo::OnCreated() {
    upLoadingBtn->onClick.Add(Bind(this, &AccountInfo::OnUpLoadingBtn));
    downLoadBtn->onClick.Add(Bind(this, &AccountInfo::OnDownLoadBtn));
    logOutBtn->onClick.Add(Bind(this, [this] { OnLogOutBtn(channel); }));
}

void AccountInfo::Init(Ref<PopSetting> setting) {
    popSetting = setting;
    Show(&Owner());
    SetText();
}

// Fills the summary from the record that AccountSystem holds at this moment, so it has to run
// again after an upload or download. The previous texts stay in the hidden obj when there is no
// record.
void AccountInfo::SetText() {
    // The copy kept here also decides, in OnDownLoadBtn, whether there is anything to download.
    serverPlayerInfo = AccountSystem::Instance().defaultPlayerInfo;
    if (!serverPlayerInfo) {
        Hide(obj);
        Show(noDataText);
        GameLog::LogFormat("UI--->>>accountInfo--->>>账号没有数据{0}", channel);
        return;
    }
    Hide(accountLogIn->Owner());
    serverLevelCount->SetText(Format("{0}", serverPlayerInfo->curLevel));
    // The rank's number completes a localization key: rank 3 looks up "uir03".
    serverRank->SetText(ToLocalizationText(Format("uir0{0}", static_cast<int>(serverPlayerInfo->curRank))));
    serverMaxChapter->SetText(Format("{0}", serverPlayerInfo->maxChapter));
    serverMaxMainLevel->SetText(Format("{0}", serverPlayerInfo->maxMainLevel));
    serverGold->SetText(Format("{0}", serverPlayerInfo->demonGold));
    serverSoul->SetText(Format("{0}", serverPlayerInfo->soulFragment));
    Hide(noDataText);
    Show(obj);
}

// Can be called with no timer running; clearing the reference keeps a stopped timer from being
// stopped twice.
void AccountInfo::StopTask() {
    if (task) task->Stop();
    task = nullptr;
}

// Pressing the button only opens the comparison window. The upload and its overlay begin when the
// player confirms there.
void AccountInfo::OnUpLoadingBtn() {
    const auto onYes = Bind(this, [this] {
        popSetting->ShowProcessing("uiaccount30");
        Hide(noDataText);
        // A timer left from an earlier upload would otherwise hide the overlay just shown for this
        // one.
        StopTask();
        // Started before the upload is requested, so that an answer arriving at once already finds
        // the timer to stop.
        task = TimeTask::Allocate(kUploadTimeOutSeconds, 1);
        task->SetIgnoreTimeScale(true)
            .AddEndListener(Bind(this,
                                 [this] {
                                     // Running out of time only removes the overlay; the upload is
                                     // not cancelled and its answer still reaches UpLoading.
                                     if (popSetting) popSetting->HideProcessing();
                                 }))
            .Start();
        AccountSystem::Instance().UploadPlayerData(channel, Bind(this, &AccountInfo::UpLoading));
    });
    UIMgr::Pop(PopPanel::Create(PopName::PopAccountContrast, {ToLocalizationText("uiaccount12"), channel, false})
                   .AddListener(onYes)
                   .SetBlur(true),
               PopType::Now);
}

void AccountInfo::UpLoading(bool isOk) {
    // The time-out goes with every answer, so that it cannot hide a later overlay.
    StopTask();
    if (isOk) {
        LobbyUI::Toast("uiaccount21", NotifySubType::Blue);
        SetText();
    } else {
        LobbyUI::Toast("uiaccount10");
    }
    if (popSetting) popSetting->HideProcessing();
}

void AccountInfo::OnDownLoadBtn() {
    const auto onYes = Bind(this, [this] {
        // Looked at when the player confirms, not when the window opens, so a summary refreshed in
        // between counts.
        if (serverPlayerInfo) {
            popSetting->ShowProcessing("updatetips02");
            AccountSystem::Instance().DownloadPlayerData(channel, Bind(this, &AccountInfo::DownLoad));
            return;
        }
        // Nothing is stored for this channel, so no download is requested and the message names
        // the channel in the current language.
        WzMessage::ShowMsg(ToLocalizationTextFormat("uiaccount27", ToLocalizationText(EnumName(channel))), 1,
                           NotifyType::Top, NotifySubType::Red);
        popSetting->HideProcessing();
    });
    UIMgr::Pop(PopPanel::Create(PopName::PopAccountContrast, {ToLocalizationText("uiaccount11"), channel, false})
                   .AddListener(onYes)
                   .SetBlur(true),
               PopType::Now);
}

// A failure removes the overlay and the player carries on. A success leaves it up with a new text,
// because the only way on is to quit.
void AccountInfo::DownLoad(bool isOk) {
    if (!isOk) {
        LobbyUI::Toast("uiaccount10");
        popSetting->HideProcessing();
        return;
    }
    popSetting->ShowProcessing("uiaccount28");
    LobbyUI::Toast("uiaccount23", NotifySubType::Blue);
    // Play may not go on over the replaced database: the player leaves through the quit button.
    popSetting->KeepOnlyQuit();
    SetText();
}

void AccountInfo::OnLogOutBtn(E_Channel logOutChannel) {
    // The answer only refreshes the red dot. The lambda captures nothing of this block, so it does
    // not depend on the block when it runs.
    AccountSystem::Instance().Logout(logOutChannel,
                                     Unowned([](const std::string&) { RedDotTree::UpdateRedDot(kAccountRedDot); }));
    // The login button returns at once, without waiting for the logout to be answered.
    Hide(&Owner());
    Show(accountLogIn->Owner());
}

// Tab

void PopSetting_ID::OnCreated() {
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &PopSetting_ID::OnNetChanged));
    AccountSystem& account = AccountSystem::Instance();
    account.onLoginSuccess.Add(Bind(this, &PopSetting_ID::OnLogInSuccess));
    account.onGetServerDataSuccess.Add(Bind(this, &PopSetting_ID::OnGetServerDataSuccess));
    account.onUseLocalDataSuccess.Add(Bind(this, &PopSetting_ID::OnGetServerDataSuccess));
    deleteBtn->onClick.Add(Bind(this, &PopSetting_ID::OnDeleBtn));
}

void PopSetting_ID::OnDestroyed() {
    NetSystem::Instance().RemoveOnNetChangedListener(Bind(this, &PopSetting_ID::OnNetChanged));
}

// The login item that matches the device's channel, as stored by Init. Any other channel gives
// null, so callers test the result before using it.
Ref<AccountLogIn> PopSetting_ID::DeviceItem() const {
    if (channel == E_Channel::google) return googleLogIn;
    if (channel == E_Channel::apple) return appleLogIn;
    if (channel == E_Channel::facebook) return faceBookLogIn;
    return nullptr;
}

// Leaves both objects as they are when the device channel is neither apple nor google.
void PopSetting_ID::ShowDeviceItem() const {
    if (channel == E_Channel::apple) {
        Hide(googleObj);
        Show(appleObj);
    } else if (channel == E_Channel::google) {
        Hide(appleObj);
        Show(googleObj);
    }
}

// Stores the device channel first, since the later event handlers pick their item by it. The
// Facebook item is prepared on every device, beside the one of the device's own store.
void PopSetting_ID::Init(Ref<PopSetting> popSetting) {
    channel = AccountSystem::GetDeviceChannel();
    if (channel == E_Channel::apple) {
        appleLogIn->Init(popSetting);
        Show(appleObj);
        Hide(googleObj);
    } else if (channel == E_Channel::google) {
        googleLogIn->Init(popSetting);
        Show(googleObj);
        Hide(appleObj);
    }
    faceBookLogIn->Init(popSetting);
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Either stage object may be absent, so each is tested before it is shown.
    if (stage.UI3DMode) Show(stage.UI3DMode);
    if (stage.lightObj) Show(stage.lightObj);
    GameLog::LogFormat("UI--->AccountLogIn--->登录DeviceChannel平台{0}", channel);
}

// Does not read the login result itself: the item checks its binding again and chooses between
// button and summary.
void PopSetting_ID::OnLogInSuccess() {
    if (const Ref<AccountLogIn> item = DeviceItem()) {
        ShowDeviceItem();
        item->UpdateState(AccountLoginItemUpdateState::LoginSuccess);
    }
    GameLog::Log("UI--->AccountLogIn--->登录成功！");
}

// Also runs when the player chose to use the local data, because OnCreated connects it to both
// events.
void PopSetting_ID::OnGetServerDataSuccess() {
    GameLog::Log("UI--->AccountLogIn--->获取到了数据！");
    if (const Ref<AccountLogIn> item = DeviceItem()) {
        ShowDeviceItem();
        item->UpdateState(AccountLoginItemUpdateState::GetServerData);
    }
}

void PopSetting_ID::OnNetChanged(bool isOk) {
    AccountSystem& account = AccountSystem::Instance();
    if (!isOk) {
        // A lost network affects every item, not just the device's own, so all three go back to
        // their login button.
        for (const Ref<AccountLogIn>& item : {googleLogIn, faceBookLogIn, appleLogIn}) {
            item->UpdateState(AccountLoginItemUpdateState::LoseNet);
        }
        GameLog::Log("UI--->AccountLogIn--->网络获取失败！");
        return;
    }
    if (const Ref<AccountLogIn> item = DeviceItem()) {
        ShowDeviceItem();
        const bool isBound = AccountSystem::IsBind(channel);
        // A returning network alone is not enough: without a successful login and a bound channel
        // the item is sent LoseNet, which shows the login button.
        item->UpdateState(account.isLoginSuccess && isBound ? AccountLoginItemUpdateState::GetNet
                                                            : AccountLoginItemUpdateState::LoseNet);
        GameLog::LogFormat("UI--->AccountLogIn--->绑定状态:{0}{1}！", channel, isBound);
    }
    GameLog::Log("UI--->AccountLogIn--->网络获取成功！");
    GameLog::LogFormat("UI--->AccountLogIn--->登录状态:{0}！", account.isLoginSuccess);
}

// Runs as a chain: confirm, loading window, request, result. Nothing is requested until the player
// confirms, and the game quits only through the listener of the final tip.
void PopSetting_ID::OnDeleBtn() {
    const auto onYes = Bind(this, [this] {
        loading_ = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, true}), PopType::Now);
        AccountSystem::Instance().DeleteAccount(Bind(this, [this](bool isOk) {
            // Closed before the result is examined, so that failure and success both get rid of
            // the loading window.
            if (loading_) loading_->Close();
            loading_ = nullptr;
            if (!isOk) return LobbyUI::Toast("error13");
            UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uiaccount47")}).AddListener(Action([] {
                GM::Instance().QuitGame();
            })),
                       PopType::Now);
        }));
    });
    UIMgr::Pop(
        PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uiaccount46"), Hint::Setting}).AddListener(onYes),
        PopType::Now);
}

}  // namespace Game::UI
