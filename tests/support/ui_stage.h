#pragma once

// Wholly in the header, since the support library is also linked into programs that lack the framework.

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Testing {

/// The UI root over content/, with the English texts. "support/player.h" taps and reads what is opened on it.
class UiStage {
public:
    /// `moreTexts` has the form of Localization.json: `{"id": {"English": "text"}}`.
    explicit UiStage(std::string_view moreTexts = "{}") {
        using namespace Torvex;
        MountContent();

        Json texts = Json::Parse(moreTexts);
        for (const Files::Path& file : Files::List(ContentDir() / "texts/en", Files::Depth::Recursive)) {
            const Json english = Json::Load(file);
            for (const auto& [id, text] : english.Members()) {
                if (!texts.Contains(id)) texts[id]["English"] = text;
            }
        }
        Files::Write(FilePathUtil::PersistentDataPath4Res() + ResKitConst::LocalizationJson, texts.Dump());
        LocalizationMgr::Init();
        UIMgr::Init(nullptr);
    }

    /// Opens a screen, and runs frames until it is seen.
    static Engine::Ref<Torvex::Panel> Open(Engine::EnumValue screen, Engine::Args args = {}) {
        const auto panel = Torvex::UIMgr::OpenUI(screen, false, std::move(args));
        WaitFor(screen.ToString());
        return panel;
    }

    /// Opens a pop-up at once, and runs a frame.
    static Engine::Ref<Torvex::PopPanel> Pop(Torvex::PopPanelInfo info) {
        const auto popPanel = Torvex::UIMgr::Pop(std::move(info), Torvex::PopType::Now);
        Engine::Loop::Step();
        return popPanel;
    }

    /// Writes build/<preset>/screenshots/NAME.png, for people to look at.
    static void Screenshot(const std::string& name) {
        SaveScreenshot(Engine::Paths::ProgramDir() / "../screenshots" / (name + ".png"));
    }
};

/// A widget of that template, made on the screens' normal layer, by its component `T`.
template <class T>
Engine::Ref<T> PlaceWidget(const std::string& templateName) {
    return Engine::Assets::Load<Engine::Template>(templateName)
        ->Instantiate(Torvex::UIRoot::MNormalTrans())
        ->GetComponent<T>();
}

}  // namespace Testing
