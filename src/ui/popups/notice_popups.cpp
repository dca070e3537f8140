// Small windows that only show what their opener passes and close: a three-text question, the notice of an open
// activity, the thanks for a rating, and two windows that test the opening of pop-ups by template name.

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

/// Shows the argument as text, unless the opener left it out.
void ShowArgument(const Ref<Text>& text, const Args& args, size_t index) {
    if (const Value argument = ArgumentAt(args, index); !argument.IsNull()) text->SetText(argument.ToString());
}

}  // namespace

/// A question with a text for each of its two answers. Yes closes it and answers; no only closes it.
class PopSelective final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        yesBtn->onClick.Add(Answer(0));
        noBtn->onClick.Add(Closer());
    }

    Ref<Text> contentText;
    Ref<Text> cantText;
    Ref<Text> canText;
    Ref<Button> yesBtn;
    Ref<Button> noBtn;

private:
    void OnOpen(const Args& args) override {
        ShowArgument(contentText, args, 0);
        ShowArgument(cantText, args, 1);
        ShowArgument(canText, args, 2);
    }
};

TORVEX_TYPE(PopSelective, PopPanel, contentText, cantText, canText, yesBtn, noBtn);

/// Tells the player that the lord challenge is open.
class PopOpenActivity final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        closeBtn->onClick.Add(Closer());
    }

    Ref<Button> closeBtn;
};

TORVEX_TYPE(PopOpenActivity, PopPanel, closeBtn);

/// Thanks the player for rating the game.
class PopThank final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        doneBtn->onClick.Add(Closer());
        closeBtn->onClick.Add(Closer());
    }

    Ref<Button> doneBtn;
    Ref<Button> closeBtn;
};

TORVEX_TYPE(PopThank, PopPanel, doneBtn, closeBtn);

/// A window opened by its template's name alone, which shows the three kinds of argument that it was given.
class TestPop : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        text->SetText(greeting_);
        close->onClick.Add(Closer());
    }

    Ref<Text> text;
    Ref<Button> close;

protected:
    explicit TestPop(std::string greeting = "") : greeting_(std::move(greeting)) {}

private:
    std::string greeting_;

    void OnOpen(const Args& args) override {
        if (args.empty()) return;
        text->SetText(Format("{0} /// {1} /// {2}", ArgumentAt(args, 0).ToString(),
                             TypeCastEx::ToInt(ArgumentAt(args, 1)), TypeCastEx::ToFloat(ArgumentAt(args, 2))));
    }
};

TORVEX_TYPE(TestPop, PopPanel, text, close);

class Pop1 final : public TestPop {
public:
    Pop1() : TestPop("我是第一个弹窗") {}
};

class Pop2 final : public TestPop {
public:
    Pop2() : TestPop("我是第二个弹窗") {}
};

TORVEX_TYPE(Pop1, TestPop);
TORVEX_TYPE(Pop2, TestPop);

}  // namespace Game::UI
