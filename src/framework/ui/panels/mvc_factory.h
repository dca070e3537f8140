#pragma once

#include <string>

#include "framework/ui/panels/panel.h"

/// Makes screens by name: "Main" is the template Main and the classes MainPanel, MainPanelModel, MainPanelView and
/// MainPanelCtrl of the UI namespace.
namespace Torvex::MVCFactory {

/// With its three parts, not yet initialised. Logs an error and gives nothing when a class or the template is missing.
Ptr<Panel> CreatePanel(const std::string& panelName);

/// Makes the screen's object ahead of its first opening.
void PreLoadView(const std::string& name);
/// The next screen of that name gets a new object.
void ForgetView(const std::string& name);

}  // namespace Torvex::MVCFactory
