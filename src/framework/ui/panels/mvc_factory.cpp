/*
 * Builds a screen from its name: finds four classes by reflection and joins them to an object
 * copied from a template. `CreatePanel` looks up the classes first, so a missing one costs no
 * object, and reads the settings off the object before the view is initialised with them.
 * `PreLoadView` fills the same object cache ahead of time, and `ForgetView` drops an entry from
 * it.
 */
#include "framework/ui/panels/mvc_factory.h"

#include "framework/core/log/game_log.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/ui_helper.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex::MVCFactory {
namespace {

std::map<std::string, Ref<SceneObject>> viewCacheDic;

template <class T>
Ptr<T> CreateMember(const std::string& screen, std::string_view suffix) {
    // With a namespace `Game`, the screen `Main` and the suffix `PanelView` give
    // `Game.MainPanelView`.
    const std::string className = Format("{0}.{1}{2}", UIHelper::NameSpace(), screen, suffix);
    const Type* type = Type::Find(className);
    // A class of the wrong base, or one that cannot be created, is reported just like a missing
    // one.
    if (type && type->IsA<T>() && type->CanCreate()) return type->Create().As<T>();

    Log::Error(Format("The screen {0} has no class {1}", screen, className));
    return nullptr;
}

Ref<SceneObject> ViewObject(const std::string& name) {
    // A reference into the cache, so the assignment below also stores the object. An empty entry
    // counts as not made yet.
    Ref<SceneObject>& view = viewCacheDic[name];
    // On a layer that is shown, so that its components are created on the canvas before any hook of the screen runs.
    if (!view) view = ResKitExstensions::CopyUnder(*ResMgr::LoadSync(name, ResSuffix::prefab), UIRoot::MNormalTrans());
    return view;
}

}  // namespace

Ptr<Panel> CreatePanel(const std::string& panelName) {
    auto panel = CreateMember<Panel>(panelName, "Panel");
    if (!panel) return nullptr;

    const auto model = CreateMember<PanelModel>(panelName, "PanelModel");
    const auto view = CreateMember<PanelView>(panelName, "PanelView");
    const auto ctrl = CreateMember<PanelCtrl>(panelName, "PanelCtrl");
    // Checked only after all three lookups, so that each missing part has logged its own error.
    if (!model || !view || !ctrl) return nullptr;

    view->gameObject = ViewObject(panelName);
    if (!view->gameObject) return nullptr;

    panel->panelInfo.name = panelName;
    if (const auto params = view->gameObject->GetComponent<PanelParams>()) {
        panel->panelInfo.SetPanelType(*params);
    } else {
        // The screen is still made, with the defaults of `PanelInfo`. These leave it out of the
        // back stack, while a `PanelParams` puts it there by default.
        Log::Error(Format("UI : {0} 没有挂载界面类型脚本！！！", panelName));
    }
    panel->InitMVC(model, view, ctrl);
    view->InitView(panel->panelInfo);
    return panel;
}

void PreLoadView(const std::string& name) {
    // An object that exists already is left alone, as a screen may be using it.
    if (viewCacheDic[name]) return;

    if (const Ref<SceneObject> view = ViewObject(name)) {
        view->SetActive(false);
        view->SetParent(UIRoot::MPreLoadTrans(), Keep::Local);
    }
}

void ForgetView(const std::string& name) {
    // Only the cache entry goes; the object itself is not destroyed here.
    viewCacheDic.erase(name);
}

}  // namespace Torvex::MVCFactory
