#pragma once

// Pop-ups that explain and show, and change nothing.

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Game::UI {

/// The help lines of the screen that opened it: {UIName, optional Hint}.
class PopCountInfoShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> titleText;
    std::vector<Ref<Text>> texts;
    Ref<SceneObject> blackIcon;
    Ref<Button> closeBtn;

    // The help lines of each context, as text keys.
    std::vector<std::string> recruitTask;
    std::vector<std::string> setting;
    std::vector<std::string> player;
    std::vector<std::string> upGrard;
    std::vector<std::string> mall;
    std::vector<std::string> maill2;
    std::vector<std::string> hellway;
    std::vector<std::string> modeChose;
    std::vector<std::string> rank;
    std::vector<std::string> rank1;
    std::vector<std::string> rank2;
    std::vector<std::string> rank3;
    std::vector<std::string> rank4;
    std::vector<std::string> vip;
    std::vector<std::string> battleMode_Adversarial;
    std::vector<std::string> battlemode_Adversarial2;
    std::vector<std::string> divineSkil;
    std::vector<std::string> battleModeLord;
    std::vector<std::string> battleModeLord2;
    std::vector<std::string> pvpRoad;

    UIName uiName = UIName::Main;
    Hint hint = Hint::PopNone;

private:
    struct Help {
        const std::vector<std::string>* lines = nullptr;
        std::string titleKey;
        bool hasBackdrop = false;
    };

    void OnOpen(const Args& args) override;
    Help HelpOf(std::optional<Hint> openingHint) const;
};

/// A title over pairs of headings and texts: {title key, heading keys, text keys}. Callback 0 runs when it closes.
class PopDescInfo final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> titleText;
    std::vector<Ref<Text>> titleTexts;
    std::vector<Ref<Text>> descTexts;
    std::vector<Ref<SceneObject>> objs;
    Ref<Button> closeBtn;
    std::vector<std::string> titleSts;
    std::vector<std::string> descSts;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override { CallbackAt(0)(); }
};

/// An item that a reward generates at random: {ItemShow, optional UISubPage}.
class PopDropItemInfo final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Text> typeText;
    Ref<Text> levelText;
    Ref<Text> canuseText;
    Ref<Text> qualityText;
    Ref<Image> weaponIcon;
    Ref<Image> armorIcon;
    Ref<Image> qualityIcon;
    Ref<Image> qualityIcon2;
    Ref<Image> topLightIcon;
    Ref<Image> downLightIcon;
    Ref<SceneObject> redImage;
    Ref<SceneObject> PinkImage;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    // By quality.
    std::vector<std::string> qualityIconList;
    std::vector<std::string> qualityIconlist2;
    std::vector<Color> lightColorList;
    std::vector<std::string> qualityTextList;

    UISubPage uISub = UISubPage::None;

private:
    void OnOpen(const Args& args) override;
};

/// An empty confirmation of a download.
class PopDownload final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<Slider> slider;
};

}  // namespace Game::UI
