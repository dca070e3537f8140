/*
 * Runs the settings window: it opens with its common tab, loads the other tabs one after another
 * in the background and switches between them by object name. A tab's pointer stays null until it
 * has arrived, so the button handlers test it and some of them try once more after a short wait.
 * The layout editor is loaded separately and stands outside the tab lists. Opening hides the home
 * buttons or not according to the caller's hint and locks the frame rate; closing reads the same
 * hint to undo this.
 */
#include "ui/settings/pop_setting.h"

#include <array>

#include "device/sdk_system.h"
#include "engine/base/log.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide_locks.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/widgets/m_button.h"
#include "game/data/player_tag_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/account/account_system.h"
#include "game/services/analytics.h"
#include "game/services/redeem_system.h"
#include "game/startup/game_version_system.h"
#include "game/startup/gm.h"
#include "game/startup/setting_system.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/lobby/main_panel.h"
#include "ui/settings/settings_service_tabs.h"
#include "ui/settings/settings_tabs.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Compared with the names of the objects in objList, so it must match the name of the common tab's
// object.
constexpr char kCommon[] = "Common";
// The pause before a press on a tab that has not arrived is tried again.
constexpr float kLateTabWait = 0.5F;
constexpr float kHomeButtonsWait = 0.5F;
// Applies from OnOpen until OnClose releases the lock.
constexpr int kOpenFrameRate = 30;
/// Holding the version label this many long-press times adds the player's tag to it.
constexpr float kTagShownAfter = 3;
// Together with kTagShownAfter this means holding for 3 times 0.5, that is 1.5 seconds.
constexpr float kLongPressTime = 0.5F;
// The name under which the avatar texture is made in OnIdBtn and resized in OnSetChanged; both
// must use the same one.
constexpr char kAvatarTexture[] = "PopSettting";
constexpr int kAvatarTextureSize = 720;
constexpr char kLayoutEditor[] = "PopSetting_BattleDIY";

/// The tabs that arrive after the window, in the order in which they are asked for. The Audio tab comes first.
struct LateTab {
    // The prefab name, used both to test whether the package has the tab and to load it.
    const char* templateName;
    // Given to the loaded object. It must equal the name that the tab's handler passes to
    // OnSelectBtn, or the tab will never be the chosen one.
    const char* objectName;
    const char* logLine;
};
constexpr std::array kLateTabs{
    LateTab{"PopSetting_AudioSetting", "Audio", "ui--->>>设置加载了声音"},
    LateTab{"PopSetting_Conversion", "Conversion", "ui--->>>设置加载了兑换"},
    LateTab{"PopSetting_Discord", "Discord", "ui--->>>设置加载了社区"},
    LateTab{"PopSetting_ID", "ID", "ui--->>>设置加载了账号"},
    LateTab{"PopSetting_LanguageSetting", "Language", "ui--->>>设置加载了语言"},
    LateTab{"PopSetting_QualitySetting", "Quality", "ui--->>>设置加载了画质"},
    LateTab{"PopSetting_Policy", "Policy", "ui--->>>设置加载了隐私"},
};

// These four names are taken from the table by position, so reordering kLateTabs means changing
// the indices too.
constexpr const char* kIdTab = kLateTabs[3].templateName;
constexpr const char* kConversionTab = kLateTabs[1].templateName;
constexpr const char* kDiscordTab = kLateTabs[2].templateName;
constexpr const char* kPolicyTab = kLateTabs[6].templateName;

ChannelType ChannelOf(SDK::E_Channel channel) {
    if (channel == SDK::E_Channel::google) return ChannelType::Google;
    if (channel == SDK::E_Channel::apple) return ChannelType::Apple;
    // Any channel other than the two above counts as the test channel.
    return ChannelType::Test;
}

std::string PlainVersion() {
    const std::string& version = GameVersionSystem::Instance().localVersion.version;
    // An empty version gives an empty label and not the "version" phrase with a gap in it.
    return version.empty() ? "" : ToLocalizationTextFormat("version", version);
}

}  // namespace

TORVEX_TYPE(WzToggleGroup, ToggleGroup, groupType);
TORVEX_TYPE(PopSetting, PopPanel, trans, diyTrans, closeBtn, conmmonBtn, qualityBtn, audioBtn, languageBtn, idBtn,
            conversionBtn, discordBtn, policyBtn, panelDIYBtn, quitGameBtn, commentBtn, clackBtn, nowSetText,
            versionText, changIngeObj, changerText, selectTextColor, nomorTextColor, selectImage, objList, nameTextList,
            commonSetting);

void SwitchDisplay::Draw(int index, bool isOn) const {
    // Images and labels are stored in pairs, the "on" part first: option 0 uses entries 0 and 1,
    // option 1 uses 2 and 3. The at() calls throw if the lists are too short, and also for a
    // negative index, which becomes a huge size_t.
    const size_t on = static_cast<size_t>(index) * 2;
    ShowIfOrHide(images.at(on), isOn);
    ShowIfOrHide(images.at(on + 1), !isOn);
    // The active half takes its own colour, onColor or offColor, and the other half takes
    // nomorColor.
    labels.at(on)->color = isOn ? onColor : nomorColor;
    labels.at(on + 1)->color = isOn ? nomorColor : offColor;
}

void PopSetting::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    UIItemLocker::InitPanel(&Owner());
    isFirst = true;
    conmmonFirst = true;
    Log::Info("ui--->>>设置开始加载");
    // Starts the chain of late tabs and returns without waiting for it, so the rest of Init must
    // not count on any of them being there.
    LoadTab(0);
    LoadLayoutEditor();

    closeBtn->onClick.Add(Bind(this, &PopSetting::OnCloseBtn));
    conmmonBtn->onClick.Add(Bind(this, &PopSetting::OnCommonBtn));
    qualityBtn->onClick.Add(Bind(this, &PopSetting::OnQualityBtn));
    audioBtn->onClick.Add(Bind(this, &PopSetting::OnAudioBtn));
    languageBtn->onClick.Add(Bind(this, &PopSetting::OnLanguageBtn));
    idBtn->onClick.Add(Bind(this, &PopSetting::OnIdBtn));
    conversionBtn->onClick.Add(Bind(this, &PopSetting::OnConversionBtn));
    discordBtn->onClick.Add(Bind(this, &PopSetting::OnDiscordBtn));
    policyBtn->onClick.Add(Bind(this, &PopSetting::OnPolicyBtn));
    panelDIYBtn->onClick.Add(Bind(this, &PopSetting::OnPanelDIYBtn));
    quitGameBtn->onClick.Add(Bind(this, [] { GM::Instance().QuitGame(); }));
    commentBtn->onClick.Add(Bind(this, [] { SDK::SdkSystem::Instance().MyCommonSDK->PresentForm(); }));
    clackBtn->SetLongPressTime(kLongPressTime)
        .AddOnLongPressListener(Bind(this, &PopSetting::OnVersionHeld))
        .AddOnUpListener(Bind(this, [this](PointerEvent&) { OnVersionReleased(); }));

    // A tab that this package lacks shows no button.
    const std::array<std::pair<Ref<Button>, const char*>, 5> laterButtons{{{idBtn, kIdTab},
                                                                           {conversionBtn, kConversionTab},
                                                                           {discordBtn, kDiscordTab},
                                                                           {policyBtn, kPolicyTab},
                                                                           {panelDIYBtn, kLayoutEditor}}};
    for (const auto& [button, templateName] : laterButtons) {
        // Looks at what the package contains and not at what is loaded, so a button can show
        // before its tab has arrived.
        ShowIfOrHide(button, ResMgr::Has(templateName, ResSuffix::prefab));
    }

    ShowPlainVersion();
    ShowIfOrHide(commentBtn, SDK::SdkSystem::Instance().MyCommonSDK->IsEU());
    SetTitle("uiset02");
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &PopSetting::OnSetChanged));
    // Set before Init, so that the tab can already reach this window there.
    commonSetting->popSetting = this;
    commonSetting->Init();
    // Brings the tabs and buttons into line with curSelect; AddTab repeats this for each tab that
    // arrives.
    OnSelectBtn(curSelect);
}

// objList, selectImage and nameTextList are matched by index, while the chosen tab is found by its
// object's name. A name that no tab bears hides them all. While tabs are still loading, the loop
// reaches just the places filled so far.
void PopSetting::OnSelectBtn(const std::string& name) {
    curSelect = name;
    for (size_t i = 0; i < objList.size(); ++i) {
        // A tab that this package lacks keeps its place, empty, so that the lists stay parallel.
        const bool isChosen = objList[i] && objList[i]->Name() == name;
        if (objList[i]) ShowIfOrHide(objList[i], isChosen);
        // The button lists may be shorter than objList, hence the bounds checks.
        if (i < selectImage.size()) ShowIfOrHide(selectImage[i], isChosen);
        if (i < nameTextList.size()) nameTextList[i]->color = isChosen ? selectTextColor : nomorTextColor;
    }
}

void PopSetting::OnCloseBtn() {
    // After KeepOnlyQuit the window cannot be closed with this button.
    if (isOnlyQuit) return;
    SettingSystem::Instance().SaveSetting();
    // The editor sits under diyTrans and not among the tabs, so it is hidden separately, if it has
    // loaded at all.
    if (diyPrefab) Hide(diyPrefab->Owner());
    Close();
}

void PopSetting::ShowProcessing(const std::string& key) {
    changerText->SetText(ToLocalizationText(key));
    Show(changIngeObj);
}

void PopSetting::HideProcessing() {
    Hide(changIngeObj);
}

void PopSetting::KeepOnlyQuit() {
    // Blocks OnCloseBtn, while the line below clears the window's back flag; the quit button is
    // then shown as the way on.
    isOnlyQuit = true;
    popPanelInfo.isBack = false;
    Show(quitGameBtn);
}

void PopSetting::OnOpen(const Args& args) {
    // The first argument says where the window was opened from; without arguments it counts as the
    // home screen. OnClose relies on this value to restore the right things.
    hint = args.empty() ? Hint::Main : ToEnum<Hint>(args[0]);
    if (hint == Hint::Main) MainPanelView::ShowHomeButtons(false, false);
    Analytics::Report("anniu_setting", {{"click_setting", "success"}});
    SettingSystem::Instance().LockFPS(kOpenFrameRate);
}

void PopSetting::OnClose() {
    PopPanel::OnClose();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (hint == Hint::Battle) {
        // The stage parts may be null, so each is tested before it is hidden.
        for (const Ref<SceneObject>& part : {stage.UI3DMode, stage.lightObj, stage.otherPain}) {
            if (part) Hide(part);
        }
    }
    if (hint == Hint::Main) {
        stage.OnPopSettringClose();
        // The home buttons come back after half a second; whether the pet function is unlocked is
        // asked then and not at the time of closing.
        waitTask_.Start(kHomeButtonsWait, Bind(this, [] {
                            MainPanelView::ShowHomeButtons(
                                true, UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Pet));
                        }));
    }
    // The quality tab may not have arrived before the window closes.
    if (qualityPrefab) qualityPrefab->StopOverlay();
    HideProcessing();
    SettingSystem::Instance().UnLockFPS();
    // The pending reset of the version label is dropped, because the next line does it at once.
    hideTask_.Stop();
    ShowPlainVersion();
    // Leaves the window on the common tab, with the title to match, whatever tab was open.
    if (curSelect != kCommon) {
        OnSelectBtn(kCommon);
        SetTitle("uiset02");
    }
}

void PopSetting::OnCommonBtn() {
    OnSelectBtn(kCommon);
    commonSetting->Init();
    SetTitle("uiset02");
    conmmonFirst = false;
}

void PopSetting::OnQualityBtn() {
    // The pointer is tested at the press, and ShowQuality tests it again because the tab may still
    // be absent when the wait ends.
    WhenLoaded(static_cast<bool>(qualityPrefab), &PopSetting::ShowQuality);
}

void PopSetting::ShowQuality() {
    if (!qualityPrefab) return;
    OnSelectBtn(EnumName(SettingTab::Quality));
    qualityPrefab->Init(this);
    SetTitle("uiset03");
    isFirst = false;
}

void PopSetting::OnAudioBtn() {
    // Pressed before its tab has arrived, it acts half a second later, like the others.
    WhenLoaded(static_cast<bool>(audioPrefab), &PopSetting::ShowAudio);
}

void PopSetting::ShowAudio() {
    if (!audioPrefab) return;
    OnSelectBtn(EnumName(SettingTab::Audio));
    audioPrefab->Init();
    SetTitle("uiset04");
}

void PopSetting::OnLanguageBtn() {
    WhenLoaded(static_cast<bool>(languagePrefab), &PopSetting::ShowLanguage);
}

void PopSetting::ShowLanguage() {
    if (!languagePrefab) return;
    OnSelectBtn(EnumName(SettingTab::Language));
    languagePrefab->Init(this);
    SetTitle("uiset05");
}

void PopSetting::OnIdBtn() {
    // A press before this tab has arrived is dropped and not tried again later.
    if (!idPrefab) return;
    OnSelectBtn("ID");
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The second stage camera draws into a square texture of 720 by 720, which the tab's rawImage
    // shows.
    RenderTextureMgr::AllocateRenderTexture(kAvatarTexture, stage.otherCamera, kAvatarTextureSize, kAvatarTextureSize,
                                            0, {idPrefab->rawImage});
    stage.OnPopSettingOpen();
    if (stage.otherPain) Show(stage.otherPain);
    idPrefab->Init(this);
    SetTitle("uiaccount01");
}

void PopSetting::OnConversionBtn() {
    // Like the ID tab, this one has no second try if it has not arrived.
    if (!conversionPrefab) return;
    OnSelectBtn("Conversion");
    conversionPrefab->Init();
    SetTitle("uiset41");
}

void PopSetting::OnDiscordBtn() {
    if (!discordPrefab) return;
    discordPrefab->Init();
    OnSelectBtn("Discord");
    SetTitle("uiset61");
}

void PopSetting::OnPolicyBtn() {
    WhenLoaded(static_cast<bool>(policy), &PopSetting::ShowPolicy);
}

void PopSetting::ShowPolicy() {
    if (!policy) return;
    policy->Init();
    OnSelectBtn("Policy");
    SetTitle("uiset67");
}

void PopSetting::OnPanelDIYBtn() {
    if (!diyPrefab) return;
    // Opens the editor over the window without touching curSelect, so the tab below stays chosen.
    diyPrefab->Init();
    Show(diyPrefab->Owner());
}

void PopSetting::SetConversionBtnShow() {
    // The button's state from Init, which rests on the package alone, is replaced when the reply
    // says whether redeeming is open for this device's channel.
    RedeemSystem::Instance().GetRedeemInfo(ChannelOf(AccountSystem::GetDeviceChannel()),
                                           Bind(this, [this](bool isOpen) { ShowIfOrHide(conversionBtn, isOpen); }));
}

// Runs show at once if the tab is there, else once after half a second. There is no further try:
// show has its own null test and does nothing if the tab is still missing.
void PopSetting::WhenLoaded(bool isLoaded, void (PopSetting::*show)()) {
    if (isLoaded) {
        (this->*show)();
        return;
    }
    // In a battle the pop-up stands over a stopped clock.
    waitTask_.Start(kLateTabWait, Bind(this, [this, show] { (this->*show)(); })).SetIgnoreTimeScale(true);
}

void PopSetting::SetTitle(std::string_view key) {
    nowSetText->SetText(ToLocalizationText(key));
}

// Loads one tab and calls itself for the next when that one is done, so tabs join objList in table
// order whatever their loading times. Each table entry adds exactly one place, a null if there is
// no tab. If entries 1 and 2 are not in the package, LoadTab(1) adds two nulls and loads entry 3.
void PopSetting::LoadTab(size_t index) {
    // A tab that this package does not have is passed over, so that those after it still come.
    while (index < kLateTabs.size() && !ResMgr::Has(kLateTabs[index].templateName, ResSuffix::prefab)) {
        objList.push_back(nullptr);
        ++index;
    }
    // The end of the table ends the chain.
    if (index >= kLateTabs.size()) return;
    ResMgr::LoadAsyncWithin(kLateTabs[index].templateName, ResSuffix::prefab, Bind(this, [this, index](Ptr<IRes> res) {
                                if (res) {
                                    AddTab(index, ResKitExstensions::Instantiate(res, trans));
                                } else {
                                    // A failed load also keeps its place, and the chain goes on to
                                    // the next tab.
                                    objList.push_back(nullptr);
                                }
                                LoadTab(index + 1);
                            }));
}

void PopSetting::AddTab(size_t index, Ref<SceneObject> tab) {
    const LateTab& late = kLateTabs.at(index);
    // Must come before OnSelectBtn below, which finds tabs by this name.
    tab->SetName(late.objectName);
    GameObjectEx::SetParentZero(tab, trans);
    objList.push_back(tab);
    // Shows or hides the new tab according to the current choice; without this it would keep
    // whatever state its prefab has.
    OnSelectBtn(curSelect);
    Log::Info(late.logLine);

    // The tab is recognised by its component and not by its index. From the moment its pointer is
    // set, the matching button handler can open it.
    if (auto audio = tab->GetComponent<PopSetting_AudioSetting>()) audioPrefab = audio;
    if (auto quality = tab->GetComponent<PopSetting_QualitySetting>()) qualityPrefab = quality;
    if (auto language = tab->GetComponent<PopSetting_LanguageSetting>()) languagePrefab = language;
    if (auto account = tab->GetComponent<PopSetting_ID>()) idPrefab = account;
    if (auto conversion = tab->GetComponent<PopSetting_Conversion>()) conversionPrefab = conversion;
    if (auto discord = tab->GetComponent<PopSetting_Discord>()) discordPrefab = discord;
    if (auto found = tab->GetComponent<PopSetting_Policy>()) policy = found;
}

// Runs beside the chain of tabs and adds nothing to objList. Until the callback sets diyPrefab,
// OnPanelDIYBtn does nothing.
void PopSetting::LoadLayoutEditor() {
    if (!ResMgr::Has(kLayoutEditor, ResSuffix::prefab)) return;
    ResMgr::LoadAsync(kLayoutEditor, ResSuffix::prefab, Bind(this, [this](Ptr<IRes> res) {
                          const Ref<SceneObject> editor = ResKitExstensions::Instantiate(res, diyTrans);
                          GameObjectEx::SetParentZero(editor, diyTrans);
                          // Stays hidden until the player opens it with the layout button.
                          Hide(editor);
                          diyPrefab = editor->GetComponent<PopSetting_BattleDIY>();
                          Log::Info("ui--->>>设置加载了Diy");
                      }));
}

void PopSetting::OnSetChanged(SettingItem item) {
    const GameSettingData& data = SettingSystem::Instance().settingData;
    // 0 means that the avatar texture keeps its size, as for other settings and for values not
    // listed below. A resolution of 480 gives 640, while 720 and 1080 both give 720.
    int size = 0;
    if (item == SettingItem::TextureQuality) {
        if (data.resolution == 480) size = 640;
        if (data.resolution == 720 || data.resolution == 1080) size = 720;
    }
    if (item == SettingItem::Quality) {
        if (data.curGameQualityType == GameQuality::High || data.curGameQualityType == GameQuality::Equilibrium) {
            size = 720;
        }
        if (data.curGameQualityType == GameQuality::Performance) size = 640;
    }
    if (size > 0) RenderTextureMgr::ChangeRenderTextureSize(kAvatarTexture, size, size, 0);
}

void PopSetting::ShowPlainVersion() {
    versionText->SetText(PlainVersion());
}

void PopSetting::OnVersionHeld(float presses) {
    if (presses < kTagShownAfter) return;
    const auto& tag = PlayerTagSystem::Instance().CurTagJsonObject();
    // The text is built anew from the plain version at each call, so a longer hold does not add
    // the tag twice. Without a tag the plain version stays.
    versionText->SetText(PlainVersion() + (tag ? EnumName(tag->tag) : ""));
}

void PopSetting::OnVersionReleased() {
    // Restarts the countdown, so the tag stays for one second after the latest release even if an
    // earlier one was still counting. It ignores the time scale, as the game's clock may be
    // stopped.
    hideTask_.Stop();
    hideTask_.Start(1, Bind(this, &PopSetting::ShowPlainVersion)).SetIgnoreTimeScale(true);
}

}  // namespace Game::UI
