/*
 * Runs toggle groups that report choices by object name, and drop-down menus built from the
 * members of an enumeration. Both pass a choice to the virtual OnChosen, which the templates in
 * the header turn into typed signals.
 */
#include "framework/ui/widgets/choice_controls.h"

#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/widgets/m_button.h"

namespace Torvex {
namespace {

Vector2 DirectionOf(DropMenuType menuType) {
    switch (menuType) {
        case DropMenuType::Up:
            return {0, 1};
        case DropMenuType::Down:
            return {0, -1};
        case DropMenuType::Left:
            return {-1, 0};
        case DropMenuType::Right:
            return {1, 0};
    }
    return {};
}

}  // namespace

void NamedToggleGroup::OnCreated() {
    for (const Ref<Toggle>& toggle : Toggles()) {
        // The name is captured here, so a later rename of the object does not reach the listener,
        // whereas OnToggle compares the current names.
        toggle->onValueChanged.Add(Bind(this, [this, name = toggle->Owner().Name()](bool isOn) {
            if (isOn && !isAutoChang_) OnChosen(name);
        }));
    }
}

void NamedToggleGroup::OnToggle(std::string_view name) {
    // The flag mutes OnChosen while the toggles are set from code. Switching off is allowed
    // meanwhile, since the old toggle may go off before the new one comes on.
    isAutoChang_ = true;
    allowSwitchOff = true;
    for (const Ref<Toggle>& toggle : Toggles()) {
        toggle->SetOn(toggle->Owner().Name() == name);
    }
    allowSwitchOff = false;
    isAutoChang_ = false;
}

DropMenuBase::DropMenuBase(const EnumType& choices, Ref<SceneObject> parent, DropMenuType menuType, float space,
                           const std::string& itemGoName) {
    const Ptr<IRes> res = ResMgr::LoadSync(itemGoName, ResSuffix::prefab);
    const auto makeButton = [&] { return ResKitExstensions::Instantiate(res, parent)->GetComponent<MButton>(); };

    defaultButton_ = makeButton();
    defaultButton_->AddOnClickListener(Bind(this, [this](PointerEvent&) { ShowAll(); }));
    // The direction zeroes one axis. Buttons of 160 by 40 with a space of 10 and Down give a step
    // of (0, -50).
    const Vector2 step = DirectionOf(menuType) * (defaultButton_->Rectangle().Size() + space);

    for (const EnumType::Member& choice : choices.Members()) {
        const Ref<MButton> button = buttons_.emplace_back(makeButton());
        // The new button is already counted, so the first choice lies one step from the default
        // button and the third, in that example, at (0, -150).
        button->Owner().SetLocalPosition(Vector3(step * static_cast<float>(buttons_.size()), 0));
        button->AddOnClickListener(Bind(this, [this, button, value = choice.value](PointerEvent&) {
            OnChosen(value);
            // Copies the text as displayed, hence not as a key.
            defaultButton_->SetLabel(button->GetLabel(), false);
            HideAll();
        }));
    }
    HideAll();
}

void DropMenuBase::InitText(const std::vector<std::string>& textId) {
    // The first key labels both the default button and the first choice. A list shorter than the
    // choices, or an empty one, makes at() throw.
    defaultButton_->SetLabel(textId.at(0), true);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetLabel(textId.at(i), true);
    }
}

void DropMenuBase::ShowItems(bool isShown) {
    for (const Ref<MButton>& button : buttons_) {
        button->Owner().SetActive(isShown);
    }
}

}  // namespace Torvex
