#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/ui/panels/pop_panel.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {

/// Asks before demon gold is spent: the price and what it buys. Yes closes it and answers; cancel only closes it.
class PopUseGold final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        yesBtn->onClick.Add(Answer(0));
        concleBtn->onClick.Add(Closer());
    }

    Ref<Text> countText;
    Ref<Text> showText;
    Ref<Button> yesBtn;
    Ref<Button> concleBtn;

private:
    void OnOpen(const Args& args) override {
        // A text that the opener leaves out stays as it was.
        if (const Value price = ArgumentAt(args, 0); !price.IsNull()) countText->SetText(price.ToString());
        if (const Value explanation = ArgumentAt(args, 1); !explanation.IsNull())
            showText->SetText(explanation.ToString());
    }
};

TORVEX_TYPE(PopUseGold, PopPanel, countText, showText, yesBtn, concleBtn);

}  // namespace Game::UI
