/*
 * Answers questions about the UI settings from a JSON object that InitConfig loads. The getters
 * look their key up at the time of the call, so before InitConfig they give the fallbacks.
 */
#include "framework/ui/panels/ui_helper.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex::UIHelper {
namespace {

Json configDic;

std::string Setting(std::string_view key, std::string_view fallback) {
    const Json* value = configDic.Find(key);
    // Values pass through text whatever their JSON type, so the getters for strings and for
    // numbers share this lookup and its fallback.
    return value ? value->ToText() : std::string(fallback);
}

float Number(std::string_view key) {
    return ToFloat(Setting(key, "1"));
}

}  // namespace

void InitConfig() {
    GameLog::Log("UIHelper--->>>InitConfig 1");
    const std::string file = UIConfigFile();
    GameLog::Log("UIHelper--->>>InitConfig 2");
    // If loading throws, the assignment does not take place and configDic keeps what it held,
    // which is nothing at the first call.
    if (Files::Exists(file)) RunGuarded(nullptr, [&] { configDic = Json::Load(file); });
}

std::string UIConfigFile() {
    const std::string folder = FilePathUtil::PersistentDataPath4Res();
    GameLog::LogFormat("UIHelper--->>> FilePathUtil.PersistentDataPath4Res = {0} ResKitConst.UIDataJson = {1}", folder,
                       ResKitConst::UIDataJson);
    // No separator is put in between, so one of the two parts has to bring it.
    return folder + ResKitConst::UIDataJson;
}

std::string NameSpace() {
    return Setting(UI_NameSpaceKey, UI_DEFAULT_NAMESPACE);
}

float TopInTime() {
    return Number("TopInTimeKey");
}

float TopOutTime() {
    return Number("TopOutTimeKey");
}

float BottomInTime() {
    return Number("BottomInTimeKey");
}

float BottomOutTime() {
    return Number("BottomOutTimeKey");
}

float LeftInTime() {
    return Number("LeftInTimeKey");
}

float LeftOutTime() {
    return Number("LeftOutTimeKey");
}

float RightInTime() {
    return Number("RightInTimeKey");
}

float RightOutTime() {
    return Number("RightOutTimeKey");
}

float ZoomInTime() {
    return Number("ZoomInTimeKey");
}

float ZoomOutTime() {
    return Number("ZoomOutTimeKey");
}

float FadeInTime() {
    return Number("FadeInTimeKey");
}

float FadeStartAlpha() {
    return Number("FadeStartAlphaKey");
}

float FadeOutTime() {
    return Number("FadeOutTimeKey");
}

}  // namespace Torvex::UIHelper
