// Puts the screens' side of the game's interfaces in place as the program starts, so that every program with the
// screens has them from its first frame, and the game below names none of them.

#include "game/screens/screen_start.h"
#include "game/screens/showcase.h"
#include "game/screens/toast.h"
#include "game/screens/top_menu.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/lobby/wz_ui_manager.h"
#include "ui/showcase/ui3d_devil_guide_system.h"
#include "ui/showcase/ui3d_npc_system.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"
#include "ui/showcase/ui3d_show_pet_system.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

// Hands toasts on to WzMessage with their arguments unchanged, so the game can raise one through
// ToastService without knowing the widget.
class ScreenToast final : public ToastService {
public:
    void ShowMsg(const std::string& msg, float duration, NotifyType notifyType, NotifySubType subType,
                 const Predicate& condition) override {
        WzMessage::ShowMsg(msg, duration, notifyType, subType, condition);
    }
    void ShowMsgById(std::string_view id, float duration, NotifyType notifyType, NotifySubType subType,
                     const Predicate& condition) override {
        WzMessage::ShowMsgById(id, duration, notifyType, subType, condition);
    }
};

/// The stage's system is made on its first use, not as the program starts.
class StageShowcase final : public ShowcaseService {
public:
    void OnPlayerUseDNA() override { UI3DShowSystem::Instance().OnPlayerUseDNA(); }
    // Asks for the pet first, with ShowPet as the callback, and then for the second look if there
    // is one. Both requests go to the same stage.
    void OnPetAdded(const Ptr<Pet>& pet, const Ptr<PetSkinData>& secondLook) override {
        UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
        stage.LoadPetMode(UIName::Pet, pet, Bind(&stage, &UI3DShowPetSystem::ShowPet));
        if (secondLook) stage.LoadPetSkin(secondLook, pet);
    }
};

class ScreenTopMenu final : public TopMenuService {
public:
    void CloseTopPanel() override {
        // The panel is read from its static at the time of the call, so closing while there is no
        // top menu does nothing.
        if (const Ref<TopMenuPanelView> view = TopMenuPanelView::topMenuPanelView) view->CloseTopPanel();
    }
};

// Gives the stages' Init one plain function form that can be stored by address. Instance() is
// called inside it, so registering a stage does not make its system.
template <class System>
Ptr<AsyncProcess> InitSystem(Ptr<AsyncProcess> process) {
    return System::Instance().Init(std::move(process));
}

bool SetScreenServices() {
    // SetService receives bare addresses, so these objects must outlive this call; as function
    // statics they last until the program ends.
    static ScreenToast toast;
    static StageShowcase showcase;
    static ScreenTopMenu topMenu;
    Toast::SetService(&toast);
    Showcase::SetService(&showcase);
    TopMenu::SetService(&topMenu);

    using ScreenStart::Stage;
    ScreenStart::SetStage(Stage::Role, &InitSystem<UI3DShowSystem>);
    ScreenStart::SetStage(Stage::Pet, &InitSystem<UI3DShowPetSystem>);
    ScreenStart::SetStage(Stage::Npc, &InitSystem<UI3DNpcSystem>);
    ScreenStart::SetStage(Stage::Rank, &InitSystem<UI3DShowSystem_Rank>);
    ScreenStart::SetStage(Stage::ChestDrop, &InitSystem<UI3DShowChestDropSystem>);
    ScreenStart::SetStage(Stage::DevilGuide, &InitSystem<UI3DDevilGuideSystem>);
    ScreenStart::SetPreloadTips(&WzUIManager::PreLoadRolePropertyChangedTips);
    return true;
}

// Initialising this constant is what runs the registration. The function returns a bool just to
// have a value to initialise it with, and nothing here reads that value.
[[maybe_unused]] const bool screenServicesSet = SetScreenServices();

}  // namespace
}  // namespace Game::UI
