#include "ui/lobby/lobby_ui.h"

#include "device/sdk_system.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "ui/character/wz_message.h"

namespace Game::UI::LobbyUI {
namespace {

/// The toast of a way that leads nowhere yet.
constexpr char kNotBuiltKey[] = "lobby_coming_soon";

}  // namespace

void Toast(std::string_view key, NotifySubType subType) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, subType);
}

std::string SendEvent(std::string_view eventName, std::string_view key) {
    std::string json = DictionaryUtil::AppendPairJson({{key, "success"}});
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(eventName, json, SDK::E_AnalyticsType::Zembra);
    return json;
}

void SendClick(std::string_view eventName, std::string_view key) {
    GameLog::LogFormat("key2={0}:str={1}", eventName, SendEvent(eventName, key));
}

bool IsBuilt(EnumValue name) {
    return ResMgr::Has(name.ToString(), ResSuffix::prefab);
}

// PENDING(screens): the lobby's later screens and pop-ups, each until its template is in the package.
bool HasTemplateOrToast(std::string_view templateName) {
    if (ResMgr::Has(std::string(templateName), ResSuffix::prefab)) return true;
    Toast(kNotBuiltKey, NotifySubType::Blue);
    return false;
}

bool OpenUI(UIName name, Args args) {
    if (!HasTemplateOrToast(EnumName(name))) return false;
    UIMgr::OpenUI(name, true, std::move(args));
    return true;
}

Ref<PopPanel> Pop(PopPanelInfo info, PopType popType) {
    // What the game queues by itself, after a battle or at the lobby's opening, is left out quietly while it is not
    // built: only a way that the player takes says that it leads nowhere yet.
    if (popType == PopType::Queue && !ResMgr::Has(info.name, ResSuffix::prefab)) {
        GameLog::LogFormat("the pop-up {0} is not built yet, and is left out", info.name);
        return nullptr;
    }
    if (!HasTemplateOrToast(info.name)) return nullptr;
    return UIMgr::Pop(std::move(info), popType);
}

}  // namespace Game::UI::LobbyUI
