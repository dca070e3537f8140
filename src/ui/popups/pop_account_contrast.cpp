#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/services/account/account_system.h"

namespace Game::UI {

namespace {

/// The texts of one save's column. The widgets of the two highest points are named crosswise: `MaxLevel` shows the
/// chapter and `MaxChapter` the level, each beside its own label.
struct SaveColumn {
    void Show(const ServerPlayerInfo& save) const {
        level->SetText(std::to_string(save.curLevel));
        rank->SetKey(Format("uir0{0}", static_cast<int>(save.curRank)));
        maxLevel->SetText(std::to_string(save.maxChapter));
        maxChapter->SetText(std::to_string(save.maxMainLevel));
        sould->SetText(std::to_string(save.soulFragment));
        gold->SetText(std::to_string(save.demonGold));
        id->SetText(save.playerId);
    }

    Ref<Text> level;
    Ref<Text> rank;
    Ref<Text> maxLevel;
    Ref<Text> maxChapter;
    Ref<Text> sould;
    Ref<Text> gold;
    Ref<Text> id;
};

}  // namespace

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
    Ref<Text> localLevel;
    Ref<Text> localRank;
    Ref<Text> localMaxLevel;
    Ref<Text> localMaxChapter;
    Ref<Text> localSould;
    Ref<Text> localGold;
    Ref<Text> localId;
    Ref<Text> serverLevel;
    Ref<Text> serverRank;
    Ref<Text> serverMaxLevel;
    Ref<Text> serverMaxChapter;
    Ref<Text> serverSould;
    Ref<Text> serverGold;
    Ref<Text> serverId;
    /// The server's column, hidden when there is no cloud save.
    Ref<SceneObject> obj;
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
        SaveColumn{localLevel, localRank, localMaxLevel, localMaxChapter, localSould, localGold, localId}.Show(
            ServerPlayerInfo::OfLocalSave());
        if (serverSave) {
            SaveColumn{serverLevel, serverRank, serverMaxLevel, serverMaxChapter, serverSould, serverGold, serverId}
                .Show(*serverSave);
        }
        obj->SetActive(serverSave.has_value());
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
TORVEX_TYPE(PopAccountContrast, PopPanel, contText, localLevel, localRank, localMaxLevel, localMaxChapter, localSould,
            localGold, localId, serverLevel, serverRank, serverMaxLevel, serverMaxChapter, serverSould, serverGold,
            serverId, obj, noDataText, yesBtn, noBtn, serverBtn, localityBtn);

}  // namespace Game::UI
