#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/services/account/account_system.h"

namespace Game::UI {

/// One save's column of the comparison.
struct SaveSummaryView final : Component {
    void Show(const ServerPlayerInfo& save) const {
        level->SetText(std::to_string(save.curLevel));
        rank->SetKey(Format("uir0{0}", static_cast<int>(save.curRank)));
        maxChapter->SetText(std::to_string(save.maxChapter));
        maxLevel->SetText(std::to_string(save.maxMainLevel));
        soul->SetText(std::to_string(save.soulFragment));
        gold->SetText(std::to_string(save.demonGold));
        playerId->SetText(save.playerId);
    }

    Ref<Text> level;
    Ref<Text> rank;
    Ref<Text> maxChapter;
    Ref<Text> maxLevel;
    Ref<Text> soul;
    Ref<Text> gold;
    Ref<Text> playerId;
};
TORVEX_TYPE(SaveSummaryView, Component, level, rank, maxChapter, maxLevel, soul, gold, playerId);

/// Shows the local save beside the server's. Its arguments are the question, a channel, and whether the player picks
/// one of the two saves (callback 0 for the server's, 1 for the local) or only answers yes (callback 0) or no.
class PopAccountContrast final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        yesBtn->onClick.Add(Answer(0));
        serverBtn->onClick.Add(Answer(0));
        noBtn->onClick.Add(Bind(this, &PopAccountContrast::OnNo));
        localityBtn->onClick.Add(Bind(this, &PopAccountContrast::OnKeepLocal));
    }

    Ref<Text> contText;
    Ref<SaveSummaryView> localColumn;
    Ref<SaveSummaryView> serverColumn;
    Ref<SceneObject> noDataText;
    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<Button> serverBtn;
    Ref<Button> localityBtn;

private:
    void OnOpen(const Args& args) override {
        contText->SetText(args.at(0).ToString());
        if (args.size() > 2 && !args[2].IsNull()) ShowChoiceButtons(args[2].As<bool>());

        const std::optional<ServerPlayerInfo>& serverSave = AccountSystem::Instance().defaultPlayerInfo;
        localColumn->Show(ServerPlayerInfo::OfLocalSave());
        if (serverSave) serverColumn->Show(*serverSave);
        serverColumn->Owner().SetActive(serverSave.has_value());
        noDataText->SetActive(!serverSave);
    }

    void ShowChoiceButtons(bool isShow) {
        serverBtn->Owner().SetActive(isShow);
        localityBtn->Owner().SetActive(isShow);
        yesBtn->Owner().SetActive(!isShow);
        noBtn->Owner().SetActive(!isShow);
    }

    void OnNo() {
        Close();
        GameLog::Log("UI->>>数据对比弹窗--->>>手动选择了本地数据，关闭弹窗");
    }

    void OnKeepLocal() {
        const Action callback = CallbackAt(1);
        Close();
        AccountSystem::Instance().AutoUploadPlayerData();
        callback();
        GameLog::Log("UI->>>数据对比弹窗--->>>选择了使用本地存档,开始自动上传存档");
    }
};
TORVEX_TYPE(PopAccountContrast, PopPanel, contText, localColumn, serverColumn, noDataText, yesBtn, noBtn, serverBtn,
            localityBtn);

}  // namespace Game::UI
